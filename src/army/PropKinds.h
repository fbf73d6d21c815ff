#pragma once
// The props of the battlefield designs: each kind is a small group of shapes (trunks and cones,
// columns, walls, lava streams) built under one object named after its kind. Props only show:
// they hold no physics volume and no component that acts, so a field plays like every other.
// Flat marks (patches, paths, paving, ice sheets, lava streams, the sea) lie on the ground and may
// cover the field; every other kind stands outside it.
#include <string>
#include <string_view>
#include <vector>

namespace rf {

class GameObject;
class Transform;
class World;
struct PropPlacement;

bool IsPropKind(std::string_view kind);
bool IsFlatMark(std::string_view kind);
// Every kind, in a fixed order.
const std::vector<std::string_view>& PropKindNames();
// Builds one prop under `parent`, standing at its placement.
GameObject& BuildProp(World& world, Transform& parent, const PropPlacement& prop);

}  // namespace rf
