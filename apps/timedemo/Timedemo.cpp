/*
 * Plays one battle file in a window and measures how long each drawn frame takes. The arguments
 * become options, then the battle file, the game data, the window and a simulation session are set
 * up in that order, and a failure on the way ends the run with a message and an exit code. In the
 * main loop the window draws a frame and calls back to step the battle once; the two share one
 * camera, whose view is exchanged around the step. The frame times and drawing counts gathered
 * there become the closing figures, printed after the battle's own result.
 */
#include "timedemo/Timedemo.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "army/GameContent.h"
#include "battle/GameController.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/raster/PngWriter.h"
#include "shared/ThreadsOption.h"
#include "platform/desktop/render/Renderer.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/SimSession.h"
#include "units/BotInfo.h"

namespace rf {

namespace {

constexpr const char* kProgram = "ragfield --timedemo";

int Fail(int code, const std::string& message) {
    std::cerr << kProgram << ": " << message << "\n";
    return code;
}

struct TimedemoOptions {
    std::string file;
    int width = 1280, height = 720;
    double maxSeconds = 600.0;
    bool shadows = true;
    std::string picture;  // a PNG of the last frame drawn
    std::string environment;  // the field's design; empty: the file's, or the plain ground
    int threads = 0;          // worker threads of the battle (0: one per core)
};

// Empty on success, else the problem with the arguments.
std::string ParseOptions(const std::vector<std::string>& args, TimedemoOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the option's value, so the loop does not take that value for a battle
        // file. Whatever follows is accepted, even text that starts with a dash; false means the
        // arguments ran out.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--size") {
            if (!value(v)) return "--size needs WxH";
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // The fourth conversion is there to catch trailing text: "1280x720" fills three fields
            // and passes, "1280x720p" fills four and is refused.
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 16 || h < 16 || w > 8192 ||
                h > 8192)
                return "--size: \"" + v + "\" is not WxH with sides 16-8192";
            o.width = w;
            o.height = h;
        } else if (a == "--max-seconds") {
            if (!value(v)) return "--max-seconds needs a number";
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            // Refuses text without a number and text with anything after it. Writing !(s > 0.0)
            // also turns away NaN, and the upper bound keeps out infinity and holds the frame
            // limit to 60 million.
            if (end == v.c_str() || *end != '\0' || !(s > 0.0) || s > 1e6) return "--max-seconds: \"" + v + "\" is not a positive number";
            o.maxSeconds = s;
        } else if (a == "--picture") {
            if (!value(o.picture)) return "--picture needs a file";
        } else if (a == "--environment") {
            if (!value(o.environment)) return "--environment needs a design name";
            // Checked here so that RunTimedemo can dereference the result of the same lookup
            // without testing it again.
            if (!sim::ParseBattleEnvironment(o.environment))
                return "--environment: unknown environment \"" + o.environment + "\" (" + sim::BattleEnvironmentNames() + ")";
        } else if (a == "--threads") {
            if (!value(v)) return "--threads needs a number";
            // ParseThreads refuses anything below 1, so a 0 left in threads means the option was
            // not given.
            if (std::string why = rf::app::ParseThreads(v, o.threads); !why.empty()) return why;
        } else if (a == "--no-shadows") {
            o.shadows = false;
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option " + a;
        } else if (o.file.empty()) {
            o.file = a;
        } else {
            return "one battle file only";
        }
    }
    if (o.file.empty()) return "usage: ragfield --timedemo FILE [--size WxH] [--max-seconds S] [--no-shadows] [--picture PNG] [--environment NAME] [--threads N]";
    return {};
}

// Steps the camera back along its view from the battle camera's start pose until every unit of
// the battle (a box 2 m tall at each) lies inside a picture of `aspect`.
void FrameEveryUnit(World& world, Camera& camera, float aspect) {
    GameObject* go = world.FindWithTag("GameController");
    GameController* gc = go ? go->GetComponent<GameController>() : nullptr;
    if (!gc) return;
    // Half the vertical angle in radians is degrees times pi / 360. At 60 degrees tanY is about
    // 0.577, so 10 m ahead the picture reaches 5.77 m above and below its centre; tanX widens that
    // by the aspect.
    const float tanY = std::tan(camera.fieldOfView * 3.14159265f / 360.0f), tanX = tanY * aspect;
    Transform& t = camera.transform();
    // Only the position changes in the loop, so the inverse rotation is worked out once.
    const Quaternion inverse = Quaternion::Inverse(t.rotation());
    // At 2 m a step the camera backs off 800 m at most; if some unit is still outside then, it
    // stays where it got to.
    for (int step = 0; step < 400; ++step) {
        bool all = true;
        const Vector3 eye = t.position();
        for (const auto& [name, unit] : gc->bots()) {
            const GameObject* u = unit ? unit->unitObject.Get() : nullptr;
            if (!u) continue;
            for (float y : {0.0f, 2.0f}) {
                // The foot and the top of the unit's box in camera space, where z is the distance
                // along the view.
                const Vector3 c = inverse * (u->transform().position() + Vector3{0, y, 0} - eye);
                // A point nearer than the near plane, or behind the camera, counts as outside; the
                // side limits grow with z, which is why backing off brings units in.
                if (c.z < camera.nearClipPlane || std::fabs(c.x) > c.z * tanX || std::fabs(c.y) > c.z * tanY) all = false;
            }
            if (!all) break;
        }
        // With no units to check, all is still true and the camera keeps its start pose.
        if (all) return;
        t.SetPosition(eye - t.forward() * 2.0f);
    }
}

// Where a camera stands and what it covers. The battle reads its main camera (a unit that dies in
// view falls as a ragdoll, one out of view leaves its cross at once), so the timedemo pulls the
// camera back only while it draws: every step sees the camera as `ragfield-sim battle` has it.
struct CameraView {
    Vector3 localPosition;
    Quaternion localRotation;
    int pixelWidth = 0, pixelHeight = 0;

    // The pixel size travels with the pose because the window resizes the camera it draws from,
    // and the battle must not see that size.
    static CameraView Of(const Camera& c) {
        return {c.transform().localPosition(), c.transform().localRotation(), c.pixelWidth, c.pixelHeight};
    }
    void ApplyTo(Camera& c) const {
        c.transform().SetLocalPosition(localPosition);
        c.transform().SetLocalRotation(localRotation);
        c.pixelWidth = pixelWidth;
        c.pixelHeight = pixelHeight;
    }
};

// Nearest-rank percentile, on a copy so the caller's samples keep their order. For 100 samples and
// p 0.95, 0.95 * 99 + 0.5 = 94.55 picks index 94; for four samples the median is the upper middle
// one, index 2.
double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0.0;
    std::sort(sorted.begin(), sorted.end());
    std::size_t i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

}  // namespace

int RunTimedemo(const std::vector<std::string>& args) {
    TimedemoOptions o;
    if (std::string e = ParseOptions(args, o); !e.empty()) return Fail(2, e);

    std::ifstream in(o.file, std::ios::binary);
    if (!in) return Fail(2, o.file + ": cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = sim::ParseBattleFile(text.str(), sim::FieldLimits{}, nullptr);
    if (!parsed.value) return Fail(2, o.file + ": " + parsed.error);

    DataErrors dataErrors;
    std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultDataDir(), dataErrors);
    if (!content) return Fail(1, dataErrors.lines.empty() ? "cannot load the game data" : dataErrors.lines.front());
    const std::unique_ptr<rf::WorkerPool> workers = rf::app::MakeWorkers(o.threads);
    // The content holds a plain pointer to the pool. The session is declared later and so
    // destroyed first, which keeps the pool alive for as long as a battle can use it.
    content->workers = workers.get();

    // Without a display the window is made off screen.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DesktopAppOptions appOptions;
    appOptions.title = "Ragfield timedemo";
    appOptions.width = o.width;
    appOptions.height = o.height;
    // With vsync on, the frame times would measure the display's refresh instead of the drawing.
    appOptions.vsync = false;
    appOptions.audio = false;
    std::string error;
    std::unique_ptr<DesktopApp> app = DesktopApp::Create(appOptions, error);
    if (!app) return Fail(1, "cannot open a window: " + error);
    app->drawInterface = false;
    // The battle steps while the last frame's picture is rasterised.
    app->stepWhileDrawing = true;
    if (!o.shadows) app->renderer().settings.shadows = false;

    MainSceneSettings scene;
    // The option wins over the file's design; with neither, the scene settings keep their default.
    // This has to be settled before the session is built from them.
    if (!o.environment.empty()) scene.environments.battleDesign = *sim::ParseBattleEnvironment(o.environment);
    else if (parsed.value->environment) scene.environments.battleDesign = *parsed.value->environment;
    sim::SimSession session(*content, parsed.value->seed, false, [&](World& w) { app->Attach(w); }, scene);
    if (!session.ok()) return Fail(1, session.error());
    // A placement the battle field refuses is bad input, hence status 2, and is found before any
    // unit is put down.
    if (std::string e = session.CheckPlacement(*parsed.value); !e.empty()) return Fail(2, o.file + ": " + e);
    Camera* camera = Camera::main(session.world());
    if (!camera) return Fail(1, "the battle scene has no main camera");

    session.StartBattle(*parsed.value);
    // Taken before FrameEveryUnit moves the camera; the other way round the battle would step with
    // the pulled-back view.
    CameraView battleView = CameraView::Of(*camera);
    FrameEveryUnit(session.world(), *camera, static_cast<float>(o.width) / static_cast<float>(o.height));
    // Sixty frames to a game second, rounded up: 0.51 s is 30.6 and gives 31 frames. The small
    // subtraction stops a rounding error just above a whole number from adding a frame.
    const uint64_t maxFrames = static_cast<uint64_t>(std::ceil(o.maxSeconds * 60.0 - 1e-9));
    std::vector<double> frameMs;
    // Reserving avoids regrowth during the timing. The cap of 1,048,576 entries keeps a huge time
    // limit from claiming hundreds of megabytes at once; a longer run just grows the vector.
    frameMs.reserve(static_cast<std::size_t>(std::min<uint64_t>(maxFrames, 1u << 20)));
    double unitsDrawn = 0.0, shapesDrawn = 0.0, impostorsDrawn = 0.0;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    bool more = true;
    // Ends when StepFrame reports the battle over, at the frame limit, or when RunFrame returns
    // false, in which case that last frame is not counted.
    while (more && session.frames() < maxFrames) {
        if (!app->RunFrame([&](float) {
                // The frame's picture is drawn (the window sized the camera it draws from); the
                // battle steps with its own view of the camera.
                const CameraView shown = CameraView::Of(*camera);
                battleView.ApplyTo(*camera);
                more = session.StepFrame();
                // Read back after the step, so a camera move made by the battle carries over to
                // its next step without shifting the drawn view.
                battleView = CameraView::Of(*camera);
                shown.ApplyTo(*camera);
            }))
            break;
        // Measured from the end of one RunFrame to the end of the next, so a sample covers both
        // drawing and stepping, and the samples add up to the wall time.
        const auto now = Clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        const RenderStats& stats = app->renderer().stats();
        unitsDrawn += stats.unitsDrawn;
        shapesDrawn += stats.instances;
        impostorsDrawn += stats.impostors;
    }
    const double wall = std::chrono::duration<double>(last - start).count();
    const double frames = static_cast<double>(frameMs.size());

    if (!o.picture.empty()) {
        std::vector<uint8_t> rgba;
        std::string why;
        // The picture uses the pulled-back view, which the callback restored after its step. If
        // the drawing fails, WritePng is not called and why stays empty, so the message has no
        // reason attached.
        if (!app->RenderPicture(*camera, o.width, o.height, rgba, false) || !WritePng(o.picture, rgba.data(), o.width, o.height, &why))
            return Fail(1, "cannot write " + o.picture + (why.empty() ? "" : ": " + why));
    }
    // A run stopped by the limit or the window still reports an outcome, with the argument telling
    // that the battle had not finished.
    std::cout << sim::ToJsonLine(session.Outcome(!session.finished())) << "\n";
    char line[512];
    // The rate is frames over wall time, so 600 frames in 5 s print 120. With no frames the guards
    // print zeros, since a division by zero would give text that is not valid JSON.
    std::snprintf(line, sizeof line,
                  "{\"frames\": %zu, \"wall_seconds\": %.3f, \"mean_fps\": %.2f, \"median_frame_ms\": %.2f, "
                  "\"p95_frame_ms\": %.2f, \"units_drawn\": %.0f, \"shapes_drawn\": %.0f, \"impostors_drawn\": %.0f}",
                  frameMs.size(), wall, wall > 0 ? frames / wall : 0.0, Percentile(frameMs, 0.5), Percentile(frameMs, 0.95),
                  frames > 0 ? unitsDrawn / frames : 0.0, frames > 0 ? shapesDrawn / frames : 0.0,
                  frames > 0 ? impostorsDrawn / frames : 0.0);
    std::cout << line << std::endl;
    return 0;
}

}  // namespace rf
