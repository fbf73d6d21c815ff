/*
 * Stands the menu fight in a simulation session, steps its world at a fixed rate and tallies what
 * happened. The constructor must succeed before the other calls make sense, and Run then advances
 * the world and ends with Count. Count reads running totals kept by the fighters and the audio
 * voices, so its result covers the whole life of the world, not just the latest Run.
 */
#include "tools/sim/MenuRun.h"

#include <vector>

#include "army/GameContent.h"
#include "army/MenuFight.h"
#include "audio/AudioBattleManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "tools/sim/ResultJson.h"
#include "tools/sim/SimSession.h"
#include "units/BotMovement_Menu.h"

namespace rf::sim {

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Sounds a kind's voices have started.
int Played(const AudioBattleManager* limiter, AudioBattleType kind) {
    // A scene without the limiter counts as zero sounds rather than as an error.
    if (limiter == nullptr) return 0;
    int n = 0;
    for (const Ref<Transform>& voice : limiter->audio[static_cast<std::size_t>(kind)])
        if (const Transform* t = voice.Get())
            if (const AudioSource* s = t->gameObject().GetComponent<AudioSource>()) n += static_cast<int>(s->playCount());
    return n;
}
}  // namespace

MenuRun::MenuRun(GameContent& content, bool log, const std::function<void(World&)>& attach)
    : session_(std::make_unique<SimSession>(content, 1, log, attach)) {
    if (!session_->ok()) {
        error_ = session_->error();
        return;
    }
    DataErrors errors;
    // ok() only tests whether error_ is empty, so a failure that reported no lines still needs a
    // text of its own.
    if (!StandMenuFight(session_->world(), content, nullptr, errors))
        error_ = errors.lines.empty() ? "the menu fight cannot be stood" : errors.lines.front();
}

// Defined here, where SimSession is a complete type, because the header only declares it and
// unique_ptr must be able to delete it.
MenuRun::~MenuRun() = default;

World& MenuRun::world() { return session_->world(); }

void MenuRun::FrameTheFight() {
    // The view direction is the camera position subtracted from (0, 1, 0), so the camera looks at
    // a point one unit above the origin.
    if (Camera* camera = Camera::main(world()))
        camera->transform().SetPositionAndRotation({0.0f, 4.5f, -13.0f}, Quaternion::LookRotation(Vector3{0.0f, -3.5f, 13.0f}));
}

MenuOutcome MenuRun::Run(double seconds, const std::function<void(long frame)>& onFrame) {
    // Adding 0.5 before the cast rounds to the nearest frame. The target counts from the start of
    // the world: after Run(10) a second Run(10) steps nothing, while Run(20) steps 600 more
    // frames.
    const long frames = static_cast<long>(seconds * 60.0 + 0.5);
    while (frames_ < frames) {
        world().StepFrame(kFrame);
        ++frames_;
        if (onFrame) onFrame(frames_);
    }
    return Count();
}

MenuOutcome MenuRun::Count() const {
    MenuOutcome o;
    o.frames = frames_;
    o.seconds = static_cast<double>(frames_) / 60.0;
    World& w = session_->world();
    std::vector<BotMovement_Menu*> fighters;
    if (GameObject* group = w.Find("MenuFight")) group->GetComponentsInChildren(fighters, true);
    // Shots count only for archers and musketeers, hit reactions for every fighter found. Without
    // the group the list stays empty and these totals stay 0.
    for (const BotMovement_Menu* f : fighters) {
        if (f->thisCharacter == MenuCharacter::ARCHER) o.arrows += f->shots;
        if (f->thisCharacter == MenuCharacter::MUSKETEER) o.bullets += f->shots;
        o.hitReactions += f->hitReactions;
    }
    const AudioBattleManager* limiter = nullptr;
    if (GameObject* go = w.FindWithTag("AudioBattleManager")) limiter = go->GetComponent<AudioBattleManager>();
    o.swordSounds = Played(limiter, AudioBattleType::SWORD);
    o.arrowSounds = Played(limiter, AudioBattleType::ARROW);
    o.musketSounds = Played(limiter, AudioBattleType::MUSKET);
    return o;
}

std::string ToJsonLine(const MenuOutcome& o) {
    return "{\"seconds\": " + FormatSeconds(o.seconds) + ", \"frames\": " + std::to_string(o.frames) +
           ", \"arrows\": " + std::to_string(o.arrows) + ", \"bullets\": " + std::to_string(o.bullets) +
           ", \"hitReactions\": " + std::to_string(o.hitReactions) + ", \"sounds\": {\"SWORD\": " +
           std::to_string(o.swordSounds) + ", \"ARROW\": " + std::to_string(o.arrowSounds) +
           ", \"MUSKET\": " + std::to_string(o.musketSounds) + "}}";
}

}  // namespace rf::sim
