/*
 * Owns the objects, components, scenes and systems of one game world and drives them frame by
 * frame. StepFrame advances the clock, then runs scene loads and Start, the due physics steps,
 * Update, routines, systems and LateUpdate, and frees what was destroyed at the end. New and
 * copied components pass through RefreshComponent, which decides on Awake, OnEnable and OnDisable
 * and puts them on the callback lists. Those lists are sorted by order numbers drawn from one
 * shared counter, so callbacks follow creation order. While iterating_ is above zero, new list
 * entries wait in pendingAdds_, removed ones leave empty slots, and DestroyNow leaves dead objects
 * for a later compaction.
 */
#include "platform/World.h"

#include <atomic>

#include <algorithm>
#include <unordered_map>

#include "platform/FrameProfile.h"

namespace rf {

namespace detail {
// Maps each original to its copy. Instantiate sets it for the copy loop and puts it back to null
// right after.
extern thread_local const std::unordered_map<const Identity*, CopyTarget>* g_copyMap;
// Slots already taken for components that are not yet constructed, keyed by the address each will
// have.
extern thread_local std::unordered_map<const Identity*, uint32_t>* g_reservedSlots;
}  // namespace detail

namespace {
// Physics steps fire when the game clock has reached the step's end, with a little slack so that
// accumulated frame times land on exact step boundaries.
constexpr double kStepSlack = 1e-9;
}  // namespace

// The first two scenes are marked live here because NewObject activates a root according to its
// scene's live flag.
World::World(uint64_t seed) : random_(seed), routines_(std::make_unique<RoutineScheduler>(clock_)) {
    activeScene_ = NewScene("Untitled");
    activeScene_->live = true;
    persistentScene_ = NewScene("DontDestroyOnLoad");
    persistentScene_->live = true;
    persistentScene_->persistent = true;
    assetScene_ = NewScene("Assets");
    assetScene_->assets = true;
}

World::~World() {
    // Objects first (their components may still talk to systems), then systems, then routines.
    // Routines stop as a whole first, and systems drop what is cheaper to drop at once, so that
    // the teardown is linear in what the world holds.
    routines_->StopEverything();
    // Systems still waiting in newSystems_ must be merged first, or the loop below would not tell
    // them that the world is closing.
    MergeNewSystems();
    for (auto& s : systems_) s->WorldClosing();
    // Keeps DestroyNow from compacting objects_ while the loop walks it.
    ++iterating_;
    for (auto& go : objects_)
        if (!go->destroyed_ && !go->transform_.parent()) DestroyNow(*go);
    --iterating_;
    objects_.clear();
    // Callbacks run by the teardown above may have added systems; they join the list so that they
    // are dropped with the rest.
    MergeNewSystems();
    systemsClosing_ = true;
    systemBySlot_.clear();
    systems_.clear();
    routines_.reset();
}

SceneData* World::NewScene(std::string name) {
    auto s = std::make_unique<SceneData>();
    s->name = std::move(name);
    s->id = nextSceneId_++;
    // scenes_ holds owning pointers, so the returned address survives growth of the vector and
    // ends when DestroyScene erases the entry.
    scenes_.push_back(std::move(s));
    return scenes_.back().get();
}

// ---- objects ----------------------------------------------------------------------------------------

GameObject& World::NewObject(std::string name, SceneData* scene, Transform* parent) {
    auto go = std::make_unique<GameObject>(*this, scene, std::move(name));
    GameObject& ref = *go;
    ref.order_ = nextOrder_++;
    objects_.push_back(std::move(go));
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
        // The parent's scene wins over the one passed in, so a tree never starts out split between
        // two scenes.
        ref.scene_ = parent->gameObject().scene_;
    }
    Transform* p = ref.transform_.parent();
    // A child follows its parent's state and a root its scene's live flag. Objects built by a load
    // step therefore stay inactive until MakeLive.
    ref.RefreshHierarchyActive(p ? p->gameObject().activeInHierarchy_ : ref.scene_->live);
    return ref;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    // loadingScene_ is set while a load step runs, so what the step creates lands in the scene
    // being built rather than the active one.
    return NewObject(std::move(name), loadingScene_ ? loadingScene_ : activeScene_, parent);
}

GameObject& World::CreateTemplate(std::string name, Transform* parent) {
    return NewObject(std::move(name), assetScene_, parent);
}

// The pose is a world pose, applied after the copy was brought to life: an Awake or OnEnable that
// runs during the copy still sees the original's local values.
GameObject& World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject& go = Instantiate(original, parent);
    go.transform().SetPositionAndRotation(position, rotation);
    return go;
}

// Copies a whole tree in passes: objects and links first, then addresses for all components, then
// their contents, and callbacks last. Each pass relies on the one before being complete, so that a
// reference between two copied components works in either direction.
GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    SceneData* scene = parent ? parent->gameObject().scene_ : (loadingScene_ ? loadingScene_ : activeScene_);

    // 1. The object tree, pre-order, with transforms.
    std::vector<const GameObject*> originals;
    std::vector<const GameObject*> stack{&original};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        originals.push_back(o);
        const auto& kids = o->transform_.children();
        // Children are pushed in reverse so that the first is popped first. For a root with
        // children A and B the order is root, A, everything below A, then B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    std::unordered_map<const Identity*, detail::CopyTarget> map;
    map.reserve(originals.size() * 8);
    std::vector<GameObject*> copies;
    copies.reserve(originals.size());
    for (const GameObject* o : originals) {
        auto go = std::make_unique<GameObject>(*this, scene, o->name_);
        GameObject& n = *go;
        n.order_ = nextOrder_++;
        n.tag_ = o->tag_;
        n.layer_ = o->layer_;
        n.activeSelf_ = o->activeSelf_;
        n.heldByReference_ = o->heldByReference_;
        n.transform_.localPosition_ = o->transform_.localPosition_;
        n.transform_.localRotation_ = o->transform_.localRotation_;
        n.transform_.localScale_ = o->transform_.localScale_;
        objects_.push_back(std::move(go));
        copies.push_back(&n);
        // The object and its transform are separate identities, and references may point at
        // either, so both get an entry.
        map[o] = {&n, n.RefSlot(), n.RefGeneration()};
        map[&o->transform_] = {&n.transform_, n.transform_.RefSlot(), n.transform_.RefGeneration()};
    }
    // Starts at 1 because the root copy is linked to its parent only in step 4. Every other
    // original has its parent inside the tree, so the map lookup finds it, and pre-order keeps
    // siblings in their order.
    for (size_t i = 1; i < originals.size(); ++i) {
        const Transform* op = originals[i]->transform_.parent();
        auto* np = const_cast<Transform*>(static_cast<const Transform*>(map[op].identity));
        copies[i]->transform_.parent_ = np;
        np->children_.push_back(&copies[i]->transform_);
    }

    // 2. Storage and slots for every component, so references can point at components not yet
    //    copied.
    struct Pending {
        const Component* original;
        void* storage;
        GameObject* owner;
    };
    std::vector<Pending> pending;
    std::unordered_map<const Identity*, uint32_t> reserved;
    for (size_t i = 0; i < originals.size(); ++i) {
        for (const auto& c : originals[i]->components_) {
            // A component already being destroyed is not copied and gets no entry in the map.
            if (c->destroying_) continue;
            void* storage = ::operator new(c->SizeOfSelf());
            // Distance from the start of the complete object, which dynamic_cast to void yields,
            // to its Identity part. The copy has the same type and so the same distance: with an
            // offset of 8 and storage at 1000, its identity will be at 1008.
            auto offset = reinterpret_cast<const char*>(static_cast<const Identity*>(c.get())) -
                          reinterpret_cast<const char*>(dynamic_cast<const void*>(c.get()));
            auto* newIdentity = reinterpret_cast<const Identity*>(static_cast<const char*>(storage) + offset);
            uint32_t slot = detail::RefTable::Acquire();
            reserved[newIdentity] = slot;
            // Address, slot and generation are known before construction, which is all a reference
            // to this copy needs.
            map[c.get()] = {newIdentity, slot, detail::RefTable::Generation(slot)};
            pending.push_back({c.get(), storage, copies[i]});
        }
    }

    // 3. Copy-construct the components; Ref copies consult the map.
    detail::g_copyMap = &map;
    detail::g_reservedSlots = &reserved;
    std::vector<Component*> made;
    made.reserve(pending.size());
    for (const Pending& p : pending) {
        Component* c = p.original->CopyInto(p.storage);
        c->owner_ = p.owner;
        p.owner->components_.emplace_back(c);
        made.push_back(c);
    }
    // Cleared before OnCopied and Awake run, so that references copied by those callbacks are not
    // redirected to this tree.
    detail::g_copyMap = nullptr;
    detail::g_reservedSlots = nullptr;

    // 4. Hook up and bring to life.
    GameObject& root = *copies[0];
    // All numbers are given out before the first callback. Components that OnCopied or Awake
    // attach get higher ones and so run after the copied ones.
    for (Component* c : made) c->order_ = nextOrder_++;
    for (Component* c : made) c->OnCopied();
    // OnCopied has run with the root still detached; the link is made before activation so that
    // Awake already sees the parent.
    if (parent) {
        root.transform_.parent_ = parent;
        parent->children_.push_back(&root.transform_);
    }
    // The parent was set directly instead of through SetParent, and OnCopied may have derived
    // world values from the detached root, so those are marked stale here.
    root.transform_.MarkDirty();
    Transform* p = root.transform_.parent();
    root.RefreshHierarchyActive(p ? p->gameObject().activeInHierarchy_ : scene->live);
    return root;
}

void World::Destroy(GameObject& go) {
    // Freed at the end of the frame, never under the code that asked for it; handles read as
    // none at once.
    ++iterating_;
    // With the counter raised, DestroyNow skips compaction even when called outside any callback;
    // CompactObjects at the end of StepFrame frees the object.
    DestroyNow(go);
    --iterating_;
}

void World::DestroyNow(GameObject& go) {
    // A second request for the same object, or for a child that went with its parent, ends here.
    if (go.destroyed_) return;
    // Switch the subtree off (OnDisable, routines end), then OnDestroy, then detach.
    go.activeSelf_ = false;
    go.RefreshHierarchyActive(false);
    // The list grows while it is walked by index, which gathers the tree level by level with
    // parents before children. It is built after the switch-off, so children attached by OnDisable
    // are included.
    std::vector<GameObject*> subtree{&go};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform_.children()) subtree.push_back(&c->gameObject());
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            // OnDestroy pairs with Awake: a component that never woke gets none, and one already
            // torn down by DestroyComponentNow does not get a second.
            if (c->awoken_ && !c->destroying_) c->OnDestroy();
            c->destroying_ = true;
            c->StopAllRoutines();
            // The pending lists hold plain pointers, which must not outlive the component. A batch
            // already being started is covered by the destroying_ check in RunStarts.
            std::erase(pendingAdds_, c.get());
            std::erase(pendingStarts_, c.get());
            c->RetireRefs();
        }
        o->destroyed_ = true;
        o->scene_ = nullptr;  // the scene may go before the object is freed
        o->RetireRefs();
        o->transform_.RetireRefs();
    }
    if (Transform* parent = go.transform_.parent()) {
        // Must come before parent_ is cleared, since the list to leave belongs to the parent.
        go.transform_.Unlist();
        auto& sib = parent->children_;
        // Relies on the invariant that a transform with a parent is present in that parent's
        // children_; erasing the end position would be undefined.
        sib.erase(std::find(sib.begin(), sib.end(), &go.transform_));
        go.transform_.parent_ = nullptr;
    }
    objectsNeedCompact_ = true;
    // The callers in this file raise iterating_ first, so freeing is left to a later compaction.
    if (iterating_ == 0) CompactObjects();
}

void World::CompactObjects() {
    if (!objectsNeedCompact_) return;
    objectsNeedCompact_ = false;
    // Children are destroyed with their parents; delete deepest first so that no transform points
    // at a freed parent while it goes.
    std::vector<std::unique_ptr<GameObject>> dead;
    size_t out = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        // Survivors slide down without changing order: for A, dead, B, the dead one moves to the
        // side list, B takes index 1 and the size becomes 2. Find and the scene loops thus keep
        // seeing creation order.
        if (objects_[i]->destroyed_) dead.push_back(std::move(objects_[i]));
        else objects_[out++] = std::move(objects_[i]);
    }
    // The list is whole again before any destructor below runs.
    objects_.resize(out);
    for (auto it = dead.rbegin(); it != dead.rend(); ++it) it->reset();
}

void World::DontDestroyOnLoad(GameObject& go) {
    if (go.transform_.parent()) return;  // only roots move between scenes
    go.SetSceneRecursive(persistentScene_);
    // The persistent scene is live, so an object moved out of a scene still being built becomes
    // active now instead of at MakeLive.
    go.RefreshHierarchyActive(true);
}

GameObject* World::Find(std::string_view name) const {
    // A linear search in creation order, so the oldest active object wins when names repeat.
    for (const auto& go : objects_)
        if (!go->destroyed_ && go->activeInHierarchy_ && go->name_ == name) return go.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& go : objects_)
        if (!go->destroyed_ && go->activeInHierarchy_ && go->tag_ == tag) return go.get();
    return nullptr;
}

// Appends to `out` without clearing it, so results of several tags can be gathered in one list.
void World::FindObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (const auto& go : objects_)
        if (!go->destroyed_ && go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go.get());
}

void World::NotifyLayerChanged(GameObject& go) {
    for (auto& s : systems_) s->ObjectLayerChanged(go);
}

// ---- components -------------------------------------------------------------------------------------

void World::OnComponentAttached(Component& c) {
    // The number must be set before the refresh, because registration sorts by it.
    c.order_ = nextOrder_++;
    RefreshComponent(c);
}

void World::RefreshComponent(Component& c) {
    if (c.destroying_) return;
    GameObject& go = *c.owner_;
    // Awake depends on the object being active, not on the component being enabled. The flag is
    // set before the call so that a refresh from inside Awake cannot wake it twice.
    if (go.activeInHierarchy_ && !c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Evaluated after Awake, which may disable the component, switch its object off or destroy it.
    // If Awake clears enabled_, the component is not registered and gets no OnEnable.
    bool want = c.enabled_ && go.activeInHierarchy_ && !c.destroying_;
    if (want && !c.registered_) {
        // Set before the callback, so that an OnEnable that disables its own component finds it
        // registered and undoes it properly.
        c.registered_ = true;
        Register(c);
        c.OnEnable();
    } else if (!want && c.registered_) {
        c.registered_ = false;
        Unregister(c);
        c.OnDisable();
    }
}

// Numbers are unique, so an equal one means the same component: its slot is refilled, not doubled.
// With 3, 5, 9 in the list, 7 goes before 9, while 5 reuses its slot.
void World::InsertSorted(std::vector<Slot>& list, Component& c) {
    auto it = std::lower_bound(list.begin(), list.end(), c.order_, [](const Slot& s, uint64_t o) { return s.order < o; });
    if (it != list.end() && it->order == c.order_) it->component = &c;
    else list.insert(it, Slot{c.order_, &c});
}

void World::RemoveFrom(std::vector<Slot>& list, Component& c) {
    auto it = std::lower_bound(list.begin(), list.end(), c.order_, [](const Slot& s, uint64_t o) { return s.order < o; });
    if (it != list.end() && it->order == c.order_) {
        // The slot is emptied, not erased, so that a running index loop does not skip its
        // neighbour. The slot keeps its number, so the list stays sorted for the binary search.
        it->component = nullptr;
        listsNeedCompact_ = true;
    }
}

void World::Register(Component& c) {
    // Start happens once in a component's life, so re-enabling a started one queues nothing;
    // startPending_ prevents a second entry while one is waiting.
    if (!c.started_ && !c.startPending_) {
        c.startPending_ = true;
        pendingStarts_.push_back(&c);
    }
    // Inserting now could shift entries under a running loop and call one twice, so the component
    // waits for MergePending.
    if (iterating_ > 0) {
        pendingAdds_.push_back(&c);
        return;
    }
    uint32_t mask = c.CallbackMask();
    if (mask & kCallUpdate) InsertSorted(updates_, c);
    if (mask & kCallLateUpdate) InsertSorted(lateUpdates_, c);
    if (mask & kCallFixedUpdate) InsertSorted(fixedUpdates_, c);
}

// pendingAdds_ is left alone here: MergePending checks registered_ again, and InsertSorted
// tolerates a component that was queued twice.
void World::Unregister(Component& c) {
    RemoveFrom(updates_, c);
    RemoveFrom(lateUpdates_, c);
    RemoveFrom(fixedUpdates_, c);
    if (listsNeedCompact_ && iterating_ == 0) CompactLists();
}

void World::MergePending() {
    if (pendingAdds_.empty()) return;
    std::vector<Component*> adds;
    // Takes the queue away first, so that the loop never walks a list that can still grow.
    adds.swap(pendingAdds_);
    for (Component* c : adds)
        if (c->registered_ && !c->destroying_) {
            uint32_t mask = c->CallbackMask();
            if (mask & kCallUpdate) InsertSorted(updates_, *c);
            if (mask & kCallLateUpdate) InsertSorted(lateUpdates_, *c);
            if (mask & kCallFixedUpdate) InsertSorted(fixedUpdates_, *c);
        }
    adds.clear();
    if (pendingAdds_.empty()) pendingAdds_.swap(adds);  // keep the capacity
}

void World::CompactLists() {
    listsNeedCompact_ = false;
    auto compact = [](std::vector<Slot>& list) { std::erase_if(list, [](const Slot& s) { return s.component == nullptr; }); };
    compact(updates_);
    compact(lateUpdates_);
    compact(fixedUpdates_);
}

// Calls `f` on each started, registered component in order. Only the outermost pass merges and
// compacts, since an inner one would move entries under the outer loop.
template <class F>
void World::ForEach(std::vector<Slot>& list, const char* stage, F&& f) {
    ++iterating_;
    if (profile_) {
        ProfileScope all(profile_, FrameProfile::Text(stage));
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i].component;
            // Checked at the moment of the call, because an earlier callback in this pass may have
            // disabled or removed the component. An unstarted one is passed over until RunStarts
            // has reached it, so Start precedes its first update.
            if (!c || !c->registered_ || !c->started_) continue;
            ProfileScope one(profile_, FrameProfile::Text(stage), FrameProfile::Type(typeid(*c)));
            f(*c);
        }
    } else {
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i].component;
            if (c && c->registered_ && c->started_) f(*c);
        }
    }
    --iterating_;
    if (iterating_ == 0) {
        MergePending();
        if (listsNeedCompact_) CompactLists();
    }
}

void World::RunStarts() {
    ++iterating_;
    // A Start may create or enable further components, which queue themselves; looping until the
    // queue is empty starts them in the same frame.
    while (!pendingStarts_.empty()) {
        startBatch_.swap(pendingStarts_);
        // Sorted by creation, not by when each was enabled: if number 12 was queued before number
        // 7, 7 still starts first.
        std::sort(startBatch_.begin(), startBatch_.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
        for (size_t i = 0; i < startBatch_.size(); ++i) {
            Component* c = startBatch_[i];
            // Cleared even when Start is skipped, so that a component disabled while waiting can
            // queue again when it is next enabled.
            c->startPending_ = false;
            if (c->registered_ && !c->started_ && !c->destroying_) {
                c->started_ = true;
                c->Start();
            }
        }
        startBatch_.clear();
    }
    --iterating_;
    if (iterating_ == 0) {
        MergePending();
        if (listsNeedCompact_) CompactLists();
    }
}

void World::DestroyComponentNow(Component& c) {
    if (c.registered_) {
        c.registered_ = false;
        Unregister(c);
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    c.destroying_ = true;
    c.StopAllRoutines();
    std::erase(pendingAdds_, &c);
    std::erase(pendingStarts_, &c);
    // The owner's component list may be in use further up the call stack, so during iteration the
    // component is only noted here and freed at the end of StepFrame.
    pendingDestroyComponents_.push_back(&c);
    if (iterating_ == 0) {
        for (Component* d : pendingDestroyComponents_) {
            auto& list = d->owner_->components_;
            std::erase_if(list, [d](const std::unique_ptr<Component>& u) { return u.get() == d; });
        }
        pendingDestroyComponents_.clear();
    }
}

// ---- scenes -----------------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneSteps steps) { sceneDefinitions_[std::move(name)] = std::move(steps); }

bool World::HasScene(std::string_view name) const { return sceneDefinitions_.count(std::string(name)) > 0; }

bool World::IsSceneLoaded(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->name == name && !s->persistent && !s->assets) return true;
    return false;
}

void World::MakeLive(SceneData* scene) {
    // Set before the roots are refreshed, so that roots which Awake creates in this scene start
    // active.
    scene->live = true;
    ++iterating_;
    // Walks by index and reads the size anew each time, since Awake may append objects. Only roots
    // are refreshed here; they pass the state on to their children.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& go = *objects_[i];
        if (go.scene_ == scene && !go.destroyed_ && !go.transform_.parent()) go.RefreshHierarchyActive(true);
    }
    --iterating_;
    MergePending();
    if (listsNeedCompact_) CompactLists();
    CompactObjects();
}

void World::DestroyScene(SceneData* scene) {
    ++iterating_;
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& go = *objects_[i];
        if (go.scene_ == scene && !go.destroyed_ && !go.transform_.parent()) DestroyNow(go);
    }
    --iterating_;
    if (iterating_ == 0) {
        MergePending();
        if (listsNeedCompact_) CompactLists();
        CompactObjects();
    }
    // Leaves no active scene; the callers choose the next one, because CreateObject needs it. The
    // scene pointer is dangling after the erase below.
    if (activeScene_ == scene) activeScene_ = nullptr;
    std::erase_if(scenes_, [scene](const std::unique_ptr<SceneData>& s) { return s.get() == scene; });
}

void World::DoLoad(const std::string& name, LoadSceneMode mode) {
    const SceneSteps& steps = sceneDefinitions_.at(name);
    if (mode == LoadSceneMode::Single) {
        // Collected first, because DestroyScene erases from scenes_ and would invalidate a loop
        // over it.
        std::vector<SceneData*> old;
        for (auto& s : scenes_)
            if (!s->persistent && !s->assets) old.push_back(s.get());
        for (SceneData* s : old) DestroyScene(s);
    }
    SceneData* scene = NewScene(name);
    if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = scene;
    // Saved and restored so that a step which itself loads a scene returns to building this one.
    SceneData* previousLoading = loadingScene_;
    loadingScene_ = scene;
    SceneSteps copy = steps;  // a step may register scenes
    for (auto& step : copy) step(*this);
    loadingScene_ = previousLoading;
    // Activation waits until all steps have run, so that Awake finds the whole scene in place.
    MakeLive(scene);
}

bool World::LoadScene(std::string_view name, LoadSceneMode mode) {
    std::string key(name);
    if (!sceneDefinitions_.count(key)) return false;
    if (iterating_ > 0 && mode == LoadSceneMode::Single) {
        // Replacing the scenes from inside a callback happens at the start of the next frame, so
        // that no object is destroyed under the code that is running; an additive load destroys
        // nothing and is made at once.
        auto load = std::make_shared<SceneLoad>();
        load->name_ = key;
        load->additive_ = mode == LoadSceneMode::Additive;
        load->steps_ = sceneDefinitions_[key];
        load->total_ = load->steps_.size();
        load->done_ = load->total_;  // all steps at once
        loads_.push_back(load);
        // True means accepted: in this branch the scenes are still the old ones when the call
        // returns.
        return true;
    }
    DoLoad(key, mode);
    return true;
}

// Only queues the load and returns a handle shared with the queue, or null for an unknown name.
// AdvanceLoads does the building.
std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    std::string key(name);
    if (!sceneDefinitions_.count(key)) return nullptr;
    auto load = std::make_shared<SceneLoad>();
    load->name_ = key;
    load->additive_ = mode == LoadSceneMode::Additive;
    load->steps_ = sceneDefinitions_[key];
    load->total_ = load->steps_.size();
    loads_.push_back(load);
    return load;
}

bool World::UnloadScene(std::string_view name) {
    for (auto& s : scenes_)
        if (s->name == name && !s->persistent && !s->assets) {
            // Erases from scenes_, which is why the function returns without continuing the loop.
            DestroyScene(s.get());
            if (!activeScene_) {
                // With several scenes left, the loop runs to the end and the most recently created
                // one becomes active.
                for (auto& o : scenes_)
                    if (!o->persistent && !o->assets) activeScene_ = o.get();
                if (!activeScene_) {
                    activeScene_ = NewScene("Untitled");
                    activeScene_->live = true;
                }
            }
            return true;
        }
    return false;
}

void World::AdvanceLoads() {
    // Additive loads run side by side, one step each per frame. A load that replaces the scenes
    // runs only at the front of the queue (it would take down scenes still being built) and holds
    // back every load queued after it until it is done.
    std::size_t count = 0;
    while (count < loads_.size() && loads_[count]->additive_) ++count;
    // For a queue of additive A and B, replacing S and additive C, the count is 2. Once A and B
    // are gone, S runs alone, and C waits for it.
    if (count == 0 && !loads_.empty()) count = 1;  // the replacing load at the front
    // Works on a copy, because steps may queue loads and finished ones leave loads_. The copy also
    // keeps a load alive after its erase.
    advancing_.assign(loads_.begin(), loads_.begin() + static_cast<std::ptrdiff_t>(count));
    for (const auto& load : advancing_) {
        // Every step counted as done but no scene built marks a load deferred by LoadScene; an
        // asynchronous load with zero steps matches too.
        if (load->done_ == load->total_ && !load->scene_ && load->allowSceneActivation) {
            // A deferred load made at once.
            std::erase(loads_, load);
            DoLoad(load->name_, load->additive_ ? LoadSceneMode::Additive : LoadSceneMode::Single);
            load->finished_ = true;
            continue;
        }
        // Created with the first step and not made live until FinishLoad, so what the steps build
        // stays inactive.
        if (!load->scene_) load->scene_ = NewScene(load->name_);
        if (load->done_ < load->total_) {
            SceneData* previous = loadingScene_;
            loadingScene_ = load->scene_;
            load->steps_[load->done_](*this);
            loadingScene_ = previous;
            ++load->done_;
        }
        // A load of three steps finishes in the frame of its third step. If activation is
        // withheld, it stays in the queue and is asked again each frame.
        if (load->done_ == load->total_ && load->allowSceneActivation) {
            std::erase(loads_, load);
            FinishLoad(*load);
        }
    }
    advancing_.clear();
}

void World::FinishLoad(SceneLoad& load) {
    if (!load.additive_) {
        std::vector<SceneData*> old;
        // The new scene is already in scenes_, so it has to be left out of those to destroy.
        for (auto& s : scenes_)
            if (!s->persistent && !s->assets && s.get() != load.scene_) old.push_back(s.get());
        for (SceneData* s : old) DestroyScene(s);
        activeScene_ = load.scene_;
    }
    MakeLive(load.scene_);
    load.finished_ = true;
}

// ---- frame loop -------------------------------------------------------------------------------------

std::size_t detail::NewSystemSlot() {
    static std::atomic<std::size_t> next{0};
    // Only uniqueness matters, not ordering against other memory, so a relaxed increment is enough
    // even across threads.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void World::InsertSystem(std::unique_ptr<WorldSystem> system) {
    // Moves past systems of equal order, so ties keep their order of arrival: a new 20 among 10,
    // 20, 20, 30 goes to index 3.
    auto it = systems_.begin();
    while (it != systems_.end() && (*it)->Order() <= system->Order()) ++it;
    systems_.insert(it, std::move(system));
}

void World::MergeNewSystems() {
    for (auto& s : newSystems_) InsertSystem(std::move(s));
    newSystems_.clear();
}

// A time scale of 0 stops game time: no physics step comes due, while Update still runs with a
// delta of 0 and unscaled time goes on.
void World::StepFrame(float realDt) {
    clock_.unscaledDeltaTime_ = realDt;
    clock_.realTime_ += realDt;
    clock_.deltaTime_ = realDt * clock_.timeScale_;
    clock_.time_ += static_cast<double>(realDt) * static_cast<double>(clock_.timeScale_);
    ++clock_.frameCount_;

    {
        ProfileScope scope(profile_, FrameProfile::Text("scene loads and Start"));
        AdvanceLoads();
        RunStarts();
    }

    const double step = clock_.fixedDeltaTime_;
    // Catches up in whole steps and carries the rest over. With a step of 0.02, fixed time 0.10
    // and game time 0.15, it runs to 0.12 and 0.14, and 0.01 remains for the next frame.
    while (clock_.fixedTime_ + step <= clock_.time_ + kStepSlack) {
        clock_.fixedTime_ += step;
        clock_.inFixedStep_ = true;
        ForEach(fixedUpdates_, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
        // Systems may call back into components, so registrations and removals are held back here
        // as in ForEach.
        ++iterating_;
        steppingSystems_ = true;
        for (size_t i = 0; i < systems_.size(); ++i) {
            WorldSystem& system = *systems_[i];
            ProfileScope scope(profile_, FrameProfile::Type(typeid(system)));
            system.FixedStep(clock_.fixedDeltaTime_);
        }
        steppingSystems_ = false;
        // Systems added during the walk join only now, as an insertion would have shifted the
        // indices of the loop above.
        MergeNewSystems();
        --iterating_;
        MergePending();
        if (listsNeedCompact_) CompactLists();
        clock_.inFixedStep_ = false;
    }

    ForEach(updates_, "Update", [](Component& c) { c.Update(); });
    ++iterating_;
    {
        ProfileScope scope(profile_, FrameProfile::Text("routines"));
        routines_->Tick(profile_);
    }
    steppingSystems_ = true;
    for (size_t i = 0; i < systems_.size(); ++i) {
        WorldSystem& system = *systems_[i];
        ProfileScope scope(profile_, FrameProfile::Type(typeid(system)));
        system.Frame(clock_.deltaTime_, clock_.unscaledDeltaTime_);
    }
    steppingSystems_ = false;
    MergeNewSystems();
    --iterating_;
    // Components registered by routines or systems are merged at the end of this pass, so they get
    // no LateUpdate this frame.
    ForEach(lateUpdates_, "LateUpdate", [](Component& c) { c.LateUpdate(); });

    ProfileScope scope(profile_, FrameProfile::Text("destruction"));
    // Must precede CompactObjects: it reads each component's owner, which the compaction may free.
    for (Component* d : pendingDestroyComponents_) {
        auto& list = d->owner_->components_;
        std::erase_if(list, [d](const std::unique_ptr<Component>& u) { return u.get() == d; });
    }
    pendingDestroyComponents_.clear();
    CompactObjects();
}

}  // namespace rf
