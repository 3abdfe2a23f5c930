// The normal game's robot: the core with the normal variant and the full list of entries.
#include "RobotExportList.h"
#include "RobotVariant.h"

const robot::RobotVariant& robot::BuildVariant() { return kNormalRobot; }

ROBOT_EXPORT_SHARED_ENTRIES()
ROBOT_EXPORT(RobotDllCalcul_Level_Value)
