// The ally file and the alliance requests of the player's ally list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllyList/AllyList.h"
#include "RivalsDll/UserRecord.h"
#include "TempFolderTest.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace {

// Checks how the ally list reads and writes its file and which request frames it sends to the main
// window. The fixture makes a main window whose procedure copies the bytes of each WM_PACKET_SEND
// into g_sent, and the tests compare those bytes and the list order with exact values. g_sent is
// shared by the tests, so SetUp empties it.
std::vector<std::vector<BYTE>> g_sent;
UserRecord g_inView{};  // the one robot the search finds (id 7)

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PACKET_SEND) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(wParam);
    // The bytes are copied during the call, so the test does not depend on how long the sender
    // keeps its buffer; lParam is the byte count.
    g_sent.emplace_back(bytes, bytes + lParam);
    return lParam;
  }
  return plat::DefWindowProc(hwnd, msg, wParam, lParam);
}

UserRecord* SearchInView(std::uint32_t id) { return id == 7 ? &g_inView : nullptr; }

// The second byte is the length of the whole frame, 8, and the user id follows the message id with
// its low byte first.
std::vector<BYTE> AllyFrame(BYTE id, std::uint32_t user) {
  return {0xF1, 8, id, BYTE(user), BYTE(user >> 8), BYTE(user >> 16), BYTE(user >> 24), 0xF2};
}

class AllyListTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    g_sent.clear();
    plat::test::ResetWindows();
    plat::RegisterClass("AllyListTestFrame", RecordingProc);
    main_ = plat::CreateWindowEx(0, "AllyListTestFrame", "main", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0);
    ASSERT_NE(main_, nullptr);
    std::filesystem::create_directories(root_ / "Data");
  }
  void TearDown() override {
    plat::test::ResetWindows();
    TempFolderTest::TearDown();
  }
  HWND main_ = nullptr;
};

TEST_F(AllyListTest, FileReadsEveryIdAfterTheCountAndSavesInListOrder) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::uint32_t> ids;  // list order after loading
  };
  // Each id read goes to the front, so the list is the file reversed. The count line does not
  // limit the reading: "1" followed by 10 and 20 still gives both. A repeated id keeps its first
  // place: 10, 20, 10 gives 20, 10, not 10, 20.
  const Case cases[] = {
      {"plain", "3\n10\n20\n30", {30, 20, 10}},
      {"trailing line break", "2\n10\n20\n", {20, 10}},
      {"count too small", "1\n10\n20", {20, 10}},
      {"count only", "0", {}},
      {"empty", "", {}},
      {"duplicate id", "3\n10\n20\n10", {20, 10}},
      {"large id", "1\n4294967295", {4294967295u}},
  };
  for (const Case& c : cases) {
    Write("Data/42.aly", c.file);
    CAllyList list;
    list.Init(main_, SearchInView, 42);
    EXPECT_EQ(list.Ids(), c.ids) << c.name;
    EXPECT_EQ(list.GetCount(), static_cast<int>(c.ids.size())) << c.name;
    EXPECT_TRUE(g_sent.empty()) << c.name << ": loading asks the server nothing";
  }
}

TEST_F(AllyListTest, SavedFileRoundTrips) {
  Write("Data/42.aly", "3\n10\n20\n30");
  CAllyList list;
  list.Init(main_, SearchInView, 42);  // 30, 20, 10
  list.AddAlly(7);                     // 7, 30, 20, 10
  list.SaveFile();
  EXPECT_EQ(Read("Data/42.aly"), "4\n7\n30\n20\n10");

  CAllyList again;
  again.Init(main_, SearchInView, 42);
  // Saving writes front to back and loading adds at the front, so one round trip reverses the
  // list: 7, 30, 20, 10 comes back as 10, 20, 30, 7.
  EXPECT_EQ(again.Ids(), (std::vector<std::uint32_t>{10, 20, 30, 7}));
  again.SaveFile();
  CAllyList third;
  third.Init(main_, SearchInView, 42);
  EXPECT_EQ(third.Ids(), list.Ids()) << "two round trips give the first order back";
}

TEST_F(AllyListTest, MissingFileGivesAnEmptyListAndSavingCreatesIt) {
  CAllyList list;
  list.Init(main_, SearchInView, 5);
  EXPECT_EQ(list.GetCount(), 0);
  list.AddAlly(12);
  list.SaveFile();
  EXPECT_EQ(Read("Data/5.aly"), "1\n12");
}

TEST_F(AllyListTest, UnwritableFileIsLeftWithoutAMessage) {
  CAllyList list;
  list.Init(main_, SearchInView, 6);
  std::filesystem::create_directories(root_ / "Data" / "6.aly");  // a folder where the file goes
  list.AddAlly(12);
  list.SaveFile();
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "Data" / "6.aly"));
}

TEST_F(AllyListTest, SetAndUnsetSequencesKeepOneEntryPerIdAndSendTheExactFrames) {
  CAllyList list;
  list.Init(main_, SearchInView, 1);
  list.AddAlly(7);
  list.AddAlly(7);  // already listed: asked again, not added again
  list.AddAlly(9);  // not in view: listed, nothing sent
  EXPECT_EQ(list.Ids(), (std::vector<std::uint32_t>{9, 7}));
  // Adding asks only for a robot the search finds: both calls for 7 send a frame with id 37, the
  // one for 9 sends none.
  EXPECT_EQ(g_sent, (std::vector<std::vector<BYTE>>{AllyFrame(37, 7), AllyFrame(37, 7)}));

  g_sent.clear();
  list.AnnounceIfAlly(9);
  list.AnnounceIfAlly(8);  // not listed
  list.RemoveAlly(7);
  list.RemoveAlly(7);  // gone already
  EXPECT_EQ(list.Ids(), (std::vector<std::uint32_t>{9}));
  // Announcing 9 sends its frame although the search does not find it; being listed is enough. The
  // second removal of 7 finds no entry and sends nothing, so one frame with id 38 goes out.
  EXPECT_EQ(g_sent, (std::vector<std::vector<BYTE>>{AllyFrame(37, 9), AllyFrame(38, 7)}));
}

TEST_F(AllyListTest, IdBytesGoOutLittleEndian) {
  CAllyList list;
  // Sending a request directly works without a search function.
  list.Init(main_, nullptr, 1);
  list.SendAllyMessage(0x11223344, true);
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0], (std::vector<BYTE>{0xF1, 8, 37, 0x44, 0x33, 0x22, 0x11, 0xF2}));
}

}  // namespace
