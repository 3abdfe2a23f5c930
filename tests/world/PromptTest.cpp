// The in-game message box through its real entries: the quit confirmation,
// the help page and the wait notice of both builds, with its way out when no
// answer comes.
#include "PromptDll/PromptEntries.h"
#include "WorldFixture.h"
#include "common/ServerWait.h"

namespace world_test {
namespace {

constexpr const char* kNormal = ".\\Dlls\\GamePlugins\\PromptDll.dll";
constexpr const char* kSolo = ".\\Dlls\\MissionPlugins_Solo1\\MissionSolo1_PromptDll.dll";

// The sample box is 389 x 200: at 800 x 600 it stands at (205, 200); OK at
// (256, 352) and Cancel at (436, 352), 107 x 31 each.
constexpr POINT kOnOk{300, 360};
constexpr POINT kOnCancel{480, 360};
constexpr POINT kOutside{100, 100};

class PromptTest : public WorldTest {
 protected:
  void Start(const char* build) {
    const plat::StringTableEntry table[] = {{5200, "서버와 연결중입니다.\n잠시만 기다려 주십시요."}};
    plat::RegisterStringTable(plat::GetMainModule(), table, 1);
    prompt_ = plat::LoadLibrary(build);
    ASSERT_NE(prompt_, nullptr);
    BIND_EXPORT(prompt_, PromptDllInitiailize)(&context_, nullptr, standIn_);
    context_.bodyEnergy = 100;
  }
  void TearDown() override {
    if (prompt_) {
      BIND_EXPORT(prompt_, PromptDllDestroy)();
      plat::FreeLibrary(prompt_);
    }
    WorldTest::TearDown();
  }
  // One frame with the box of `kind` open, the mouse at `mouse`.
  void Frame(BYTE kind, POINT mouse, bool down) {
    context_.dialogKind = kind;
    plat::test::InjectMouseMove(mouse.x, mouse.y);
    ClearLog();
    BIND_EXPORT(prompt_, PromptDllDraw)(down ? 1 : 0);
  }
  void Open() { context_.dialogActive = 1; }

  HMODULE prompt_ = nullptr;
};

TEST_F(PromptTest, OkInTheQuitBoxIsAQuit) {
  Start(kNormal);
  Open();
  Frame(kPromptQuit, kOnOk, false);  // highlighted only
  EXPECT_EQ(Draws("BlitDllPreviousPrintPalettEffect").size(), 2u);
  EXPECT_EQ(Calls("BlitDllDrawTextEx"),
            (std::vector<std::string>{"215,210,582,341,Realy Quit ?,0x1EFA64,6,1"}));
  EXPECT_EQ(context_.dialogActive, 1);
  EXPECT_EQ(context_.bodyEnergy, 100);

  Frame(kPromptQuit, kOnOk, true);
  EXPECT_EQ(context_.dialogActive, 0);
  EXPECT_EQ(context_.bodyEnergy, kBodyLeaveGame);
  EXPECT_EQ(context_.quitRequested, 1);

  // The next game's box starts without the mark.
  BIND_EXPORT(prompt_, PromptDllDestroy)();
  BIND_EXPORT(prompt_, PromptDllInitiailize)(&context_, nullptr, standIn_);
  EXPECT_EQ(context_.quitRequested, 0);
}

TEST_F(PromptTest, CancelClosesAndAPressElsewhereChangesNothing) {
  Start(kNormal);
  Open();
  Frame(kPromptQuit, kOutside, true);
  EXPECT_EQ(Draws("BlitDllPreviousPrintPalettEffect").size(), 1u);  // the box alone
  EXPECT_EQ(context_.dialogActive, 1);
  Frame(kPromptQuit, kOnCancel, true);
  EXPECT_EQ(context_.dialogActive, 0);
  EXPECT_EQ(context_.bodyEnergy, 100);
  EXPECT_EQ(context_.quitRequested, 0);
  Frame(kPromptQuit, kOnCancel, true);  // closed: nothing is drawn
  EXPECT_TRUE(Log().empty());
}

TEST_F(PromptTest, HelpClosesOnAnyPressAndTheNoticeIgnoresTheMouse) {
  Start(kNormal);
  Open();
  Frame(kPromptHelp, kOutside, false);
  EXPECT_EQ(Draws("BlitDllPreviousPrintPalettEffect").size(), 1u);
  Frame(kPromptHelp, kOutside, true);
  EXPECT_EQ(context_.dialogActive, 0);

  Open();
  Frame(kPromptNotice, kOnOk, true);
  EXPECT_EQ(context_.dialogActive, 1);
  EXPECT_EQ(context_.bodyEnergy, 100);
  // The text spans two lines of the log.
  EXPECT_NE(Log().find("BlitDllDrawTextEx(215,210,582,341,서버와 연결중입니다.\n잠시만"), std::string::npos);
}

// A server that never answers: after the wait the notice says so, and its
// OK button (and only it) leaves the game as a quit does. A notice shown
// again, after an answer, waits afresh.
TEST_F(PromptTest, AnUnansweredNoticeOffersTheWayOutAfterItsWait) {
  Start(kNormal);
  Open();
  Frame(kPromptNotice, kOutside, false);
  plat::test::AdvanceClock(server_wait::kAnswerTimeoutMs);
  Frame(kPromptNotice, kOnOk, true);
  EXPECT_EQ(context_.dialogActive, 1) << "still waiting";
  EXPECT_NE(Log().find("서버와 연결중입니다"), std::string::npos);
  EXPECT_EQ(Draws("BlitDllPreviousPrintPalettEffect").size(), 1u) << "no button yet";

  plat::test::AdvanceClock(1);
  Frame(kPromptNotice, kOutside, true);
  EXPECT_NE(Log().find("BlitDllDrawTextEx(215,210,582,341,서버의 응답이 없습니다."), std::string::npos);
  EXPECT_EQ(Draws("BlitDllPreviousPrintPalettEffect").size(), 2u) << "the box and its OK button";
  EXPECT_EQ(context_.dialogActive, 1) << "a press beside OK changes nothing";
  EXPECT_EQ(context_.bodyEnergy, 100);
  Frame(kPromptNotice, kOnOk, false);
  EXPECT_EQ(context_.dialogActive, 1);
  Frame(kPromptNotice, kOnOk, true);
  EXPECT_EQ(context_.dialogActive, 0);
  EXPECT_EQ(context_.bodyEnergy, kBodyLeaveGame);
  EXPECT_EQ(context_.quitRequested, 1);

  // The next notice, after the first was answered, has its own wait.
  context_.bodyEnergy = 100;
  Frame(kPromptNotice, kOutside, false);
  plat::test::AdvanceClock(server_wait::kAnswerTimeoutMs);
  Open();
  Frame(kPromptNotice, kOnOk, true);
  EXPECT_EQ(context_.dialogActive, 1);
  EXPECT_NE(Log().find("서버와 연결중입니다"), std::string::npos);
}

TEST_F(PromptTest, SoloBuildHasItsOwnNoticeText) {
  Start(kSolo);
  Open();
  Frame(kPromptNotice, kOutside, false);
  EXPECT_NE(Log().find("BlitDllDrawTextEx(215,210,582,341,서버와 연결중입니다. \n잠시만"), std::string::npos);
}

TEST_F(PromptTest, SecondInitialisationIsReported) {
  Start(kNormal);
  BIND_EXPORT(prompt_, PromptDllInitiailize)(&context_, nullptr, standIn_);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "PromptDll이 Release되지 않았습니다");
}

}  // namespace
}  // namespace world_test
