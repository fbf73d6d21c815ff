// The camera switch: which rig shows the field, and the two flights of the battle rig.
#include "cameras/Camera_Best.h"
#include "cameras/Camera_Head.h"
#include "cameras/Camera_SetupArmy.h"
#include <cmath>

#include "platform/Camera.h"
#include "platform/ui/UiSystem.h"
#include "platform/Transform.h"
#include "screens/holders/Game_Gui.h"
#include "screens/holders/SetUpArmy_Gui.h"
#include "screens/flow/MainWorldFixture.h"

namespace rf::test {
namespace {

// Drives Ui_Manager::ChangeCamera from one view to another and checks which rig is active, whether
// its controls may play, and what the battle screen's panels show. A switch either takes effect at
// once or starts a flight; after a flight is started the tests step about a second before they
// look at its end state. Several checks come straight after ChangeCamera with no frame stepped, so
// they pin down what the call itself does and not what a later update brings. The last tests cover
// the field of view on other screen shapes and flights that are cut short.
class CameraSwitch : public MainWorldFixture {
protected:
    Game_Gui& g() { return *ui->game_Gui; }
    // A null rig counts as inactive, and a rig under an inactive parent does too.
    bool Active(GameObject* go) { return go && go->activeInHierarchy(); }
};

TEST_F(CameraSwitch, TheMenuShowsThroughTheMenuCameraAndNoRigIsActive) {
    PastWarmUp();
    EXPECT_EQ(ui->currentCamera, CustomCameraType::Nothing);
    EXPECT_FALSE(Active(g().cameraBestRig));
    EXPECT_FALSE(Active(g().cameraHeadRig));
    EXPECT_FALSE(Active(g().cameraSetupRig));
    Camera* shown = Camera::main(world());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->gameObject().name(), "Menu Camera");
}

TEST_F(CameraSwitch, NothingToSetupSwitchesAtOnce) {
    PastWarmUp();
    ui->ChangeCamera(CustomCameraType::Setup);
    // No frame has been stepped since the switch, so a flight here would show as a rig that is not
    // ready yet.
    EXPECT_TRUE(Active(g().cameraSetupRig));
    EXPECT_TRUE(g().cameraSetup->canPlay);
    EXPECT_FALSE(Active(g().cameraBestRig));
    EXPECT_EQ(ui->lastCamera, CustomCameraType::Nothing);
}

TEST_F(CameraSwitch, TheBattleRigFliesFromTheSetUpCameraToItsStartPose) {
    PastWarmUp();
    ui->ChangeCamera(CustomCameraType::Setup);
    // Copied before the switch: the battle rig must start from exactly this spot, or the picture
    // would jump.
    const Vector3 from = g().cameraSetup_Camera->position();
    ui->ChangeCamera(CustomCameraType::Best);
    EXPECT_TRUE(Active(g().cameraBestRig));
    EXPECT_FALSE(Active(g().cameraSetupRig));
    EXPECT_LT(Vector3::Distance(g().cameraBestRig->transform().position(), from), 0.01f);
    // The controls stay off during the flight, so that the player and the flight do not both move
    // the rig.
    EXPECT_FALSE(g().cameraBest->canPlay);
    EXPECT_TRUE(ui->TransitionRunning());
    Seconds(1.0f);  // |(0, 30, -40) - (0, 15, -35)| / 30 is about 0.53 s
    EXPECT_LT(Vector3::Distance(g().cameraBestRig->transform().position(), {0.0f, 15.0f, -35.0f}), 0.01f);
    EXPECT_TRUE(g().cameraBest->canPlay);
    EXPECT_TRUE(g().cameraBestPanel->activeSelf());
    EXPECT_FALSE(ui->TransitionRunning());
}

TEST_F(CameraSwitch, BestThenHeadThenSetupFliesBackFromTheBattleRig) {
    PastWarmUp();
    ui->ChangeCamera(CustomCameraType::Setup);
    ui->ChangeCamera(CustomCameraType::Best);
    Seconds(1.0f);
    ui->ChangeCamera(CustomCameraType::Head);
    EXPECT_TRUE(Active(g().cameraHeadRig));
    EXPECT_TRUE(g().cameraHead->canPlay);
    EXPECT_FALSE(Active(g().cameraBestRig));
    EXPECT_TRUE(g().cameraHeadPanel->activeSelf());
    ui->ChangeCamera(CustomCameraType::Setup);
    // Head never becomes the last camera: the switch flies back as from the battle camera.
    EXPECT_EQ(ui->lastCamera, CustomCameraType::Best);
    EXPECT_FALSE(Active(g().cameraHeadRig));
    // The set-up rig stays off until the flight back has ended; then it turns on and the battle
    // rig goes off.
    EXPECT_FALSE(Active(g().cameraSetupRig));
    EXPECT_FALSE(g().cameraSetup->canPlay);
    Seconds(1.0f);
    EXPECT_TRUE(Active(g().cameraSetupRig));
    EXPECT_TRUE(g().cameraSetup->canPlay);
    EXPECT_FALSE(Active(g().cameraBestRig));
}

// fieldOfView is the vertical angle, and the horizontal one follows from tan(h/2) = tan(v/2) *
// aspect. For 60 degrees at 16:9 that is 0.577 * 1.778 = 1.026, so h is about 91.5 degrees.
float HorizontalDegrees(const Camera& cam, float aspect) {
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    return 2.0f * std::atan(std::tan(cam.fieldOfView * kDeg * 0.5f) * aspect) / kDeg;
}

TEST_F(CameraSwitch, InPortraitEveryViewSeesAsWideAsAt16By9) {
    PastWarmUp();
    // Measured while the screen is still the fixture's 1280 x 720, which is 16:9.
    const float wide = HorizontalDegrees(*ui->ViewCamera(), 16.0f / 9.0f);
    // The aspect falls to about 0.46, so a camera set up at 60 degrees needs a vertical angle of
    // about 131.6 to see as wide as before.
    world().system<UiSystem>().SetScreenSize({1080.0f, 2340.0f});
    Frames(1);
    const float portrait = 1080.0f / 2340.0f;
    EXPECT_NEAR(HorizontalDegrees(*ui->ViewCamera(), portrait), wide, 0.01f);  // the menu
    ui->ChangeCamera(CustomCameraType::Setup);
    // No frame follows this switch, so the new view must already fit the screen when ChangeCamera
    // returns.
    EXPECT_NEAR(HorizontalDegrees(*ui->ViewCamera(), portrait), wide, 0.01f);
    world().system<UiSystem>().SetScreenSize({2340.0f, 1080.0f});  // wider than 16:9: as set up
    Frames(1);
    EXPECT_FLOAT_EQ(ui->ViewCamera()->fieldOfView, 60.0f);
}

TEST_F(CameraSwitch, AFlightCutShortNeverTurnsItsCameraOnLater) {
    PastWarmUp();
    ui->ChangeCamera(CustomCameraType::Setup);
    ui->ChangeCamera(CustomCameraType::Best);
    // Five frames are about 0.08 s of a flight of about 0.53 s.
    Frames(5);
    ui->ChangeCamera(CustomCameraType::Nothing);  // back to the menu mid-flight
    // Waits well past the moment the flight would have landed, so that a landing step left pending
    // would show itself.
    Seconds(1.5f);
    EXPECT_FALSE(g().cameraBest->canPlay);
    EXPECT_FALSE(Active(g().cameraBestRig));
    EXPECT_FALSE(g().cameraBestPanel->activeSelf());
    EXPECT_EQ(Camera::main(world())->gameObject().name(), "Menu Camera");

    // The flight back to the set-up view guards the set-up screen's taps; cut short, the guard goes too.
    ui->ChangeCamera(CustomCameraType::Setup);
    ui->ChangeCamera(CustomCameraType::Best);
    // This flight has to finish, so that the next switch starts the flight back from the battle
    // camera.
    Seconds(1.0f);
    ui->ChangeCamera(CustomCameraType::Setup);
    GameObject* guard = ui->setUpArmy_Gui->preventTapPanel;
    ASSERT_NE(guard, nullptr);
    EXPECT_TRUE(guard->activeSelf());
    Frames(5);
    ui->ChangeCamera(CustomCameraType::Nothing);
    // Checked with no frame in between: the switch itself must drop the guard, or the set-up
    // screen would stay deaf to taps.
    EXPECT_FALSE(guard->activeSelf());
    Seconds(1.5f);
    EXPECT_FALSE(Active(g().cameraSetupRig));
    EXPECT_FALSE(g().cameraSetup->canPlay);
}

}  // namespace
}  // namespace rf::test
