#pragma once
// Sent on the run's event bus after every change of the gem count; screens showing the count
// re-read it.
namespace rf {
struct GameModelChangedEvent {};
}  // namespace rf
