/*
 * Draws one frame by turning the cameras and the scene's renderers into sorted draw lists for a
 * backend. Render starts the frame, orders the cameras, and for each one runs CollectDraws to cull
 * and sort, MakeView to copy camera and lighting values, then the backend's DrawView; the UI and
 * EndFrame come last. items_ is refilled per camera, so a list is valid only until the next
 * camera's turn. Draw items hold raw pointers to meshes, materials and property blocks, so the
 * scene must not change between collecting and drawing.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/null/NullRenderer.h"

namespace engine {

namespace {
Renderer* g_current = nullptr;

// Stands in for a missing material so content mistakes show as plain grey, not as holes.
const Material* FallbackMaterial() {
    static Material m(Shader::Default(), "Missing");
    // Runs the colour setup once, on the first call. Later calls return the same address, so items
    // without a material still group together in the sort.
    static bool init = [] {
        m.SetColor(Color(0.6f, 0.6f, 0.6f, 1));
        return true;
    }();
    (void)init;
    return &m;
}
}  // namespace

Renderer* Renderer::Current() { return g_current; }
void Renderer::SetCurrent(Renderer* r) { g_current = r; }

RenderSystem::RenderSystem(std::unique_ptr<Renderer> backend) : backend_(std::move(backend)) {
    // Render and renderer() dereference backend_ unchecked, so it must not stay null.
    if (!backend_) backend_ = std::make_unique<NullRenderer>();
    Renderer::SetCurrent(backend_.get());
}

RenderSystem::~RenderSystem() {
    // A RenderSystem built later may have installed its own backend, so the pointer is cleared
    // only if it is still this one's, and before backend_ is destroyed.
    if (Renderer::Current() == backend_.get()) Renderer::SetCurrent(nullptr);
}

ViewSetup RenderSystem::MakeView(const Camera& cam) {
    ViewSetup v;
    v.cameraName = cam.gameObject()->name();
    v.view = cam.worldToCameraMatrix();
    v.projection = cam.projectionMatrix();
    v.position = cam.transform()->position();
    v.forward = cam.transform()->forward();
    v.nearClip = cam.nearClipPlane();
    v.farClip = cam.farClipPlane();
    v.orthographic = cam.orthographic();
    v.viewport = cam.pixelRect();
    v.target = cam.targetTexture().get();
    v.clear = cam.clearFlags();
    v.background = cam.backgroundColor();
    if (Light* l = Light::mainDirectional()) {
        v.hasLight = true;
        v.lightDirection = l->direction().normalized();
        v.lightColor = l->color() * l->intensity();
    }
    // Intensity is folded into the colours here: sky red 0.62 at intensity 0.5 reaches the backend
    // as 0.31.
    const float amb = RenderSettings::ambientIntensity();
    v.ambientSky = RenderSettings::ambientSkyColor() * amb;
    v.ambientEquator = RenderSettings::ambientEquatorColor() * amb;
    v.ambientGround = RenderSettings::ambientGroundColor() * amb;
    v.occlusion = RenderSettings::occlusionStrength();
    v.fogColor = RenderSettings::fogColor();
    v.fogDensity = RenderSettings::fogDensity();
    const Bounds area = RenderSettings::shadowArea();
    // One flat axis is enough to leave the box without volume, so extents of (2, 0, 3) count as
    // empty.
    const bool emptyArea = area.extents.x <= 0 || area.extents.y <= 0 || area.extents.z <= 0;
    if (v.hasLight && !emptyArea) {
        v.shadowArea = area;
        v.shadowStrength = RenderSettings::shadowStrength();
    }
    v.time = Time::time();
    return v;
}

void RenderSystem::CollectDraws(const Camera& cam, std::vector<DrawItem>& out, RenderStats* stats) {
    out.clear();
    const auto planes = GeometryUtility::CalculateFrustumPlanes(cam);
    const Vector3 eye = cam.transform()->position();
    const uint32_t mask = cam.cullingMask();
    auto onMask = [mask](const GameObject* go) { return (mask & LayerMask::Bit(go->layer())) != 0; };

    for (MeshRenderer* r : MeshRenderer::all()) {
        const GameObject* go = r->gameObject();
        if (!onMask(go)) continue;
        const MeshFilter* f = r->meshFilter();
        const Mesh* mesh = f ? f->sharedMesh().get() : nullptr;
        // Skipped before the frustum test, so renderers with nothing to draw don't count as
        // culled.
        if (!mesh || mesh->vertexCount() == 0) continue;
        const Bounds b = r->bounds();
        if (!GeometryUtility::TestPlanesAABB(planes, b)) {
            if (stats) ++stats->culled;
            continue;
        }
        const Matrix4x4 model = r->transform()->localToWorldMatrix();
        const float dist = (b.center - eye).sqrMagnitude();
        const auto& mats = r->sharedMaterials();
        // At least one pass, so a renderer without materials still draws, with the fallback.
        const size_t count = std::max<size_t>(mats.size(), 1);
        for (size_t i = 0; i < count; ++i) {
            DrawItem d;
            d.kind = DrawKind::Mesh;
            d.mesh = mesh;
            // Extra materials repeat the last sub-mesh: three materials on two sub-meshes give 0,
            // 1, 1.
            d.subMesh = std::min(static_cast<int>(i), mesh->subMeshCount() - 1);
            d.material = (i < mats.size() && mats[i]) ? mats[i].get() : FallbackMaterial();
            d.overrides = r->propertyBlock().isEmpty() ? nullptr : &r->propertyBlock().properties();
            d.model = model;
            d.queue = d.material->renderQueue();
            d.distance = dist;
            d.object = go;
            // The blend mode is tested as well as the queue, so a blended material moved into an
            // opaque queue still casts nothing.
            d.castsShadow = r->castShadows() && d.queue <= RenderQueue::GeometryLast && !d.material->isTransparent() &&
                            d.material->shader()->blend() == BlendMode::Opaque;
            out.push_back(d);
        }
        if (r->contactShadow()) {
            DrawItem s;
            s.kind = DrawKind::ContactShadow;
            // Wider than the footprint so the soft edge shows around the object, and nudged away from
            // the light a little, as a real shadow falls.
            const Vector3 size(b.extents.x * 2.0f * 1.7f + 0.02f, 1.0f, b.extents.z * 2.0f * 1.7f + 0.02f);
            Vector3 shift;
            // With a light direction of (0.4, -0.8, 0.4) and extents.y of 1, the shadow moves 0.14
            // along x and z; taller objects shift it further.
            if (const Light* l = Light::mainDirectional()) {
                const Vector3 d = l->direction();
                shift = Vector3(d.x, 0, d.z) * (b.extents.y * 0.35f);
            }
            // Lifted 0.002 above the object's lowest point so it doesn't fight for depth with a
            // floor at that height.
            s.model = Matrix4x4::TRS(Vector3(b.center.x + shift.x, b.min().y + 0.002f, b.center.z + shift.z),
                                     Quaternion::identity(), size);
            s.queue = RenderQueue::GeometryLast;
            s.distance = dist;
            s.color = Color(0, 0, 0, 0.45f);
            s.object = go;
            out.push_back(s);
        }
    }

    for (ParticleSystem* ps : ParticleSystem::all()) {
        const GameObject* go = ps->gameObject();
        if (!onMask(go) || ps->particleCount() == 0) continue;
        const Bounds b = ps->bounds();
        if (!GeometryUtility::TestPlanesAABB(planes, b)) {
            if (stats) ++stats->culled;
            continue;
        }
        const MaterialPtr mat = ps->material();
        DrawItem d;
        d.kind = DrawKind::Particles;
        d.mesh = ps->BuildMesh(eye).get();
        d.material = mat.get();
        // World-space particles already carry world positions; applying the transform would move
        // them twice.
        d.model = ps->main().simulationSpace == ParticleSpace::World ? Matrix4x4::identity()
                                                                      : ps->transform()->localToWorldMatrix();
        d.queue = mat->renderQueue();
        d.distance = (b.center - eye).sqrMagnitude();
        d.object = go;
        out.push_back(d);
    }

    // Only the outlined object's own layer is tested; its children are outlined whatever their
    // layer.
    if (Outline* o = Outline::shown(); o && o->width() > 0 && onMask(o->gameObject())) {
        for (MeshRenderer* r : o->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
            if (!r->isActiveAndEnabled()) continue;
            const MeshFilter* f = r->meshFilter();
            if (!f || !f->sharedMesh() || f->sharedMesh()->vertexCount() == 0) continue;
            // The mesh loop above does the culled count, so this test leaves stats alone.
            if (!GeometryUtility::TestPlanesAABB(planes, r->bounds())) continue;
            DrawItem d;
            d.kind = DrawKind::Outline;
            d.mesh = f->sharedMesh().get();
            d.subMesh = -1;  // every sub-mesh
            d.model = r->transform()->localToWorldMatrix();
            // 2499 sorts after ordinary geometry at 2000 and before contact shadows at 2500.
            d.queue = RenderQueue::GeometryLast - 1;
            d.color = o->color();
            d.width = o->width();
            d.object = r->gameObject();
            out.push_back(d);
        }
    }

    // Opaque: by queue, then grouped by material, then front to back (cheap overdraw).
    // Transparent: by queue, then back to front so blending composes correctly.
    std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // Of two items in queue 3000 at squared distances 4 and 9, the one at 9 draws first.
        // Squared distance gives the same order as distance, without a square root.
        if (a.queue > RenderQueue::GeometryLast) return a.distance > b.distance;
        if (a.material != b.material) return a.material < b.material;
        return a.distance < b.distance;
    });
}

void RenderSystem::Render() {
    backend_->BeginFrame();
    Shader::SetGlobalFloat("_Time", Time::time());

    std::vector<Camera*> cams = Camera::allCameras();
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
        // Texture targets come first so that screen cameras can sample this frame's picture. A
        // texture camera at depth 5 still precedes screen cameras at -1 and 0.
        const bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->depth() < b->depth();
    });
    // These restart each frame and add up over the cameras, so an object outside two cameras
    // counts as culled twice; frames keeps running.
    stats_.cameras = 0;
    stats_.drawn = 0;
    stats_.culled = 0;
    stats_.shadowCasters = 0;
    for (Camera* cam : cams) {
        CollectDraws(*cam, items_, &stats_);
        const ViewSetup view = MakeView(*cam);
        // A strength of 0 means no shadows in this view, so its casters aren't counted.
        if (view.shadowStrength > 0)
            stats_.shadowCasters += static_cast<int>(
                std::count_if(items_.begin(), items_.end(), [](const DrawItem& d) { return d.castsShadow; }));
        backend_->DrawView(view, items_);
        ++stats_.cameras;
        stats_.drawn += static_cast<int>(items_.size());
    }
    backend_->DrawUi(UiBatch::Current());
    backend_->EndFrame();
    ++stats_.frames;
}

}  // namespace engine
