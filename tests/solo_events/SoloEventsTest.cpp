// The solo-mission event processor through its real entries, started as a
// solo host starts it: the host of the game test rig hands out its
// components (stand-ins of the own robot, the map items and the monster
// family manager), the processor reads a region file written here, gets a
// map and the own robot, and the tests step the robot from cell to cell.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BuildPaths.h"
#include "GameRig.h"
#include "LootDll/ItemRecord.h"
#include "RegionFile.h"
#include "RivalsDll/UserRecord.h"
#include "RobotDll/RobotEntries.h"
#include "SoloEventsDll/SoloEventsEntries.h"
#include "common/EditCodeReader.h"
#include "common/SpriteSet.h"

namespace game_rig {
namespace {

using namespace region_file;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Map size in cells. Valid cells run from 0 to 39 and from 0 to 29, so kMapWidth and kMapHeight
// themselves are the first cells outside.
constexpr int kMapWidth = 40, kMapHeight = 30;
// The own robot's place on the screen in pixels. Subtracting it from the robot's map position
// gives the scroll origin that the drawing tests expect.
constexpr POINT kScreenPlace{352, 236};

// Loads the processor's library, binds its entries and keeps what they are called with. Tests act
// through StartMission, Enter and PlayFrame and read the outcome from the recorded calls of the
// rig and the drawing library. Those records add up until ClearRecords, so a test that counts has
// to clear them at the right moment.
class SoloEventsTest : public GameRigTest {
 protected:
  void SetUp() override {
    Start();
    // A fatal failure inside Start only leaves Start itself, so SetUp has to check for it before
    // it uses the folder and components.
    if (HasFatalFailure()) return;
    // A copy of the processor's library of this run's own, loaded where the
    // solo hosts load it from.
    const fs::path file = "Dlls/MissionPlugins_Solo1/SoloEventsDll.so";
    fs::create_directories((folder_ / file).parent_path());
    fs::copy_file(kGameDir / file, folder_ / file);
    events_ = plat::LoadLibrary(".\\Dlls\\MissionPlugins_Solo1\\SoloEventsDll.dll");
    ASSERT_NE(events_, nullptr);
    initialize_ = BIND_EXPORT(events_, Event_SoloDllInitialize);
    loadEventFile_ = BIND_EXPORT(events_, Event_SoloDllLoadEventFile);
    setMapInfo_ = BIND_EXPORT(events_, Event_SoloDllSetMapInfo);
    initializeAfter_ = BIND_EXPORT(events_, Event_SoloDllInitializeAfter);
    cellChange_ = BIND_EXPORT(events_, Event_SoloDllMytypeCellChange);
    doPlay_ = BIND_EXPORT(events_, Event_SoloDllDoplay);
    dropItem_ = BIND_EXPORT(events_, Event_SoloDllDropItem);
    destroy_ = BIND_EXPORT(events_, Event_SoloDllDestroy);
    // The tests call these pointers without further checks, so one missing export has to stop the
    // test here.
    ASSERT_TRUE(initialize_ && loadEventFile_ && setMapInfo_ && initializeAfter_ && cellChange_ && doPlay_ &&
                dropItem_ && destroy_);
    robot_ = ComponentModule("GamesDllGetMyTypeHandle");
    Export<void (*)(std::int32_t, std::int32_t)>(robot_, "RigSetScreenPlace")(kScreenPlace.x, kScreenPlace.y);
    // own_ points at the robot component's own record. Tests move the robot by writing to it, so
    // they need no call into the robot library.
    own_ = Export<RobotDllGetMytypeDataFn>(robot_, "RobotDllGetMytypeData")();
    ASSERT_NE(own_, nullptr);
    context_.characterData.Init(CCharacterDataStore::kShippedData);
    context_.characterData.LoadDefault();
    // Drops what was recorded during the set-up, so each test begins with empty records.
    ClearRecords();
  }
  void TearDown() override {
    // events_ is null when SetUp stopped before the library was loaded; there is then nothing to
    // end or unload.
    if (events_) {
      // Has to run before FreeLibrary, which takes the entry's code away. A test may have called
      // it already: a second call does nothing.
      destroy_();
      plat::FreeLibrary(events_);
    }
    GameRigTest::TearDown();
  }

  // Writes the region file into this run's folder and starts a mission with
  // it, in the order of the solo hosts.
  void StartMission(const RegionFileData& data, const char* name = "mission.rgn") {
    WriteFile(name, WriteRegionFile(data));
    StartMissionWith((std::string(".\\rgn\\") + name).c_str());
  }
  void WriteFile(const char* name, const std::vector<BYTE>& bytes) {
    fs::create_directories(folder_ / "rgn");
    // Binary mode keeps the bytes unchanged. The stream is a temporary that closes at the end of
    // the statement, so the file is complete before the processor opens it.
    std::ofstream(folder_ / "rgn" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void StartMissionWith(const char* path) {
    // Tests run this sequence several times on one loaded library, with or without destroy_ in
    // between, and also with paths of absent or refused files.
    initialize_(&context_, main_, host_);
    loadEventFile_(path);
    // Only the header with the layer sizes is given; the other two arguments stay null.
    setMapInfo_(&header_, nullptr, nullptr);
    initializeAfter_();
  }
  // The own robot enters a cell.
  void Enter(int x, int y) {
    // The record is set before the entry is called, so the call and the frames after it see the
    // same cell. The pixel position x, y is not touched: tests that depend on it set it
    // themselves.
    own_->cellX = x;
    own_->cellY = y;
    cellChange_(x, y);
  }
  void PlayFrame(DWORD advanceMs = 34) {
    // The clock moves first, so the frame already sees the new time.
    plat::test::AdvanceClock(advanceMs);
    doPlay_();
  }
  std::vector<std::string> Spawns() { return RigCallsOf({"MSoloMobDllCreateMob"}); }
  std::vector<std::string> Drops() { return RigCallsOf({"LootDllItemTrashBoxlist"}); }
  // The pictures drawn since the last ClearRecords: "call(slot,x,y)" lines.
  std::vector<std::string> Draws() {
    std::vector<std::string> out;
    // The lines come out grouped by call, plain prints first, and not in the order of drawing.
    // Only use this where the order between the two calls doesn't matter.
    for (const char* prefix : {"BlitDllPreviousPrintSprite(", "BlitDllPreviousPrintPalettEffect("})
      for (const std::string& line : BlitCallsOf(prefix)) out.push_back(line);
    return out;
  }

  HMODULE events_ = nullptr, robot_ = nullptr;
  Event_SoloDllInitializeFn initialize_ = nullptr;
  Event_SoloDllLoadEventFileFn loadEventFile_ = nullptr;
  Event_SoloDllSetMapInfoFn setMapInfo_ = nullptr;
  Event_SoloDllInitializeAfterFn initializeAfter_ = nullptr;
  Event_SoloDllMytypeCellChangeFn cellChange_ = nullptr;
  Event_SoloDllDoplayFn doPlay_ = nullptr;
  Event_SoloDllDropItemFn dropItem_ = nullptr;
  Event_SoloDllDestroyFn destroy_ = nullptr;
  // header_ points into this array, which therefore has to live as long as it does. The second
  // entry is the map's full size of 40 by 30 cells, the first is half of it each way.
  MapLayerSize layers_[2] = {{kMapWidth / 2, kMapHeight / 2}, {kMapWidth, kMapHeight}};
  MapHeader header_{{'N', 'u', 'r', 'o', 'M', 'a', 'p', 0}, 0, 2, layers_, 1};
  UserRecord* own_ = nullptr;
};

TEST_F(SoloEventsTest, SpawnsAndRewardsFireOnceOnTheirCell) {
  RegionFileData data;
  data.events = {SpawnEvent(6, 5, {2, 2, 12, 12}, 3, 1, kItemMoney, 70), RewardEvent(6, 5, kItemMoney, 500),
                 SpawnEvent(9, 9, {}, 4, 0)};
  // The same event twice in one list, and the list of a cell given again:
  // the later list replaces the earlier.
  data.triggerLists = {TriggerList(9, 9, {2}), TriggerList(5, 5, {0, 1, 0, 1}), TriggerList(9, 9, {0})};
  StartMission(data);
  own_->x = 160;
  own_->y = 164;

  Enter(5, 5);
  // The call carries the spawn word 3, the event's cell, the item it holds and the own robot's
  // position at that moment as the one to chase.
  EXPECT_THAT(Spawns(), ElementsAre("MSoloMobDllCreateMob 3 6,5 item 12:70 chase 160,164"));
  // The drop lies at the pixel corner of the event's cell: 6 * 32 = 192 and 5 * 32 = 160.
  EXPECT_THAT(Drops(), ElementsAre("LootDllItemTrashBoxlist 12 500 500 192,160"));
  Enter(4, 5);
  Enter(5, 5);
  EXPECT_EQ(Spawns().size(), 1u) << "a spawn fires once";
  EXPECT_EQ(Drops().size(), 1u) << "a reward is handed out once";
  Enter(9, 9);
  // Had the earlier list survived, event 2 would fire now and the count would be 2.
  EXPECT_EQ(Spawns().size(), 1u) << "cell (9, 9) runs its later list, whose spawn has fired";
}

TEST_F(SoloEventsTest, ListsRunTwentyIndicesAndStopAtTheFirstBadOne) {
  RegionFileData data;
  // Each event has its index as item id and as column, so a drop tells which event fired: event 20
  // lands at 20 * 32 = 640.
  for (int i = 0; i < 21; ++i) data.events.push_back(RewardEvent(i, 0, kItemMinerals, static_cast<WORD>(i)));
  CellTriggerList all = TriggerList(1, 1, {});
  // Fills all 20 slots so that no -1 is left; the list has to end by its length alone.
  for (int i = 0; i < 20; ++i) all.events[i] = static_cast<std::int16_t>(i);
  // With 21 events the valid indices are 0 to 20. The short lists begin with 20 to show that they
  // ran at all, and end with 0 to show that a bad index ends the list: if it were merely skipped,
  // event 0 would drop as well.
  data.triggerLists = {all,
                       TriggerList(2, 2, {20, 21, 0}),
                       TriggerList(3, 3, {20, -7, 0}),
                       TriggerList(4, 4, {20, -1, 0}),
                       TriggerList(kMapWidth, 0, {0}),
                       TriggerList(0, kMapHeight, {0}),
                       TriggerList(-1, 0, {0})};
  StartMission(data);

  Enter(1, 1);
  EXPECT_EQ(Drops().size(), 20u) << "a list without -1 runs all 20";
  for (auto cell : {POINT{2, 2}, POINT{3, 3}, POINT{4, 4}}) {
    ClearRecords();
    // A reward fires once for each loaded mission, so the file is loaded again for every cell.
    StartMission(data);  // event 20 unfired again
    Enter(cell.x, cell.y);
    EXPECT_THAT(Drops(), ElementsAre("LootDllItemTrashBoxlist 11 20 20 640,0"))
        << "an index past the events, a negative one or -1 ends list (" << cell.x << "," << cell.y << ")";
  }
  // Lists outside the map are skipped, and cells outside it do nothing.
  ClearRecords();
  for (auto cell : {POINT{kMapWidth, 0}, POINT{0, kMapHeight}, POINT{-1, 0}, POINT{0, -1}})
    Enter(cell.x, cell.y);
  EXPECT_THAT(Drops(), IsEmpty());
}

TEST_F(SoloEventsTest, RewardItemsCarryTheirPartEntry) {
  RWPartRecord rw{};
  rw.SetU32(0, 0x11223344);
  LWPartRecord lw{};
  lw.SetU32(0, 0x55667788);
  SWPartRecord sw{};
  sw.SetU32(0, 0x0A0B0C0D);
  // The entries go to index 2 because the rewards below use item id 2. Each table gets its own
  // first word, so a lookup in the wrong table shows in the drop.
  context_.characterData.SetRWData(2, &rw, nullptr);
  context_.characterData.SetLWData(2, &lw, nullptr);
  context_.characterData.SetSWData(2, &sw, nullptr);
  RegionFileData data;
  for (BYTE kind : {kItemRightWeapon, kItemShield, kItemShoulderWeapon, kItemBody, kItemMinerals, kItemMoney})
    data.events.push_back(RewardEvent(3, 4, kind, 2));
  data.triggerLists = {TriggerList(3, 4, {0, 1, 2, 3, 4, 5})};
  StartMission(data);
  Enter(3, 4);
  // The third number is the first word of the part's entry for the three weapon kinds: 0x11223344
  // is 287454020. It is 0 for the body and repeats the amount for minerals and money. The place is
  // 3 * 32, 4 * 32.
  EXPECT_THAT(Drops(),
              ElementsAre("LootDllItemTrashBoxlist 5 2 287454020 96,128",
                          "LootDllItemTrashBoxlist 6 2 1432778632 96,128",
                          "LootDllItemTrashBoxlist 7 2 168496141 96,128",
                          "LootDllItemTrashBoxlist 2 2 0 96,128",  // kind and id alone
                          "LootDllItemTrashBoxlist 11 2 2 96,128", "LootDllItemTrashBoxlist 12 2 2 96,128"));
}

TEST_F(SoloEventsTest, ADropLandsAtTheCornerOfItsCell) {
  StartMission({});
  dropItem_(kItemMoney, 40, 100, 70);
  dropItem_(kItemMinerals, 3, 31, 32);
  dropItem_(kItemMoney, 1, -1, -33);
  // Positions are rounded down to a multiple of 32, below zero too: -1 gives -32 and -33 gives
  // -64. Plain integer division would round towards zero and give 0 and -32.
  EXPECT_THAT(Drops(),
              ElementsAre("LootDllItemTrashBoxlist 12 40 40 96,64", "LootDllItemTrashBoxlist 11 3 3 0,32",
                          "LootDllItemTrashBoxlist 12 1 1 -32,-64"));
}

// Shared mission with three messages. The first two have overlapping areas, so both boards can be
// up at once. The third is triggered from (12, 10) but its area doesn't hold that cell, so it
// can't stay up. Tests rely on these indices and on the trigger cells (10, 10), (11, 10) and (12,
// 10).
RegionFileData TwoBoards() {
  RegionFileData data;
  data.events = {MessageEvent(10, 10, {8, 8, 14, 14}, 0), MessageEvent(12, 9, {8, 8, 14, 14}, 2),
                 MessageEvent(20, 20, {0, 0, 1, 1}, 0)};
  data.texts = {"첫 번째 안내", "두 번째 안내", "멀리"};
  data.triggerLists = {TriggerList(10, 10, {0}), TriggerList(11, 10, {1}), TriggerList(12, 10, {2})};
  return data;
}

TEST_F(SoloEventsTest, BoardsAreDrawnAtTheirOwnCellsWhileTheRobotIsInTheirArea) {
  StartMission(TwoBoards());
  // The scroll origin: the robot's map position less its place on the screen.
  own_->x = 10 * 32 + 8;
  own_->y = 10 * 32 + 4;
  // 328 - 352 = -24 and 324 - 236 = 88, so the first board at map (320, 320) is expected at screen
  // (344, 232).
  const int ox = own_->x - kScreenPlace.x, oy = own_->y - kScreenPlace.y;
  Enter(10, 10);
  Enter(11, 10);
  ClearRecords();
  PlayFrame();
  const std::vector<std::string> prints = BlitCallsOf("BlitDllPreviousPrintSprite(");
  const std::vector<std::string> faces = BlitCallsOf("BlitDllPreviousPrintPalettEffect(");
  ASSERT_EQ(prints.size(), 2u);
  ASSERT_EQ(faces.size(), 2u);
  // Cuts off everything up to the first comma, which leaves the position and drops the picture
  // slot.
  auto at = [](const std::string& line) { return line.substr(line.find(',') + 1); };
  EXPECT_EQ(at(prints[0]), std::to_string(320 - ox) + "," + std::to_string(320 - oy) + ")");
  EXPECT_EQ(at(prints[1]), std::to_string(384 - ox) + "," + std::to_string(288 - oy) + ")");
  // The face sits 7 right and 23 below its board's corner, and the text 17 right and 33 below it.
  EXPECT_EQ(at(faces[0]), std::to_string(327 - ox) + "," + std::to_string(343 - oy) + ")");
  EXPECT_EQ(at(faces[1]), std::to_string(391 - ox) + "," + std::to_string(311 - oy) + ")");
  const std::vector<std::string> texts = BlitCallsOf("BlitDllDrawTextEx(");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find(std::to_string(337 - ox) + "," + std::to_string(353 - oy) + ","), std::string::npos)
      << texts[0];
  EXPECT_NE(texts[0].find(",첫 번째 안내,0xC8B6B8,1,0)"), std::string::npos) << texts[0];
  EXPECT_NE(texts[1].find(",두 번째 안내,0xC8B6B8,1,0)"), std::string::npos) << texts[1];
}

TEST_F(SoloEventsTest, AMessageWithoutATextShowsAnEmptyBoard) {
  RegionFileData data = TwoBoards();
  // Only the first message keeps a text. The second has a null text pointer, which must be drawn
  // as an empty string on a board that still appears.
  data.texts.resize(1);
  StartMission(data);
  Enter(10, 10);
  Enter(11, 10);
  PlayFrame();
  const std::vector<std::string> texts = BlitCallsOf("BlitDllDrawTextEx(");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find(",첫 번째 안내,"), std::string::npos) << texts[0];
  EXPECT_NE(texts[1].find(",,0xC8B6B8,1,0)"), std::string::npos) << texts[1];
}

TEST_F(SoloEventsTest, NoticesComeDownOutsideTheirAreaAndShowAgainOnTheirCell) {
  StartMission(TwoBoards());
  Enter(10, 10);
  PlayFrame();
  EXPECT_EQ(BlitCallsOf("BlitDllDrawTextEx(").size(), 1u);
  // The area runs from 8 to 14 with its right edge outside, so 13 is the last column that keeps
  // the board up.
  Enter(14, 10);  // out of the area: the board comes down
  ClearRecords();
  PlayFrame();
  // Inside the area again, but no list belongs to this cell. Being in the area keeps a notice up;
  // only its trigger cell puts it up.
  Enter(13, 10);
  PlayFrame();
  EXPECT_THAT(BlitCallsOf("BlitDllDrawTextEx("), IsEmpty());
  Enter(10, 10);  // its cell again: shown again
  PlayFrame();
  EXPECT_EQ(BlitCallsOf("BlitDllDrawTextEx(").size(), 1u);

  // A notice whose area does not hold its cell comes down in the first frame.
  Enter(12, 10);
  ClearRecords();
  PlayFrame();
  const std::vector<std::string> texts = BlitCallsOf("BlitDllDrawTextEx(");
  // The one text left is the first board's: cell (12, 10) still lies in its area.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].find("멀리"), std::string::npos);
  Enter(12, 10);
  ClearRecords();
  PlayFrame();
  EXPECT_EQ(BlitCallsOf("BlitDllDrawTextEx(").size(), 1u) << "re-armed, fired and taken down again";
}

TEST_F(SoloEventsTest, AWarningBlinksEvery300MsAndSoundsOnceASecond) {
  context_.screenWidth = 801;  // odd sizes: halves rounded down
  context_.screenHeight = 599;
  RegionFileData data;
  // Style 1 is the warning: a blinking picture in the middle of the screen, without the message's
  // text.
  data.events = {MessageEvent(5, 5, {0, 0, 10, 10}, 1)};
  data.texts = {"not shown"};
  data.triggerLists = {TriggerList(5, 5, {0})};
  StartMission(data);
  ASSERT_TRUE(BIND_EXPORT(audio_, SoundMDllLoadSound)(".\\Sound\\GunFire.wav", 600, 4));
  // Takes the voices started so far and discards them, so the loop counts only its own.
  BIND_EXPORT(audio_, AudioDllTestTakeStarted)(nullptr, 0);
  CSpriteSet set;
  ASSERT_TRUE(set.LoadSprite(".\\Picdata\\GameData\\GameInterface\\Mission.min",
                             ".\\Picdata\\GameData\\GameInterface\\Mission.bit"));
  ASSERT_TRUE(set.SetAnimation("Warning"));
  std::unique_ptr<BYTE[]> pixels;
  PictureHeader picture;
  // The expected place is worked out from the picture's real size, so the test still holds when
  // the picture is replaced by one of another size.
  ASSERT_TRUE(set.GetFrameData(0, &pixels, &picture));
  const int w = static_cast<int>(picture.Width()), h = static_cast<int>(picture.Height());
  const std::string place =
      "," + std::to_string((801 - w) / 2) + "," + std::to_string((599 - h) / 2 - 80) + ")";
  own_->x = 170;
  own_->y = 180;
  Enter(5, 5);

  std::string drawn;
  int sounds = 0;
  for (int i = 0; i < 30; ++i) {  // 100 ms a frame for 3 s
    ClearRecords();
    PlayFrame(100);
    const std::vector<std::string> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NE(draws[0].find(place), std::string::npos) << draws[0];
    // rfind with position 0 can only match at the start of the line, which makes it a prefix test.
    // E stands for the palette effect, S for the plain print.
    drawn += draws[0].rfind("BlitDllPreviousPrintPalettEffect", 0) == 0 ? 'E' : 'S';
    EXPECT_THAT(BlitCallsOf("BlitDllDrawTextEx("), IsEmpty());
    // PlayFrame runs only the processor's step, so the loop has to make the sound library play
    // what was requested before it takes the started voices.
    BIND_EXPORT(audio_, SoundMDllPlaySound)(&own_->x);
    AudioDllStartedVoice voices[8];
    const int n = BIND_EXPORT(audio_, AudioDllTestTakeStarted)(voices, 8);
    for (int v = 0; v < n; ++v) sounds += voices[v].id == 600;
  }
  // The blink flips at the first frame after each 300 ms (a gate fires
  // once more than its interval has passed).
  EXPECT_EQ(drawn, "EEESSSSEEEESSSSEEEESSSSEEEESSS");
  // A third sound would be due at 3.3 s, after the loop's last frame at 3 s.
  EXPECT_EQ(sounds, 2) << "once a second: after 1.1 s and 2.2 s";
}

TEST_F(SoloEventsTest, BadRegionFilesAreReportedAndLeaveNoEvents) {
  RegionFileData data;
  data.events = {RewardEvent(1, 1, kItemMoney, 5)};
  data.triggerLists = {TriggerList(1, 1, {0})};
  std::vector<BYTE> badTag = WriteRegionFile(data);
  // A lower-case letter is enough: the tag is compared with regard to case.
  badTag[0] = 'r';
  std::vector<BYTE> tooMany = WriteRegionFile(data);
  // Byte 6 is the low byte of the event count, so this raises it from 1 to 2 and leaves the rest
  // as it was.
  tooMany[6] = 2;  // two events announced, one present
  WriteFile("badtag.rgn", badTag);
  WriteFile("toomany.rgn", tooMany);
  WriteFile("empty.rgn", WriteRegionFile({}));
  struct Case {
    const char* path;
    const char* box;  // null: none
  };
  // A file that is absent and one that is cut short give the same message; a wrong tag has its
  // own.
  const Case cases[] = {{".\\rgn\\empty.rgn", nullptr},
                        {".\\rgn\\missing.rgn", "Event file을 읽는데 실패하였습니다."},
                        {".\\rgn\\badtag.rgn", "이 화일은 rgn형 화일이 아닙니다."},
                        {".\\rgn\\toomany.rgn", "Event file을 읽는데 실패하였습니다."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Loads a reward for cell (1, 1) first. If a refused or empty file left the old events in
    // place, entering that cell below would drop it.
    StartMission(data, "good.rgn");  // a mission before with a good file
    ClearRecords();
    StartMissionWith(c.path);
    if (c.box) EXPECT_THAT(boxes_, ElementsAre(c.box));
    else EXPECT_THAT(boxes_, IsEmpty());
    Enter(1, 1);
    PlayFrame();
    EXPECT_THAT(Drops(), IsEmpty());
  }
}

// Two missions in a row, as the solo hosts run them: the second starts with
// fresh events, no notices of the first and its own pictures; the
// sanitizer build finds anything left behind.
TEST_F(SoloEventsTest, EachMissionStartsClean) {
  RegionFileData first = TwoBoards();
  // Becomes event 3, after the three messages, which is the index the added list uses.
  first.events.push_back(SpawnEvent(2, 2, {}, 1, 0));
  first.triggerLists.push_back(TriggerList(2, 2, {3}));
  for (bool destroyBetween : {true, false}) {
    SCOPED_TRACE(destroyBetween ? "destroyed" : "not destroyed");
    StartMission(first);
    Enter(2, 2);
    Enter(10, 10);
    PlayFrame();
    ASSERT_EQ(Spawns().size(), 1u);
    const std::size_t uploads = BlitCallsOf("BlitDllBitToSurfaceGxBmp(").size();
    ASSERT_EQ(uploads, 3u) << "two board pictures and the warning";
    // Comes before destroy_, because in the first round the pictures are released there and in the
    // second only when the next mission starts. Both have to fall into the same count.
    ClearRecords();
    if (destroyBetween) destroy_();
    StartMission(first);
    EXPECT_EQ(BlitCallsOf("BlitDllReleaseSprite(").size(), 3u) << "the first mission's pictures are released";
    // The robot's record still says cell (10, 10), inside the old notice's area, so a notice left
    // over from the first mission would be drawn now.
    PlayFrame();
    EXPECT_THAT(BlitCallsOf("BlitDllDrawTextEx("), IsEmpty()) << "no notice of the first mission";
    Enter(2, 2);
    EXPECT_EQ(Spawns().size(), 1u) << "the spawn fires again in the new mission";
    destroy_();
    ClearRecords();
  }
  // After the end, the entries do nothing.
  Enter(2, 2);
  PlayFrame();
  dropItem_(kItemMoney, 1, 0, 0);
  destroy_();
  EXPECT_THAT(RigCallsOf({"MSoloMobDllCreateMob", "LootDllItemTrashBoxlist"}), IsEmpty());
  EXPECT_THAT(BlitCallsOf("BlitDllPreviousPrint"), IsEmpty());
}

// The sample missions: the mission room's list names each mission as the
// first line of its briefing, the first text of its region file.
TEST(SampleMissions, TheListNamesWhatTheBriefingsSay) {
  const std::filesystem::path game = build_paths::kGameDir;
  // A file that can't be opened gives an empty vector, which the region parser refuses as a bad
  // tag.
  auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::vector<BYTE> list = read(game / "data" / "SingleMissionList.cod");
  const std::unique_ptr<char[]> text = CEditCodeReader::DecodeFile(list.data(), list.size());
  ASSERT_NE(text, nullptr);
  std::vector<std::string> titles;
  std::istringstream lines(text.get());
  // Cuts each line at its carriage return. Without one, find gives npos and substr keeps the whole
  // line.
  for (std::string line; std::getline(lines, line);) titles.push_back(line.substr(0, line.find('\r')));
  ASSERT_EQ(titles.size(), 2u);
  for (int mission = 0; mission < 2; ++mission) {
    const std::vector<BYTE> file = read(game / "map" / ("MS_0" + std::to_string(mission + 1) + ".rgn"));
    RegionContents region;
    ASSERT_EQ(ParseRegionFile(file.data(), file.size(), &region), RegionParse::kOk);
    // Text(0) below needs at least one text, so this has to be fatal.
    ASSERT_GT(region.textCount, 0u);
    const std::string briefing = region.Text(0);
    // The title must equal the briefing up to its first line break; a briefing of a single line is
    // compared whole.
    EXPECT_EQ(titles[mission], briefing.substr(0, briefing.find('\n'))) << "mission " << mission + 1;
  }
}

}  // namespace
}  // namespace game_rig
