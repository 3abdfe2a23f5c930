// The robot of solo mission 2: the solo robot with the mission's preset; no level entry.
#include "RobotExportList.h"
#include "RobotVariant.h"

namespace {
constexpr robot::RobotVariant kVariant =
    robot::SoloRobot(robot::kPresetSolo2, "MissionSolo2_MyType가 해지 되지 않았습니다");
}

const robot::RobotVariant& robot::BuildVariant() { return kVariant; }

ROBOT_EXPORT_SHARED_ENTRIES()
