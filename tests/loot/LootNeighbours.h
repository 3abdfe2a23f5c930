// A stand-in for the neighbours of the map-item plug-in in its tests: the
// game host (its handle getters answer the stand-in itself), the own robot
// (record and positions as the test sets them) and the screen view (counts
// its repaints, answers the trunk check as told and keeps the last record
// it was asked about).
#pragma once

#include "LootDll/ItemRecord.h"
#include "RivalsDll/UserRecord.h"
#include "platform/types.h"

struct LootNeighbourRecords {
  int repaints;
  int trunkChecks;
  ItemRecord lastChecked;
};

// "LootNeighboursSetup": the stand-in's own module, the robot's location on
// the map and its fixed place on the screen; clears the records.
using LootNeighboursSetupFn = void (*)(HMODULE self, POINT location, POINT anchor);
// "LootNeighboursPlace": moves the robot.
using LootNeighboursPlaceFn = void (*)(POINT location);
// "LootNeighboursAnswerTrunkCheck": what the trunk check answers from now on.
using LootNeighboursAnswerTrunkCheckFn = void (*)(BYTE answer);
using LootNeighboursRecordsFn = LootNeighbourRecords* (*)();
