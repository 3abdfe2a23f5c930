/*
 * Answers host and robot lookups from four values that a test sets through one setup call. Both
 * handle getters return the module handle given there, so robot exports sought through that handle
 * are found in this same module. Before setup the handle is null and the points are zero.
 */
#include <type_traits>

#include "RobotDll/RobotEntries.h"
#include "WorldStandIn.h"
#include "gamehost/HostEntries.h"

namespace {
HMODULE g_self = nullptr;
POINT g_centre{0, 0}, g_location{0, 0}, g_anchor{0, 0};
}  // namespace

PLUGIN_EXPORT void WorldStandInSetup(HMODULE self, POINT centre, POINT location, POINT anchor) {
  g_self = self;
  g_centre = centre;
  g_location = location;
  g_anchor = anchor;
}
PLUGIN_EXPORT HINSTANCE GamesDllGetMyTypeHandle() { return g_self; }
PLUGIN_EXPORT HINSTANCE GamesDllGetOtherUsersHandle() { return g_self; }
PLUGIN_EXPORT POINT* RobotDllGetCenterLocation(POINT* out) {
  *out = g_centre;
  return out;
}
PLUGIN_EXPORT POINT* RobotDllGetLocation(POINT* out) {
  *out = g_location;
  return out;
}
PLUGIN_EXPORT POINT* RobotDllGetAbsoluteMytypeLoc(POINT* out) {
  *out = g_anchor;
  return out;
}

// A lookup by name carries no type, so a signature that drifts from the declared one stops the
// build here.
static_assert(std::is_same_v<decltype(&WorldStandInSetup), WorldStandInSetupFn>);
static_assert(std::is_same_v<decltype(&GamesDllGetMyTypeHandle), GamesDllGetMyTypeHandleFn>);
static_assert(std::is_same_v<decltype(&GamesDllGetOtherUsersHandle), GamesDllGetOtherUsersHandleFn>);
static_assert(std::is_same_v<decltype(&RobotDllGetCenterLocation), RobotDllGetCenterLocationFn>);
static_assert(std::is_same_v<decltype(&RobotDllGetLocation), RobotDllGetLocationFn>);
static_assert(std::is_same_v<decltype(&RobotDllGetAbsoluteMytypeLoc), RobotDllGetAbsoluteMytypeLocFn>);
