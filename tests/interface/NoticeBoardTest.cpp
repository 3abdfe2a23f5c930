// The on-screen message list through its exports: timed texts with the test clock.
#include <cstring>

#include "KitFixture.h"
#include "NoticeBoard/NoticeBoardApi.h"

namespace interface_test {
namespace {

// Drives the message list through its bound exports, on the window, recording graphics library and
// manual clock of KitTest. Register gives a slot its place, Set fills it with a text that starts
// at the current tick, and DrawnAfter moves the clock, draws one frame and counts the matching
// call in the log. Drawing also changes the list: the first draw past the expiry still shows the
// text and the next does not, so the number and order of DrawnAfter calls matter.
class NoticeBoardTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    HMODULE m = plat::LoadLibrary(".\\Dlls\\NoticeBoard.dll");
    ASSERT_NE(m, nullptr);
    initialize_ = BIND_EXPORT(m, NoticeBoardDllInitialize);
    destroy_ = BIND_EXPORT(m, NoticeBoardDllDestory);
    register_ = BIND_EXPORT(m, NoticeBoardDllRegisterMessage);
    release_ = BIND_EXPORT(m, NoticeBoardDllReleaseMessage);
    set_ = BIND_EXPORT(m, NoticeBoardDllSetUserMessage);
    draw_ = BIND_EXPORT(m, NoticeBoardDllDrawMessge);
    ASSERT_TRUE(initialize_ && destroy_ && register_ && release_ && set_ && draw_);
    initialize_(blit_);
  }
  // The list is destroyed while the window and graphics library still stand. Left alive, it would
  // make the next test's initialize_ report a second initialisation.
  void TearDown() override {
    destroy_();
    KitTest::TearDown();
  }
  void Register(BYTE id, int x, int y) {
    OnScreenMessage layout;
    layout.id = id;
    layout.x = x;
    layout.y = y;
    layout.textSize = 2;
    // Colour and size must agree with the ",0x00FFFF,2)" that DrawnAfter looks for.
    layout.colour = 0x0000FFFF;
    register_(id, &layout);
  }
  void Set(BYTE id, const char* text, std::int32_t duration) {
    OnScreenText block{};
    // strncpy writes no zero if the text fills the field, so texts passed here must be shorter
    // than it.
    std::strncpy(block.text, text, sizeof block.text);
    block.duration = duration;
    block.startTick = plat::GetTickCount();
    set_(id, &block);
  }
  // Draws one frame `ms` later; how often `text` was drawn at (x, y).
  int DrawnAfter(DWORD ms, int x, int y, const std::string& text) {
    plat::test::AdvanceClock(ms);
    // Cleared so that the count covers this one frame.
    ClearBlitLog(blit_);
    draw_();
    return CountOf(Log(), "BlitDllDrawText(" + std::to_string(x) + "," + std::to_string(y) + "," + text +
                              ",0x00FFFF,2)");
  }

  NoticeBoardDllInitializeFn initialize_ = nullptr;
  NoticeBoardDllDestoryFn destroy_ = nullptr;
  NoticeBoardDllRegisterMessageFn register_ = nullptr;
  NoticeBoardDllReleaseMessageFn release_ = nullptr;
  NoticeBoardDllSetUserMessageFn set_ = nullptr;
  NoticeBoardDllDrawMessgeFn draw_ = nullptr;
};

// The clock starts at 50000, so the text expires at 51000. It is drawn at 50000, 51000 and 51001,
// and is gone at 51002.
TEST_F(NoticeBoardTest, ATextStaysUntilItsTimeIsOver) {
  Register(1, 10, 20);
  EXPECT_EQ(DrawnAfter(0, 10, 20, ""), 0);  // registered, nothing set
  Set(1, "수리 완료", 1000);
  EXPECT_EQ(DrawnAfter(0, 10, 20, "수리 완료"), 1);
  EXPECT_EQ(DrawnAfter(1000, 10, 20, "수리 완료"), 1);  // at its expiry
  EXPECT_EQ(DrawnAfter(1, 10, 20, "수리 완료"), 1);     // past it: drawn a last time
  EXPECT_EQ(DrawnAfter(1, 10, 20, "수리 완료"), 0);
}

TEST_F(NoticeBoardTest, ADurationOfZeroIsDrawnOnce) {
  Register(1, 10, 20);
  Set(1, "zero", 0);
  EXPECT_EQ(DrawnAfter(1, 10, 20, "zero"), 1);
  EXPECT_EQ(DrawnAfter(1, 10, 20, "zero"), 0);
}

TEST_F(NoticeBoardTest, ExpiryIsComparedAcrossTheWrapOfTheTickCount) {
  // A plain comparison would find 0xFFFFFF00 greater than 0x2E8 and expire the text at once; the
  // wrapped difference, taken as signed, is -1000. The later draws fall at 0xF4, 0x2E9 and 0x2EA.
  plat::test::UseManualClock(0xFFFFFF00u);
  Register(1, 10, 20);
  Set(1, "wrap", 1000);  // expires at 0x2E8 after the wrap
  EXPECT_EQ(DrawnAfter(0, 10, 20, "wrap"), 1);
  EXPECT_EQ(DrawnAfter(500, 10, 20, "wrap"), 1);
  EXPECT_EQ(DrawnAfter(501, 10, 20, "wrap"), 1);  // past: the last time
  EXPECT_EQ(DrawnAfter(1, 10, 20, "wrap"), 0);
}

// Set and release act on the earliest registered slot with the id. Once the slot at (0, 0) is
// released, "two" goes to the one at (0, 100).
TEST_F(NoticeBoardTest, SlotsWithTheSameIdAreSetAndReleasedFirstFirst) {
  Register(5, 0, 0);
  Register(5, 0, 100);
  Set(5, "one", 1000);
  EXPECT_EQ(DrawnAfter(0, 0, 0, "one"), 1);
  release_(5);
  Set(5, "two", 1000);
  EXPECT_EQ(DrawnAfter(0, 0, 100, "two"), 1);
  // Ids that are not registered change nothing.
  Set(9, "none", 1000);
  release_(9);
  EXPECT_EQ(DrawnAfter(0, 0, 0, "none"), 0);
}

TEST_F(NoticeBoardTest, AFullTextFieldIsCutToItsLastByte) {
  Register(1, 10, 20);
  OnScreenText block;
  std::memset(block.text, 'x', sizeof block.text);  // no terminating zero
  block.duration = 1000;
  block.startTick = plat::GetTickCount();
  // Handed over directly, because Set would need a terminated string. The text comes back one
  // character short, its last byte given to the zero.
  set_(1, &block);
  EXPECT_EQ(DrawnAfter(0, 10, 20, std::string(199, 'x')), 1);
}

TEST_F(NoticeBoardTest, ASecondInitialisationIsReportedAndStartsEmpty) {
  Register(1, 10, 20);
  Set(1, "old", 1000);
  // No destroy_ comes before this, so the list reports it in a message box, collected in boxes_,
  // and drops its slots.
  initialize_(blit_);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "NoticeBoardMan가 해지 되지 않았습니다");
  EXPECT_EQ(DrawnAfter(0, 10, 20, "old"), 0);
}

}  // namespace
}  // namespace interface_test
