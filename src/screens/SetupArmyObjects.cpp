/*
 * Builds the objects for placing armies and for tapping units in battle, then wires them to the
 * army manager and the game controller. Everything is created whatever the starting mode, because
 * the managers keep pointers to both groups. The active flags are set at the very end and leave
 * one group on: the quads, camera rig, touch panel and joystick, or the tap layer.
 */
#include "screens/SetupArmyObjects.h"

#include "army/Level_Manager.h"
#include "battle/GameController.h"
#include "battle/PhysicsLayers.h"
#include "cameras/Camera_SetupArmy.h"
#include "cameras/DetectTap.h"
#include "cameras/Joystick_Single.h"
#include "cameras/TapManager.h"
#include "cameras/TouchPanel_SetupArmy.h"
#include "core/BattleBounds.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace rf {

namespace {

// Thickness is in world units; the two joystick sizes below are in canvas units.
constexpr float kQuadThickness = 0.02f;
constexpr float kJoystickSize = 160.0f;
constexpr float kKnobSize = 64.0f;

// One half of the field: x from x0 to x1, all of the bounds in z, its top just above the ground.
GameObject& AddQuad(World& w, const char* name, float x0, float x1, MaterialSlot tint) {
    GameObject& quad = w.CreateObject(name);
    // The layer matches the bit set in groundArmyMask below, which is how the army manager's mask
    // picks out the quads; change both together.
    quad.SetLayer(layers::kGroundArmy);
    const Vector3 size{x1 - x0, kQuadThickness, 2.0f * kBattleBoundsZ};
    // The centre lies half a thickness up, so the box spans y from 0 to 0.02. In x it is the
    // midpoint: a quad from -40 to 0 would be centred at -20 with width 40.
    const Vector3 center{(x0 + x1) * 0.5f, kQuadThickness * 0.5f, 0.0f};
    auto& box = quad.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
    auto& look = quad.AddComponent<ShapeRenderer>();
    look.kind = ShapeKind::Box;
    look.size = size;
    look.center = center;
    look.material = tint;
    return quad;
}

// A lower sorting order lies further back, which is how the callers here put the touch areas
// behind the joystick.
Canvas& AddRootCanvas(World& w, const char* name, int sortingOrder) {
    GameObject& go = w.CreateObject(name);
    auto& canvas = go.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

// A full-screen element that takes pointer input, behind whatever is drawn above its canvas.
GameObject& AddFullScreenArea(World& w, Canvas& canvas, const char* name) {
    GameObject& go = w.CreateObject(name, &canvas.transform());
    auto& area = go.AddComponent<RectTransform>();
    // The element has no image, so it has to be made a raycast target explicitly to receive
    // presses while staying invisible.
    area.raycastTarget = true;
    area.SetFillsParent(true);
    return go;
}

// The move joystick at the bottom right of the field, left of the outer fifth kept for panels.
Joystick_Single& AddJoystick(World& w, Canvas& canvas) {
    const Vector2 screen = w.system<UiSystem>().screenSize();
    GameObject& base = w.CreateObject("MoveJoystick", &canvas.transform());
    auto& image = base.AddComponent<Image>();
    image.SetSize({kJoystickSize, kJoystickSize});
    image.color = Color{1.0f, 1.0f, 1.0f, 0.35f};
    // Positions count from the canvas centre. On a 1280 by 720 screen x is 384 - 80 - 20 = 284, so
    // the right edge lies at 364, 20 short of the outer fifth that starts at 384. Likewise y is
    // -360 + 80 + 20 = -260, which leaves 20 below the base. The screen size is read once, when
    // the joystick is built.
    image.SetLocalPosition({screen.x * 0.3f - kJoystickSize * 0.5f - 20.0f, -screen.y * 0.5f + kJoystickSize * 0.5f + 20.0f});
    GameObject& knob = w.CreateObject("Knob", &base.transform());
    auto& knobImage = knob.AddComponent<Image>();
    knobImage.SetSize({kKnobSize, kKnobSize});
    knobImage.color = Color{1.0f, 1.0f, 1.0f, 0.7f};
    // Presses on the knob must fall through to the base, which carries the joystick component.
    knobImage.raycastTarget = false;
    auto& stick = base.AddComponent<Joystick_Single>();
    stick.canvas_trans = &canvas.transform();
    stick.joystick_trans = &image;
    stick.handlerTrans = &knob.transform();
    return stick;
}

}  // namespace

// Call it while the world is being set up, with a manager and controller that outlive the objects
// made here, since the panel and tap manager keep plain pointers to them. The returned pointers
// refer to objects the world owns.
BattleTapObjects AddSetupArmyObjects(World& w, Level_Manager& lm, GameController& gc, const SetupArmySettings& settings) {
    // One bit per layer, so a ray or overlap test with this mask meets units of both bot layers
    // and nothing else.
    const uint32_t units = (1u << layers::kBot) | (1u << layers::kBot2);
    lm.groundArmyMask = 1u << layers::kGroundArmy;
    lm.blockMask = units;
    lm.botMask = units;
    lm.customArmyNumber = 100;
    GameObject& autoAction = w.CreateObject("AutoAction_Toggle");
    auto& toggle = autoAction.AddComponent<Toggle>();
    // Set without notifying, so the starting value does not run change listeners.
    toggle.SetIsOnWithoutNotify(true);
    lm.AutoAction_Toggle = &toggle;

    // The halves meet at x = 0: blue takes the negative side and red the positive one.
    GameObject& playerQuad = AddQuad(w, "PlayerQuad", -kBattleBoundsX, 0.0f, MaterialSlot::TintBlue);
    GameObject& enemyQuad = AddQuad(w, "EnemyQuad", 0.0f, kBattleBoundsX, MaterialSlot::TintRed);
    lm.PlayerQuad = &playerQuad;
    lm.EnemyQuad = &enemyQuad;

    // The set-up rig stands at the origin; its camera looks from the south at the field's centre.
    GameObject& rig = w.CreateObject(kSetupCameraRig);
    GameObject& camObject = w.CreateObject("Setup Camera", &rig.transform());
    camObject.SetTag("MainCamera");
    camObject.AddComponent<Camera>();
    // Position and pitch belong together: from 30 up and 40 back, looking at the origin needs
    // atan(30 / 40), about 36.87 degrees down. Changing one setting without the other moves the
    // view off the field's centre.
    camObject.transform().SetLocalPosition(settings.cameraStartPos);
    camObject.transform().SetLocalRotation(Quaternion::Euler(settings.cameraPitch, 0.0f, 0.0f));
    auto& setupCamera = rig.AddComponent<Camera_SetupArmy>();
    setupCamera.cameraTrans = &camObject.transform();
    setupCamera.cameraStartPos = settings.cameraStartPos;
    setupCamera.speed = 12.0f;

    // Order -100 puts this panel below the joystick's canvas at -90, so a press on the stick
    // reaches the stick and not the full-screen area.
    Canvas& touchCanvas = AddRootCanvas(w, kSetupTouchCanvas, -100);
    auto& panel = AddFullScreenArea(w, touchCanvas, "TouchPanel_SetupArmy").AddComponent<TouchPanel_SetupArmy>();
    panel.levelManager = &lm;
    panel.cameraSetupArmy = &setupCamera;
    lm.touchPanel = &panel;
    Canvas& stickCanvas = AddRootCanvas(w, kSetupJoystickCanvas, -90);
    setupCamera.joystickMove = &AddJoystick(w, stickCanvas);

    // Shares order -100 with the touch canvas; the two do not compete for presses here because the
    // flags below turn on just one of them.
    Canvas& tapCanvas = AddRootCanvas(w, kBattleTapCanvas, -100);
    GameObject& tapManagerObject = w.CreateObject("TapManager");
    auto& tapManager = tapManagerObject.AddComponent<TapManager>();
    tapManager.gameController = &gc;
    tapManager.botMask = units;
    AddFullScreenArea(w, tapCanvas, "DetectTap").AddComponent<DetectTap>().tapManager = &tapManager;

    // Deactivation waits until all components are added and linked. The tap layer gets the
    // opposite flag, while the tap manager's own object stays active in both modes.
    const bool placing = settings.placing;
    playerQuad.SetActive(placing);
    enemyQuad.SetActive(placing);
    rig.SetActive(placing);
    touchCanvas.gameObject().SetActive(placing);
    stickCanvas.gameObject().SetActive(placing);
    tapCanvas.gameObject().SetActive(!placing);
    return {&tapManager, &tapCanvas.gameObject()};
}

}  // namespace rf
