// The real screen view in the game rig: the normal game host loads it with
// the built map and draws it over the battle in every frame, also across a
// zone move.
#include "GameRig.h"

namespace game_rig {
namespace {

class HudRigTest : public GameRigTest {
 protected:
  int Count(const std::string& place) {
    int n = 0;
    for (const std::string& line : BlitCallsOf("BlitDllPreviousPrintSprite("))
      n += line.size() >= place.size() && line.compare(line.size() - place.size(), place.size(), place) == 0;
    return n;
  }
};

TEST_F(HudRigTest, TheHostDrawsTheRealViewOverTheBattleInEveryFrame) {
  Options options;
  options.built = {"screenview", "map"};
  Start(options);
  ASSERT_FALSE(HasFatalFailure());
  AnswerZoneEnter();
  Play();
  ClearRecords();
  for (int i = 0; i < 3; ++i) Play();
  EXPECT_EQ(Count(",683,0)"), 3) << "the radar panel";
  EXPECT_EQ(Count(",6,388)"), 3) << "the weapon slot panel";
  // The panels are drawn into the frame being built, after it was cleared.
  const std::string log = BlitLog();
  EXPECT_LT(log.find("BlitDllClearPreviousAll"), log.find(",683,0)"));

  Deliver(ZoneMoveFrame(1, 0, 65, 110, "A0100"));
  for (int i = 0; i < 200 && !(context_.zoneX == 1); ++i) Play();
  ClearRecords();
  Play();
  EXPECT_EQ(Count(",683,0)"), 1) << "the view goes on after the zone move";
  EXPECT_THAT(boxes_, ::testing::IsEmpty());
}

}  // namespace
}  // namespace game_rig
