/*
 * Draws a frame with OpenGL: BeginFrame sizes and clears a multisampled target, DrawView runs once
 * per camera, DrawUi adds the glow and then the interface, and EndFrame resolves the picture into
 * the window. GPU copies of meshes, textures and render targets hang on the assets and are made or
 * refreshed at first use, by comparing versions and the context generation. Impl holds the
 * programs and the state the passes share. GL state is shared as well, so the drawing calls end
 * with depth writes on and the scissor test off.
 */
#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshGen.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/Window.h"

namespace engine {

namespace gl {

constexpr GLenum kMaxAnisotropy = 0x84FF;  // GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT
constexpr GLenum kAnisotropy = 0x84FE;     // GL_TEXTURE_MAX_ANISOTROPY_EXT
// These two units are fixed when the programs are built (GlProgram sets the samplers to 7 and 6),
// so a change here must be made there as well.
constexpr int kDepthUnit = 7;
constexpr int kShadowUnit = 6;
constexpr int kShadowMapSize = 2048;

// Gives the texture `tex` storage of w x h without mip levels, clamped at its edges and sampled with
// `filter`: the targets the renderer draws into and reads back.
void AllocateTarget(GLuint tex, int w, int h, GLint internalFormat, GLenum format, GLenum type, GLint filter) {
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, w, h, 0, format, type, nullptr);
    // The default minification filter needs mip levels, and with only level 0 the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// GPU copy of a Texture2D. Both stamps start at 0 while a texture's own start at 1, so a new copy
// is uploaded and gets its sampler settings at first use.
struct GlTexture : GpuResource {
    GLuint tex = 0;
    uint32_t version = 0;
    uint32_t sampler = 0;
    uint32_t generation = Generation();
    ~GlTexture() override {
        // Skipped once the context is gone: its names died with it, and the same number could name
        // another texture in a newer context.
        if (tex && Alive(generation)) glDeleteTextures(1, &tex);
    }
};

// A place to draw: multisampled colour and depth, a resolved colour texture, and a depth texture that
// the water reads after the opaque pass.
struct Target : GpuResource {
    int width = 0, height = 0, samples = 0;
    GLuint msFbo = 0, msColor = 0, msDepth = 0;
    GLuint resolveFbo = 0, resolveTex = 0;
    GLuint depthFbo = 0, depthTex = 0;
    uint32_t generation = 0;
    uint32_t version = 0;
    bool drawn = false;

    ~Target() override { Destroy(); }

    // Frees what exists and forgets the names. Names still at 0 are ignored by GL, so this also
    // works after a TryBuild that stopped half way; with the context gone the names are only
    // zeroed. Clearing drawn makes ReadRenderTexture refuse until a view has been drawn again.
    void Destroy() {
        if (Alive(generation)) {
            GLuint fbos[3] = {msFbo, resolveFbo, depthFbo};
            glDeleteFramebuffers(3, fbos);
            GLuint rbs[2] = {msColor, msDepth};
            glDeleteRenderbuffers(2, rbs);
            GLuint texs[2] = {resolveTex, depthTex};
            glDeleteTextures(2, texs);
        }
        msFbo = msColor = msDepth = resolveFbo = resolveTex = depthFbo = depthTex = 0;
        width = height = 0;
        drawn = false;
    }

    // Tries fewer samples until the driver accepts a set: a wish for 4 goes 4, 2, 1, 0. The step
    // from 0 to -1 ends the loop, since 0 / 2 would stay at 0. Destroy runs before each try to
    // free the objects of the one before, and samples ends up as the count that worked.
    bool Build(int w, int h, int wantSamples) {
        for (int s = wantSamples; s >= 0; s = (s == 0 ? -1 : s / 2)) {
            Destroy();
            if (TryBuild(w, h, s)) return true;
        }
        return false;
    }

    bool TryBuild(int w, int h, int s) {
        generation = Generation();
        width = w;
        height = h;
        samples = s;
        glGenRenderbuffers(1, &msColor);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor);
        // Colour and depth need the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
        glGenRenderbuffers(1, &msDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH24_STENCIL8, w, h);
        glGenFramebuffers(1, &msFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;

        glGenTextures(1, &resolveTex);
        AllocateTarget(resolveTex, w, h, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
        glGenFramebuffers(1, &resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTex, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;

        glGenTextures(1, &depthTex);
        AllocateTarget(depthTex, w, h, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, GL_NEAREST);
        glGenFramebuffers(1, &depthFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, depthFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthTex, 0);
        // This framebuffer has no colour attachment, so its draw and read buffers are switched
        // off; GL may otherwise report it as incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return ok;
    }

    // Averages the samples into resolveTex, the colour that can be sampled and read back. Source
    // and destination have the same size, which a multisampled blit requires. The scissor cuts
    // blits too, so the scissor test must be off. Leaves msFbo bound for both drawing and reading.
    void Resolve() {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    }

    // Reads the resolved picture, so Resolve must have run after the last draw. Rows come bottom
    // first, as glReadPixels delivers them. A GL error still pending from an earlier call also
    // makes this return false, because glGetError reports it here.
    bool Read(ImageData& out) const {
        out.width = width;
        out.height = height;
        out.pixels.resize(static_cast<size_t>(width) * height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
        return glGetError() == GL_NO_ERROR;
    }
};

// The glow's two quarter-size colour targets (bright parts, then ping-pong blur).
struct BloomTargets {
    int width = 0, height = 0;
    GLuint tex[2] = {0, 0}, fbo[2] = {0, 0};
    uint32_t generation = 0;

    // Called by hand from the renderer's destructor, as this struct has no destructor of its own.
    void Destroy() {
        if (tex[0] && Alive(generation)) {
            glDeleteFramebuffers(2, fbo);
            glDeleteTextures(2, tex);
        }
        tex[0] = tex[1] = fbo[0] = fbo[1] = 0;
        width = height = 0;
    }
    bool Ensure(int w, int h) {
        if (w == width && h == height && tex[0] && Alive(generation)) return true;
        Destroy();
        generation = Generation();
        width = w;
        height = h;
        glGenTextures(2, tex);
        glGenFramebuffers(2, fbo);
        bool ok = true;
        for (int i = 0; i < 2; ++i) {
            AllocateTarget(tex[i], w, h, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo[i]);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex[i], 0);
            ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        return ok;
    }
};

// The main light's shadow map: one depth texture that compares as it is sampled (the lit program
// reads it as a sampler2DShadow, each tap filtered between four texels).
struct ShadowMap {
    int size = 0;
    GLuint tex = 0, fbo = 0;
    uint32_t generation = 0;

    void Destroy() {
        if (tex && Alive(generation)) {
            glDeleteFramebuffers(1, &fbo);
            glDeleteTextures(1, &tex);
        }
        tex = fbo = 0;
        size = 0;
    }
    bool Ensure(int s) {
        if (s == size && tex && Alive(generation)) return true;
        Destroy();
        generation = Generation();
        size = s;
        glGenTextures(1, &tex);
        AllocateTarget(tex, s, s, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_LINEAR);
        // Makes a lookup return the result of a comparison instead of the depth: 1 where the given
        // depth is less than or equal to the stored one, thus lit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
};

// GPU copy of a Mesh: one vertex buffer with the attributes in blocks, one index buffer with the
// sub-meshes in a row. The outline has its own vertex array that reuses the positions and indices
// but reads smoothed normals from outlineVbo.
struct GlMesh : GpuResource {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLuint outlineVao = 0, outlineVbo = 0;
    uint32_t version = 0;
    uint32_t outlineVersion = 0;
    bool valid = false;
    bool warned = false;
    // With sub-meshes of 6 and 3 indices this holds {0, 6} and {6, 3}, and total is 9.
    std::vector<std::pair<uint32_t, uint32_t>> ranges;  // first index, count per sub-mesh
    uint32_t total = 0;
    uint32_t generation = Generation();
    ~GlMesh() override {
        if (!Alive(generation)) return;
        GLuint vaos[2] = {vao, outlineVao};
        glDeleteVertexArrays(2, vaos);
        GLuint bufs[3] = {vbo, ebo, outlineVbo};
        glDeleteBuffers(3, bufs);
    }
};

}  // namespace gl

// State that outlives a single call. The shadow values and view belong to the view being drawn:
// DrawView sets them before the first draw, and they reach the programs through UseView.
struct GlRenderer::Impl {
    gl::Program lit, glass, water, waterSurface, unlit, particles, outline, shadow, ui;
    gl::Program bloomBright, bloomBlur, bloomCompose, shadowDepth;
    gl::BloomTargets bloom;
    gl::ShadowMap shadowMap;
    // This view's shadow: world to shadow-map texture coordinates and depth, the size of one texel in
    // world units, and the strength (0 when the view has none).
    Matrix4x4 shadowMatrix = Matrix4x4::identity();
    float shadowTexel = 0;
    float shadowStrength = 0;
    bool shadowReady = false;
    GLuint fullScreenVao = 0;
    bool glowDone = false;
    GLuint white = 0;
    gl::Target screen;
    MeshPtr shadowQuad;
    GLuint uiVao = 0, uiVbo = 0, uiEbo = 0;
    float anisotropy = 0;
    // Goes up by one per view, and a program whose viewStamp differs gets its view uniforms again.
    // Stamps start at 0 and the first view is 1, so each program is filled at first use.
    uint64_t viewCounter = 0;
    const ViewSetup* view = nullptr;
    Rect viewportPx;
    std::unordered_set<uint64_t> warnedMeshes;

    gl::Program& ProgramFor(ShaderProgram p) {
        switch (p) {
            case ShaderProgram::Lit: return lit;
            case ShaderProgram::Glass: return glass;
            case ShaderProgram::Water: return water;
            case ShaderProgram::WaterSurface: return waterSurface;
            case ShaderProgram::Unlit: return unlit;
            case ShaderProgram::Particles: return particles;
        }
        return lit;
    }

    // ---- resources ----

    GLuint TextureName(const Texture* t) {
        // Returns a GL name for sampling and falls back to the 1x1 white texture for null, for
        // unknown kinds and for targets that could not be built. A Texture2D is uploaded here when
        // its version changed, on the active unit, so callers choose the unit first. The fallbacks
        // do not bind white, so callers bind the result themselves.
        if (!t) return white;
        if (t->isRenderTexture()) {
            gl::Target* target = EnsureTarget(static_cast<const RenderTexture&>(*t));
            return target ? target->resolveTex : white;
        }
        const auto* t2 = dynamic_cast<const Texture2D*>(t);
        if (!t2) return white;
        auto* g = dynamic_cast<gl::GlTexture*>(t->gpu());
        // A missing copy and one from an earlier context are treated alike. The raw pointer is
        // taken before the move and stays valid, because the texture then owns the same object.
        if (!g || !gl::Alive(g->generation)) {
            auto fresh = std::make_unique<gl::GlTexture>();
            glGenTextures(1, &fresh->tex);
            g = fresh.get();
            t->SetGpu(std::move(fresh));
        }
        glBindTexture(GL_TEXTURE_2D, g->tex);
        const bool mips = t2->mipmaps() && t->filterMode() != FilterMode::Point;
        if (g->version != t->version()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t2->data());
            if (mips) glGenerateMipmap(GL_TEXTURE_2D);
            g->version = t->version();
            g->sampler = 0;
        }
        if (g->sampler != t->samplerVersion()) {
            GLint wrap = GL_REPEAT;
            if (t->wrapMode() == TextureWrapMode::Clamp) wrap = GL_CLAMP_TO_EDGE;
            if (t->wrapMode() == TextureWrapMode::Mirror) wrap = GL_MIRRORED_REPEAT;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            const bool point = t->filterMode() == FilterMode::Point;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
            if (anisotropy > 1 && mips) glTexParameterf(GL_TEXTURE_2D, gl::kAnisotropy, anisotropy);
            g->sampler = t->samplerVersion();
        }
        return g->tex;
    }

    // Reuses the target on the render texture while its version and context match; a resize makes
    // a new one. On failure nothing is stored, so the next call tries again, TextureName shows
    // white and DrawView skips the view.
    gl::Target* EnsureTarget(const RenderTexture& rt) {
        auto* t = dynamic_cast<gl::Target*>(rt.gpu());
        if (!t || !gl::Alive(t->generation) || t->version != rt.version()) {
            auto fresh = std::make_unique<gl::Target>();
            if (!fresh->Build(rt.width(), rt.height(), 4)) {
                Log::Error(Str("Render texture ", rt.width(), "x", rt.height(), " could not be created"));
                return nullptr;
            }
            fresh->version = rt.version();
            t = fresh.get();
            rt.SetGpu(std::move(fresh));
        }
        return t;
    }

    gl::GlMesh* Upload(const Mesh& m) {
        auto* g = dynamic_cast<gl::GlMesh*>(m.gpu());
        if (!g || !gl::Alive(g->generation)) {
            auto fresh = std::make_unique<gl::GlMesh>();
            glGenVertexArrays(1, &fresh->vao);
            glGenBuffers(1, &fresh->vbo);
            glGenBuffers(1, &fresh->ebo);
            g = fresh.get();
            m.SetGpu(std::move(fresh));
        }
        if (g->version == m.version()) return g->valid ? g : nullptr;
        // Stored before the check, so an invalid mesh is checked once per change and not in every
        // frame; until then the line above answers with nullptr.
        g->version = m.version();
        std::string why;
        g->valid = m.IsValid(&why);
        if (!g->valid) {
            // One warning per mesh id, however often it changes or is drawn.
            if (warnedMeshes.insert(m.id()).second) Log::Warning(Str("Mesh \"", m.name(), "\" not drawn: ", why));
            return nullptr;
        }
        const size_t n = m.vertices().size();
        const size_t szPos = n * sizeof(Vector3), szNrm = m.normals().size() * sizeof(Vector3);
        const size_t szUv = m.uv().size() * sizeof(Vector2), szUv2 = m.uv2().size() * sizeof(Vector2);
        const size_t szCol = m.colors().size() * sizeof(Color32);
        const GLenum usage = m.isDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        // One buffer holds the attributes as whole blocks, positions first: 4 vertices with only
        // positions and uv take 48 bytes at offset 0 and 32 at offset 48. UploadOutline counts on
        // the positions being at offset 0. The null data only reserves the storage, which is
        // filled piece by piece below.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(szPos + szNrm + szUv + szUv2 + szCol), nullptr, usage);
        size_t off = 0;
        auto attrib = [&](GLuint loc, GLint comps, GLenum type, GLboolean norm, const void* data, size_t size) {
            // An attribute the mesh leaves out is switched off and reads the constant set in the
            // renderer's constructor, such as white for colours.
            if (size == 0) {
                glDisableVertexAttribArray(loc);
                return;
            }
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(off), static_cast<GLsizeiptr>(size), data);
            glEnableVertexAttribArray(loc);
            // Stride 0 means tightly packed, so Vector3, Vector2 and Color32 must hold nothing but
            // their components.
            glVertexAttribPointer(loc, comps, type, norm, 0, reinterpret_cast<const void*>(off));
            off += size;
        };
        attrib(0, 3, GL_FLOAT, GL_FALSE, m.vertices().data(), szPos);
        attrib(1, 3, GL_FLOAT, GL_FALSE, m.normals().data(), szNrm);
        attrib(2, 2, GL_FLOAT, GL_FALSE, m.uv().data(), szUv);
        attrib(3, 2, GL_FLOAT, GL_FALSE, m.uv2().data(), szUv2);
        attrib(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, m.colors().data(), szCol);
        std::vector<uint32_t> all;
        g->ranges.clear();
        for (int s = 0; s < m.subMeshCount(); ++s) {
            const auto& t = m.GetTriangles(s);
            g->ranges.push_back({static_cast<uint32_t>(all.size()), static_cast<uint32_t>(t.size())});
            all.insert(all.end(), t.begin(), t.end());
        }
        g->total = static_cast<uint32_t>(all.size());
        // The index buffer binding is part of the vertex array, so it is bound while vao is, and
        // stays with it when vao is released.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(uint32_t)), all.data(), usage);
        glBindVertexArray(0);
        return g;
    }

    // The outline hull needs one normal per position, or the hard edges of a box would split open.
    bool UploadOutline(const Mesh& m, gl::GlMesh& g) {
        // Call after Upload for the same mesh: the outline reads positions and indices from the
        // buffers Upload filled.
        if (g.outlineVao && g.outlineVersion == m.version()) return true;
        const auto& v = m.vertices();
        const auto& n = m.normals();
        std::vector<Vector3> smooth(v.size(), Vector3::zero());
        std::map<std::tuple<int, int, int>, Vector3> sum;
        // Positions that agree to about 0.0001 share a key, so the vertices in a box corner meet:
        // 0.50001 and 0.50002 both become 5000.
        auto key = [](const Vector3& p) {
            return std::make_tuple(static_cast<int>(std::lround(p.x * 1e4f)), static_cast<int>(std::lround(p.y * 1e4f)),
                                   static_cast<int>(std::lround(p.z * 1e4f)));
        };
        for (size_t i = 0; i < v.size(); ++i) sum[key(v[i])] += (i < n.size() ? n[i] : Vector3::up());
        // Normalising the sum gives the shared direction: +x, +y and +z at a box corner become
        // about (0.58, 0.58, 0.58).
        for (size_t i = 0; i < v.size(); ++i) smooth[i] = sum[key(v[i])].normalized();
        if (!g.outlineVao) {
            glGenVertexArrays(1, &g.outlineVao);
            glGenBuffers(1, &g.outlineVbo);
        }
        glBindVertexArray(g.outlineVao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, g.outlineVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(smooth.size() * sizeof(Vector3)), smooth.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        for (GLuint a : {2u, 3u, 4u}) glDisableVertexAttribArray(a);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBindVertexArray(0);
        g.outlineVersion = m.version();
        return true;
    }

    // ---- state ----

    void SetBlend(BlendMode b) {
        // Colour and alpha are blended apart. AlphaBlend adds up coverage: 0.5 over 0.5 leaves an
        // alpha of 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5. Additive
        // leaves the target's alpha as it was.
        switch (b) {
            case BlendMode::Opaque: glDisable(GL_BLEND); break;
            case BlendMode::AlphaBlend:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
        }
    }

    void SetCull(CullMode c) {
        if (c == CullMode::Off) {
            glDisable(GL_CULL_FACE);
            return;
        }
        glEnable(GL_CULL_FACE);
        glCullFace(c == CullMode::Back ? GL_BACK : GL_FRONT);
    }

    static void Uniform(GLint loc, const Vector3& v) {
        if (loc >= 0) glUniform3f(loc, v.x, v.y, v.z);
    }
    static void Uniform(GLint loc, const Color& c) {
        if (loc >= 0) glUniform3f(loc, c.r, c.g, c.b);
    }
    static void Uniform(GLint loc, float f) {
        if (loc >= 0) glUniform1f(loc, f);
    }

    // Selects the program and, once per view, sends the camera, light, fog and shadow values. The
    // shadow values must be ready by then, so RenderShadowMap comes before the first draw of a
    // view.
    void UseView(gl::Program& p) {
        glUseProgram(p.id());
        if (p.viewStamp == viewCounter) return;
        p.viewStamp = viewCounter;
        const ViewSetup& v = *view;
        if (p.u.view >= 0) glUniformMatrix4fv(p.u.view, 1, GL_FALSE, v.view.data());
        if (p.u.proj >= 0) glUniformMatrix4fv(p.u.proj, 1, GL_FALSE, v.projection.data());
        Uniform(p.u.time, v.time);
        Uniform(p.u.cameraPos, v.position);
        // Negated so the shader gets the direction towards the light; without a light it gets up,
        // together with a black light colour.
        Uniform(p.u.lightDir, v.hasLight ? -v.lightDirection : Vector3::up());
        Uniform(p.u.lightColor, v.hasLight ? v.lightColor : Color(0, 0, 0, 1));
        Uniform(p.u.ambientSky, v.ambientSky);
        Uniform(p.u.ambientEquator, v.ambientEquator);
        Uniform(p.u.ambientGround, v.ambientGround);
        Uniform(p.u.occlusion, v.occlusion);
        Uniform(p.u.fogColor, v.fogColor);
        Uniform(p.u.fogDensity, v.fogDensity);
        if (p.u.nearFar >= 0) glUniform2f(p.u.nearFar, v.nearClip, v.farClip);
        if (GLint l = p.Loc("uShadowMatrix"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, shadowMatrix.data());
        if (GLint l = p.Loc("uShadowStrength"); l >= 0) glUniform1f(l, shadowStrength);
        if (GLint l = p.Loc("uShadowTexel"); l >= 0) glUniform1f(l, shadowTexel);
        if (p.u.viewportSize >= 0) glUniform2f(p.u.viewportSize, std::max(viewportPx.width, 1.0f), std::max(viewportPx.height, 1.0f));
    }

    void SetModel(gl::Program& p, const Matrix4x4& model) {
        if (p.u.model >= 0) glUniformMatrix4fv(p.u.model, 1, GL_FALSE, model.data());
        if (p.u.normalMatrix >= 0) {
            // Normals need the inverse transpose, or a stretched object would tilt them off its
            // surface: a scale of (2, 1, 1) multiplies normals by (0.5, 1, 1). The nine values are
            // listed column by column, as GL_FALSE for the transpose flag expects.
            const Matrix4x4 nm = model.inverse().transpose();
            const float m3[9] = {nm(0, 0), nm(1, 0), nm(2, 0), nm(0, 1), nm(1, 1), nm(2, 1), nm(0, 2), nm(1, 2), nm(2, 2)};
            glUniformMatrix3fv(p.u.normalMatrix, 1, GL_FALSE, m3);
        }
    }

    // Sets the material uniforms the program lists, looking in the overrides, then the material,
    // then the globals. The first layer that has the property wins even if its type does not fit;
    // the value then counts as not given, with no look in the next layer. A missing float is sent
    // as 0 and a missing texture as white. The program must be in use already.
    void ApplyMaterial(gl::Program& p, const Material* m, const ShaderProperties* overrides) {
        const ShaderProperties& globals = Shader::globals();
        for (const gl::MaterialUniform& mu : p.materialUniforms()) {
            const PropertyValue* v = overrides ? overrides->Find(mu.propertyId) : nullptr;
            if (!v && m) v = m->properties().Find(mu.propertyId);
            if (!v) v = globals.Find(mu.propertyId);
            // Handled before the type switch, since the shader takes four numbers here but they
            // come from a texture slot. Without a slot the picture is neither scaled nor moved.
            if (mu.scaleOffset) {
                const TextureSlot* s = v ? std::get_if<TextureSlot>(v) : nullptr;
                if (s) {
                    glUniform4f(mu.location, s->scale.x, s->scale.y, s->offset.x, s->offset.y);
                } else {
                    glUniform4f(mu.location, 1, 1, 0, 0);
                }
                continue;
            }
            switch (mu.type) {
                case GL_SAMPLER_2D: {
                    const TextureSlot* s = v ? std::get_if<TextureSlot>(v) : nullptr;
                    // The unit goes first, because TextureName may bind and upload on the active
                    // one.
                    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(mu.unit));
                    glBindTexture(GL_TEXTURE_2D, TextureName(s ? s->texture.get() : nullptr));
                    break;
                }
                case GL_FLOAT: {
                    float f = 0;
                    if (v) {
                        if (auto* pf = std::get_if<float>(v)) f = *pf;
                    }
                    glUniform1f(mu.location, f);
                    break;
                }
                case GL_FLOAT_VEC4: {
                    Vector4 q;
                    if (v) {
                        if (auto* c = std::get_if<Color>(v)) q = Vector4(*c);
                        if (auto* vv = std::get_if<Vector4>(v)) q = *vv;
                    }
                    glUniform4f(mu.location, q.x, q.y, q.z, q.w);
                    break;
                }
                case GL_FLOAT_VEC3: {
                    Vector4 q;
                    if (v) {
                        if (auto* c = std::get_if<Color>(v)) q = Vector4(*c);
                        if (auto* vv = std::get_if<Vector4>(v)) q = *vv;
                    }
                    glUniform3f(mu.location, q.x, q.y, q.z);
                    break;
                }
                default: break;
            }
        }
        glActiveTexture(GL_TEXTURE0);
    }

    void DrawMesh(const DrawItem& d, bool depthReady) {
        const Material* mat = d.material;
        const Shader* sh = mat->shader();
        // Comes first, so a mesh that cannot be drawn returns before any program or blend state is
        // touched.
        gl::GlMesh* g = Upload(*d.mesh);
        if (!g) return;
        gl::Program& p = ProgramFor(sh->program());
        UseView(p);
        SetModel(p, d.model);
        BlendMode blend = sh->blend();
        // A material marked transparent turns blending on even when its shader is opaque, and
        // through blend it also switches off depth writes below.
        if (blend == BlendMode::Opaque && mat->isTransparent()) blend = BlendMode::AlphaBlend;
        SetBlend(blend);
        SetCull(sh->cull());
        // A mirrored object (negative scale) turns its triangles' winding round on screen.
        const bool mirrored = d.model.determinant() < 0;
        // Front faces are clockwise otherwise, so culling would drop the wrong side; it is set
        // back to GL_CW at the end for the next item.
        if (mirrored) glFrontFace(GL_CCW);
        // Blended surfaces leave the depth buffer as it is, so they do not hide things drawn later
        // behind them.
        glDepthMask(sh->zWrite() && blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
        Uniform(p.u.blend, blend == BlendMode::Opaque ? 0.0f : 1.0f);
        ApplyMaterial(p, mat, d.overrides);
        if (p.u.hasTexture >= 0) {
            const TextureSlot* s = mat->properties().FindTexture("_BaseColorMap");
            Uniform(p.u.hasTexture, s && s->texture ? 1.0f : 0.0f);
        }
        if (sh->program() == ShaderProgram::Water) {
            // The water program gets the camera in the mesh's own space, next to the untransformed
            // bounds, so the two can be compared directly.
            const Matrix4x4 inv = d.model.inverse();
            Uniform(p.u.cameraObj, inv.MultiplyPoint3x4(view->position));
            const Bounds& b = d.mesh->bounds();
            Uniform(p.u.boundsMin, b.min());
            Uniform(p.u.boundsMax, b.max());
            float top = -1e9f;
            for (int i = 0; i < 8; ++i) {
                // The bits of i pick a corner: 5 is binary 101, so max x, min y, max z. All eight
                // are tried because a rotated box can have any of them on top.
                const Vector3 c((i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                                (i & 4) ? b.max().z : b.min().z);
                top = std::max(top, d.model.MultiplyPoint3x4(c).y);
            }
            Uniform(p.u.topY, top);
            Uniform(p.u.hasDepth, depthReady ? 1.0f : 0.0f);
        }
        glBindVertexArray(g->vao);
        // A sub-mesh number out of range draws nothing. Offsets are in bytes: a range starting at
        // index 6 begins at byte 24.
        if (d.subMesh >= 0 && d.subMesh < static_cast<int>(g->ranges.size())) {
            const auto [first, count] = g->ranges[static_cast<size_t>(d.subMesh)];
            if (count) glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                      reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * 4));
        }
        if (mirrored) glFrontFace(GL_CW);
    }

    void DrawOutline(const DrawItem& d) {
        gl::GlMesh* g = Upload(*d.mesh);
        if (!g || !UploadOutline(*d.mesh, *g)) return;
        UseView(outline);
        SetModel(outline, d.model);
        SetBlend(BlendMode::Opaque);
        // Only the back faces of the hull are drawn, so the object itself stays visible and the
        // hull shows as a rim where it reaches past the object.
        SetCull(CullMode::Front);
        glDepthMask(GL_TRUE);
        Uniform(outline.u.outlineWidth, d.width);
        if (outline.u.outlineColor >= 0) glUniform4f(outline.u.outlineColor, d.color.r, d.color.g, d.color.b, d.color.a);
        glBindVertexArray(g->outlineVao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g->total), GL_UNSIGNED_INT, nullptr);
    }

    // The glow over the finished 3D picture of the screen, once a frame, before the interface.
    void ApplyGlow() {
        // DrawUi and EndFrame both call this; the flag lets the first one do the work, so the glow
        // lands under the interface and still appears when DrawUi is not called.
        if (glowDone) return;
        glowDone = true;
        const float intensity = RenderSettings::bloomIntensity();
        if (intensity <= 0.0f || !bloomBright.id()) return;
        // A quarter of each side makes the blur cheap and wide: 1920x1080 gives 480x270.
        const int w = std::max(1, screen.width / 4), h = std::max(1, screen.height / 4);
        if (!bloom.Ensure(w, h)) return;
        screen.Resolve();
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        SetBlend(BlendMode::Opaque);
        glBindVertexArray(fullScreenVao);
        glActiveTexture(GL_TEXTURE0);
        // One full-screen pass: three vertices and no buffers, so the vertex shader has to make
        // the positions itself. A core GL context still wants a vertex array bound, hence
        // fullScreenVao.
        auto pass = [&](gl::Program& p, GLuint target, GLuint source, float tx, float ty) {
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            glUseProgram(p.id());
            glBindTexture(GL_TEXTURE_2D, source);
            if (GLint l = p.Loc("uTexel"); l >= 0) glUniform2f(l, tx, ty);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        };
        glViewport(0, 0, w, h);
        glUseProgram(bloomBright.id());
        if (GLint l = bloomBright.Loc("uThreshold"); l >= 0) glUniform1f(l, RenderSettings::bloomThreshold());
        pass(bloomBright, bloom.fbo[0], screen.resolveTex, 1.0f / static_cast<float>(screen.width),
             1.0f / static_cast<float>(screen.height));
        // Blurs along x into target 1, then along y back into target 0. Two targets are needed
        // because a texture must not be read while it is drawn into, and a blur split by axis
        // takes far fewer samples.
        pass(bloomBlur, bloom.fbo[1], bloom.tex[0], 1.0f / static_cast<float>(w), 0.0f);
        pass(bloomBlur, bloom.fbo[0], bloom.tex[1], 0.0f, 1.0f / static_cast<float>(h));
        glViewport(0, 0, screen.width, screen.height);
        glEnable(GL_BLEND);
        // Plain addition onto the multisampled picture. These factors do not leak into later
        // draws, because SetBlend sets its own whenever it turns blending on.
        glBlendFunc(GL_ONE, GL_ONE);
        glUseProgram(bloomCompose.id());
        if (GLint l = bloomCompose.Loc("uIntensity"); l >= 0) glUniform1f(l, intensity);
        pass(bloomCompose, screen.msFbo, bloom.tex[0], 0.0f, 0.0f);
        SetBlend(BlendMode::Opaque);
        glBindVertexArray(0);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }

    // The main light's view of the view's shadow area: an orthographic box round the area, looking
    // along the light, reaching a little back towards the light so casters above the area are kept.
    static void LightMatrices(const ViewSetup& v, Matrix4x4& lightView, Matrix4x4& lightProj, float& texelWorld) {
        const Vector3 dir = v.lightDirection.normalized();
        const Bounds& a = v.shadowArea;
        // Half the diagonal of the area, so each corner lies within this distance of the centre
        // whichever way the light points. With the eye at radius + 1 from the centre, the nearest
        // corner is at least 1 in front of it.
        const float radius = a.extents.magnitude();
        // A light pointing almost straight down or up is parallel to the usual up vector, which
        // would leave the view without a sideways axis; forward serves there.
        const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
        lightView = Matrix4x4::LookAtView(a.center - dir * (radius + 1.0f), a.center, up);
        Vector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
        for (int i = 0; i < 8; ++i) {
            const Vector3 c((i & 1) ? a.max().x : a.min().x, (i & 2) ? a.max().y : a.min().y,
                            (i & 4) ? a.max().z : a.min().z);
            const Vector3 l = lightView.MultiplyPoint3x4(c);
            lo = Vector3::Min(lo, l);
            hi = Vector3::Max(hi, l);
        }
        // Casters up to 0.6 units above the area still throw their shadow into it.
        lightProj = Matrix4x4::Ortho(lo.x, hi.x, lo.y, hi.y, std::max(lo.z - 0.6f, 0.01f), hi.z + 0.01f);
        // World size of one shadow texel along the longer side: a box 20 units wide gives 20 /
        // 2048, about 0.01.
        texelWorld = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(gl::kShadowMapSize);
    }

    // Draws the view's shadow casters into the shadow map (with the lit program's own vertex
    // movement, so swaying leaves and swimming fish cast what is seen) and readies the matrix the
    // lit program reads it with. Leaves shadowStrength at 0 when the view has no shadows.
    void RenderShadowMap(const ViewSetup& v, std::span<const DrawItem> items) {
        // Cleared first so that each early return leaves the view without a shadow, not with the
        // strength of the last view.
        shadowStrength = 0;
        if (v.shadowStrength <= 0 || !shadowReady) return;
        if (std::none_of(items.begin(), items.end(), [](const DrawItem& d) { return d.castsShadow; })) return;
        if (!shadowMap.Ensure(gl::kShadowMapSize)) return;
        Matrix4x4 lightView, lightProj;
        LightMatrices(v, lightView, lightProj, shadowTexel);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.fbo);
        glViewport(0, 0, shadowMap.size, shadowMap.size);
        glDisable(GL_SCISSOR_TEST);
        // glClear honours the depth mask, and an earlier pass may have turned depth writes off.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        SetBlend(BlendMode::Opaque);
        // Both faces: fins, leaves and planks are thin sheets; the slope bias keeps lit faces clear.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        // UseView is not used here: it would send the camera's matrices, while this pass needs the
        // light's.
        glUseProgram(shadowDepth.id());
        if (shadowDepth.u.view >= 0) glUniformMatrix4fv(shadowDepth.u.view, 1, GL_FALSE, lightView.data());
        if (shadowDepth.u.proj >= 0) glUniformMatrix4fv(shadowDepth.u.proj, 1, GL_FALSE, lightProj.data());
        Uniform(shadowDepth.u.time, v.time);
        for (const DrawItem& d : items) {
            if (!d.castsShadow || !d.mesh || !d.material) continue;
            gl::GlMesh* g = Upload(*d.mesh);
            if (!g || d.subMesh < 0 || d.subMesh >= static_cast<int>(g->ranges.size())) continue;
            const auto [first, count] = g->ranges[static_cast<size_t>(d.subMesh)];
            if (!count) continue;
            SetModel(shadowDepth, d.model);
            ApplyMaterial(shadowDepth, d.material, d.overrides);
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * 4));
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindVertexArray(0);
        // Clip space to texture space: x, y and depth from -1..1 to 0..1.
        const Matrix4x4 toTexture = Matrix4x4::Translate(Vector3(0.5f, 0.5f, 0.5f)) * Matrix4x4::Scale(Vector3(0.5f, 0.5f, 0.5f));
        // Read from right to left: world to light view, to clip space, to texture space.
        shadowMatrix = toTexture * lightProj * lightView;
        shadowStrength = v.shadowStrength;
        glActiveTexture(GL_TEXTURE0 + gl::kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadowMap.tex);
        glActiveTexture(GL_TEXTURE0);
    }

    // Draws a flat quad placed by the item's matrix. It tests depth but does not write it, and the
    // negative offset pulls it towards the camera so it does not flicker against the surface it
    // lies on.
    void DrawShadow(const DrawItem& d) {
        gl::GlMesh* g = Upload(*shadowQuad);
        if (!g) return;
        UseView(shadow);
        SetModel(shadow, d.model);
        SetBlend(BlendMode::AlphaBlend);
        SetCull(CullMode::Off);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);
        // An item alpha of 0.5 with an occlusion of 0.6 gives 0.5 * (0.4 + 0.6) = 0.5.
        Uniform(shadow.u.shadowAlpha, d.color.a * (0.4f + view->occlusion));
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g->total), GL_UNSIGNED_INT, nullptr);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
};

GlRenderer::GlRenderer(Window& window) : impl_(std::make_unique<Impl>()), window_(window) {
    Impl& m = *impl_;
    ok_ = m.lit.Build(gl::LitSource()) && m.glass.Build(gl::GlassSource()) && m.water.Build(gl::WaterSource()) &&
          m.waterSurface.Build(gl::WaterSurfaceSource()) &&
          m.unlit.Build(gl::UnlitSource()) && m.particles.Build(gl::ParticleSource()) &&
          m.outline.Build(gl::OutlineSource()) && m.shadow.Build(gl::ShadowSource()) && m.ui.Build(gl::UiSource()) &&
          m.bloomBright.Build(gl::BloomBrightSource()) && m.bloomBlur.Build(gl::BloomBlurSource()) &&
          m.bloomCompose.Build(gl::BloomComposeSource());
    // Without the shadow program the picture simply has no shadow map.
    m.shadowReady = m.shadowDepth.Build(gl::ShadowDepthSource());
    glGenVertexArrays(1, &m.fullScreenVao);
    glGenTextures(1, &m.white);
    glBindTexture(GL_TEXTURE_2D, m.white);
    const uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
        glGetFloatv(gl::kMaxAnisotropy, &m.anisotropy);
        // At most 8, and still 0 when the extension is missing, which TextureName takes as off.
        m.anisotropy = std::min(m.anisotropy, 8.0f);
    }
    // Constant values for attributes a mesh leaves out.
    glVertexAttrib3f(1, 0, 1, 0);
    // These values belong to the context and not to a vertex array, so setting them once serves
    // all meshes.
    glVertexAttrib2f(2, 0, 0);
    glVertexAttrib2f(3, 0, 0);
    glVertexAttrib4f(4, 1, 1, 1, 1);
    // Front faces are the clockwise ones on screen: with y up and z forward that is the winding whose
    // Cross(b - a, c - a) points out of the surface, the one Mesh::RecalculateNormals assumes.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    m.shadowQuad = MeshGen::Plane(1, 1);
    glGenVertexArrays(1, &m.uiVao);
    glGenBuffers(1, &m.uiVbo);
    glGenBuffers(1, &m.uiEbo);
    glBindVertexArray(m.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
    // The attribute offsets below are written by hand: position at byte 0, uv at 8, colour at 16.
    // The locations match those in Upload.
    static_assert(sizeof(UiVertex) == 20, "UiVertex is two vec2 and four bytes");
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(8));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<const void*>(16));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.uiEbo);
    glBindVertexArray(0);
    const Vector2Int s = window_.drawableSize();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asks for 4 samples, or the driver's limit if that is lower. Build may settle for fewer, and
    // samples_ keeps what it got as the wish for later resizes.
    if (!m.screen.Build(s.x, s.y, std::min(4, static_cast<int>(maxSamples)))) {
        Log::Error("Could not create the frame buffer");
        ok_ = false;
    }
    samples_ = m.screen.samples;
    Screen::SetSize(s.x, s.y);
}

GlRenderer::~GlRenderer() {
    Impl& m = *impl_;
    // The screen target's generation stands for the context in which all of these were made. The
    // programs, the screen target and the shadow quad's mesh free their GL objects in their own
    // destructors.
    if (gl::Alive(m.screen.generation)) {
        glDeleteTextures(1, &m.white);
        glDeleteVertexArrays(1, &m.uiVao);
        glDeleteVertexArrays(1, &m.fullScreenVao);
        m.bloom.Destroy();
        m.shadowMap.Destroy();
        GLuint bufs[2] = {m.uiVbo, m.uiEbo};
        glDeleteBuffers(2, bufs);
    }
}

void GlRenderer::BeginFrame() {
    Impl& m = *impl_;
    const Vector2Int s = window_.drawableSize();
    // A resize rebuilds the target and makes ReadFrame refuse until EndFrame has finished a
    // picture of the new size.
    if (s.x != m.screen.width || s.y != m.screen.height) {
        // Starts from the count the constructor got, so one resize that had to settle for fewer
        // samples does not lower the later ones.
        const int want = std::max(m.screen.samples, samples_);
        if (!m.screen.Build(s.x, s.y, want)) Log::Error("Could not resize the frame buffer");
        frameReady_ = false;
    }
    Screen::SetSize(s.x, s.y);
    m.glowDone = false;
    glBindFramebuffer(GL_FRAMEBUFFER, m.screen.msFbo);
    glViewport(0, 0, m.screen.width, m.screen.height);
    glDisable(GL_SCISSOR_TEST);
    // Must be on, or glClear leaves the old depth in place; the scissor is off so that the whole
    // target is cleared.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws one camera's items in the order given, so the caller must hand them over with the opaque
// queues first. The shadow map comes before them because UseView sends its matrix along with the
// other view values.
void GlRenderer::DrawView(const ViewSetup& view, std::span<const DrawItem> items) {
    Impl& m = *impl_;
    gl::Target* t = view.target ? m.EnsureTarget(*view.target) : &m.screen;
    if (!t || !t->msFbo) return;
    ++m.viewCounter;
    m.view = &view;
    m.RenderShadowMap(view, items);
    // EnsureTarget and RenderShadowMap may leave other framebuffers bound, so the binding comes
    // after them.
    glBindFramebuffer(GL_FRAMEBUFFER, t->msFbo);
    // Rounds outwards so partly covered pixels count: 0.5..100.2 becomes 0..101. The upper edge is
    // clamped from the lower one upwards, so a viewport outside the target gets size 0 and not a
    // negative one, which GL rejects.
    const int x0 = std::clamp(static_cast<int>(std::floor(view.viewport.xMin())), 0, t->width);
    const int y0 = std::clamp(static_cast<int>(std::floor(view.viewport.yMin())), 0, t->height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(view.viewport.xMax())), x0, t->width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(view.viewport.yMax())), y0, t->height);
    m.viewportPx = Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                        static_cast<float>(y1 - y0));
    glViewport(x0, y0, x1 - x0, y1 - y0);
    // Unlike the viewport, the scissor also limits glClear, so a clear stays inside this camera's
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDepthMask(GL_TRUE);
    if (view.clear == CameraClearFlags::SolidColor) {
        glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clear == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    const bool wantsDepth = std::any_of(items.begin(), items.end(), [](const DrawItem& d) {
        return d.kind == DrawKind::Mesh && d.material->shader()->program() == ShaderProgram::Water;
    });
    bool depthReady = false;
    for (const DrawItem& d : items) {
        // Done once, before the first item past the opaque queues. Water placed in an earlier
        // queue is drawn with depthReady still false and is told so through uHasDepth.
        if (wantsDepth && !depthReady && d.queue > RenderQueue::GeometryLast) {
            // Copy what the opaque pass left in the depth buffer so the water knows where it ends.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, t->msFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t->depthFbo);
            // The scissor would cut the blit to the viewport. Copying multisampled depth needs
            // equal sizes, equal formats and GL_NEAREST, so the depth storage in TryBuild must
            // stay the same for both framebuffers.
            glDisable(GL_SCISSOR_TEST);
            glBlitFramebuffer(0, 0, t->width, t->height, 0, 0, t->width, t->height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            glEnable(GL_SCISSOR_TEST);
            glBindFramebuffer(GL_FRAMEBUFFER, t->msFbo);
            glActiveTexture(GL_TEXTURE0 + gl::kDepthUnit);
            glBindTexture(GL_TEXTURE_2D, t->depthTex);
            glActiveTexture(GL_TEXTURE0);
            depthReady = true;
        }
        switch (d.kind) {
            case DrawKind::Mesh:
            case DrawKind::Particles:
                if (d.mesh && d.material) m.DrawMesh(d, depthReady);
                break;
            case DrawKind::Outline:
                if (d.mesh) m.DrawOutline(d);
                break;
            case DrawKind::ContactShadow: m.DrawShadow(d); break;
        }
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    // Off before Resolve, whose blit the scissor would cut.
    glDisable(GL_SCISSOR_TEST);
    if (view.target) {
        t->Resolve();
        t->drawn = true;
        glBindFramebuffer(GL_FRAMEBUFFER, m.screen.msFbo);
    }
    m.view = nullptr;
}

void GlRenderer::DrawUi(const UiBatch& batch) {
    Impl& m = *impl_;
    // Must come before the interface is drawn, or its bright parts would glow too.
    m.ApplyGlow();
    if (batch.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, m.screen.msFbo);
    glViewport(0, 0, m.screen.width, m.screen.height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    m.SetBlend(BlendMode::AlphaBlend);
    glUseProgram(m.ui.id());
    if (m.ui.u.screenSize >= 0)
        glUniform2f(m.ui.u.screenSize, static_cast<float>(m.screen.width), static_cast<float>(m.screen.height));
    glBindVertexArray(m.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(UiVertex)),
                 batch.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.uiEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices().size() * sizeof(uint32_t)),
                 batch.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const UiDrawCommand& c : batch.commands()) {
        if (c.indexCount == 0) continue;
        if (c.clip) {
            // Rounds the clip outwards to whole pixels: 10.2..20.5 becomes x = 10 and w = 11.
            // Negative sizes become 0, and a clip left without width or height skips the command.
            const int x = static_cast<int>(std::floor(c.clip->xMin())), y = static_cast<int>(std::floor(c.clip->yMin()));
            const int w = std::max(0, static_cast<int>(std::ceil(c.clip->xMax())) - x);
            const int h = std::max(0, static_cast<int>(std::ceil(c.clip->yMax())) - y);
            if (w == 0 || h == 0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const GLuint tex = m.TextureName(c.texture.get());
        glActiveTexture(GL_TEXTURE0);
        // TextureName can return a name without binding it, white for example, so the bind is
        // needed here.
        glBindTexture(GL_TEXTURE_2D, tex);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(c.firstIndex) * 4));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void GlRenderer::EndFrame() {
    Impl& m = *impl_;
    m.ApplyGlow();
    // The glow and the interface changed the multisampled picture since any earlier resolve, so it
    // is resolved again. It goes to the window in a second blit, because a multisampled source
    // cannot be scaled and the window may have changed size during the frame.
    m.screen.Resolve();
    const Vector2Int s = window_.drawableSize();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.screen.resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m.screen.width, m.screen.height, 0, 0, s.x, s.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window_.Swap();
    // From here on ReadFrame has a finished picture: it reads resolveFbo, which keeps its pixels
    // after the swap.
    frameReady_ = true;
}

bool GlRenderer::ReadFrame(ImageData& out) {
    if (!frameReady_) return false;
    if (!impl_->screen.Read(out)) return false;
    // The frame buffer's alpha is whatever blending left; a picture of the screen is opaque.
    for (Color32& p : out.pixels) p.a = 255;
    return true;
}

bool GlRenderer::ReadRenderTexture(const RenderTexture& texture, ImageData& out) {
    auto* t = dynamic_cast<gl::Target*>(texture.gpu());
    // A target that no view has been drawn into has nothing to read. Alpha comes back as it was
    // drawn, unlike in ReadFrame.
    if (!t || !t->drawn || !gl::Alive(t->generation)) return false;
    return t->Read(out);
}

}  // namespace engine
