/*
 * Compiles and links a vertex and a fragment shader, then reads the active uniforms back from the
 * driver to learn what the renderer must set. Each location goes into a map by name; names
 * starting with "_" also become entries in the material list, tied to property ids and, for 2D
 * samplers, to texture units. The standard locations in u are filled from the map afterwards.
 * Build needs a current GL context, and the destructor deletes the program only while that same
 * context is alive.
 */
#include "engine/render/gl/GlProgram.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/gl/GlContext.h"

namespace engine::gl {

namespace {
GLuint Compile(GLenum type, const char* src, const char* name) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(Str("Shader ", name, (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"), " failed: ", log));
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

Program::~Program() {
    if (id_ && Alive(generation_)) glDeleteProgram(id_);
}

bool Program::Build(const ShaderSource& src) {
    GLuint vs = Compile(GL_VERTEX_SHADER, src.vertex, src.name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, src.fragment, src.name);
    if (!vs || !fs) return false;
    id_ = glCreateProgram();
    // Remembered with the name, because a GL name means nothing in a later context.
    generation_ = Generation();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Still attached, so GL only marks them for deletion and frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        Log::Error(Str("Shader ", src.name, " failed to link: ", log));
        return false;
    }
    GLint count = 0;
    glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the program in use, so this has to come before the sampler units are
    // set.
    glUseProgram(id_);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id_, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        const GLint loc = glGetUniformLocation(id_, name);
        locations_[name] = loc;
        std::string_view n(name);
        if (n.empty() || n[0] != '_') continue;
        MaterialUniform mu{loc, 0, type, -1, false};
        // "_MainTex_ST" is cut to "_MainTex" and so gets the id of "_BaseColorMap": scale and
        // offset come from the same slot as the texture. A bare "_ST" is too short and counts as a
        // plain property.
        if (n.size() > 3 && n.substr(n.size() - 3) == "_ST") {
            mu.scaleOffset = true;
            mu.propertyId = ShaderProperties::PropertyToID(n.substr(0, n.size() - 3));
        } else {
            mu.propertyId = ShaderProperties::PropertyToID(n);
        }
        if (type == GL_SAMPLER_2D) {
            // Units count up from 0 in the order the driver lists the samplers; 6 and 7 are taken
            // by the shadow map and scene depth below, which leaves six for materials.
            mu.unit = unit++;
            glUniform1i(loc, mu.unit);
        }
        material_.push_back(mu);
    }
    auto L = [this](const char* n) { return Loc(n); };
    u.model = L("uModel");
    u.view = L("uView");
    u.proj = L("uProj");
    u.normalMatrix = L("uNormalMatrix");
    u.time = L("uTime");
    u.cameraPos = L("uCameraPos");
    u.lightDir = L("uLightDir");
    u.lightColor = L("uLightColor");
    u.ambientSky = L("uAmbientSky");
    u.ambientEquator = L("uAmbientEquator");
    u.ambientGround = L("uAmbientGround");
    u.occlusion = L("uOcclusion");
    u.fogColor = L("uFogColor");
    u.fogDensity = L("uFogDensity");
    u.blend = L("uBlend");
    u.hasTexture = L("uHasTexture");
    u.cameraObj = L("uCameraObj");
    u.boundsMin = L("uBoundsMin");
    u.boundsMax = L("uBoundsMax");
    u.topY = L("uTopY");
    u.sceneDepth = L("uSceneDepth");
    u.nearFar = L("uNearFar");
    u.hasDepth = L("uHasDepth");
    u.viewportSize = L("uViewportSize");
    u.outlineWidth = L("uOutlineWidth");
    u.outlineColor = L("uOutlineColor");
    u.shadowAlpha = L("uShadowAlpha");
    u.screenSize = L("uScreenSize");
    u.texture = L("uTexture");
    // These numbers must match kDepthUnit and kShadowUnit in the renderer, which binds the
    // textures there.
    if (u.sceneDepth >= 0) glUniform1i(u.sceneDepth, 7);
    if (const GLint shadowMap = L("uShadowMap"); shadowMap >= 0) glUniform1i(shadowMap, 6);
    if (u.texture >= 0) glUniform1i(u.texture, 0);
    glUseProgram(0);
    return true;
}

GLint Program::Loc(const std::string& name) const {
    auto it = locations_.find(name);
    return it == locations_.end() ? -1 : it->second;
}

}  // namespace engine::gl
