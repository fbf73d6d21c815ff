/*
 * Queues incoming host calls and, once a frame, hands each to the first receiver whose object and
 * method both match. Deliver only appends; Frame swaps the queue out before it runs any receiver,
 * so receivers may call Deliver freely.
 */
#include "platform/host/HostLink.h"

#include <algorithm>

#include "platform/Log.h"

namespace rf {

void HostLink::Deliver(std::string object, std::string method) { incoming_.push_back({std::move(object), std::move(method)}); }

int HostLink::AddReceiver(std::string object, std::string method, std::function<void()> receive) {
    receivers_.push_back({nextId_, std::move(object), std::move(method), std::move(receive)});
    return nextId_++;
}

void HostLink::RemoveReceiver(int id) {
    receivers_.erase(std::remove_if(receivers_.begin(), receivers_.end(), [id](const Receiver& r) { return r.id == id; }),
                     receivers_.end());
}

void HostLink::Frame(float, float) {
    if (incoming_.empty()) return;
    // Calls arriving while these are delivered wait for the next frame.
    delivering_.swap(incoming_);
    for (const Incoming& call : delivering_) {
        // Searched afresh for each call, so receivers added or removed by an earlier call of the
        // batch already count. If two have the same names, the one added first gets the call.
        auto it = std::find_if(receivers_.begin(), receivers_.end(),
                               [&](const Receiver& r) { return r.object == call.object && r.method == call.method; });
        if (it == receivers_.end()) {
            world().log().Write("host call " + call.object + "/" + call.method + ": nothing receives it, ignored");
            continue;
        }
        std::function<void()> receive = it->receive;  // a receiver may remove itself
        receive();
    }
    delivering_.clear();
}

}  // namespace rf
