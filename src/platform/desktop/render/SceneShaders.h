#pragma once
// The GLSL sources of the scene: shapes (instanced unit meshes), their shadow map, the sky, and
// the impostors of distant units with the pass that takes their pictures. Shapes and impostors
// share one lighting function (sun with shadow map, sky and ground ambient, glow, fog), so a unit
// looks the same either way. Also the eye matrix every pass builds its views with.
#include <string>

#include <glm/mat4x4.hpp>

#include "core/Quaternion.h"
#include "core/Vector3.h"

namespace rf {

namespace shaders {

extern const char* const kSceneVertex;
// Reading the shadow map `shadowTaps` times (4, 1 or 0).
std::string SceneFragment(int shadowTaps);
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
std::string ImpostorVertex();
std::string ImpostorFragment();
// Draws shapes given in a unit's own axes into the two pictures of a look: colour with coverage,
// and the normal with how much the light shades the pixel.
extern const char* const kImpostorBakeFragment;

}  // namespace shaders

// World to GL eye space for a pose: the engine's camera looks along +z, GL's along -z.
glm::mat4 ViewMatrix(Vector3 position, Quaternion rotation);

}  // namespace rf
