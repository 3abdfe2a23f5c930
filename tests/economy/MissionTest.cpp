// The mission room: the mission list, the solo start, and match rooms from
// creation to the start between two clients.
#include <fstream>

#include "BuildPaths.h"
#include "MissionList.h"
#include "ScreenClient.h"
#include "ScreenKit/ScreenIds.h"
#include "common/EditCodeReader.h"

namespace economy_test {
namespace {

namespace fs = std::filesystem;

TEST(MissionListTest, TitlesAreSplitAtLineFeeds) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {"empty", "", {""}},
      {"no line feed", "Alone", {"Alone"}},
      {"ends with a line feed", "A\nB\n", {"A\n", "B\n", ""}},
      {"carriage returns stay", "A\r\nB", {"A\r\n", "B"}},
  };
  for (const Case& c : cases) EXPECT_EQ(mission::SplitMissionTitles(c.text.c_str()), c.titles) << c.name;

  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "M" + std::to_string(i) + "\n";
  const auto titles = mission::SplitMissionTitles(twenty.c_str());
  ASSERT_EQ(titles.size(), 15u);
  EXPECT_EQ(titles.back(), "M14\n");
}

// A game folder of the test's own with its own mission list; everything
// else is the build's.
class MissionTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() / (std::string("tervalune-mission-") + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Data");
    for (const char* shared : {"Dlls", "Picdata", "Sound", "KitCharacter"})
      fs::create_directory_symlink(fs::path(build_paths::kGameDir) / shared, folder_ / shared);
    WriteList("첫 번째\n두 번째\n", 2);
    fs::current_path(folder_);
  }
  void TearDown() override {
    clients_.clear();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder_);
    ScreenTest::TearDown();
  }
  // The list text and the first `descriptions` description files.
  void WriteList(const std::string& text, int descriptions) {
    auto write = [&](const std::string& name, const std::string& content) {
      const auto bytes = CEditCodeReader::EncodeFile(content);
      std::ofstream(folder_ / "Data" / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("SingleMissionList.cod", text);
    for (int i = 0; i < descriptions; ++i)
      write("Single" + std::to_string(i) + ".cod", "설명 " + std::to_string(i));
  }
  ScreenClient& NewClient(const std::string& gameId, std::int32_t money = 0) {
    // Each client loads its own copy of the library, as two programs would.
    const fs::path copy = folder_ / ("MissionScreen-" + gameId + ".so");
    fs::copy_file(ScreenLibrary("MissionScreenDll"), copy, fs::copy_options::overwrite_existing);
    clients_.push_back(std::make_unique<ScreenClient>(copy.string(), gameId.c_str()));
    ScreenClient& client = *clients_.back();
    EXPECT_TRUE(client.Loaded());
    client.context_.gameId = gameId;
    client.Start();
    Bytes account(4, 0);
    PutU32(account, static_cast<std::uint32_t>(money));
    PutU32(account, 0);
    client.Receive(MakeFrame(21, account));
    client.Frame();
    return client;
  }
  static Bytes Result(BYTE result) { return Bytes{result}; }
  static Bytes Room(std::uint32_t number, BYTE kind, std::int32_t stake, const std::string& owner,
                    const std::string& title) {
    Bytes p;
    PutU32(p, number);
    p.push_back(kind);
    PutU32(p, static_cast<std::uint32_t>(stake));
    PutText(p, owner);
    PutText(p, title);
    return p;
  }
  // Opens the new-room form, types the title, raises the stake, picks the
  // kind and creates the room.
  void CreateRoom(ScreenClient& c, const std::string& title, int stakeFrames, bool free) {
    c.Click(600, 320);  // new room
    HWND edit = plat::GetFocus();
    ASSERT_NE(edit, nullptr);
    plat::SetWindowText(edit, title.c_str());
    c.Move(505, 188);
    c.Message(WM_LBUTTONDOWN, 505, 188);
    for (int i = 0; i < stakeFrames; ++i) c.Frame();
    c.Message(WM_LBUTTONUP, 505, 188);
    c.Click(free ? 550 : 450, 230);
    c.Click(600, 320);  // create
  }
  static std::vector<BYTE> Locations(const ScreenClient& c) {
    std::vector<BYTE> out;
    for (const Bytes& f : c.sent_)
      if (f[2] == 26) out.push_back(f[3]);
    return out;
  }

  fs::path folder_;
  std::vector<std::unique_ptr<ScreenClient>> clients_;
};

// The room with the sample data's missions, the cursor on no button: the
// mode buttons, the exit, the list's arrows and start say what they do (the
// screen only outlines a button under the cursor), and the missions carry
// the names of their briefings. Then the room list and the new-room form.
TEST_F(MissionTest, TheRoomSaysWhatItsButtonsDo) {
  for (const char* name : {"SingleMissionList.cod", "Single0.cod", "Single1.cod"})
    fs::copy_file(fs::path(build_paths::kGameDir) / "data" / name, folder_ / "Data" / name,
                  fs::copy_options::overwrite_existing);
  ScreenClient& room = NewClient("pilot", 500);
  room.Move(700, 450);
  for (int i = 0; i < 30; ++i) room.Frame(100);  // the light bar runs out
  golden::ExpectMatchesGolden(Shown(room), build_paths::kGoldenDir, "mission_solo.png");
  room.Click(100, 310);  // match mode
  room.Receive(MakeFrame(64, Room(0, 1, 100, "rival", "friendly duel")));
  room.Move(700, 450);
  for (int i = 0; i < 30; ++i) room.Frame(100);
  golden::ExpectMatchesGolden(Shown(room, RECT{300, 110, 760, 360}), build_paths::kGoldenDir,
                              "mission_rooms.png");
  room.Click(600, 320);  // new room
  room.Move(700, 450);
  golden::ExpectMatchesGolden(Shown(room, RECT{300, 110, 760, 360}), build_paths::kGoldenDir,
                              "mission_new_room.png");
}

TEST_F(MissionTest, StartingPostsTheSelectedMission) {
  ScreenClient& c = NewClient("pilot");
  EXPECT_EQ(c.SentIds(), (std::vector<BYTE>{40, 21, 26}));
  EXPECT_EQ(Locations(c), std::vector<BYTE>{2});
  c.Click(400, 182);  // the second row
  c.Click(400, 320);  // start
  c.Frame();
  ASSERT_EQ(c.leaves_.size(), 1u);
  EXPECT_EQ(c.leaves_[0].nextScreenId, ScreenSoloMission);
  EXPECT_EQ(c.leaves_[0].wParam, 2u);
}

TEST_F(MissionTest, HoverAndPressSounds) {
  StartSounds();
  ScreenClient& c = NewClient("pilot");
  TakeSounds();
  c.Move(100, 130);  // solo mode button
  c.Move(120, 135);  // within it
  c.Move(100, 310);  // straight onto the match mode button
  c.Move(300, 450);  // empty space
  EXPECT_EQ(TakeSounds(), (std::vector<int>{118, 118}));
  c.Message(WM_LBUTTONDOWN, 300, 450);  // a press on empty space
  c.Message(WM_LBUTTONUP, 300, 450);
  EXPECT_TRUE(TakeSounds().empty());
  c.Click(400, 156);  // a mission row: the click sound, also when selected
  c.Click(400, 156);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{120, 120}));
}

TEST_F(MissionTest, TheLightBarRunsOutAndIn) {
  ScreenClient& c = NewClient("pilot");  // its first frame saw the solo mode as a change
  std::vector<int> lengths;
  for (int i = 0; i < 9; ++i) {
    ClearLog();
    c.Frame(101);
    lengths.push_back(CountOf(Log(), ",113)"));
  }
  EXPECT_EQ(lengths, (std::vector<int>{10, 15, 14, 11, 8, 5, 2, 0, 0}));
}

TEST_F(MissionTest, AMissionWithoutAGameHostIsRefusedWithABox) {
  // "A\nB\n" gives three missions; the third has no description file.
  WriteList("A\nB\n", 2);
  ScreenClient& c = NewClient("pilot");
  ASSERT_EQ(boxes_.size(), 1u);  // the missing third description
  c.Click(400, 208);             // the third row
  ClearLog();
  c.Click(400, 320);
  c.Frame();
  EXPECT_TRUE(c.leaves_.empty());
  EXPECT_EQ(CountOf(Log(), "3번 미션은 아직 준비되지 않았습니다."), 1);
  // The box's OK closes it; the room stays usable.
  c.Click(400, 334);
  c.Click(400, 156);
  c.Click(400, 320);
  c.Frame();
  ASSERT_EQ(c.leaves_.size(), 1u);
  EXPECT_EQ(c.leaves_[0].wParam, 1u);
}

TEST_F(MissionTest, TwoClientsCreateJoinAndStartAMatch) {
  ScreenClient& host = NewClient("alice", 100);
  ScreenClient& guest = NewClient("bob", 50);
  for (ScreenClient* c : {&host, &guest}) {
    c->ClearSent();
    c->Click(100, 310);  // match mode
    EXPECT_EQ(c->SentIds(), std::vector<BYTE>{64});
  }

  host.ClearSent();
  CreateRoom(host, "duel", 5, true);
  ASSERT_EQ(host.SentIds(), std::vector<BYTE>{66});
  const Bytes& create = host.sent_[0];
  EXPECT_EQ(create.size(), 10u + 4u);
  EXPECT_EQ(create[3], 2);                            // free
  EXPECT_EQ(common::LoadU32(create.data() + 4), 5u);  // one per frame held
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(create.data() + 8)), "duel");
  EXPECT_EQ(host.chatBoxShows_, (std::vector<WPARAM>{0, 1}));
  host.ClearSent();
  host.Receive(MakeFrame(66, Result(1)));
  EXPECT_EQ(host.SentIds(), (std::vector<BYTE>{30, 26}));
  EXPECT_EQ(host.context_.matchChat, 1);

  guest.Receive(MakeFrame(64, Room(6, 2, 6, "alice", "duel")));
  guest.ClearSent();
  guest.Click(400, 183);  // the room
  guest.Click(440, 320);  // join
  ASSERT_EQ(guest.SentIds(), std::vector<BYTE>{65});
  EXPECT_EQ(common::LoadU32(guest.sent_[0].data() + 3), 6u);
  EXPECT_EQ(guest.sent_[0][7], 2);
  guest.ClearSent();
  guest.Receive(MakeFrame(65, Result(1)));
  EXPECT_EQ(guest.SentIds(), (std::vector<BYTE>{30, 26}));

  Bytes joiner;
  PutText(joiner, "bob");
  host.Receive(MakeFrame(65, joiner));
  host.ClearSent();
  host.Click(600, 320);  // start
  host.Click(600, 320);  // a second click sends nothing
  EXPECT_EQ(host.SentIds(), std::vector<BYTE>{67});

  for (ScreenClient* c : {&host, &guest}) {
    c->ReceiveOnly(MakeFrame(67));
    c->ReceiveOnly(MakeFrame(67));  // before the posted leave is handled
    plat::PumpMessages();
    ASSERT_EQ(c->leaves_.size(), 1u);
    EXPECT_EQ(c->leaves_[0].nextScreenId, ScreenMatch);
    EXPECT_EQ(c->leaves_[0].wParam, 2u);
  }
}

TEST_F(MissionTest, LeavingARoomAndStartingASecondOne) {
  ScreenClient& c = NewClient("alice", 10);
  c.Click(100, 310);
  CreateRoom(c, "first", 2, false);
  c.Receive(MakeFrame(66, Result(1)));
  Bytes joiner;
  PutText(joiner, "bob");
  c.Receive(MakeFrame(65, joiner));
  c.Click(600, 320);  // start
  c.ClearSent();
  c.Click(440, 320);  // leave
  EXPECT_EQ(c.SentIds(), (std::vector<BYTE>{68, 26, 26, 29, 64}));
  EXPECT_EQ(Locations(c), (std::vector<BYTE>{2, 5}));
  EXPECT_EQ(c.context_.matchChat, 0);

  CreateRoom(c, "second", 0, false);
  c.Receive(MakeFrame(66, Result(1)));
  c.Receive(MakeFrame(65, joiner));
  c.ClearSent();
  c.Click(600, 320);
  EXPECT_EQ(c.SentIds(), std::vector<BYTE>{67});
  c.Receive(MakeFrame(67));
  ASSERT_EQ(c.leaves_.size(), 1u);
  EXPECT_EQ(c.leaves_[0].wParam, 1u);
}

TEST_F(MissionTest, FormChecksAndTheEditGoesWithTheScreen) {
  ScreenClient& c = NewClient("alice", 0);
  c.Click(100, 310);
  c.ClearSent();
  CreateRoom(c, "", 3, false);
  ClearLog();
  c.Frame();
  EXPECT_EQ(CountOf(Log(), ",591,279)"), 1);  // no title
  EXPECT_TRUE(c.sent_.empty());
  HWND edit = plat::GetFocus();
  plat::SetWindowText(edit, "room");
  c.Click(600, 320);  // money 0: the stake stays 0
  EXPECT_TRUE(c.sent_.empty());
  // The screen ends while the form is open: the edit goes too.
  ASSERT_TRUE(plat::IsWindow(edit));
  clients_.clear();
  EXPECT_FALSE(plat::IsWindow(edit));
}

TEST_F(MissionTest, AMatchStartOutsideAWaitingRoomIsIgnored) {
  ScreenClient& c = NewClient("alice");
  c.Receive(MakeFrame(67));  // solo mode
  c.Click(100, 310);
  c.Receive(MakeFrame(67));  // room list
  c.Frame();
  EXPECT_TRUE(c.leaves_.empty());
}

TEST_F(MissionTest, RoomsAreBoundedInNumberAndInTheirTexts) {
  ScreenClient& c = NewClient("alice");
  c.Click(100, 310);
  const std::string longOwner(40, 'o'), longTitle(150, 't');
  c.Receive(MakeFrame(64, Room(0, 1, 3, longOwner, "short")));
  Bytes longRoom = Room(1, 2, 3, "x", "");
  longRoom.pop_back();
  for (char ch : longTitle.substr(0, 230)) longRoom.push_back(static_cast<BYTE>(ch));  // no terminator
  longRoom.resize(std::min<std::size_t>(longRoom.size(), 250));
  c.Receive(MakeFrame(64, longRoom));
  c.Receive(MakeFrame(64, {1, 2, 3}));  // too short: dropped
  for (int i = 0; i < 450; ++i) c.Receive(MakeFrame(64, Room(10 + i, 1, 0, "o", "r")));
  ClearLog();
  c.Frame();
  const std::string log = Log();
  EXPECT_EQ(CountOf(log, "1.short(" + std::string(19, 'o') + ")"), 1);
  EXPECT_EQ(CountOf(log, "2." + std::string(99, 't') + "(x)"), 1);
  EXPECT_EQ(CountOf(log, ",ST,"), 3);
  EXPECT_EQ(CountOf(log, ",FREE,"), 1);
  // The list holds 400 rooms: the last one shown at the end of the scroll.
  for (int i = 0; i < 450; ++i) c.Click(520, 280);
  ClearLog();
  c.Frame();
  EXPECT_EQ(CountOf(Log(), "408.r(o)"), 1);
  EXPECT_EQ(CountOf(Log(), "409."), 0);
}

}  // namespace
}  // namespace economy_test
