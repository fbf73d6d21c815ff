#pragma once
// The application container: one per game run, made on first use beside the run's world and
// preference store (it is a world system, so it lives and dies with the world and nothing passes
// from one run to the next). It holds the models of the game, each initialised once, and the
// run's event bus. A game derives its own container and registers its models in Init().
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/EventBus.h"
#include "platform/World.h"

namespace rf {

class Architecture;
class PreferenceStore;

// A piece of game state held by the container. OnInit runs once, when the container registers it.
class AbstractModel {
public:
    virtual ~AbstractModel() = default;
    Architecture& GetArchitecture() const { return *architecture_; }

protected:
    virtual void OnInit() = 0;

private:
    friend class Architecture;
    Architecture* architecture_ = nullptr;
};

class Architecture : public WorldSystem {
public:
    explicit Architecture(World& world) : WorldSystem(world) {}
    int Order() const override { return 1000; }

    // The container of type `A` of `world`, made and initialised on first use.
    template <class A>
    static A& Of(World& world) {
        A& a = world.system<A>();
        a.EnsureInit();
        return a;
    }

    template <class M>
    void RegisterModel(std::unique_ptr<M> model) {
        M* raw = model.get();
        raw->architecture_ = this;
        models_[typeid(M)] = raw;
        owned_.push_back(std::move(model));
        static_cast<AbstractModel*>(raw)->OnInit();
    }
    // The registered model of type `M`, or null.
    template <class M>
    M* GetModel() const {
        auto it = models_.find(typeid(M));
        return it == models_.end() ? nullptr : static_cast<M*>(it->second);
    }

    EventBus& events() { return events_; }
    template <class E>
    void SendEvent(const E& e = E{}) {
        events_.Send(e);
    }
    template <class E>
    UnRegisterHandle RegisterEvent(std::function<void(const E&)> handler) {
        return events_.Register<E>(std::move(handler));
    }

    // The world's preference store (may be null).
    PreferenceStore* preferences() const { return world().preferences(); }

protected:
    // Registers the container's models; runs once.
    virtual void Init() = 0;

private:
    void EnsureInit() {
        if (initialised_) return;
        initialised_ = true;
        Init();
    }

    bool initialised_ = false;
    EventBus events_;
    std::unordered_map<std::type_index, AbstractModel*> models_;
    std::vector<std::unique_ptr<AbstractModel>> owned_;
};

}  // namespace rf
