#include "screens/ShopGOs.h"

#include "core/Quaternion.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/ShapeRenderer.h"

namespace rf {

namespace {
// In front of the figure (the stage is turned to face -z), to its side and a little above its
// chest, looking along the stage, so the figure stands left of the picture's centre.
const Vector3 kCameraOffset{-2.0f, 2.4f, 7.0f};
const Vector3 kCameraEuler{10.0f, 0.0f, 0.0f};
constexpr float kPlinthDiameter = 5.0f;
constexpr float kPlinthHeight = 0.4f;
constexpr float kPlinthTop = 0.03f;  // just above the ground, which would hide a top at 0
}  // namespace

ShopGOs& ShopGOs::Build(World& world) {
    GameObject& root = world.CreateObject("ShopGOs");
    auto& shop = root.AddComponent<ShopGOs>();
    root.transform().SetPosition(kStagePosition);
    root.transform().SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));  // figures face the camera
    GameObject& plinth = world.CreateObject("Shop Plinth", &root.transform());
    auto& shape = plinth.AddComponent<ShapeRenderer>();
    shape.kind = ShapeKind::Cylinder;
    shape.size = {kPlinthDiameter, kPlinthHeight, kPlinthDiameter};
    shape.center = {0.0f, kPlinthTop - kPlinthHeight * 0.5f, 0.0f};
    shape.material = MaterialSlot::Stone;
    GameObject& cam = world.CreateObject("Shop Camera", &root.transform());
    cam.SetTag("MainCamera");
    shop.shopCamera = &cam.AddComponent<Camera>();
    cam.transform().SetLocalPosition(kCameraOffset);
    cam.transform().SetRotation(Quaternion::Euler(kCameraEuler));
    root.SetActive(false);
    return shop;
}

}  // namespace rf
