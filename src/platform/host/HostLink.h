#pragma once
// The world's connection to the host: the host the game's calls go to (none on the desktop), the
// host's incoming calls by object and method name, queued and delivered on the game thread at
// the next frame, and the quit the host's exit asks for. A call for an object or method nobody
// receives is dropped with a log line, never a crash.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/host/DesktopHost.h"

namespace rf {

class HostLink final : public WorldSystem {
public:
    explicit HostLink(World& world) : WorldSystem(world) {}
    int Order() const override { return 4; }  // before input and every component

    // The host calls go to; not owned (it must outlive the world). Null: the desktop, no host.
    void SetHost(Host* host) { host_ = host; }
    Host& host() { return host_ ? *host_ : desktop_; }

    // An incoming call, delivered at the next frame.
    void Deliver(std::string object, std::string method);
    // Receives `object`/`method` calls until removed by the returned id.
    int AddReceiver(std::string object, std::string method, std::function<void()> receive);
    void RemoveReceiver(int id);
    size_t pendingCalls() const { return incoming_.size(); }

    // Set by the host bridge's exit: the window closes, a scripted play ends after its step.
    bool quitRequested = false;

    void Frame(float dt, float unscaledDt) override;

private:
    struct Receiver {
        int id;
        std::string object, method;
        std::function<void()> receive;
    };
    struct Incoming {
        std::string object, method;
    };
    Host* host_ = nullptr;
    DesktopHost desktop_;
    std::vector<Receiver> receivers_;
    std::vector<Incoming> incoming_;
    std::vector<Incoming> delivering_;
    int nextId_ = 1;
};

}  // namespace rf
