// The robot of solo mission 1: the solo robot with the mission's preset; no level entry.
#include "RobotExportList.h"
#include "RobotVariant.h"

namespace {
constexpr robot::RobotVariant kVariant =
    robot::SoloRobot(robot::kPresetSolo1, "MissionSolo1_MyType가 해지 되지 않았습니다");
}

const robot::RobotVariant& robot::BuildVariant() { return kVariant; }

ROBOT_EXPORT_SHARED_ENTRIES()
