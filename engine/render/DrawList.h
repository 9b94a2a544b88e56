#pragma once
// What RenderSystem hands a backend for one camera: the view, its lighting, and the draws in order
// (opaque by queue then front to back, then the outline and contact shadows, then transparent by
// queue and back to front). Pointers stay valid for the duration of the DrawView call only.
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

class GameObject;
class RenderTexture;

enum class DrawKind {
    Mesh,           // a sub-mesh with a material
    Particles,      // a particle system's billboards with its material
    Outline,        // the inverted hull of a mesh in `color`, `width` pixels wide
    ContactShadow,  // a soft dark patch: a unit square in the xz plane placed by `model`
};

struct DrawItem {
    DrawKind kind = DrawKind::Mesh;
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    const ShaderProperties* overrides = nullptr;  // the renderer's property block, read first
    Matrix4x4 model = Matrix4x4::identity();
    int queue = RenderQueue::Geometry;
    float distance = 0;  // from the camera, for sorting
    Color color;         // outline colour, or the shadow's darkness in alpha
    float width = 0;     // outline width in pixels
    const GameObject* object = nullptr;
    bool castsShadow = false;  // drawn into the light's shadow map too (opaque meshes that cast)
};

struct ViewSetup {
    std::string cameraName;
    Matrix4x4 view = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    Vector3 position;
    Vector3 forward{0, 0, 1};
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    Rect viewport;                   // pixels in the target, origin bottom-left
    const RenderTexture* target = nullptr;  // nullptr: the screen
    CameraClearFlags clear = CameraClearFlags::SolidColor;
    Color background;

    bool hasLight = false;
    Vector3 lightDirection{0, -1, 0};  // the way the light travels
    Color lightColor;                  // colour x intensity
    Color ambientSky, ambientEquator, ambientGround;
    float occlusion = 0.6f;
    Color fogColor;
    float fogDensity = 0;
    // The main light's shadows: the world box they cover and how dark they are (0: none).
    Bounds shadowArea;
    float shadowStrength = 0;
    float time = 0;
};

}  // namespace engine
