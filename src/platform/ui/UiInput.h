#pragma once
// Headless input for the interface: click controls by object name and feed pointer events, as
// tests, tools and the platform's input code do.
//
// Names: "Play_Btn" names an object; "Shop/Back_Btn" names one by its trailing path (its parent
// called "Shop"). Lookups search the objects under root canvases (ones that have been active), in
// hierarchy order; several objects may share a name (each screen has its own "Back_Btn"), and a
// click goes to the first of them that can take it.
#include <string_view>

#include "core/Vector2.h"

namespace rf {

class GameObject;
class UiElement;
class World;

class UiInput {
public:
    // Clicks the control (Button, Toggle) on the named object as a player's click would: only a
    // control that takes pointer input and is interactable reacts. Returns whether the click
    // reached a listener.
    static bool Click(World& world, std::string_view nameOrPath);
    // Turns the Toggle on the named object on or off as a player's clicks would: the first one that
    // takes pointer input and is interactable, clicked once if it is not already so. Returns
    // whether it changed.
    static bool SetToggle(World& world, std::string_view nameOrPath, bool on);
    // The first object under the canvases with that name or trailing path (active or not), or null.
    static GameObject* Find(World& world, std::string_view nameOrPath);
    // The topmost element at a screen point (pixels, origin bottom left), or null.
    static UiElement* HitTest(World& world, Vector2 screen);

    // Pointer events by pointer id and screen position (see UiSystem); each returns whether a
    // handler received it.
    static bool PointerDown(World& world, int pointerId, Vector2 screen);
    static bool PointerMove(World& world, int pointerId, Vector2 screen);
    static bool PointerUp(World& world, int pointerId, Vector2 screen);
    // A press and release at one point (a tap); returns whether either reached a handler.
    static bool Tap(World& world, int pointerId, Vector2 screen);
};

}  // namespace rf
