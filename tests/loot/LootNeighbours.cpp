/*
 * Exports the entries of several plug-ins from one module and answers them out of shared
 * file-level state. A test sets that state through the setup, place and answer functions, the
 * plug-in under test reads it through the getters, and its repaints and trunk checks are counted
 * in a record the test reads back. The type checks at the end stop the build when an exported
 * signature differs from the function type used to bind it.
 */
#include "LootNeighbours.h"

#include <type_traits>

#include "HudViewDll/HudViewEntries.h"
#include "RobotDll/RobotEntries.h"
#include "gamehost/HostEntries.h"

namespace {
HMODULE g_self = nullptr;
POINT g_location{0, 0}, g_anchor{0, 0};
UserRecord g_own{};
BYTE g_answer = 1;
LootNeighbourRecords g_records{};
}  // namespace

// Assigns every global, so no answer or count from an earlier test remains. The records are
// overwritten in place, which keeps a pointer taken earlier from LootNeighboursRecords valid.
PLUGIN_EXPORT void LootNeighboursSetup(HMODULE self, POINT location, POINT anchor) {
  g_self = self;
  g_location = location;
  g_anchor = anchor;
  g_own = UserRecord{};
  g_answer = 1;
  g_records = LootNeighbourRecords{};
}
PLUGIN_EXPORT void LootNeighboursPlace(POINT location) { g_location = location; }
PLUGIN_EXPORT void LootNeighboursAnswerTrunkCheck(BYTE answer) { g_answer = answer; }
PLUGIN_EXPORT LootNeighbourRecords* LootNeighboursRecords() { return &g_records; }

PLUGIN_EXPORT HINSTANCE GamesDllGetMyTypeHandle() { return g_self; }
PLUGIN_EXPORT HINSTANCE GamesDllGetScrViewHandle() { return g_self; }
PLUGIN_EXPORT UserRecord* RobotDllGetMytypeData() { return &g_own; }
PLUGIN_EXPORT POINT* RobotDllGetLocation(POINT* out) {
  *out = g_location;
  return out;
}
PLUGIN_EXPORT POINT* RobotDllGetAbsoluteMytypeLoc(POINT* out) {
  *out = g_anchor;
  return out;
}
PLUGIN_EXPORT void ScrDllItemBoxRepaint() { ++g_records.repaints; }
// A null record is counted too, but leaves lastChecked as it was. Otherwise the fields are copied,
// so a test can compare them after the caller has let go of the record.
PLUGIN_EXPORT BYTE ScrDllCheckBagWeight(ItemRecord* record) {
  ++g_records.trunkChecks;
  if (record) g_records.lastChecked = *record;
  return g_answer;
}

static_assert(std::is_same_v<decltype(&LootNeighboursSetup), LootNeighboursSetupFn>);
static_assert(std::is_same_v<decltype(&LootNeighboursPlace), LootNeighboursPlaceFn>);
static_assert(std::is_same_v<decltype(&LootNeighboursAnswerTrunkCheck), LootNeighboursAnswerTrunkCheckFn>);
static_assert(std::is_same_v<decltype(&LootNeighboursRecords), LootNeighboursRecordsFn>);
static_assert(std::is_same_v<decltype(&GamesDllGetMyTypeHandle), GamesDllGetMyTypeHandleFn>);
static_assert(std::is_same_v<decltype(&GamesDllGetScrViewHandle), GamesDllGetScrViewHandleFn>);
static_assert(std::is_same_v<decltype(&RobotDllGetMytypeData), RobotDllGetMytypeDataFn>);
static_assert(std::is_same_v<decltype(&RobotDllGetLocation), RobotDllGetLocationFn>);
static_assert(std::is_same_v<decltype(&RobotDllGetAbsoluteMytypeLoc), RobotDllGetAbsoluteMytypeLocFn>);
static_assert(std::is_same_v<decltype(&ScrDllItemBoxRepaint), ScrDllItemBoxRepaintFn>);
static_assert(std::is_same_v<decltype(&ScrDllCheckBagWeight), ScrDllCheckBagWeightFn>);
