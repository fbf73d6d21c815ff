#pragma once
// The `levels` command's line: every campaign level, then every epic level, with its budgets,
// bonus sizes, design, boss flag, rewards and a summary of its red army (units, the sum of their
// roster prices, and the troop types in order of first appearance).
#include <string>

namespace rf {
struct LevelsContent;
class Roster;
}  // namespace rf

namespace rf::sim {

std::string LevelsJsonText(const LevelsContent& levels, const Roster& roster);

}  // namespace rf::sim
