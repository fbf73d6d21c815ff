#pragma once
// Every character the interface is known to show before it shows it, for the font atlas at
// start: the literals of the layout files, each troop's display name, and the digits and signs
// numbers are written with. (Texts composed at run time add their few missing characters when
// first drawn.)
#include <string>

namespace rf {

class HolderLayouts;
class Roster;

std::string InterfaceGlyphs(const HolderLayouts& layouts, const Roster& roster);

}  // namespace rf
