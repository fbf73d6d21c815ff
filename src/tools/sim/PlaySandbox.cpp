/*
 * Looks up the sandbox world's main camera and its current camera type afresh on each call.
 */
#include "tools/sim/PlaySandbox.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "screens/Ui_Manager.h"

namespace rf::sim {

Camera* PlaySandbox::viewCamera() { return Camera::main(sandbox_.shownWorld()); }

// Nothing is the answer when the tagged object or its component is missing.
CustomCameraType PlaySandbox::cameraType() {
    GameObject* go = sandbox_.shownWorld().FindWithTag("Ui_Manager");
    const Ui_Manager* ui = go ? go->GetComponent<Ui_Manager>() : nullptr;
    return ui ? ui->currentCamera : CustomCameraType::Nothing;
}

}  // namespace rf::sim
