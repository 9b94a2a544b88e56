/*
 * Registers a factory for each placeable catalogue item whose template name starts with "Shop/",
 * and builds the model when that factory runs. A factory holds just the item's id and looks the
 * item up again, so registration builds nothing. The form follows from the item's category and
 * type: a fish is instantiated from its bag template, a tank becomes a glass box carrying its
 * aquarium id, a background becomes a panel, and the rest become a boxed mesh on a kinematic body.
 * Soil also carries its position among the catalogue's soils.
 */
#include "game/scenes/ShopModels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/BuyAquarium.h"
#include "game/aquarium/SoilBag.h"
#include "game/creatures/FishTemplates.h"
#include "game/data/AquariumPlaceableItem.h"
#include "game/data/AquariumSO.h"
#include "game/data/FishScriptable.h"
#include "game/data/GameData.h"
#include "game/data/PlaceableItem.h"
#include "game/scenes/BackgroundArt.h"
#include "game/scenes/ItemShapes.h"
#include "game/scenes/MeshBuilder.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

engine::GameObject* MeshChild(const char* name, GameObject* parent, engine::MeshPtr mesh, engine::MaterialPtr material) {
    auto* go = GameObject::Create(name, parent->transform());
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>(std::move(material));
    return go;
}

// The tint is white so that it adds no colour of its own. The tank frame's colours come from the
// boxes given to MeshBuilder.
engine::MaterialPtr VertexColoured(const std::string& name, float gloss) {
    auto m = engine::Material::Create("Lit", name);
    m->SetColor(engine::Color::white());
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// A tank on show: the glass box, a little water and the dark rim, sized like the real tank.
GameObject* BuildTank(const AquariumPlaceableItem& item) {
    // An item without tank data still gets a model: a 0.4 x 0.25 x 0.25 box with aquarium id 0.
    const AquariumSO* size = item.AquariumSO();
    const Vector3 inner = size ? Vector3(size->innerWidth, size->innerHeight, size->innerDepth) : Vector3(0.4f, 0.25f, 0.25f);
    GameObject* root = GameObject::Create("Shop tank " + item.id);
    auto* buy = root->AddComponent<BuyAquarium>();
    buy->numberOfBoughtAquarium = size ? size->aquariumId : 0;

    // The three static materials are made with the first tank and shared by later ones, so
    // changing one at run time changes all the show tanks.
    static engine::MaterialPtr glass = [] {
        auto m = engine::Material::Create("Glass", "ShopTankGlass");
        m->SetColor(engine::Color(0.80f, 0.96f, 0.98f, 0.22f));
        return m;
    }();
    static engine::MaterialPtr water = [] {
        auto m = engine::Material::Create("Lit/Transparent", "ShopTankWater");
        m->SetColor(engine::Color(0.35f, 0.75f, 0.80f, 0.45f));
        return m;
    }();
    static engine::MaterialPtr rim = VertexColoured("ShopTankRim", 0.6f);

    MeshBuilder frame;
    const engine::Color32 dark(34, 29, 26);
    const float t = 0.012f;
    // Four bars at the bottom edge and four at the top, centred on the glass edges. The extra t
    // closes the corners: for a width of 0.4 the bar is 0.412 long and ends at 0.206, the outer
    // face of the side bar.
    for (float y : {-inner.y * 0.5f, inner.y * 0.5f}) {
        frame.AddBox({0, y, inner.z * 0.5f}, {inner.x + t, t, t}, dark);
        frame.AddBox({0, y, -inner.z * 0.5f}, {inner.x + t, t, t}, dark);
        frame.AddBox({inner.x * 0.5f, y, 0}, {t, t, inner.z + t}, dark);
        frame.AddBox({-inner.x * 0.5f, y, 0}, {t, t, inner.z + t}, dark);
    }
    // The plate is 0.02 thick and its centre lies 0.01 under the glass, so its top face meets the
    // tank's bottom.
    frame.AddBox({0, -inner.y * 0.5f - 0.01f, 0}, {inner.x + 0.02f, 0.02f, inner.z + 0.02f}, engine::Color32(220, 200, 160));
    MeshChild("Frame", root, frame.Build("ShopTankFrame"), rim);
    GameObject* w = MeshChild("Water", root, engine::MeshGen::Box(Vector3(inner.x * 0.98f, inner.y * 0.8f, inner.z * 0.98f)), water);
    // Lowering the water by a tenth of the height rests it on the bottom. At height 0.25 it is 0.2
    // tall and runs from -0.125 to 0.075.
    w->transform()->SetLocalPosition({0, -inner.y * 0.1f, 0});
    MeshChild("Glass", root, engine::MeshGen::Box(inner), glass);
    return root;
}

// Food jars and soil bags: a kinematic body at the root, the mesh as its first child.
GameObject* BuildBoxed(const PlaceableItem& item, int soilNumber) {
    GameObject* root = GameObject::Create("Shop " + item.id);
    root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    root->AddComponent<engine::BoxCollider>(item.modelHint.size);
    // -1 means the item is not soil. 0 is a real number, the first soil, so the test must include
    // it.
    if (soilNumber >= 0) root->AddComponent<SoilBag>()->soilMaterialNumber = soilNumber;
    const ItemShape shape = ItemShapes::Make(item.modelHint, 7);
    MeshChild("Model", root, shape.mesh, VertexColoured("Shop" + item.id, shape.glossiness));
    return root;
}

GameObject* Build(const std::string& id) {
    const GameData& data = GameData::Shared();
    auto* item = data.FindItemAs<PlaceableItem>(id);
    if (!item) {
        engine::Log::Error("No catalogue item '" + id + "' for the shop");
        return nullptr;
    }
    // Holds Awake of the components added below until Build returns, so BuyAquarium and SoilBag
    // wake with their numbers set.
    engine::BuildScope build;
    const ItemCategory c = item->ItemCategory();
    if (ItemCategoryExtensions::IsFish(c)) {
        const FishScriptable* species = data.FindFishByItem(item);
        return species ? engine::Runtime::Get().Instantiate(FishTemplates::BagFishTemplate(*species)) : nullptr;
    }
    if (auto* tank = dynamic_cast<AquariumPlaceableItem*>(item)) return BuildTank(*tank);
    if (c == ItemCategory::Backgrounds) return BackgroundArt::BuildPanel(*item);
    int soilNumber = -1;
    // Counts the soils listed before this one. With the order soil, rock, soil, the last gets
    // number 1. Reordering the soils in the catalogue therefore changes the numbers they carry.
    if (c == ItemCategory::Soil) {
        soilNumber = 0;
        for (Item* other : data.Items()) {
            if (other == item) break;
            if (other && other->ItemCategory() == ItemCategory::Soil) ++soilNumber;
        }
    }
    return BuildBoxed(*item, soilNumber);
}

}  // namespace

// The lambda copies the id, so it doesn't depend on the item pointer staying valid. Build searches
// GameData::Shared(), not `data`, so an id missing there logs an error and gives null.
void ShopModels::RegisterAll(const GameData& data) {
    for (Item* raw : data.Items()) {
        auto* item = dynamic_cast<PlaceableItem*>(raw);
        if (!item || !item->PhysicalRepresentation().starts_with("Shop/")) continue;
        const std::string id = item->id;
        engine::Runtime::Get().RegisterTemplate(item->PhysicalRepresentation(), [id] { return Build(id); });
    }
}

}  // namespace game
