/*
 * Makes square pictures of models and registers them as sprites for the interface. For each model,
 * the enabled shapes are copied into a throwaway world under one root that sets the team, a camera
 * is placed just far enough away to fit their joint bounds, and the renderer draws that world into
 * a target whose pixels are read back. The renderer's settings are borrowed for the draw and put
 * back afterwards, so the model and its own world stay untouched.
 */
#include "platform/desktop/render/TroopPortraits.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/desktop/render/RenderTarget.h"
#include "platform/desktop/render/Renderer.h"
#include "platform/desktop/ui/UiDrawer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/UnitAppearance.h"

namespace rf {

namespace {

// The blue side's dress for the copied shapes.
class PortraitLooks : public Behaviour<PortraitLooks, UnitAppearance> {};

// Recreates the object under `parent` with its local pose, then recurses into its children, so
// nested poses combine as in the source. An object switched off is skipped with its whole subtree.
// Only enabled shapes come along; other components, a UnitAppearance included, are left behind.
void CopyShapes(World& world, const Transform& from, Transform* parent) {
    const GameObject& src = from.gameObject();
    if (!src.activeSelf()) return;
    GameObject& go = world.CreateObject(src.name(), parent);
    go.transform().SetLocalPosition(from.localPosition());
    go.transform().SetLocalRotation(from.localRotation());
    go.transform().SetLocalScale(from.localScale());
    for (const auto& c : src.components())
        if (const auto* shape = dynamic_cast<const ShapeRenderer*>(c.get()); shape && shape->enabled()) {
            ShapeRenderer& copy = go.AddComponent<ShapeRenderer>();
            copy.kind = shape->kind;
            copy.size = shape->size;
            copy.center = shape->center;
            copy.rotation = shape->rotation;
            copy.material = shape->material;
        }
    for (const Transform* child : from.children()) CopyShapes(world, *child, &go.transform());
}

}  // namespace

bool TroopPortraits::Render(Renderer& renderer, RenderTarget& target, const GameObject& model, Color background, int side,
                            std::vector<uint8_t>& rgba) {
    World world;
    GameObject& root = world.CreateObject("Portrait");
    // Shapes take their team from the nearest UnitAppearance on their object or above. None is
    // copied, so this one on the root decides for the whole model.
    root.AddComponent<PortraitLooks>().isPlayerTeam = true;
    CopyShapes(world, model.transform(), &root.transform());

    std::vector<ShapeRenderer*> shapes;
    root.GetComponentsInChildren(shapes);
    Bounds box{{0, 1, 0}, {0.5f, 1, 0.5f}};
    // The first shape replaces the default box instead of growing it; the default is used only
    // when nothing was copied.
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (i == 0) box = shapes[i]->worldBounds();
        else box.Encapsulate(shapes[i]->worldBounds());
    }

    // A three-quarter front view, a little from above, at the nearest distance from which every
    // corner of the box lies inside the view (with a small margin).
    const float fov = 30.0f;
    const float tanHalf = std::tan(fov * 0.5f * 3.14159265f / 180.0f) * 0.97f;
    const Vector3 dir = Vector3{0.55f, 0.32f, 0.80f}.Normalized();  // from the troop to the eye
    const Vector3 right = Vector3::Cross(Vector3::Up(), dir).Normalized();
    const Vector3 up = Vector3::Cross(dir, right);
    float distance = 0.5f;
    const Vector3 lo = box.Min(), hi = box.Max();
    // The bits of `i` pick the corner: 5 is high x, low y, high z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        const Vector3 d = corner - box.center;
        const float x = std::fabs(Vector3::Dot(d, right)), y = std::fabs(Vector3::Dot(d, up)), z = Vector3::Dot(d, dir);
        // A corner `z` nearer the eye has depth distance - z and fits while max(x, y) <= (distance
        // - z) * tanHalf. With tanHalf about 0.26, an offset of 1 and z of 0.5 need about 4.35.
        // One tangent serves both axes because the picture is square.
        distance = std::max(distance, std::max(x, y) / tanHalf + z);
    }
    const float radius = box.extents.Magnitude();
    GameObject& eye = world.CreateObject("PortraitCamera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = fov;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = distance + radius * 4.0f;
    camera.pixelWidth = side;
    camera.pixelHeight = side;
    eye.transform().SetPosition(box.center + dir * distance);
    eye.transform().SetRotation(Quaternion::LookRotation(dir * -1.0f));

    const RenderSettings saved = renderer.settings;
    renderer.settings.skyColor = background;
    renderer.settings.fogDensity = 0.0f;
    renderer.settings.drawGround = false;
    renderer.settings.shadows = false;
    // The second size request is made only if the first fails; if both fail, `rgba` is left as it
    // was and the settings are still restored.
    const bool made = target.Resize(side, side, 4) || target.Resize(side, side, 0);
    if (made) {
        renderer.Draw(world, camera, target);
        target.Resolve();
        target.ReadPixels(rgba);
    }
    renderer.settings = saved;
    return made;
}

int TroopPortraits::RegisterAll(Renderer& renderer, UiDrawer& drawer, std::span<const std::pair<std::string, const GameObject*>> models,
                                Color background) {
    RenderTarget target;
    std::vector<uint8_t> rgba;
    int registered = 0;
    for (const auto& [name, model] : models) {
        // Null models and failed pictures are skipped and not counted, so the result may be less
        // than the number of models.
        if (!model || !Render(renderer, target, *model, background, kSide, rgba)) continue;
        drawer.RegisterSprite("troop/" + name, rgba.data(), kSide, kSide);
        ++registered;
    }
    return registered;
}

}  // namespace rf
