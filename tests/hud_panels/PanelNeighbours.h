// What the panels' tests add to the screen view's neighbour stand-in: the
// other players' name search and alliance questions (from the alliance
// lists of the records), the item box's exchanges, the map items' throw and
// the cursor, each recorded.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct PanelNeighbourState {
  int trashCount;    // records thrown on the map
  BYTE trashedKind;  // of the last one
  std::uint32_t trashedAmount;
  std::int32_t trashX, trashY;
  int trunkCalls;   // items put into the box
  int appendCalls;  // copies appended to the box's first free slot
  int bagWeightCalls;
  int cursorKind;     // the last kind set
  int customCursors;  // pictures handed to the cursor
};

// "PanelNeighboursState": the state above, cleared by "PanelNeighboursReset".
using PanelNeighboursStateFn = PanelNeighbourState* (*)();
using PanelNeighboursResetFn = void (*)();
