#pragma once
// A linked GL program and what its uniforms are: the renderer's own ("u...") by cached location and
// the material values ("_...") as a list bound by property id every draw.
#include <epoxy/gl.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

struct MaterialUniform {
    GLint location;
    int propertyId;
    GLenum type;
    int unit;        // texture unit for samplers
    bool scaleOffset;  // "<texture>_ST": the slot's scale and offset
};

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles and links; false after an error log line naming the program.
    bool Build(const ShaderSource& source);
    GLuint id() const { return id_; }
    GLint Loc(const std::string& name) const;
    const std::vector<MaterialUniform>& materialUniforms() const { return material_; }

    // Cached locations of the renderer's uniforms (-1 when the program does not use one).
    struct Standard {
        GLint model = -1, view = -1, proj = -1, normalMatrix = -1, time = -1, cameraPos = -1, lightDir = -1,
              lightColor = -1, ambientSky = -1, ambientEquator = -1, ambientGround = -1, occlusion = -1,
              fogColor = -1, fogDensity = -1, blend = -1, hasTexture = -1, cameraObj = -1, boundsMin = -1,
              boundsMax = -1, topY = -1, sceneDepth = -1, nearFar = -1, hasDepth = -1, viewportSize = -1,
              outlineWidth = -1, outlineColor = -1, shadowAlpha = -1, screenSize = -1, texture = -1;
    } u;

private:
    GLuint id_ = 0;
    uint32_t generation_ = 0;
    std::map<std::string, GLint> locations_;
    std::vector<MaterialUniform> material_;

public:
    // The view whose uniforms were last set on this program (renderer bookkeeping).
    uint64_t viewStamp = 0;
};

}  // namespace engine::gl
