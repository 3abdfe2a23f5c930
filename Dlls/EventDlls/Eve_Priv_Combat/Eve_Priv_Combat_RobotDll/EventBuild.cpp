// The private-combat event's robot: the normal entries and RobotDllSetNewUser, the event's preset.
#include "RobotExportList.h"
#include "RobotVariant.h"

namespace {
constexpr robot::RobotVariant kVariant = robot::PrivateCombatRobot();
}

const robot::RobotVariant& robot::BuildVariant() { return kVariant; }

ROBOT_EXPORT_SHARED_ENTRIES()
ROBOT_EXPORT(RobotDllCalcul_Level_Value)
ROBOT_EXPORT(RobotDllSetNewUser)
