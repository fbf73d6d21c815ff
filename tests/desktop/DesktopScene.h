#pragma once
// Small scenes for the desktop backend's tests: units made of shapes under a BotInfoSetUp, a
// camera, and the off-screen picture renderer every GL test shares.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/desktop/PictureRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "units/BotInfoSetUp.h"

namespace rf::test {

inline ShapeRenderer& AddShape(GameObject& parent, ShapeKind kind, Vector3 size, Vector3 local,
                               MaterialSlot material = MaterialSlot::Team) {
    GameObject& go = parent.world().CreateObject("Shape", &parent.transform());
    go.transform().SetLocalPosition(local);
    ShapeRenderer& s = go.AddComponent<ShapeRenderer>();
    s.kind = kind;
    s.size = size;
    s.material = material;
    return s;
}

// A unit root with a BotInfoSetUp of its side and a 1 x 2 x 1 team-coloured box standing on the ground.
inline GameObject& AddUnit(World& world, Vector3 position, bool blue) {
    GameObject& root = world.CreateObject(blue ? "Blue" : "Red");
    root.transform().SetPosition(position);
    root.AddComponent<BotInfoSetUp>().isPlayerTeam = blue;
    AddShape(root, ShapeKind::Box, {1, 2, 1}, {0, 1, 0});
    return root;
}

inline Camera& AddCamera(World& world, Vector3 position, Vector3 lookAt, int width, int height) {
    GameObject& go = world.CreateObject("Main Camera");
    go.SetTag("MainCamera");
    go.transform().SetPosition(position);
    go.transform().LookAt(lookAt);
    Camera& cam = go.AddComponent<Camera>();
    cam.pixelWidth = width;
    cam.pixelHeight = height;
    return cam;
}

// The shared off-screen renderer. Without a display the tests run on SDL's offscreen driver; a
// machine where no GL 3.3 context can be made fails the tests that need one, loudly.
inline PictureRenderer* Pictures(std::string* why = nullptr) {
    static std::string error;
    static std::unique_ptr<PictureRenderer> renderer = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return PictureRenderer::Create(error);
    }();
    if (why) *why = error;
    return renderer.get();
}

// Mean colour (0-255 per channel) of the picture's pixels in [x0, x1) x [y0, y1), rows from the top.
struct Rgb {
    double r = 0, g = 0, b = 0;
};
inline Rgb Mean(const std::vector<uint8_t>& rgba, int width, int x0, int y0, int x1, int y1) {
    Rgb m;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            m.r += p[0];
            m.g += p[1];
            m.b += p[2];
            ++n;
        }
    if (n > 0) {
        m.r /= n;
        m.g /= n;
        m.b /= n;
    }
    return m;
}

}  // namespace rf::test
