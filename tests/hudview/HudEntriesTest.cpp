// The plug-in's entries: the view's lifecycle, a second initialisation, a
// missing neighbour, and what a destroy leaves behind.
#include "HudViewDll/HudViewEntries.h"
#include "HudViewFixture.h"

namespace hudview_test {
namespace {

// Drives the plug-in through its exported entries, where the HudViewTest cases below call the core
// view directly.
class HudEntriesTest : public HudViewTest {
 protected:
  // The ASSERTs here return only from this helper, so each caller has to check HasFatalFailure
  // before it uses plugin_.
  void LoadPlugin() {
    LinkPictures();
    StartScreen(800, 600);
    ASSERT_FALSE(HasFatalFailure());
    plugin_ = plat::LoadLibrary(".\\Dlls\\GamePlugins\\HudViewDll.dll");
    ASSERT_NE(plugin_, nullptr);
  }
  // Destroy runs before FreeLibrary, while its code is still mapped, and both run before the base
  // TearDown, because the plug-in was handed context_, main_ and neighbours_. A test that has
  // already destroyed the view gets a second destroy here, so that entry has to stand being called
  // twice.
  void TearDown() override {
    if (plugin_) {
      BIND_EXPORT(plugin_, ScrDllDestroy)();
      plat::FreeLibrary(plugin_);
    }
    HudViewTest::TearDown();
  }
  bool KeyCaptureExists() const { return plat::GetDlgItem(main_, hudview::kKeyCaptureEditId) != nullptr; }

  // Null until LoadPlugin gets that far; TearDown then skips the plug-in.
  HMODULE plugin_ = nullptr;
};

TEST_F(HudEntriesTest, ASecondInitialisationShowsItsBoxOnceAndLeavesOneWorkingView) {
  LoadPlugin();
  ASSERT_FALSE(HasFatalFailure());
  auto initialize = BIND_EXPORT(plugin_, ScrDllInitialize);
  initialize(&context_, main_, neighbours_);
  BIND_EXPORT(plugin_, ScrDllInitializeAfter)();
  // No destroy comes between the two initialisations: the plug-in itself has to notice the live
  // view, report it and replace it.
  initialize(&context_, main_, neighbours_);
  BIND_EXPORT(plugin_, ScrDllInitializeAfter)();
  EXPECT_EQ(std::count(boxes_.begin(), boxes_.end(), "scrview가 해지 되지 않았습니다"), 1);
  // The first view's key-capture line went with it: one is left, with the focus.
  ASSERT_TRUE(KeyCaptureExists());
  EXPECT_EQ(plat::GetFocus(), plat::GetDlgItem(main_, hudview::kKeyCaptureEditId));
  // GetDlgItem yields a single control per id, so a leftover duplicate would stay hidden.
  // Destroying the one found and looking again proves there was no second.
  plat::DestroyWindow(plat::GetDlgItem(main_, hudview::kKeyCaptureEditId));
  EXPECT_FALSE(KeyCaptureExists());

  // The new view works: a press on the panel is taken, one on the battle not.
  plat::test::InjectMouseMove(5, 600 - 204);
  EXPECT_NE(BIND_EXPORT(plugin_, ScrDllLButtonDown)(), 0);
  plat::test::InjectMouseMove(400, 300);
  EXPECT_EQ(BIND_EXPORT(plugin_, ScrDllLButtonDown)(), 0);
  // No expectation follows these two calls; they only have to return.
  BIND_EXPORT(plugin_, ScrDllSetOtherUserInfoView)(3, -7);
  BIND_EXPORT(plugin_, ScrDllDraw)();
}

TEST_F(HudEntriesTest, DestroyLeavesNoEditControlNorExcludedRectangle) {
  LoadPlugin();
  ASSERT_FALSE(HasFatalFailure());
  BIND_EXPORT(plugin_, ScrDllInitialize)(&context_, main_, neighbours_);
  BIND_EXPORT(plugin_, ScrDllInitializeAfter)();
  ASSERT_TRUE(KeyCaptureExists());
  BIND_EXPORT(plugin_, ScrDllDestroy)();
  EXPECT_FALSE(KeyCaptureExists());
  // Entries after the destroy do nothing.
  BIND_EXPORT(plugin_, ScrDllDraw)();
  EXPECT_EQ(BIND_EXPORT(plugin_, ScrDllLButtonDown)(), 0);
}

TEST_F(HudViewTest, DestroyClosesAnOpenChatLineAndItsExcludedRectangle) {
  StartView();
  ASSERT_FALSE(HasFatalFailure());
  auto edit = std::make_unique<CKeyForwardEdit>();
  ASSERT_TRUE(edit->Create(main_, RECT{10, 10, 200, 30}, hudview::kChatEditId));
  // The view's chat state now owns the edit, so Destroy has to take its window down too.
  view_->Chat().edit = std::move(edit);
  view_->Chat().chatOpen = 1;
  context_.presentExceptRect = RECT{10, 10, 200, 30};
  view_->Destroy();
  EXPECT_EQ(plat::GetDlgItem(main_, hudview::kChatEditId), nullptr);
  EXPECT_EQ(plat::GetDlgItem(main_, hudview::kKeyCaptureEditId), nullptr);
  EXPECT_EQ(context_.presentExceptRect.left, 0);
}

TEST_F(HudViewTest, AMissingOtherPlayersModuleIsReportedAndTheViewGoesOn) {
  // Set before StartView, because the box is expected by the time StartView returns.
  n_->rivalsMissing = 1;
  StartView();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(std::count(boxes_.begin(), boxes_.end(), " RivalDll.dll file이 발견되지 않습니다."), 1);
  Frame(301);
  EXPECT_TRUE(Drawn(Pictures().mainRadar, 800 - 117, 0));
}

}  // namespace
}  // namespace hudview_test
