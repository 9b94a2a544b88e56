/*
 * Drives the frame loop and keeps the list of scene objects, their components and the systems that
 * serve them. A component is listed when added, woken by Activate, started by RunStarts, and from
 * then on updated by Tick. Destruction has two stages: DestroyNow and DestroyComponentNow run the
 * callbacks and empty the list slots, and CompactLists later closes the gaps and frees the memory.
 * Callbacks may add or destroy things at almost any point, so loops go by index or over lists
 * moved out beforehand, and flags are set before the callback they guard.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace engine {

Runtime& Runtime::Get() {
    static Runtime* instance = new Runtime();  // never destroyed: objects may outlive static teardown
    return *instance;
}

void Runtime::SortSystems() {
    // Stable, so systems with equal Order keep the sequence in which they were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const std::unique_ptr<System>& a, const std::unique_ptr<System>& b) {
                         return a->Order() < b->Order();
                     });
}

void Runtime::RemoveSystem(System* s) {
    // Lookup entries go first, so GetSystem cannot return the system while its destructor runs.
    // Entries are matched by pointer: if a second system of the same type has taken over the
    // entry, removing the first leaves it alone.
    for (auto it = systemsByType_.begin(); it != systemsByType_.end();) {
        if (it->second == s) {
            it = systemsByType_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(systems_, [s](const std::unique_ptr<System>& p) { return p.get() == s; });
}

void Runtime::Register(GameObject* go) {
    go->scene_ = activeScene_;
    // The index is the slot the object is about to take. Unlist relies on it to find the object
    // without a search.
    go->listIndex_ = objects_.size();
    objects_.emplace_back(go);
}

// Returns a snapshot, so callers may create or destroy objects while walking it. Objects whose
// destruction is requested but not yet carried out are still included, unlike in RootObjects.
std::vector<GameObject*> Runtime::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& go : objects_)
        if (go) out.push_back(go.get());
    return out;
}

std::vector<GameObject*> Runtime::RootObjects(int scene) const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (go && !go->transform()->parent() && go->scene() == scene && !go->IsDestroyRequested())
            out.push_back(go.get());
    return out;
}

void Runtime::OnComponentAdded(GameObject* go, Component* c) {
    // Listed at once, even if inactive or still being built; the update passes skip it until it is
    // live and started.
    c->updateIndex_ = components_.size();
    components_.push_back(c);
    if (building()) {
        buildComponents_.emplace_back(c);
        return;
    }
    if (go->activeInHierarchy()) Activate(c);
}

void Runtime::EndBuild() {
    // Only the outermost scope wakes components: with two nested scopes the depth goes from 2 to 1
    // and the inner one returns here.
    if (--buildDepth_ > 0) return;
    // Moved out because an Awake below may open a build scope of its own, which fills and drains
    // the member list again.
    auto list = std::move(buildComponents_);
    buildComponents_.clear();
    for (auto& r : list) {
        Component* c = r.get();
        if (c && !c->destroyed_ && c->gameObject()->activeInHierarchy()) Activate(c);
    }
}

// Awake runs once and does not depend on enabled_; OnEnable also needs the component enabled and
// its object active. These are tested after Awake because Awake may change them.
void Runtime::Activate(Component* c) {
    if (c->destroyed_ || c->isTransform_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (c->destroyed_) return;
    }
    if (c->enabled_ && !c->live_ && c->gameObject()->activeInHierarchy()) {
        c->live_ = true;
        c->OnEnable();
        // A component switched off and on before its Start is queued twice; RunStarts drops the
        // second entry through started_.
        if (!c->started_) pendingStart_.emplace_back(c);
    }
}

void Runtime::Deactivate(Component* c) {
    // Pairs each OnDisable with an earlier OnEnable. Clearing live_ before the callback makes a
    // nested call do nothing.
    if (!c->live_) return;
    c->live_ = false;
    c->OnDisable();
}

void Runtime::RunStarts() {
    if (pendingStart_.empty()) return;
    // Components that go live during a Start land in the emptied member list and wait for the next
    // call.
    auto list = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : list) {
        Component* c = r.get();
        if (!c || c->destroyed_ || c->started_) continue;
        if (!c->live_) continue;  // Start waits until it is live again; Activate re-queues it
        c->started_ = true;
        c->Start();
    }
}

void Runtime::Tick(float dt) {
    inFrame_ = true;
    Time::BeginFrame(dt);
    for (auto& s : systems_) s->EarlyUpdate();

    // Fixed steps of 0.02 s of scaled time; at most 16 a frame so a long hitch cannot snowball.
    fixedAccumulator_ += static_cast<double>(dt) * Time::timeScale();
    int steps = 0;
    const double fixed = Time::fixedDeltaTime();
    // The small tolerance lets a sum that rounding left just short of a step still count. With a
    // 0.02 s step, a 0.05 s frame at scale 1 runs two steps and carries 0.01 s into the next
    // frame.
    while (fixedAccumulator_ >= fixed - 1e-9 && steps < 16) {
        fixedAccumulator_ -= fixed;
        ++steps;
        Time::SetInFixedStep(true);
        Time::AdvanceFixed();
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(static_cast<float>(fixed));
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            // Fixed steps come before RunStarts, so a new component gets its Start first and its
            // first FixedUpdate in a later frame.
            if (c && c->live_ && c->started_) c->FixedUpdate();
        }
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterFixedStep();
        Time::SetInFixedStep(false);
    }
    // Drops the backlog once the cap is hit: a 1 s frame at scale 1 runs 16 steps, or 0.32 s, and
    // the other 0.68 s is never simulated.
    if (steps == 16) fixedAccumulator_ = 0;

    RunStarts();
    // The size is read again each turn because Update may append components. Those are reached in
    // this same pass but skipped, since started_ is set only by RunStarts.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_) c->Update();
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // Tests destroyed_ but not live_, so a component that is not live still has any routines
        // it holds resumed. The invokes below follow the same rule.
        if (c && !c->routines_.empty() && !c->destroyed_) c->ResumeRoutines();
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && !c->invokes_.empty() && !c->destroyed_) c->RunInvokes();
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_) c->LateUpdate();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PreRender();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();

    if (!delayedDestroys_.empty()) {
        double now = Time::timeAsDouble();
        for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
            // The tolerance absorbs rounding in the clock: a destroy set for 2.0 is already due at
            // 1.999995.
            if (it->first <= now + 1e-5) {
                Destroy(it->second.get());
                it = delayedDestroys_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The order matters: the scene load comes before compaction so the old scene's memory is freed
    // in this frame. inFrame_ stays true throughout, so a LoadScene call made by a scene builder
    // is only recorded, and runs at the end of the next frame.
    FlushDestroys();
    if (!pendingScene_.empty()) DoSceneLoad();
    CompactLists();
    inFrame_ = false;
}

void Runtime::FlushDestroys() {
    // OnDisable and OnDestroy may queue more destroys. They go into the emptied member lists, and
    // the loop repeats until both stay empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs)
            if (GameObject* go = r.get()) DestroyNow(go);
    }
}

void Runtime::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    c->destroyRequested_ = true;
    // OnDisable comes before OnDestroy, and the token expires after both, so a Ref to the
    // component still resolves inside its own callbacks. A component that never woke gets no
    // OnDestroy.
    Deactivate(c);
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    c->KillRoutines();
    c->invokes_.clear();
    c->ExpireToken();
    Unlist(c);
    // Notes the owner so CompactLists can free the component. Duplicate entries do no harm: the
    // second finds nothing left to free.
    withDestroyedComponents_.emplace_back(c->gameObject());
}

// O(1): the slot reads empty until the end of the frame.
void Runtime::Unlist(Component* c) {
    // The slot must still hold this component, so a second call changes nothing.
    if (c->updateIndex_ < components_.size() && components_[c->updateIndex_] == c) {
        components_[c->updateIndex_] = nullptr;
        hasPendingNulls_ = true;
    }
    c->updateIndex_ = Component::kUnlisted;
}

void Runtime::Unlist(GameObject* go) {
    // Moving the pointer out leaves the slot null and keeps the object alive in destroyed_. A
    // repeated call no longer matches the slot and cannot add it twice.
    if (go->listIndex_ < objects_.size() && objects_[go->listIndex_].get() == go) {
        destroyed_.push_back(std::move(objects_[go->listIndex_]));
        hasPendingNulls_ = true;
    }
}

// The cost is the subtree's own: every list slot is found by its index.
void Runtime::DestroyNow(GameObject* root) {
    if (!root || root->LifeToken().expired()) return;
    std::vector<GameObject*> subtree;
    // Collects the subtree parent first. Children are pushed in reverse so they pop in order: a
    // root with children A and B, where A has child A1, gives root, A, A1, B.
    std::vector<Transform*> stack{root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(t->gameObject());
        t->gameObject()->destroyRequested_ = true;
        t->gameObject()->dying_ = true;  // re-parenting into or out of it is refused from here on
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    // The callbacks may destroy objects of this subtree themselves; those are skipped from then on.
    for (GameObject* go : subtree) {
        if (go->LifeToken().expired()) continue;
        // The whole subtree is disabled before the first OnDestroy below, so no component is still
        // live when its neighbours are torn down.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            c->destroyRequested_ = true;
            Deactivate(c);
        }
    }
    for (GameObject* go : subtree) {
        if (go->LifeToken().expired()) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->awoken_ && !c->isTransform_) c->OnDestroy();
            c->KillRoutines();
            c->invokes_.clear();
        }
    }
    // Only the root is unhooked, and only after the callbacks, so OnDestroy still sees the
    // hierarchy intact. Links inside the subtree stay as they are.
    if (Transform* p = root->transform()->parent()) std::erase(p->children_, root->transform());
    root->transform()->parent_ = nullptr;
    for (GameObject* go : subtree) {
        if (go->LifeToken().expired()) continue;
        for (auto& c : go->components_) {
            // Tokens expire last, once every OnDestroy has run; from here on each Ref into the
            // subtree reads empty.
            c->ExpireToken();
            Unlist(c.get());
        }
        go->ExpireToken();
        Unlist(go);
    }
}

// The one point where the lists close their gaps and destroyed objects are freed: the end of the frame
// (and Reset). Nothing walks the lists then.
void Runtime::CompactLists() {
    while (hasPendingNulls_) {
        // Cleared before the work, so a destruction triggered by a destructor below sets it again
        // and earns another round.
        hasPendingNulls_ = false;
        std::erase(components_, nullptr);
        // Erasing shifts later entries: with slots A, empty, C, the index of C drops from 2 to 1.
        // Unlist would miss its slot if this were stale.
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->updateIndex_ = i;
        std::erase(objects_, nullptr);
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->listIndex_ = i;
        std::vector<std::unique_ptr<Component>> freed;
        for (auto& ref : withDestroyedComponents_) {
            GameObject* go = ref.get();
            // An object that was itself destroyed reads empty here; its components are freed along
            // with it.
            if (!go) continue;
            for (auto& c : go->components_)
                if (c->destroyed_) freed.push_back(std::move(c));
            std::erase(go->components_, nullptr);
        }
        withDestroyedComponents_.clear();
        // Moved to a local so destructors that destroy further objects append to the member list,
        // not to the one being cleared.
        auto objects = std::move(destroyed_);
        destroyed_.clear();
        // Freeing runs the destructors of routine locals, which may destroy more: the loop takes those.
        freed.clear();
        objects.clear();
    }
}

void Runtime::RegisterScene(std::string name, std::function<void()> builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool Runtime::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void Runtime::LoadScene(std::string name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // A later call in the same frame replaces the earlier name, so the last one wins. An
    // unregistered name returns above and leaves a pending load untouched.
    pendingScene_ = std::move(name);
    if (!inFrame_) DoSceneLoad();
}

void Runtime::DoSceneLoad() {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    // Refs: destroying a root destroys its children, which are in the list too.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(objects_.size());
    for (auto& go : objects_)
        if (go) roots.emplace_back(go.get());
    for (auto& r : roots) {
        GameObject* go = r.get();
        // Objects of scene 0 survive. Active scenes are numbered from 1, so a newly registered
        // object never starts out in scene 0. Children are passed over because they go with their
        // root.
        if (go && go->scene() != 0 && !go->transform()->parent()) DestroyNow(go);
    }
    // Set before the builder runs, because Register stamps new objects with it. Loading the same
    // scene again gives a new number.
    activeScene_ = nextSceneHandle_++;
    activeSceneName_ = name;
    auto it = scenes_.find(name);
    {
        // The inner block ends the build before sceneLoaded fires, so listeners find active
        // objects awake and enabled, though not yet started.
        BuildScope scope;
        it->second();
    }
    sceneLoaded.Invoke(activeSceneName_);
}

void Runtime::RegisterTemplate(std::string name, std::function<GameObject*()> builder) {
    templates_[std::move(name)] = std::move(builder);
}

bool Runtime::HasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

void Runtime::UnregisterTemplate(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) templates_.erase(it);
}

GameObject* Runtime::Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Log::Error("No template named '" + std::string(name) + "'");
        return nullptr;
    }
    // Lasts until return, so the new components wake with parent and pose already set, or later
    // still if an outer build is open.
    BuildScope scope;
    GameObject* go = it->second();
    if (!go) return nullptr;
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    return go;
}

GameObject* Runtime::Instantiate(std::string_view name, Transform* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Log::Error("No template named '" + std::string(name) + "'");
        return nullptr;
    }
    BuildScope scope;
    GameObject* go = it->second();
    if (go && parent) go->transform()->SetParent(parent, false);
    return go;
}

void Runtime::NotifyPause(bool paused) {
    // Needs live_ but not started_, so a component can receive these notifications before its
    // Start.
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->live_) c->OnApplicationPause(paused);
}
void Runtime::NotifyFocus(bool focused) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->live_) c->OnApplicationFocus(focused);
}
void Runtime::NotifyQuit() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->live_) c->OnApplicationQuit();
}

void Runtime::Reset() {
    resetting_ = true;
    FlushDestroys();
    // Refs, because destroying one root can destroy others on the list. Unlike a scene load, this
    // takes objects of scene 0 as well.
    std::vector<Ref<GameObject>> all;
    for (auto& go : objects_)
        if (go) all.emplace_back(go.get());
    for (auto& r : all) {
        GameObject* go = r.get();
        if (go && !go->transform()->parent()) DestroyNow(go);
    }
    // Objects are freed while the systems still exist. The systems are then popped from the back,
    // so the highest Order goes first.
    CompactLists();
    objects_.clear();
    components_.clear();
    pendingStart_.clear();
    buildComponents_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayedDestroys_.clear();
    // Systems go last: components unregister from them while being destroyed.
    while (!systems_.empty()) systems_.pop_back();
    systemsByType_.clear();
    pendingScene_.clear();
    activeSceneName_.clear();
    // nextSceneHandle_ is not rewound, so scene numbers keep rising across resets.
    activeScene_ = 1;
    buildDepth_ = 0;
    fixedAccumulator_ = 0;
    hasPendingNulls_ = false;
    sceneLoaded.Clear();
    Time::Reset();
    StaticsRegistry::ResetAll();
    resetting_ = false;
}

}  // namespace engine
