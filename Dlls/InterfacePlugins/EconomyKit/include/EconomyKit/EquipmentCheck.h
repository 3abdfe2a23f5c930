// The equipment check of the storage: whether the robot may go out. The
// text names the first check that fails: a missing required part (head,
// body, arms, leg, booster, in that order), legs that cannot carry the other
// mounted parts, or a body whose generator cannot feed them.
#pragma once

#include <cstddef>

#include "EconomyKit/PartItemNode.h"

namespace economy {

// String ids of the overload texts in the main program's string table.
inline constexpr UINT kLegOverloadString = 83;
inline constexpr UINT kGeneratorOverloadString = 84;

// Runs the three checks over the list from `head` in order, stopping at the
// first that fails; writes its text into `text` (`size` bytes, cut and
// terminated), or empties it when all pass. True when all passed.
bool CheckEquipment(const CPartItemNode* head, char* text, std::size_t size);

}  // namespace economy
