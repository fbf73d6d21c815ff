#pragma once
// How the battlefield looks: sky, fog, ground, the one directional light with its shadows, and
// the material colours. Colours are display colours in [0, 1]; the fog is exponential squared
// (visibility exp(-(density * distance)^2)), so density 0 means no fog; distances in scene units.
#include "core/Vector3.h"
#include "platform/desktop/render/MaterialPalette.h"
#include "platform/ui/Color.h"

namespace rf {

struct RenderSettings {

    Color skyColor{0.58f, 0.74f, 0.92f};
    // Pictures with a see-through sky (alpha 0 where nothing is drawn), for store pictures.
    bool transparentSky = false;
    Color fogColor{0.66f, 0.76f, 0.86f};
    float fogDensity = 0.004f;

    bool drawGround = true;
    Color groundColor{0.36f, 0.55f, 0.25f};
    float groundHeight = 0.0f;
    float groundSize = 2000.0f;   // side of the square ground, centred on the origin
    float groundChecker = 0.06f;  // darkening of every other 4 by 4 square, to show distance

    Vector3 lightDirection{0.45f, -0.8f, 0.35f};  // the way the light travels (normalised on use)
    Color lightColor{0.95f, 0.92f, 0.85f};
    Color ambientSky{0.42f, 0.46f, 0.55f};
    Color ambientGround{0.30f, 0.28f, 0.24f};

    bool shadows = true;
    float shadowDistance = 120.0f;  // shadows are drawn up to this distance from the camera
    int shadowMapSize = 2048;

    // Units whose metre spans fewer pixels than this are drawn as impostors (0: every unit shape
    // by shape), except in battles of few units (see ShapeCollector::animatedUnits).
    float impostorUnitPixels = 20.0f;
    int animatedUnits = 100;

    MaterialPalette palette;
};

}  // namespace rf
