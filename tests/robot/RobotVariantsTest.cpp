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
                              // (August-15: one step per 50 ms movement pass)
  std::int32_t afterDrain;    // booster energy 100 after one 300 ms hold pass
  std::int32_t startsAt;      // the least booster energy the right button takes
  std::size_t framesPerShot;  // frames sent for a movement report (code 4)
  std::vector<BYTE> sentIds;  // ids of the frames sent for codes 4, 5, 11, 0x35, 0x3A and 0x3D
  BYTE ownIdFrame;            // id of the frame that gives the own id; 0: none
  BYTE robotDataId;           // id of the frame that equips a part
  std::int8_t levelOf101;     // the own level at score 101
  Bytes eventData;  // event builds: the robot-data frame that admits them; parts come from the preset
};

// The ids of the frames that codes 4, 5, 11, 0x35, 0x3A and 0x3D send.
const std::vector<BYTE> kNormalIds{0x04, 0x05, 0x0B}, kMatchIds{0x35, 0x3A, 0x3D}, kNoIds;
const Bytes kNoEvent;

const BuildCase kBuilds[] = {
    {"RobotDll", robot::kNormalRobot, 8, 100 + 2 - 60, 41, 1, kNormalIds, 0x01, 0x02, 2, kNoEvent},
    {"MissionSolo1_RobotDll", robot::SoloRobot(robot::kPresetSolo1, "1"), 9, 100 + 2 - 10, 1, 0, kNoIds, 0,
     0x01, 0, kNoEvent},
    {"MissionSolo2_RobotDll", robot::SoloRobot(robot::kPresetSolo2, "2"), 9, 100 + 2 - 10, 1, 0, kNoIds, 0,
     0x01, 0, kNoEvent},
    {"MissionMatch_Free_RobotDll", robot::FreeMatchRobot(), 9, 100 + 2 - 60, 41, 0, kMatchIds, 0x30, 0x02, 2,
     kNoEvent},
    {"MissionMatch_ST_RobotDll", robot::StandardMatchRobot(), 9, 100 + 2 - 60, 41, 0, kMatchIds, 0x30, 0x02,
     2, kNoEvent},
    {"Beginner_RobotDll", robot::BeginnerRobot(), 9, 100 + 2 - 60, 41, 1, kNormalIds, 0x01, 0x02, 2,
     kNoEvent},
    {"Eve_Priv_Combat_RobotDll", robot::PrivateCombatRobot(), 9, 100 + 2 - 60, 41, 1, kNormalIds, 0, 0x02, 2,
     Bytes{0xF1, 13, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0xF2}},
    {"Eve8_15RobotDll", robot::August15Robot(), 54, 100 + 2 - 60, 41, 1, kNormalIds, 0, 0x02, 2,
     Bytes{0xF1, 13, 0x02, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0xF2}},
    {"Eve_Velka_RobotDll", robot::VelkaRobot(), 8, 100 + 2 - 60, 41, 1, kNormalIds, 0x01, 0x02, 2,
     Bytes{0xF1, 13, 0x02, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0xF2}},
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
  while (robot_->Own()->direction != 9 && calls < 100) {
    plat::test::AdvanceClock(10);
    robot_->OnIdle();
    ++calls;
  }
  EXPECT_EQ(calls, build.turnCalls);

  // Equipping through the build's robot-data id: a body and a booster. The
  // event builds take the preset's, with the booster given some energy.
  if (build.eventData.empty()) {
    Equip(kItemBody, 0, 100, 500);
    Equip(kItemBooster, 0, 50, 0, 0, 0, {{26, 100}});
  } else {
    robot_->GetProtocol(build.eventData.data());
    robot_->RunPreset(*Variant().preset);
    context_->bodyEnergy = 100;
    Slot(kSlotBooster)->part.SetU32(part_field::kEnergy, 50);
  }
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

// The booster capacity's cut and an empty booster: the normal build cuts to
// 0 .. capacity; the free match cuts and then fills an empty booster; the
// solo builds fill an empty one first and then cut, so a negative energy
// stays empty.
struct RefillCase {
  const char* name;
  robot::RobotVariant variant;
  std::int32_t before, after;  // booster energy with a capacity of 500
};

const RefillCase kRefills[] = {
    {"NormalNegative", robot::kNormalRobot, -5, 0},
    {"NormalEmpty", robot::kNormalRobot, 0, 0},
    {"NormalFull", robot::kNormalRobot, 600, 500},
    {"FreeMatchNegative", robot::FreeMatchRobot(), -5, 500},
    {"FreeMatchEmpty", robot::FreeMatchRobot(), 0, 500},
    {"FreeMatchFull", robot::FreeMatchRobot(), 600, 500},
    {"FreeMatchHalf", robot::FreeMatchRobot(), 200, 200},
    {"StandardMatchNegative", robot::StandardMatchRobot(), -5, 500},
    {"SoloNegative", robot::SoloRobot(robot::kPresetSolo2, "2"), -5, 0},
    {"SoloEmpty", robot::SoloRobot(robot::kPresetSolo2, "2"), 0, 500},
    {"SoloFull", robot::SoloRobot(robot::kPresetSolo2, "2"), 600, 500},
};

void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }

class BoosterRefillTest : public RobotTest, public ::testing::WithParamInterface<RefillCase> {
 protected:
  const robot::RobotVariant& Variant() const override { return GetParam().variant; }
};

TEST_P(BoosterRefillTest, TheAbilitiesCutAndFillTheBoosterByTheBuildsOrder) {
  // A body that supplies 500 and no part drawing from it.
  for (ItemRecord*& part : context_->equippedParts) {
    delete part;
    part = nullptr;
  }
  auto body = std::make_unique<ItemRecord>();
  body->kind = kItemBody;
  body->part.SetU32(part_field::kBoosterValue, 500);
  context_->equippedParts[kSlotBody] = body.release();
  context_->boosterEnergy = GetParam().before;
  robot_->SetAbilities();
  EXPECT_EQ(context_->boosterCapacity, 500);
  EXPECT_EQ(context_->boosterEnergy, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Builds, BoosterRefillTest, ::testing::ValuesIn(kRefills),
                         [](const ::testing::TestParamInfo<RefillCase>& info) { return info.param.name; });

}  // namespace
}  // namespace robot_test
