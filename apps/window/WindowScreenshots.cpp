/*
 * Keeps a picture-taking tool alive in whichever world the window shows and does its drawing.
 * Follow places and configures the tool, and Report later passes on what it wrote, its errors and
 * its freeze. The tool calls back into Render when it wants a picture, which borrows the window's
 * interface and renderer settings and puts them back afterwards.
 */
#include "window/WindowScreenshots.h"

#include <iostream>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/JsonText.h"
#include "platform/World.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "screens/BattleWorldLink.h"
#include "screens/MainGame.h"

namespace rf {

WindowScreenshots::WindowScreenshots(DesktopApp& app, MainGame& game, WindowScreenshotsOptions options)
    : app_(app), game_(game), options_(options) {}

void WindowScreenshots::Follow() {
    World* shown = app_.world();
    ScreenShotsManager* tool = tool_.Get();
    // A tool already standing in the shown world is kept; a change of world falls through and
    // makes a new one.
    if (tool && &tool->world() == shown) return;
    if (!shown) return;
    // Set up while inactive: the tool reads its settings when it is created.
    GameObject& go = shown->CreateObject("ScreenShots");
    go.SetActive(false);
    shown->DontDestroyOnLoad(go);
    ScreenShotsManager& made = go.AddComponent<ScreenShotsManager>();
    made.resolution = options_.resolution;
    made.orienation = options_.orientation;
    made.isTransparent = options_.transparent;
    made.auto_ = options_.autoSeconds.has_value();
    made.time = options_.autoSeconds.value_or(0.0f);
    made.screenShotsNumber = number_;
    // The callback holds this object's address, so this object has to outlive the tool's use of
    // it.
    made.render = [this](int w, int h, bool transparent, const std::string& path, std::string& error) {
        return Render(w, h, transparent, path, error);
    };
    // Activated last, once every setting and the callback are in place.
    go.SetActive(true);
    tool_ = &made;
    // Counts entries in the new tool's own list, so it starts over while number_ carries on.
    reported_ = 0;
}

void WindowScreenshots::Report() {
    ScreenShotsManager* tool = tool_.Get();
    if (!tool) return;
    number_ = tool->screenShotsNumber;
    for (; reported_ < tool->written.size(); ++reported_) std::cout << "picture " << tool->written[reported_] << std::endl;
    // An error that stays the same from frame to frame is printed once.
    if (!tool->lastError.empty() && tool->lastError != lastError_)
        std::cerr << "ragfield: picture: " << PrintableLine(tool->lastError) << std::endl;
    // Copied even when empty, so the same failure is printed again if it returns after being
    // cleared.
    lastError_ = tool->lastError;
    // The tool's freeze is the shown world's time scale; the battle world runs on its own frames.
    if (BattleWorldLink* link = game_.activeLink()) {
        const bool frozen = tool->world().clock().timeScale() == 0.0f;
        // Called only on a change, not on every frame.
        if (link->paused() != frozen) link->SetPaused(frozen);
    }
}

bool WindowScreenshots::Render(int width, int height, bool transparent, const std::string& path, std::string& error) {
    World* shown = app_.world();
    Camera* camera = game_.viewCamera();
    if (!shown || !camera) {
        error = "the window shows no camera";
        return false;
    }
    // The interface is laid out at the picture's size for the picture, then back at the window's.
    UiSystem& ui = shown->system<UiSystem>();
    const Vector2 screen = ui.screenSize();
    RenderSettings& settings = app_.renderer().settings;
    const bool sky = settings.transparentSky;
    ui.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    settings.transparentSky = transparent;
    const bool drawn = app_.RenderPicture(*camera, width, height, rgba_, true);
    // Both settings go back before the result is looked at, so a failed drawing leaves the window
    // as it was.
    settings.transparentSky = sky;
    ui.SetScreenSize(screen);
    if (!drawn) {
        error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
        return false;
    }
    return WriteStorePng(rgba_, width, height, transparent, path, error);
}

}  // namespace rf
