// ragfield-icon OUT.png [SIZE]: renders the game's icon, a blue Knight at its top stat level seen
// from a three-quarter front view, as a SIZE x SIZE picture (default 256). The build runs it to
// make the icon the desktop entry shows; it needs no display.
#include <charconv>
#include <iostream>
#include <memory>
#include <string>

#include "army/GameContent.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/desktop/PictureRenderer.h"
#include "tools/sim/SimSession.h"

int main(int argc, char** argv) {
    using namespace rf;
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: ragfield-icon OUT.png [SIZE]\n";
        return 2;
    }
    int size = 256;
    if (argc == 3) {
        const std::string v = argv[2];
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
        if (ec != std::errc() || p != v.data() + v.size() || size < 16 || size > 4096) {
            std::cerr << "ragfield-icon: SIZE: expected 16-4096, got \"" << v << "\"\n";
            return 2;
        }
    }
    DataErrors errors;
    std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultDataDir(), errors);
    if (!content) {
        std::cerr << "ragfield-icon: " << (errors.lines.empty() ? "cannot load the game data" : errors.lines.front()) << "\n";
        return 1;
    }
    sim::SimSession session(*content, 1, false);
    if (!session.ok()) {
        std::cerr << "ragfield-icon: " << session.error() << "\n";
        return 1;
    }
    // The enemy stands far off so the Knight is alone in the picture; no frame is stepped.
    sim::BattleFile file;
    file.seed = 1;
    file.blue.push_back({Army::Knight, -2.0f, 0.0f, 2});
    file.red.push_back({Army::Man, 60.0f, 60.0f, 0});
    session.StartBattle(file);

    World& world = session.world();
    GameObject& eye = world.CreateObject("Icon Camera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 30.0f;
    camera.pixelWidth = camera.pixelHeight = size;
    // Blue faces +x: the camera stands in front of it and to its side, a little above the head.
    eye.transform().SetPosition({4.2f, 3.0f, -3.6f});
    eye.transform().LookAt({-2.0f, 1.5f, 0.0f});

    std::string error;
    std::unique_ptr<PictureRenderer> renderer = PictureRenderer::Create(error);
    if (!renderer) {
        std::cerr << "ragfield-icon: cannot draw: " << error << "\n";
        return 1;
    }
    if (!renderer->RenderToPng(world, camera, size, size, argv[1], &error)) {
        std::cerr << "ragfield-icon: " << error << "\n";
        return 1;
    }
    return 0;
}
