// The own robot inside the normal game: the real host and map route the
// server's frames to the real robot plug-in, which takes its id, its parts
// and its place from them and reports itself in its own frames.
#include <algorithm>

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

  // As the play scenario has it: the robot gets its id, a body and legs of
  // speed class 5, and is put at cell (55, 93) of the sample zone (0, 0).
  void EnterThePlayField() {
    Deliver(Frame(0x01, {7, 0, 0, 0, 0, 0, 0, 0}));
    Bytes body(29, 0);
    body[0] = 2, body[11] = 200, body[15] = 0xF4, body[16] = 0x01, body[23] = 1;
    Deliver(Frame(0x02, body));
    Bytes legs(30, 0);
    legs[0] = 4, legs[15] = 0xF4, legs[16] = 0x01, legs[23] = 5, legs[24] = 1, legs[26] = 2;
    Deliver(Frame(0x02, legs));
    Deliver(ZoneMoveFrame(0, 0, 55, 93, "A0000"));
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

// The sample floors brake. Let go after a second of Down at full speed, the
// robot has lost nearly all its speed within a second and stops soon after
// (it slid on for some 24 s on frictionless floors). The friction acts at
// every cell the robot enters, and a speed below it becomes a creep of
// 0.05 px/ms that the next cell stops: the last cells take a while.
TEST_F(RobotFieldTest, BrakesAndComesToRestOnTheSampleFloor) {
  EnterThePlayField();
  constexpr int kFramesPerSecond = 1000 / 34;
  // The robot's y in each frame until it has not moved for a second (at most a minute).
  auto playUntilAtRest = [this] {
    std::vector<int> ys{own_->y};
    int lastMove = 0;
    for (int frame = 1; frame < 60 * kFramesPerSecond && frame - lastMove <= kFramesPerSecond; ++frame) {
      const POINT before{own_->x, own_->y};
      Play();
      ys.push_back(own_->y);
      if (own_->x != before.x || own_->y != before.y) lastMove = frame;
    }
    ys.resize(static_cast<std::size_t>(lastMove) + 1);
    return ys;
  };
  playUntilAtRest();  // the start's drift
  const POINT start{own_->x, own_->y};
  plat::test::InjectKey(VK_DOWN, true);
  for (int frame = 0; frame < kFramesPerSecond; ++frame) Play();
  plat::test::InjectKey(VK_DOWN, false);
  const std::vector<int> ys = playUntilAtRest();  // ys[0]: where the key was let go
  auto yAt = [&ys](int frame) { return ys[std::min(static_cast<std::size_t>(frame), ys.size() - 1)]; };
  EXPECT_GT(ys.front() - start.y, 64) << "the robot moved";
  EXPECT_LT(yAt(2 * kFramesPerSecond) - yAt(kFramesPerSecond), 32)
      << "from a second after the key was let go the robot crawls less than a cell a second";
  EXPECT_LE(ys.size(), static_cast<std::size_t>(7 * kFramesPerSecond / 2)) << "frames until at rest";
  EXPECT_LT(ys.back() - ys.front(), 200) << "pixels slid";
  EXPECT_EQ(own_->x, start.x);
}

}  // namespace
}  // namespace game_rig
