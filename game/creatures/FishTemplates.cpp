/*
 * Builds the game objects for each fish species: the swimming school fish, the thrown carrier and
 * the fish in its bag, plus the food and splash particles. RegisterAll files a builder for each
 * under a template name, and other objects refer to them by that name rather than by pointer. A
 * builder keeps only the species number and looks the species up again when it runs. The school
 * and bag fish share one mesh, material and swim clip per species through a cache. FillSpawner
 * gives the spawner its school templates, indexed by species number.
 */
#include "game/creatures/FishTemplates.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/ItemLayers.h"
#include "game/aquarium/ParticlePresets.h"
#include "game/creatures/AddNewFish.h"
#include "game/creatures/EditPlayerBag.h"
#include "game/creatures/FishMesh.h"
#include "game/creatures/FishInBagAnimation.h"
#include "game/creatures/PositionCheckerFind.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/creatures/SetFishCorrectSize.h"
#include "game/data/FishPlaceableItem.h"
#include "game/data/FishScriptable.h"
#include "game/data/GameData.h"

namespace game {

namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Vector3;

// ---- the look ----

Color32 ToColor32(const Color& c) {
    // Clamping first keeps the cast within a byte, and the added half rounds to nearest: 0.5
    // becomes 127.5, then 128. The source alpha is dropped, so the result is opaque.
    auto ch = [](float v) { return static_cast<uint8_t>(engine::Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return Color32(ch(c.r), ch(c.g), ch(c.b), 255);
}

// Translates a species' look into mesh proportions. Unknown fin styles and patterns raise no
// error: they fall through to a round tail and to no marking.
FishStyle StyleOf(const FishLook& look) {
    FishStyle st;
    const Color body = look.bodyColor;
    st.topColor = ToColor32(body * 0.78f);
    st.bellyColor = ToColor32(Color::Lerp(body, Color::white(), 0.55f));
    st.finColor = ToColor32(look.finColor);
    st.patternColor = ToColor32(look.patternColor);
    // The floor keeps the division below away from zero for a species with no ratio set.
    const float ratio = std::max(look.bodyRatio, 0.8f);
    // A ratio of 2.5 gives a height of 0.4 and a width of 0.168. At the floor of 0.8 the height
    // would be 1.25 and is held to 0.9, and the width to 0.2.
    st.height = engine::Mathf::Clamp(1.0f / ratio, 0.2f, 0.9f);
    st.width = engine::Mathf::Clamp(st.height * 0.42f, 0.09f, 0.2f);
    // Only the fallback branch at the end keeps this tail size; the named styles set their own.
    st.tailSize = 0.32f;
    st.dorsalSize = 0.15f;
    using Tail = FishStyle::Tail;
    if (look.finStyle == "forked") {
        st.tail = Tail::Forked;
        st.tailSize = 0.34f;
        st.dorsalSize = 0.13f;
        st.dorsalLength = 0.15f;
    } else if (look.finStyle == "fan") {
        st.tail = Tail::Fan;
        st.tailSize = 0.56f;
        st.dorsalSize = 0.2f;
        st.dorsalLength = 0.5f;
    } else if (look.finStyle == "veil") {
        st.tail = Tail::Double;
        st.tailSize = 0.55f;
        st.dorsalSize = 0.22f;
        st.dorsalLength = 0.45f;
    } else if (look.finStyle == "pointed") {
        st.tail = Tail::Pointed;
        st.tailSize = 0.3f;
        st.dorsalSize = 0.14f;
        st.dorsalLength = 0.9f;
    } else if (look.finStyle == "sail") {
        st.tail = Tail::Round;
        st.tailSize = 0.36f;
        st.dorsalSize = 0.26f;
        st.dorsalLength = 0.75f;
    } else {
        st.tail = Tail::Round;
        // Round bodies carry their dorsal and anal fins all round the edge of the disc.
        st.dorsalSize = st.height > 0.6f ? 0.09f : 0.15f;
        // A height above 0.6 means a body ratio below about 1.67.
        st.dorsalLength = st.height > 0.6f ? 1.0f : 0.4f;
    }
    using Marking = FishStyle::Marking;
    if (look.pattern == "stripe") st.marking = Marking::Stripe;
    if (look.pattern == "bands") st.marking = Marking::Bands;
    if (look.pattern == "neon") {
        // Neon is the one marking that changes the accent colour; the others keep the default from
        // FishStyle.
        st.marking = Marking::Neon;
        st.accentColor = Color32(214, 38, 46);
    }
    if (look.pattern == "lambchop") st.marking = Marking::Lambchop;
    return st;
}

// What the models of one species have in common. Changing the material here changes every fish
// that uses it.
struct SpeciesLook {
    engine::MeshPtr mesh;
    engine::MaterialPtr material;
    engine::AnimationClipPtr swim;
};

std::map<std::string, SpeciesLook>& LookCache() {
    static std::map<std::string, SpeciesLook> cache;
    // Constructed once, on the first call and after the map, so its callback has a live map to
    // clear.
    static engine::StaticReset reset([] { cache.clear(); });
    return cache;
}

// Finds or builds the look of a species, keyed by name: two species with the same name would share
// the first one's look, and later edits to a look go unseen while its entry stays cached. The
// returned reference survives further insertions, because map nodes do not move, but not a
// clearing of the cache.
const SpeciesLook& LookOf(const FishScriptable& s) {
    auto& cache = LookCache();
    auto it = cache.find(s.name);
    if (it != cache.end()) return it->second;
    SpeciesLook look;
    const FishStyle style = StyleOf(s.look);
    look.mesh = FishMesh::Build(style);
    look.mesh->SetName("Fish " + s.name);
    look.material = engine::Material::Create("Lit", "Fish " + s.name);
    look.material->SetColor(Color::white());
    look.material->SetFloat("_Glossiness", 0.55f);
    look.material->SetColor("_SpecularReflectivity", Color(0.3f, 0.3f, 0.3f, 1.0f));
    look.material->SetFloat("_Sheen", 0.7f);
    look.swim = engine::AnimationClip::FishSwim(FishTemplates::SwimClipSeconds, "Swim");
    return cache.emplace(s.name, std::move(look)).first->second;
}

// The visible fish under `parent`: the child "Model" with its mesh and swim clip.
GameObject* BuildModel(const FishScriptable& s, engine::Transform* parent, int layer) {
    const SpeciesLook& look = LookOf(s);
    GameObject* model = GameObject::Create("Model", parent);
    model->SetLayer(layer);
    const float length = s.look.bodyLength;
    // The mesh is one body length long, so this uniform scale gives the fish its real size.
    model->transform()->SetLocalScale(Vector3(length, length, length));
    model->AddComponent<engine::MeshFilter>(look.mesh);
    model->AddComponent<engine::MeshRenderer>(look.material);
    model->AddComponent<engine::Animation>(look.swim);
    return model;
}

Vector3 BodyBox(const FishScriptable& s) {
    const FishStyle style = StyleOf(s.look);
    const float length = s.look.bodyLength;
    return Vector3(std::max(style.width * 1.4f, 0.12f) * length, style.height * 1.1f * length, length);
}

// Shared by all three kinds of fish. The component keeps a plain pointer to the species, so the
// species data must outlive the fish.
SchoolChild* AddFishComponent(GameObject* go, const FishScriptable& s) {
    auto* fish = go->AddComponent<SchoolChild>();
    fish->fishSetup = &s;
    fish->fishID = s.idNumber;
    fish->fishWaterType = (s.fishPlaceableItem && !s.fishPlaceableItem->waterType.empty())
                              ? s.fishPlaceableItem->waterType
                              : std::string("F");
    return fish;
}

// Returns null after logging when the number is unknown; the builders then return null as well and
// create nothing.
const FishScriptable* Species(int id) {
    const FishScriptable* s = GameData::Shared().FindFish(id);
    if (!s) engine::Log::Error(engine::Str("No fish species number ", id));
    return s;
}

// A school fish's volume pairs only with what listens for fish (its tank's water volume, death areas):
// never with other fish, the placed decorations or the ground, which a full school would otherwise
// overlap in hundreds of pairs a frame.
bool KeepFishPairsFew() {
    // The result only lets the caller run this through a static initialiser.
    constexpr int fish = FishTemplates::FishLayer;
    engine::Physics::IgnoreLayerCollision(fish, fish);
    engine::Physics::IgnoreLayerCollision(fish, game::Layer::AquariumItem);
    engine::Physics::IgnoreLayerCollision(fish, game::Layer::AquariumBackground);
    engine::Physics::IgnoreLayerCollision(fish, ItemLayers::RestoredObject);
    engine::Physics::IgnoreLayerCollision(fish, ItemLayers::RestoredPlantOrWallObject);
    return true;
}

GameObject* BuildSchoolFish(int id) {
    const FishScriptable* s = Species(id);
    if (!s) return nullptr;
    // Runs once, when the first valid school fish is built; the ignored pairs apply to whole
    // layers, so later fish need no call of their own.
    static const bool pairsFew = KeepFishPairsFew();
    (void)pairsFew;
    GameObject* root = GameObject::Create("Fish " + s->name);
    root->SetTag("Fish");
    root->SetLayer(FishTemplates::FishLayer);
    auto* body = root->AddComponent<engine::Rigidbody>();
    // While the body is kinematic the swimmer moves the transform itself and gravity has no
    // effect. Gravity and the drag below count only once it is made non-kinematic.
    body->SetIsKinematic(true);
    body->SetUseGravity(true);
    // Water: a dead fish drifting up slows down quickly and does not spin.
    body->SetDrag(2.0f);
    body->SetAngularDrag(4.0f);
    auto* box = root->AddComponent<engine::BoxCollider>(BodyBox(*s));
    // A trigger reports overlaps without pushing anything.
    box->SetIsTrigger(true);
    auto* inspect = root->AddComponent<InspectItem>();
    // The fish's own voice (the predator's bite); silent until something plays on it.
    root->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    AddFishComponent(root, *s);
    // Linked only now because the fish component did not exist when the inspect item was added.
    inspect->schoolChild = root->GetComponent<SchoolChild>();
    if (const FishPlaceableItem* item = s->FishPlaceableItem()) inspect->checkObjectDescription = item->itemDescription;
    // FishSwimmer looks for this child by the name "Model" and takes its animation and renderer
    // from it.
    BuildModel(*s, root->transform(), FishTemplates::FishLayer);
    return root;
}

// The object dropped into the tank. The school fish riding along with it is what the player sees,
// so it has no model of its own; a small solid ball lets it fall.
GameObject* BuildThrownFish(int id) {
    const FishScriptable* s = Species(id);
    if (!s) return nullptr;
    GameObject* root = GameObject::Create("Thrown fish " + s->name);
    // AvoidanceMask leaves this layer out, so swimming fish do not steer away from a falling
    // carrier.
    root->SetLayer(engine::Layer::IgnoreRaycast);
    auto* body = root->AddComponent<engine::Rigidbody>();
    // Held in place until something makes it non-kinematic.
    body->SetIsKinematic(true);
    body->SetUseGravity(true);
    body->SetFreezeRotation(true);
    root->AddComponent<engine::SphereCollider>(0.01f);
    SchoolChild* fish = AddFishComponent(root, *s);
    fish->SetEnabled(false);  // a carrier only: it never swims or lives
    auto* adder = root->AddComponent<AddNewFish>();
    adder->fishID = s->idNumber;
    adder->fishWaterType = fish->fishWaterType;
    // Costs are rounded to whole numbers; a species without a placeable item costs 0.
    adder->fishCost = s->fishPlaceableItem ? engine::Mathf::RoundToInt(s->fishPlaceableItem->itemCost) : 0;
    adder->waterHitParticleSystem = FishTemplates::WaterSplashTemplate;
    // Both the component and the object start switched off, so activating the object alone does
    // not start the adder.
    adder->SetEnabled(false);
    root->SetActive(false);
    return root;
}

// The shop's fish in its bag.
GameObject* BuildBagFish(int id) {
    const FishScriptable* s = Species(id);
    if (!s) return nullptr;
    GameObject* root = GameObject::Create("Bag fish " + s->name);
    auto* bag = root->AddComponent<EditPlayerBag>();
    // The bag holds the template name of its thrown counterpart, which must match the key used in
    // RegisterAll; both come from the same function.
    bag->fish = FishTemplates::ThrownFishTemplate(*s);
    GameObject* holder = GameObject::Create("Fish", root->transform());
    SchoolChild* fish = AddFishComponent(holder, *s);
    // Switched off so that it does not swim in the bag; it still carries the species data for the
    // size component.
    fish->SetEnabled(false);
    auto* size = holder->AddComponent<SetFishCorrectSize>();
    size->schoolChild = fish;
    size->fishCost = s->fishPlaceableItem ? engine::Mathf::RoundToInt(s->fishPlaceableItem->itemCost) : 0;
    holder->AddComponent<FishInBagAnimation>();
    holder->AddComponent<PositionCheckerFind>();
    BuildModel(*s, holder->transform(), 0);
    return root;
}

GameObject* BuildFoodParticle() {
    GameObject* go = GameObject::Create("Food flakes");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ParticlePresets::FoodFlakes(*ps);
    // Set after the preset, so the flakes wait to be played whatever the preset chose.
    ps->main().playOnAwake = false;
    return go;
}

GameObject* BuildSplash() {
    GameObject* go = GameObject::Create("Water splash");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ParticlePresets::Splash(*ps);
    ps->main().playOnAwake = false;
    return go;
}

}  // namespace

// The prefixes keep the three templates of one species apart: a species named "Guppy" gets
// "Fish/Guppy", "ThrownFish/Guppy" and "FishInBag/Guppy". Species names must therefore be unique.
std::string FishTemplates::SchoolFishTemplate(const FishScriptable& species) { return "Fish/" + species.name; }
std::string FishTemplates::ThrownFishTemplate(const FishScriptable& species) { return "ThrownFish/" + species.name; }
std::string FishTemplates::BagFishTemplate(const FishScriptable& species) { return "FishInBag/" + species.name; }

void FishTemplates::RegisterAll(const GameData& data) {
    engine::Runtime& rt = engine::Runtime::Get();
    for (const FishScriptable* s : data.AllFish().allFishScriptables) {
        if (!s) continue;
        // Copied so that the lambdas hold no pointer into the data. They look the number up in
        // GameData::Shared(), which must know the same species as the data passed in.
        const int id = s->idNumber;
        rt.RegisterTemplate(SchoolFishTemplate(*s), [id] { return BuildSchoolFish(id); });
        rt.RegisterTemplate(ThrownFishTemplate(*s), [id] { return BuildThrownFish(id); });
        rt.RegisterTemplate(BagFishTemplate(*s), [id] { return BuildBagFish(id); });
    }
    rt.RegisterTemplate(FoodParticleTemplate, [] { return BuildFoodParticle(); });
    rt.RegisterTemplate(WaterSplashTemplate, [] { return BuildSplash(); });
}

// Rebuilds the list from scratch, so calling it again adds no duplicates. Position equals species
// number, and only numbers below the size of the species list get a place.
void FishTemplates::FillSpawner(SchoolController& spawner, const GameData& data) {
    spawner.fishTemplates.clear();
    const auto& all = data.AllFish().allFishScriptables;
    for (int id = 0; id < static_cast<int>(all.size()); ++id) {
        const FishScriptable* s = data.FindFish(id);
        // A missing number still takes a slot, as an empty name, so the later ones keep their
        // index: with four entries and no species 2, species 3 stays at position 3.
        spawner.fishTemplates.push_back(s ? SchoolFishTemplate(*s) : std::string());
    }
}

}  // namespace game
