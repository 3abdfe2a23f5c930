// One table across the builds of the own robot: the same moves played on
// each build's variant, and what each build makes of them (turning steps,
// the booster's constants, the frames it sends, the ids of its own id and
// robot data, the level).
#include "RobotFixture.h"

namespace robot_test {
namespace {

struct BuildCase {
  const char* name;
  robot::RobotVariant variant;
  int turnCalls;              // idle calls, 10 ms apart, from direction 0 to a cursor straight below
  std::int32_t afterDrain;    // booster energy 100 after one 300 ms hold pass
  std::int32_t startsAt;      // the least booster energy the right button takes
  std::size_t framesPerShot;  // frames sent for a movement report (code 4)
  std::vector<BYTE> sentIds;  // ids of the frames sent for codes 4, 5, 11, 0x35, 0x3A and 0x3D
  BYTE ownIdFrame;            // id of the frame that gives the own id; 0: none
  BYTE robotDataId;           // id of the frame that equips a part
  std::int8_t levelOf101;     // the own level at score 101
};

// The ids of the frames that codes 4, 5, 11, 0x35, 0x3A and 0x3D send.
const std::vector<BYTE> kNormalIds{0x04, 0x05, 0x0B}, kMatchIds{0x35, 0x3A, 0x3D}, kNoIds;

const BuildCase kBuilds[] = {
    {"RobotDll", robot::kNormalRobot, 8, 100 + 2 - 60, 41, 1, kNormalIds, 0x01, 0x02, 2},
    {"MissionSolo1_RobotDll", robot::SoloRobot(robot::kPresetSolo1, "1"), 9, 100 + 2 - 10, 1, 0, kNoIds, 0,
     0x01, 0},
    {"MissionSolo2_RobotDll", robot::SoloRobot(robot::kPresetSolo2, "2"), 9, 100 + 2 - 10, 1, 0, kNoIds, 0,
     0x01, 0},
    {"MissionMatch_Free_RobotDll", robot::FreeMatchRobot(), 9, 100 + 2 - 60, 41, 0, kMatchIds, 0x30, 0x02, 2},
    {"MissionMatch_ST_RobotDll", robot::StandardMatchRobot(), 9, 100 + 2 - 60, 41, 0, kMatchIds, 0x30, 0x02,
     2},
    {"Beginner_RobotDll", robot::BeginnerRobot(), 9, 100 + 2 - 60, 41, 1, kNormalIds, 0x01, 0x02, 2},
};

class RobotVariantsTest : public RobotTest, public ::testing::WithParamInterface<BuildCase> {
 protected:
  const robot::RobotVariant& Variant() const override { return GetParam().variant; }
};

TEST_P(RobotVariantsTest, PlaysTheSameMovesAsItsBuild) {
  const BuildCase& build = GetParam();
  context_->bodyEnergy = 100;
  robot_->SetVelocity(0, 0);

  // The own id: which frame gives it (in a solo mission id 0x01 is robot data).
  for (BYTE id : {0x01, 0x30}) robot_->GetProtocol(Bytes{0xF1, 8, id, id, 0, 0, 0, 0xF2}.data());
  EXPECT_EQ(robot_->Own()->id, build.ownIdFrame);

  // Turning.
  g.cursor = {391, 294 + 100};
  robot_->Own()->direction = 0;
  int calls = 0;
  while (robot_->Own()->direction != 9 && calls < 20) {
    plat::test::AdvanceClock(10);
    robot_->OnIdle();
    ++calls;
  }
  EXPECT_EQ(calls, build.turnCalls);

  // Equipping through the build's robot-data id: a body and a booster.
  Equip(kItemBody, 0, 100, 500);
  Equip(kItemBooster, 0, 50, 0, 0, 0, {{26, 100}});
  ASSERT_NE(Slot(kSlotBooster), nullptr) << "robot data comes as id " << int(build.robotDataId);
  EXPECT_EQ(Variant().frames.robotData, build.robotDataId);

  // The booster's threshold and drain.
  context_->boosterEnergy = build.startsAt - 1;
  robot_->GetWindowMessage(WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(robot_->BoosterInUse(), 0);
  context_->boosterEnergy = build.startsAt;
  robot_->GetWindowMessage(WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(robot_->BoosterInUse(), 1);
  context_->boosterEnergy = 100;
  plat::test::AdvanceClock(301);
  robot_->OnIdle();
  EXPECT_EQ(context_->boosterEnergy, build.afterDrain);

  // What leaves the robot.
  g.frames.clear();
  robot_->SendProtocol(4);
  EXPECT_EQ(g.frames.size(), build.framesPerShot);
  g.frames.clear();
  for (int code : {4, 5, 11, 0x35, 0x3A, 0x3D}) robot_->SendProtocol(code);
  std::vector<BYTE> sent;
  for (const Bytes& f : g.frames) sent.push_back(f[2]);
  EXPECT_EQ(sent, build.sentIds);

  // The level.
  robot_->Own()->points = 101;
  robot_->SetAbilities();
  EXPECT_EQ(robot_->Own()->level, build.levelOf101);
}

INSTANTIATE_TEST_SUITE_P(Builds, RobotVariantsTest, ::testing::ValuesIn(kBuilds),
                         [](const ::testing::TestParamInfo<BuildCase>& info) { return info.param.name; });

}  // namespace
}  // namespace robot_test
