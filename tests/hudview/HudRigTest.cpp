// The real screen view in the game rig: the normal game host loads it with
// the built map and draws it over the battle in every frame, also across a
// zone move; with the real own robot it keeps the player's allies under the
// user id that the server names after the start.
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
  // A data folder of the run's own (links to the sample data), so that the
  // files the view writes stay in the run's folder.
  void OwnDataFolder() {
    const fs::path data = folder_ / "data";
    fs::remove(data);
    fs::create_directory(data);
    // The game's data files; ally files that runs by hand left there are the users', not the game's.
    for (const fs::directory_entry& entry : fs::directory_iterator(kGameDir / "data"))
      if (entry.path().extension() != ".aly")
        fs::create_symlink(entry.path(), data / entry.path().filename());
  }
  std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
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

TEST_F(HudRigTest, AlliesAreKeptUnderTheUserIdTheServerNamesAfterTheStart) {
  Options options;
  options.built = {"screenview", "map", "robot"};
  Prepare(options);
  ASSERT_FALSE(HasFatalFailure());
  OwnDataFolder();
  std::ofstream(folder_ / "data" / "4242.aly") << "2\n1001\n1002";
  // The host starts every component before the server has named the user.
  Initialize();
  Play();
  Deliver(Frame(0x01, {0x92, 0x10, 0, 0, 0, 0, 0, 0}));  // MsgZoneEnter: user 4242
  Play();
  Destroy();
  // Read at the entry (new ids go to the front) and written back at the end.
  EXPECT_EQ(ReadFile(folder_ / "data" / "4242.aly"), "2\n1002\n1001");
  EXPECT_FALSE(fs::exists(folder_ / "data" / "0.aly")) << "no file of an unnamed user";
}

}  // namespace
}  // namespace game_rig
