// The own robot inside the normal game: the real host and map route the
// server's frames to the real robot plug-in, which takes its id, its parts
// and its place from them and reports itself in its own frames.
#include "GameRig.h"
#include "RivalsDll/UserRecord.h"
#include "RobotDll/RobotEntries.h"
#include "gamehost/HostEntries.h"

namespace game_rig {
namespace {

class RobotFieldTest : public GameRigTest {
 protected:
  void SetUp() override {
    Start({.built = {"map", "robot"}});
    if (HasFatalFailure()) return;
    robot_ = ComponentModule("GamesDllGetMyTypeHandle");
    ASSERT_NE(robot_, nullptr);
    own_ = Export<RobotDllGetMytypeDataFn>(robot_, "RobotDllGetMytypeData")();
    ASSERT_NE(own_, nullptr);
  }
  std::vector<Bytes> SentOf(BYTE id) const {
    std::vector<Bytes> out;
    for (const Bytes& f : sent_)
      if (f.size() > 2 && f[2] == id) out.push_back(f);
    return out;
  }

  HMODULE robot_ = nullptr;
  UserRecord* own_ = nullptr;
};

TEST_F(RobotFieldTest, TakesItsIdPartsAndPlaceFromTheServer) {
  context_.dialogActive = 1;
  Deliver(Frame(0x01, {0x2A, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(context_.ownUserId, 42u);
  EXPECT_EQ(own_->id, 42u);
  EXPECT_EQ(context_.dialogActive, 0);

  // A body of energy 500 and generator 200, equipped.
  Bytes body(29, 0);
  body[0] = 2;
  body[11] = 200;
  body[15] = 0xF4, body[16] = 0x01;
  body[23] = 1;
  Deliver(Frame(0x02, body));
  EXPECT_EQ(context_.bodyEnergy, 500);
  EXPECT_EQ(context_.boosterCapacity, 200);
  ASSERT_NE(context_.equippedParts[kSlotBody], nullptr);

  // A zone move puts the robot on the new cell, and the host has it report there.
  ClearRecords();
  Deliver(ZoneMoveFrame(1, 0, 65, 110, "A0100"));
  for (int i = 0; i < 60 && SentOf(0x04).empty(); ++i) Play();
  EXPECT_EQ(own_->x, 65 * 32);
  EXPECT_EQ(own_->y, 110 * 32);
  const std::vector<Bytes> moves = SentOf(0x04);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.front(), (Bytes{0xF1, 10, 0x04, 0x20, 0x08, 0xC0, 0x0D, own_->direction, 0, 0xF2}));
}

TEST_F(RobotFieldTest, TheHostsEntriesReachTheRobot) {
  Export<RobotDllSetLocationFn>(robot_, "RobotDllSetLocation")(POINT{1000, 2000});
  POINT centre{};
  Export<RobotDllGetCenterLocationFn>(robot_, "RobotDllGetCenterLocation")(&centre);
  EXPECT_EQ(centre.x, 1024);
  EXPECT_EQ(centre.y, 2024);
  RECT untouched{1, 2, 3, 4};
  Export<RobotDllGetRectFn>(robot_, "RobotDllGetRect")(&untouched);
  EXPECT_EQ(untouched.right, 3);
  EXPECT_EQ(Export<RobotDllCalcul_Level_ValueFn>(robot_, "RobotDllCalcul_Level_Value")(-500), -3);
  EXPECT_EQ(Export<RobotDllGetAngleFn>(robot_, "RobotDllGetAngle")(3, 3), 5);
  ClearRecords();
  Export<RobotDllSendProtocolFn>(robot_, "RobotDllSendProtocol")(5);
  EXPECT_EQ(SentOf(0x05), (std::vector<Bytes>{{0xF1, 4, 0x05, 0xF2}}));
}

}  // namespace
}  // namespace game_rig
