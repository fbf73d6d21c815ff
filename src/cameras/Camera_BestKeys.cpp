/*
 * Polls the keys and mouse once per frame and turns them into Fly and Rotate calls, leaving the
 * box clamp to the camera.
 */
#include "cameras/Camera_BestKeys.h"

#include "cameras/Camera_Best.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/input/InputSystem.h"

namespace rf {

void Camera_BestKeys::Start() {
    if (!camera) camera = gameObject().GetComponent<Camera_Best>();
}

void Camera_BestKeys::Update() {
    Camera_Best* cam = camera.Get();
    const InputSystem* input = world().findSystem<InputSystem>();
    if (!cam || !cam->canPlay || !input) return;
    // Opposite keys held together cancel to 0.
    const auto axis = [input](Key plus, Key minus) { return (input->GetKey(plus) ? 1.0f : 0.0f) - (input->GetKey(minus) ? 1.0f : 0.0f); };
    const Vector3 move{axis(Key::D, Key::A), axis(Key::E, Key::Q), axis(Key::W, Key::S)};
    // W with D gives (1, 0, 1), which normalising brings back to length 1 so a diagonal is no
    // faster.
    if (move.SqrMagnitude() > 0.0f) cam->Fly(move.Normalized(), cam->speed * world().clock().deltaTime());
    if (input->mouseWheel() != 0.0f) cam->Fly(Vector3::Forward(), input->mouseWheel() * wheelStep);
    if (input->GetMouseButton(1)) cam->Rotate(input->mouseDelta() * dragTurn);
}

}  // namespace rf
