// The beginner's robot: the normal robot and its entries; other robots'
// swords and blasts cannot hurt it.
#include "RobotExportList.h"
#include "RobotVariant.h"

namespace {
constexpr robot::RobotVariant kVariant = robot::BeginnerRobot();
}

const robot::RobotVariant& robot::BuildVariant() { return kVariant; }

ROBOT_EXPORT_SHARED_ENTRIES()
ROBOT_EXPORT(RobotDllCalcul_Level_Value)
