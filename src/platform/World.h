#pragma once
// The engine instance: scene objects, scenes, the frame loop, game clock, random source, timed
// routines and the systems (physics, tweens, animators) that hang off it. Nothing here is global:
// a test builds its own World. Headless by default; a window and renderer attach from outside.
//
// Frame order (StepFrame): scene loads in progress advance one step (additive loads side by side); pending Starts; the physics
// steps (FixedUpdate of components, then each system's FixedStep, which for physics simulates and
// delivers contacts); Update; timed routines; systems' Frame (animators, tweens); LateUpdate;
// deferred destruction.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/GameClock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Routine.h"

namespace rf {

class World;
class PreferenceStore;
class FrameProfile;
class WorkerPool;

// A scene: a named group of objects loaded and unloaded together.
struct SceneData {
    std::string name;
    uint32_t id = 0;
    bool live = false;        // objects of a scene that is not live get no callbacks
    bool persistent = false;  // the scene of objects that survive scene loads
    bool assets = false;      // the scene of templates: never live
};

namespace detail {
// A number for each system type, taken at its first lookup, so that a world finds its systems
// by index. Numbering is thread-safe; the numbers mean nothing outside the process.
std::size_t NewSystemSlot();
template <class S>
std::size_t SystemSlot() {
    static const std::size_t slot = NewSystemSlot();
    return slot;
}
}  // namespace detail

// A facility stepped by the world's frame loop. Systems are created on first use by
// World::system<S>() and stepped in increasing Order().
class WorldSystem {
public:
    explicit WorldSystem(World& world) : world_(world) {}
    virtual ~WorldSystem() = default;
    virtual int Order() const = 0;
    virtual void FixedStep(float dt) {}
    virtual void Frame(float dt, float unscaledDt) {}
    virtual void ObjectLayerChanged(GameObject& go) {}
    // The world is being destroyed: its objects go next, then the systems.
    virtual void WorldClosing() {}
    World& world() const { return world_; }

private:
    World& world_;
};

// Loading progress of a scene loaded in steps.
class SceneLoad {
public:
    float progress() const { return total_ == 0 ? 1.0f : static_cast<float>(done_) / static_cast<float>(total_); }
    bool isDone() const { return finished_; }
    const std::string& sceneName() const { return name_; }
    // False holds a load whose steps are all done before its scene goes live (and replaces the
    // others), until it is set true again: a loading screen can show its full bar for a frame.
    bool allowSceneActivation = true;

private:
    friend class World;
    std::string name_;
    bool additive_ = false;
    SceneData* scene_ = nullptr;
    std::size_t done_ = 0;
    std::size_t total_ = 0;
    bool finished_ = false;
    std::vector<std::function<void(World&)>> steps_;
};

enum class LoadSceneMode { Single, Additive };

class World {
public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameClock& clock() { return clock_; }
    const GameClock& clock() const { return clock_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    RoutineScheduler& routines() { return *routines_; }
    // Optional preference store handed in by the game (not owned).
    PreferenceStore* preferences() const { return preferences_; }
    void SetPreferences(PreferenceStore* store) { preferences_ = store; }

    template <class S>
    S& system();
    template <class S>
    S* findSystem() const;

    // Objects.
    // New object in the active scene (or in `parent`'s scene, as its child).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // New template object: it lives in the asset scene, gets no callbacks and is copied with
    // Instantiate.
    GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);
    // Deep copy of an object tree with its components and their values. The copy is independent of
    // the original; references inside the copied tree point into the copy. It goes into `parent`'s
    // scene as its child, or into the active scene as a root.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    // Destroys an object and its subtree: OnDisable/OnDestroy run now and handles to them read as
    // none at once; the memory is freed at the end of the frame.
    void Destroy(GameObject& go);
    // Moves a root object (and its subtree) into the scene that survives scene loads.
    void DontDestroyOnLoad(GameObject& go);

    // First active object with that name / tag in creation order; null if none.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // Every object in creation order (templates included).
    std::size_t objectCount() const { return objects_.size(); }
    // Calls `visit(const GameObject&)` for every root object of the live scenes that is active in
    // the hierarchy (templates excluded), in creation order. For readers such as the renderer.
    template <class F>
    void ForEachActiveRoot(F&& visit) const {
        for (const auto& go : objects_) {
            if (go->destroyed_ || !go->activeInHierarchy_ || go->transform_.parent()) continue;
            const SceneData* scene = go->scene_;
            if (!scene || !scene->live || scene->assets) continue;
            visit(static_cast<const GameObject&>(*go));
        }
    }

    // Scenes.
    using SceneSteps = std::vector<std::function<void(World&)>>;
    // A scene is built by its steps, run in order (all at once, or one per frame when async).
    void RegisterScene(std::string name, SceneSteps steps);
    bool HasScene(std::string_view name) const;
    // Loads at once (a Single load asked for inside a callback: at the start of the next frame).
    // Single replaces every loaded scene (except the one that survives loads).
    // Returns false when no scene has that name.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads one step per frame; null when no scene has that name. Additive loads advance side by
    // side; a Single load waits for those queued before it and holds back those queued after.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    bool UnloadScene(std::string_view name);
    // The scene new objects go to; the last scene loaded in Single mode (initially "Untitled").
    const std::string& activeSceneName() const { return activeScene_->name; }
    SceneData* activeScene() const { return activeScene_; }
    bool IsSceneLoaded(std::string_view name) const;

    // Frame loop. Advances real time by `realDt` (game time by realDt × time scale).
    void StepFrame(float realDt = 1.0f / 60.0f);
    // Times the frame loop's stages into `profile` from now on (null: stop). Not owned.
    void SetProfile(FrameProfile* profile) { profile_ = profile; }
    FrameProfile* profile() const { return profile_; }

    // Worker threads the systems may split per-object work over (null: all on the calling thread).
    // Not owned; the result never depends on it.
    void SetWorkers(WorkerPool* workers) { workers_ = workers; }
    WorkerPool* workers() const { return workers_; }

    // Transform versions (Transform::version) come from a counter of this world. While a batch of
    // writes is held, every write takes the one value reserved for it, so the batch may be split
    // over worker threads without touching the counter: physics only asks whether a version
    // changed since it last looked, never between two writes of one batch.
    uint64_t NextTransformVersion() { return heldTransformVersion_ ? heldTransformVersion_ : ++transformVersion_; }
    void HoldTransformVersion() { heldTransformVersion_ = ++transformVersion_; }
    void ReleaseTransformVersion() { heldTransformVersion_ = 0; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    // An entry of a callback list, kept sorted by the component's order.
    struct Slot {
        uint64_t order;
        Component* component;
    };

    GameObject& NewObject(std::string name, SceneData* scene, Transform* parent);
    SceneData* NewScene(std::string name);
    void MakeLive(SceneData* scene);
    void DestroyScene(SceneData* scene);
    void DestroyNow(GameObject& go);
    void CompactObjects();
    void AdvanceLoads();
    void FinishLoad(SceneLoad& load);

    // Component registration in the callback lists.
    void OnComponentAttached(Component& c);
    void DestroyComponentNow(Component& c);
    void NotifyLayerChanged(GameObject& go);
    void RefreshComponent(Component& c);
    void Register(Component& c);
    void Unregister(Component& c);
    void MergePending();
    void RunStarts();
    template <class F>
    void ForEach(std::vector<Slot>& list, const char* stage, F&& f);
    void InsertSorted(std::vector<Slot>& list, Component& c);
    void RemoveFrom(std::vector<Slot>& list, Component& c);
    void CompactLists();
    void DoLoad(const std::string& name, LoadSceneMode mode);

    GameClock clock_;
    Random random_;
    Log log_;
    PreferenceStore* preferences_ = nullptr;
    FrameProfile* profile_ = nullptr;
    WorkerPool* workers_ = nullptr;
    uint64_t transformVersion_ = 0;
    uint64_t heldTransformVersion_ = 0;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<std::unique_ptr<WorldSystem>> newSystems_;
    mutable std::vector<WorldSystem*> systemBySlot_;  // found systems by detail::SystemSlot
    bool systemsClosing_ = false;                      // the systems are being destroyed: no caching
    bool steppingSystems_ = false;
    void InsertSystem(std::unique_ptr<WorldSystem> system);
    void MergeNewSystems();

    std::vector<std::unique_ptr<GameObject>> objects_;
    bool objectsNeedCompact_ = false;
    std::vector<std::unique_ptr<SceneData>> scenes_;
    SceneData* activeScene_ = nullptr;
    SceneData* persistentScene_ = nullptr;
    SceneData* assetScene_ = nullptr;
    uint32_t nextSceneId_ = 1;
    std::unordered_map<std::string, SceneSteps> sceneDefinitions_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    std::vector<std::shared_ptr<SceneLoad>> advancing_;  // the loads stepped this frame

    uint64_t nextOrder_ = 1;
    std::vector<Slot> updates_, lateUpdates_, fixedUpdates_;
    std::vector<Component*> pendingStarts_, startBatch_;
    std::vector<Component*> pendingAdds_;
    std::vector<std::string> pendingSingleLoads_;
    SceneData* loadingScene_ = nullptr;
    int iterating_ = 0;
    bool listsNeedCompact_ = false;
    std::vector<Component*> pendingDestroyComponents_;
};

template <class S>
S& World::system() {
    if (S* s = findSystem<S>()) return *s;
    auto owned = std::make_unique<S>(*this);
    S* raw = owned.get();
    // A system made while the frame loop steps the others joins them when that pass is over.
    if (steppingSystems_) newSystems_.push_back(std::move(owned));
    else InsertSystem(std::move(owned));
    return *raw;
}

template <class S>
S* World::findSystem() const {
    const std::size_t slot = detail::SystemSlot<S>();
    if (slot < systemBySlot_.size() && systemBySlot_[slot]) return static_cast<S*>(systemBySlot_[slot]);
    S* found = nullptr;
    for (const auto& s : systems_)
        if (!found) found = dynamic_cast<S*>(s.get());
    for (const auto& s : newSystems_)
        if (!found) found = dynamic_cast<S*>(s.get());
    // Systems live as long as the world, so a found one stays found.
    if (found && !systemsClosing_) {
        if (systemBySlot_.size() <= slot) systemBySlot_.resize(slot + 1, nullptr);
        systemBySlot_[slot] = found;
    }
    return found;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& go : objects_) {
        if (go->destroyed_ || go->scene_ == assetScene_) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (auto* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace rf
