// The standard match's robot: the normal robot's entries; it equips itself
// from the part tables once the field is ready.
#include "RobotExportList.h"
#include "RobotVariant.h"

namespace {
constexpr robot::RobotVariant kVariant = robot::StandardMatchRobot();
}

const robot::RobotVariant& robot::BuildVariant() { return kVariant; }

ROBOT_EXPORT_SHARED_ENTRIES()
ROBOT_EXPORT(RobotDllCalcul_Level_Value)
