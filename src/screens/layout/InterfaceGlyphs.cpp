/*
 * Joins a fixed set of digits and signs, the layouts' literals and the roster's names into one
 * string, keeping duplicate characters.
 */
#include "screens/layout/InterfaceGlyphs.h"

#include "army/Roster.h"
#include "screens/layout/HolderLayouts.h"

namespace rf {

std::string InterfaceGlyphs(const HolderLayouts& layouts, const Roster& roster) {
    std::string all = "0123456789+-:/%!.x ";
    all += layouts.Literals();
    for (const ArmyInspector& entry : roster.Entries()) {
        all += entry.name;
        all += '\n';
    }
    return all;
}

}  // namespace rf
