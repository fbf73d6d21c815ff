#pragma once
// Game time, frame time and time scale. Game time advances by the real frame time multiplied by
// the time scale; physics runs in fixed steps of `fixedDeltaTime` game seconds, as many per frame as
// the elapsed game time calls for. Inside a physics step, time() and deltaTime() give the step's
// time and length.
#include <cstdint>

namespace rf {

class GameClock {
public:
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float realtimeSinceStartup() const { return static_cast<float>(realTime_); }
    double realtimeAsDouble() const { return realTime_; }
    // Game time of the current frame, also inside a physics step.
    double frameTimeAsDouble() const { return time_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // 0 stops game time and every game-time wait; negative values are taken as 0.
    void SetTimeScale(float s) { timeScale_ = s > 0.0f ? s : 0.0f; }
    void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }

private:
    friend class World;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double realTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace rf
