// ragfield: the game window. `ragfield FILE` plays a battle file (see ragfield-sim --help for the
// format) with the battle camera; click a unit to ride with it (Escape returns), fly with W A S D
// (Q and E down and up), look with the right mouse button, zoom with the wheel, and set the pace
// with Space (pause), 1 (slow 0.25x), 2 (normal), 3 (fast 2x) and 4 (4x). The simulation runs in
// the same fixed frames of 1/60 game second as ragfield-sim; the pace only sets how many run per
// real second, so the battle reaches the result ragfield-sim prints for the same file.
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "army/GameContent.h"
#include "battle/GameController.h"
#include "cameras/Camera_Best.h"
#include "cameras/Camera_Head.h"
#include "platform/Camera.h"
#include "platform/JsonText.h"
#include "platform/World.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/DisplayProbe.h"
#include "platform/desktop/input/InputSystem.h"
#include "platform/desktop/ui/UiDrawer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "screens/Ui_Manager.h"
#include "tools/sim/BattleFile.h"
#include "tools/sim/SimSession.h"

namespace {

constexpr const char* kProgram = "ragfield";

int Fail(int code, const std::string& message) {
    std::cerr << kProgram << ": " << rf::PrintableLine(message) << "\n";
    return code;
}

rf::Text& AddText(rf::World& world, rf::Transform& canvas, const char* name, rf::Vector2 pivot, rf::Vector2 position, int size) {
    rf::GameObject& go = world.CreateObject(name, &canvas);
    auto& text = go.AddComponent<rf::Text>();
    text.SetSize({1200, 80});
    text.SetPivot(pivot);
    text.SetLocalPosition(position);
    text.fontSize = size;
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace rf;
    std::string file = argc > 1 ? argv[1] : std::string(RAGFIELD_DATA_DIR) + "/demo-battle.json";
    if (file == "--help" || file == "-h") {
        std::cout << "usage: ragfield [BATTLE.json]\n"
                     "Plays a battle file in a window (default: the demo battle).\n"
                     "Click a unit to ride with it (Escape returns). W A S D Q E fly, right mouse looks, wheel zooms;\n"
                     "Space pauses, 1 slow (0.25x), 2 normal, 3 fast (2x), 4 faster (4x).\n";
        return 0;
    }

    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(2, file + ": cannot read the file");
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = sim::ParseBattleFile(ss.str(), sim::FieldLimits{}, nullptr);
    if (!parsed.value) return Fail(2, file + ": " + parsed.error);

    DataErrors dataErrors;
    std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultDataDir(), dataErrors);
    if (!content) return Fail(1, dataErrors.lines.empty() ? "cannot load the game data" : dataErrors.lines.front());

    if (std::string why = MissingDisplayReason(); !why.empty()) return Fail(2, why);
    std::string error;
    std::unique_ptr<DesktopApp> app = DesktopApp::Create({}, error);
    if (!app) return Fail(1, "cannot open a window: " + error);
    if (!app->audioError().empty()) std::cerr << kProgram << ": no sound (" << app->audioError() << "), playing silently\n";

    sim::SimSession session(*content, parsed.value->seed, false, [&](World& w) { app->Attach(w); });
    if (!session.ok()) return Fail(1, session.error());
    if (std::string e = session.CheckPlacement(*parsed.value); !e.empty()) return Fail(2, file + ": " + e);

    World& world = session.world();
    // The battle camera flies the main camera; the head camera is a camera of its own.
    Camera* mainCamera = Camera::main(world);
    auto& battleCamera = mainCamera->gameObject().AddComponent<Camera_Best>();
    battleCamera.speed = 12.0f;
    battleCamera.rotateSpeed = 0.25f;
    battleCamera.InitValues();
    battleCamera.canPlay = true;
    GameObject& headObject = world.CreateObject("Head Camera");
    auto& headCamera = headObject.AddComponent<Camera>();
    auto& headFollow = headObject.AddComponent<Camera_Head>();
    Ui_Manager* ui = world.FindWithTag("Ui_Manager")->GetComponent<Ui_Manager>();
    GameController* gc = world.FindWithTag("GameController")->GetComponent<GameController>();

    GameObject& canvasObject = world.CreateObject("Battle Screen");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280, 720});
    Text& status = AddText(world, canvasObject.transform(), "Pace_Txt", {0, 1}, {-620, 340}, 22);
    Text& result = AddText(world, canvasObject.transform(), "Result_Txt", {0.5f, 0.5f}, {0, 120}, 44);
    app->ui().AddGlyphs("暂停 ×0.25124 Blue Team Won The Battle! The Battle Was A Draw! Red Team Won The Battle!");

    session.StartBattle(*parsed.value);
    double pace = 1.0, owed = 0.0;
    bool paused = false, shown = false;
    Transform* riding = nullptr;
    app->Run([&](float realDt) {
        InputSystem* input = app->input();
        if (input) {
            if (input->GetKeyDown(Key::Space)) paused = !paused;
            if (input->GetKeyDown(Key::Num1)) pace = 0.25, paused = false;
            if (input->GetKeyDown(Key::Num2)) pace = 1.0, paused = false;
            if (input->GetKeyDown(Key::Num3)) pace = 2.0, paused = false;
            if (input->GetKeyDown(Key::Num4)) pace = 4.0, paused = false;
            if (input->backPressed() && riding) {
                riding = nullptr;
                gc->RemoveHeadCameraFromBot();
                ui->ChangeCamera(CustomCameraType::Best);
            }
            // Desktop flying and looking beside the on-screen joysticks.
            Vector3 move{(input->GetKey(Key::D) ? 1.0f : 0.0f) - (input->GetKey(Key::A) ? 1.0f : 0.0f),
                         (input->GetKey(Key::E) ? 1.0f : 0.0f) - (input->GetKey(Key::Q) ? 1.0f : 0.0f),
                         (input->GetKey(Key::W) ? 1.0f : 0.0f) - (input->GetKey(Key::S) ? 1.0f : 0.0f)};
            if (move.SqrMagnitude() > 0.0f) battleCamera.Fly(move.Normalized(), battleCamera.speed * realDt);
            if (input->mouseWheel() != 0.0f) battleCamera.Fly(Vector3::Forward(), input->mouseWheel() * 2.0f);
            if (input->GetMouseButton(2)) battleCamera.Rotate(input->mouseDelta());
            // A click on a unit hands it the head camera.
            if (input->GetMouseButtonDown(0) && !riding) {
                Camera* cam = Camera::main(world);
                RaycastHit hit;
                if (cam && world.system<PhysicsWorld>().Raycast(cam->ScreenPointToRay(input->mousePosition()), hit, 500.0f)) {
                    GameObject& target = hit.rigidbody ? hit.rigidbody->gameObject() : hit.collider->gameObject();
                    gc->PutCameraOnBot(target.name());
                }
            }
        }
        if (!riding && ui->currentCamera == CustomCameraType::Head && ui->headCameraTarget) {
            riding = ui->headCameraTarget.Get();
            headFollow.Init(*riding);
        }
        app->SetCamera(riding ? &headCamera : nullptr);

        // Whole fixed frames only: the pace sets how many run per real second.
        if (!paused && !session.finished()) {
            owed += realDt * 60.0 * pace;
            int frames = static_cast<int>(std::floor(owed + 1e-9));
            owed -= frames;
            for (int i = 0; i < frames && session.StepFrame(); ++i) {
            }
        }
        status.text = paused ? "暂停" : (pace == 0.25 ? "×0.25" : pace == 1.0 ? "×1" : pace == 2.0 ? "×2" : "×4");
        if (session.finished() && !shown) {
            shown = true;
            sim::BattleOutcome outcome = session.Outcome();
            result.text = outcome.result == "Win"    ? "Blue Team Won The Battle!"
                          : outcome.result == "Draw" ? "The Battle Was A Draw!"
                                                     : "Red Team Won The Battle!";
            std::cout << sim::ToJsonLine(outcome) << std::endl;
        }
    });
    return 0;
}
