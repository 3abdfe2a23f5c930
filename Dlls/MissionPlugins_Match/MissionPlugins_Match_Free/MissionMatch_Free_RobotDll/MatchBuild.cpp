// The free match's robot: the normal robot's entries with the match frames.
#include "RobotExportList.h"
#include "RobotVariant.h"

namespace {
constexpr robot::RobotVariant kVariant = robot::FreeMatchRobot();
}

const robot::RobotVariant& robot::BuildVariant() { return kVariant; }

ROBOT_EXPORT_SHARED_ENTRIES()
ROBOT_EXPORT(RobotDllCalcul_Level_Value)
