/*
 * Turns catalogue items into game objects. RegisterAll gives the runtime one factory per item that
 * can be modelled; when called, a factory looks its item up and hands it to Build. Build sorts the
 * item into a kind, takes mesh and material from a cache shared by all objects of that item, and
 * assembles a holder with the working object beneath it. The kind decides the physics and which
 * behaviour components are added. The order inside Build matters, because later steps fetch
 * components that earlier ones added.
 */
#include "game/scenes/ItemModels.h"

#include <map>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/aquarium/EnableInspectorAction.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/PlacedItemTemplate.h"
#include "game/aquarium/ThermometerManager.h"
#include "game/creatures/PlantManager.h"
#include "game/data/GameData.h"
#include "game/data/ItemCategory.h"
#include "game/data/PlaceableItem.h"
#include "game/scenes/DeviceDisplays.h"
#include "game/scenes/ItemShapes.h"

namespace game {

using engine::Vector3;

namespace {

// Filter, Heater and Thermometer together are the devices, which hang on the wall and are not
// moved by physics. None means the item gets no model and no template.
enum class Kind { None, Decoration, Plant, Filter, Heater, Thermometer };

// Temperature items are told apart by their base name, and one that is neither heater nor
// thermometer yields None. Categories that no test matches do too.
Kind KindOf(const PlaceableItem& item) {
    const ItemCategory c = item.itemCategory;
    if (c == ItemCategory::Filters) return Kind::Filter;
    if (c == ItemCategory::Temperature) {
        if (item.baseItemName == "heater") return Kind::Heater;
        if (item.baseItemName == "thermometer") return Kind::Thermometer;
        return Kind::None;
    }
    if (ItemCategoryExtensions::IsPlant(c)) return Kind::Plant;
    if (ItemCategoryExtensions::IsDecoration(c) || c == ItemCategory::Sculptures || c == ItemCategory::Misc) return Kind::Decoration;
    return Kind::None;
}

// An FNV-1a hash, so an id gives the same seed, and with it the same shape, in every run. The
// result lies between 1 and 100000 and is never 0.
uint32_t SeedOf(const std::string& id) {
    uint32_t h = 2166136261u;
    for (char ch : id) h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    return h % 100000u + 1u;
}

// Meshes and materials are shared assets: one per item, built the first time the item is modelled.
struct ModelAssets {
    ItemShape shape;
    engine::MaterialPtr material;
};

// The cache is keyed by id alone and never emptied: once an item has been modelled, a changed
// model hint under the same id has no effect here. The returned reference stays valid as other
// items are added, since map nodes do not move.
ModelAssets& AssetsFor(const PlaceableItem& item) {
    static std::map<std::string, ModelAssets> cache;
    auto it = cache.find(item.id);
    if (it != cache.end()) return it->second;
    ModelAssets a;
    a.shape = ItemShapes::Make(item.modelHint, SeedOf(item.id));
    a.material = engine::Material::Create(a.shape.sways ? "Lit/DoubleSided" : "Lit", item.id);
    a.material->SetColor(engine::Color::white());
    a.material->SetFloat("_Glossiness", a.shape.glossiness);
    a.material->SetFloat("_ReceiveCaustics", 1.0f);
    if (a.shape.sways) a.material->SetFloat("_SwayAmount", 0.015f);  // metres at the tips
    return cache.emplace(item.id, std::move(a)).first->second;
}

// 3×5 pixel digits for the thermometer's printed scale.
constexpr const char* Digits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
                                    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};

// Drawn on first use and shared afterwards. The pixel margins chosen here are repeated in
// AddThermometerParts, which has to place the liquid against the same scale.
std::shared_ptr<engine::Texture2D> ThermometerScaleTexture() {
    static std::shared_ptr<engine::Texture2D> texture;
    if (texture) return texture;
    const int w = 48, h = 256;
    std::vector<engine::Color32> px(static_cast<size_t>(w * h), engine::Color32(246, 246, 240));
    // Pixels outside the picture are dropped, so the drawing loops need no bounds checks of their
    // own.
    auto set = [&](int x, int y, engine::Color32 c) {
        if (x >= 0 && x < w && y >= 0 && y < h) px[static_cast<size_t>(y * w + x)] = c;
    };
    const engine::Color32 ink(30, 30, 34);
    const int bottom = 24, top = h - 16;  // pixel rows of 10 and 40 degrees
    for (int deg = 10; deg <= 40; ++deg) {
        // Maps 10..40 degrees onto rows 24..240. Multiplying before dividing keeps the integer
        // steps even: 25 degrees gives 24 + 216 * 15 / 30 = 132, whereas 216 / 30 taken first
        // would lose its fraction on each degree.
        const int y = bottom + (top - bottom) * (deg - 10) / 30;
        // Every fifth degree gets the long tick.
        const int len = deg % 5 == 0 ? 16 : 8;
        for (int x = 0; x < len; ++x) set(x, y, ink);
        if (deg % 10 == 0) {
            const int tens = deg / 10;
            for (int d = 0; d < 2; ++d) {
                // Only 10, 20, 30 and 40 are labelled, so the second digit is always 0.
                const char* glyph = Digits[d == 0 ? tens : 0];
                // Glyph rows run from the top down while pixel rows run up, hence the subtraction.
                // Each glyph dot becomes 3 by 3 pixels, so a digit fills rows y - 7 to y + 7,
                // centred on its tick; the two digits take columns 22-30 and 34-42.
                for (int gy = 0; gy < 5; ++gy)
                    for (int gx = 0; gx < 3; ++gx)
                        if (glyph[gy * 3 + gx] == '1')
                            for (int sy = 0; sy < 3; ++sy)
                                for (int sx = 0; sx < 3; ++sx) set(22 + d * 12 + gx * 3 + sx, y + 7 - gy * 3 - sy, ink);
            }
        }
    }
    // Comfort band for tropical fish, printed green as on real strips.
    for (int deg = 24; deg <= 28; ++deg) {
        // Each of the five degrees gets its own three-pixel mark just past the long ticks, at rows
        // 124, 132, 139, 146 and 153.
        const int y = bottom + (top - bottom) * (deg - 10) / 30;
        for (int x = 17; x < 20; ++x) set(x, y, engine::Color32(60, 160, 70));
    }
    texture = engine::Texture2D::FromPixels(w, h, std::move(px));
    texture->SetName("ThermometerScale");
    return texture;
}

// Position and scale are set after parenting and are local, so they are measured from the parent's
// centre.
engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::MeshPtr mesh, engine::MaterialPtr material,
                          const Vector3& localPosition, const Vector3& localScale = {1, 1, 1}) {
    auto* go = engine::GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale(localScale);
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>(std::move(material));
    return go;
}

// Needs the ThermometerManager to be on the object already, because the display is linked to it
// here.
void AddThermometerParts(engine::GameObject* object, const Vector3& size) {
    auto scaleMaterial = engine::Material::Create("Unlit", "ThermometerScale");
    scaleMaterial->SetMainTexture(ThermometerScaleTexture());
    // The front is the -z side. The scale floats 0.0004 in front of the body and the liquid
    // another 0.0003 in front of that, since surfaces at equal depth would flicker.
    const float faceZ = -size.z * 0.5f - 0.0004f;
    Child("Scale", object, engine::MeshGen::Quad(size.x * 0.8f, size.y * 0.82f), scaleMaterial, Vector3(0, size.y * 0.04f, faceZ));

    auto liquid = engine::Material::Create("Unlit", "ThermometerLiquid");
    liquid->SetColor(engine::Color(0.84f, 0.12f, 0.12f, 1));
    const float scaleHeight = size.y * 0.82f;
    // Finds the height of the 10-degree tick on the quad, using the texture's 24-row bottom
    // margin. For a 0.1 tall body the scale is 0.082 high, baseY is 0.004 - 0.041 + 0.0077 =
    // -0.0293 and fullHeight is 0.0692, which ends at the 40-degree tick. Changing the texture's
    // margins means changing both lines.
    const float baseY = size.y * 0.04f - scaleHeight * 0.5f + scaleHeight * (24.0f / 256.0f);
    const float fullHeight = scaleHeight * ((256.0f - 16.0f - 24.0f) / 256.0f);
    // A unit box, so its local scale is its size. It starts almost flat; the display component
    // receives the transform, base and full height it works with.
    auto* column = Child("Column", object, engine::MeshGen::Box(Vector3(1, 1, 1)), liquid,
                         Vector3(-size.x * 0.3f, baseY, faceZ - 0.0003f), Vector3(size.x * 0.09f, 0.001f, 0.0004f));
    auto* display = object->AddComponent<ThermometerColumn>();
    display->thermometer = object->GetComponent<ThermometerManager>();
    display->column = column->transform();
    display->fullHeight = fullHeight;
    display->baseY = baseY;
}

void AddHeaterLight(engine::GameObject* object, const Vector3& size) {
    auto glow = engine::Material::Create("Lit", "HeaterPilot");
    glow->SetColor(engine::Color(1.0f, 0.5f, 0.2f, 1));
    // The sphere has diameter 1, so the scale makes it 0.35 of the body's width. Its centre lies
    // on the front face, leaving half of it standing out.
    auto* light = Child("Light", object, engine::MeshGen::Sphere(0.5f, 12, 8), glow, Vector3(0, size.y * 0.36f, -size.z * 0.5f),
                        Vector3(size.x * 0.35f, size.x * 0.35f, size.x * 0.35f));
    auto* pilot = object->AddComponent<HeaterPilotLight>();
    pilot->heater = object->GetComponent<HeaterManager>();
    pilot->light = light->GetComponent<engine::MeshRenderer>();
}

}  // namespace

std::string ItemModels::TemplateNameFor(const PlaceableItem& item) { return PlacedItemTemplate::OwnTemplateName(item); }

bool ItemModels::HasModel(const PlaceableItem& item) { return KindOf(item) != Kind::None; }

// Returns the holder, not the object that carries the components. Callers that need a component
// have to search the children.
engine::GameObject* ItemModels::Build(const PlaceableItem& item) {
    engine::BuildScope build;
    const Kind kind = KindOf(item);
    ModelAssets& assets = AssetsFor(item);
    const Vector3 size = assets.shape.mesh->bounds().size();

    auto* holder = engine::GameObject::Create(item.id + " holder");
    auto* object = engine::GameObject::Create(item.id, holder->transform());
    // Raises the object by half its height so that the holder's origin is at the foot: a 0.2 tall
    // item is lifted 0.1 and its collider spans 0 to 0.2.
    object->transform()->SetLocalPosition(Vector3(0, size.y * 0.5f, 0));
    object->AddComponent<engine::MeshFilter>(assets.shape.mesh);
    auto* renderer = object->AddComponent<engine::MeshRenderer>(assets.material);
    // Plants root in the soil rather than standing on it.
    renderer->SetContactShadow(kind != Kind::Plant);
    // Height comes from the mesh, but width and depth come from bodySize, so the solid part can
    // differ from the visible outline.
    object->AddComponent<engine::BoxCollider>(Vector3(assets.shape.bodySize.x, size.y, assets.shape.bodySize.z));

    auto* body = object->AddComponent<engine::Rigidbody>();
    const bool device = kind == Kind::Filter || kind == Kind::Heater || kind == Kind::Thermometer;
    if (device) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    } else {
        // Items sink slowly through water and stay the way up they were placed.
        body->SetDrag(8.0f);
        body->SetAngularDrag(4.0f);
        body->SetFreezeRotation(true);
        const Vector3 solid = assets.shape.bodySize;
        // Mass is volume times 2000 with a floor of 0.05. A 0.1 cube weighs 2; a 0.02 cube would
        // come to 0.016 and is raised to 0.05.
        body->SetMass(std::max(0.05f, solid.x * size.y * solid.z * 2000.0f));
    }

    // These components have to be in place before the heater hookup and the display parts further
    // down, which look them up on the object.
    switch (kind) {
        case Kind::Heater:
            object->AddComponent<HeaterManager>();
            object->AddComponent<EnableInspectorAction>();
            break;
        case Kind::Thermometer:
            object->AddComponent<ThermometerManager>();
            break;
        case Kind::Filter:
            object->AddComponent<EnableInspectorAction>();
            break;
        default:
            break;
    }
    auto* inspect = object->AddComponent<InspectItem>();
    inspect->checkObjectDescription = item.itemDescription;
    inspect->temperatureOption = kind == Kind::Heater;
    // Devices and other items of no water type have no water-type badge to show.
    inspect->waterType = !item.waterType.empty();
    if (auto* heater = object->GetComponent<HeaterManager>()) {
        heater->inspectItem = inspect;
        // Switched on 0.1 s after it stands in its place, bought or loaded.
        engine::Ref<HeaterManager> heaterRef = heater;
        // The action is certain to exist, as the switch adds it with every HeaterManager. The
        // handler keeps a Ref and tests it before the call, since the heater may be gone by the
        // time the event fires.
        object->GetComponent<EnableInspectorAction>()->eventWhenEnabled.Add([heaterRef] {
            if (heaterRef) heaterRef->StartGiveTemperature();
        });
    }

    auto* grab = object->AddComponent<GrabItem>();
    // Points at the catalogue entry itself rather than a copy, so the entry has to outlive the
    // object.
    grab->objectAssetItem = const_cast<PlaceableItem*>(&item);
    grab->baseItemName = item.baseItemName;
    grab->isPlantObject = kind == Kind::Plant;
    grab->isPlaceableOnWall = device;

    // Comes after the grab and inspect components because the plant is linked to both.
    if (kind == Kind::Plant) {
        auto* plant = object->AddComponent<PlantManager>();
        plant->plantScriptable = GameData::Shared().FindPlantByItem(&item);
        plant->plantRenderer = renderer;
        plant->grabItem = grab;
        plant->_inspectItem = object->GetComponent<InspectItem>();
    }
    if (kind == Kind::Thermometer) AddThermometerParts(object, size);
    if (kind == Kind::Heater) AddHeaterLight(object, size);

    // Done last so that the scale, liquid and pilot light, added as children above, are put on the
    // layer too.
    holder->SetLayerRecursively(game::Layer::AquariumItem);
    return holder;
}

void ItemModels::RegisterAll(const GameData& data) {
    for (Item* raw : data.Items()) {
        auto* item = dynamic_cast<PlaceableItem*>(raw);
        if (!item || !HasModel(*item)) continue;
        const std::string id = item->id;
        // The factory captures the id, not the item pointer, and looks the item up on each call,
        // so it does not depend on the entry seen at registration. If the id has gone from the
        // catalogue it logs an error and returns null.
        engine::Runtime::Get().RegisterTemplate(TemplateNameFor(*item), [id]() -> engine::GameObject* {
            auto* current = GameData::Shared().FindItemAs<PlaceableItem>(id);
            if (!current) {
                engine::Log::Error("No catalogue item '" + id + "' to model");
                return nullptr;
            }
            return Build(*current);
        });
    }
}

}  // namespace game
