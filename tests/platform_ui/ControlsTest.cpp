// Buttons, list boxes and mouse input: targets, client coordinates, notices.
#include <string>

#include "UiFixture.h"

namespace {

using ControlsTest = UiTest;

WPARAM Command(int id, UINT code) { return MAKEWPARAM(static_cast<unsigned>(id), code); }

void Wheel(HWND hwnd, int notches) {
  auto delta = static_cast<std::uint16_t>(static_cast<std::int16_t>(notches * 120));
  plat::SendMessage(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
}

TEST_F(ControlsTest, ButtonClickNotifiesTheParentUnlessDisabled) {
  HWND button = Child(WC_BUTTON, "&OK", BS_PUSHBUTTON, RECT{10, 10, 110, 40}, 7);
  Click(50, 20);
  ASSERT_EQ(Of(main_, WM_COMMAND).size(), 1u);
  EXPECT_EQ(Of(main_, WM_COMMAND)[0].wParam, Command(7, BN_CLICKED));
  EXPECT_EQ(Of(main_, WM_COMMAND)[0].lParam, reinterpret_cast<LPARAM>(button));

  // Pressed inside, released outside: no click.
  plat::test::InjectMouseButton(VK_LBUTTON, true, 50, 20);
  plat::test::InjectMouseMove(300, 300);
  plat::test::InjectMouseButton(VK_LBUTTON, false, 300, 300);
  Pump();
  EXPECT_EQ(Of(main_, WM_COMMAND).size(), 1u);

  // Space on the focused button and BM_CLICK click it too.
  plat::SetFocus(button);
  Tap(VK_SPACE);
  plat::SendMessage(button, BM_CLICK, 0, 0);
  EXPECT_EQ(Of(main_, WM_COMMAND).size(), 3u);

  plat::EnableWindow(button, false);
  Click(50, 20);
  plat::SendMessage(button, BM_CLICK, 0, 0);
  EXPECT_EQ(Of(main_, WM_COMMAND).size(), 3u);
}

TEST_F(ControlsTest, ListBoxKeepsItsItems) {
  HWND list = Child(WC_LISTBOX, "", LBS_NOTIFY, RECT{10, 100, 200, 200}, 1000);
  auto send = [&](UINT msg, WPARAM w, const char* text = nullptr) {
    return plat::SendMessage(list, msg, w, reinterpret_cast<LPARAM>(text));
  };
  EXPECT_EQ(send(LB_ADDSTRING, 0, "서버 1"), 0);
  EXPECT_EQ(send(LB_ADDSTRING, 0, "서버 3"), 1);
  EXPECT_EQ(send(LB_INSERTSTRING, 1, "서버 2"), 1);
  EXPECT_EQ(send(LB_INSERTSTRING, 9, "x"), LB_ERR);
  EXPECT_EQ(send(LB_GETCOUNT, 0), 3);
  EXPECT_EQ(send(LB_GETCURSEL, 0), LB_ERR);
  EXPECT_EQ(send(LB_SETCURSEL, 2), 2);
  char buffer[32] = {};
  EXPECT_EQ(send(LB_GETTEXTLEN, 1), static_cast<LRESULT>(std::string("서버 2").size()));
  send(LB_GETTEXT, 2, buffer);
  EXPECT_EQ(std::string(buffer), "서버 3");
  // Deleting before the selection keeps the same item selected.
  EXPECT_EQ(send(LB_DELETESTRING, 0), 2);
  EXPECT_EQ(send(LB_GETCURSEL, 0), 1);
  EXPECT_EQ(send(LB_DELETESTRING, 1), 1);
  EXPECT_EQ(send(LB_GETCURSEL, 0), LB_ERR);
  EXPECT_EQ(send(LB_SETCURSEL, 5), LB_ERR);
  EXPECT_EQ(send(LB_SETTOPINDEX, 5), LB_ERR);
  send(LB_RESETCONTENT, 0);
  EXPECT_EQ(send(LB_GETCOUNT, 0), 0);
  // Programmatic changes send no notices.
  EXPECT_TRUE(Of(main_, WM_COMMAND).empty());
}

TEST_F(ControlsTest, ListBoxClicksAndKeysNotify) {
  plat::test::UseManualClock(0);
  HWND list = Child(WC_LISTBOX, "", LBS_NOTIFY, RECT{10, 100, 200, 200}, 1000);
  for (const char* item : {"a", "b", "c"}) {
    plat::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  Click(20, 102);  // first row
  EXPECT_EQ(plat::SendMessage(list, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(plat::GetFocus(), list);
  Tap(VK_DOWN);
  Tap(VK_DOWN);
  Tap(VK_DOWN);  // already on the last item: no change, no notice
  EXPECT_EQ(plat::SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  Tap(VK_UP);
  EXPECT_EQ(plat::SendMessage(list, LB_GETCURSEL, 0, 0), 1);
  ASSERT_EQ(Of(main_, WM_COMMAND).size(), 4u);
  for (const Received& r : Of(main_, WM_COMMAND)) EXPECT_EQ(r.wParam, Command(1000, LBN_SELCHANGE));

  // A quick second click on the same place is a double click.
  plat::test::UseManualClock(1000);
  Click(20, 102);
  plat::test::AdvanceClock(200);
  Click(20, 102);
  auto commands = Of(main_, WM_COMMAND);
  ASSERT_EQ(commands.size(), 7u);
  EXPECT_EQ(commands[6].wParam, Command(1000, LBN_DBLCLK));
  EXPECT_EQ(plat::SendMessage(list, LB_GETCURSEL, 0, 0), 0);
  plat::test::UseRealClock();
}

// The first row shows the top item: a click there tells which item that is.
TEST_F(ControlsTest, ListBoxScrollsByTopIndexAndWheel) {
  plat::test::UseManualClock(0);
  HWND list = Child(WC_LISTBOX, "", 0, RECT{10, 100, 200, 160}, 1000);
  for (int i = 0; i < 20; ++i) {
    plat::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
  }
  auto topItem = [&] {
    plat::test::AdvanceClock(1000);  // no double clicks
    Click(20, 102);
    return plat::SendMessage(list, LB_GETCURSEL, 0, 0);
  };
  EXPECT_EQ(plat::SendMessage(list, LB_SETTOPINDEX, 5, 0), 0);
  EXPECT_EQ(topItem(), 5);
  Wheel(list, -1);
  EXPECT_EQ(topItem(), 8);
  // Selecting an item out of view scrolls it into view; the top cannot pass the last page.
  plat::SendMessage(list, LB_SETCURSEL, 19, 0);
  Wheel(list, -5);
  int lastPageTop = static_cast<int>(topItem());
  EXPECT_GT(lastPageTop, 8);
  EXPECT_LT(lastPageTop, 19);
  Wheel(list, 10);
  EXPECT_EQ(topItem(), 0);
}

TEST_F(ControlsTest, ListBoxWithoutNotifyStyleStaysQuiet) {
  HWND list = Child(WC_LISTBOX, "", 0, RECT{10, 100, 200, 200}, 1000);
  plat::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
  Click(20, 102);
  Click(20, 102);
  EXPECT_EQ(plat::SendMessage(list, LB_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(Of(main_, WM_COMMAND).empty());
}

TEST_F(ControlsTest, MouseMessagesUseTheTargetsClientCoordinates) {
  plat::RegisterClass("UiProbe", &UiTest::FrameProc);  // records what it gets
  HWND probe = Child("UiProbe", "", 0, RECT{100, 50, 200, 150}, 5);
  plat::test::InjectMouseMove(110, 70);
  plat::test::InjectMouseButton(VK_LBUTTON, true, 110, 70);
  EXPECT_EQ(plat::GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0x8000);
  plat::test::InjectMouseButton(VK_LBUTTON, false, 110, 70);
  plat::test::InjectMouseMove(400, 300);
  Pump();
  ASSERT_EQ(Of(probe, WM_MOUSEMOVE).size(), 1u);
  EXPECT_EQ(GET_X_LPARAM(Of(probe, WM_MOUSEMOVE)[0].lParam), 10);
  EXPECT_EQ(GET_Y_LPARAM(Of(probe, WM_MOUSEMOVE)[0].lParam), 20);
  ASSERT_EQ(Of(probe, WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Of(probe, WM_LBUTTONDOWN)[0].wParam, MK_LBUTTON);
  ASSERT_EQ(Of(probe, WM_LBUTTONUP).size(), 1u);
  EXPECT_EQ(Of(probe, WM_LBUTTONUP)[0].wParam, 0u);
  // The last move lies outside the probe: the main window gets it.
  ASSERT_EQ(Of(main_, WM_MOUSEMOVE).size(), 1u);
  POINT cursor{};
  plat::GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 400);
  EXPECT_EQ(cursor.y, 300);

  // Plain windows get two presses, not a double click.
  Click(110, 70);
  Click(110, 70);
  EXPECT_EQ(Of(probe, WM_LBUTTONDOWN).size(), 3u);
  EXPECT_TRUE(Of(probe, WM_LBUTTONDBLCLK).empty());
}

// The lobby's web view, and the addresses handed to the browser (recorded, not opened).
class WebViewTest : public UiTest {
 protected:
  void TearDown() override {
    plat::test::SetBrowserOpener(nullptr);
    UiTest::TearDown();
  }
  HWND WebView() { return Child(WC_WEBVIEW, "", 0, RECT{43, 95, 767, 365}, 3); }
  const std::vector<std::string>& RecordBrowser() {
    plat::test::SetBrowserOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
    return opened_;
  }

 private:
  std::vector<std::string> opened_;
};

TEST_F(WebViewTest, KeepsTheAddressItWasSentTo) {
  HWND web = WebView();
  plat::WebViewNavigate(web, "http://board.example/list");
  EXPECT_EQ(plat::WebViewGetAddress(web), "http://board.example/list");
  EXPECT_EQ(plat::WebViewGetAddress(main_), "");
}

TEST_F(WebViewTest, OpensTheBrowserOnlyWhenTheAddressIsClicked) {
  const std::vector<std::string>& opened = RecordBrowser();
  HWND web = WebView();
  // Navigating (a screen's entry, a help button) shows the address only.
  plat::WebViewNavigate(web, "http://board.example/list");
  plat::WebViewNavigate(web, "http://board.example/help");
  EXPECT_TRUE(opened.empty());
  // A click beside the address, and a press on it released elsewhere, open nothing.
  Click(600, 300);
  plat::test::InjectMouseButton(VK_LBUTTON, true, 55, 105);
  plat::test::InjectMouseButton(VK_LBUTTON, false, 600, 300);
  Pump();
  EXPECT_TRUE(opened.empty());
  // A click on the shown address opens it, once.
  Click(55, 105);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "http://board.example/help");
}

TEST_F(WebViewTest, HandsOnlyPlainWebAddressesToTheBrowser) {
  const std::vector<std::string>& opened = RecordBrowser();
  HWND web = WebView();
  const struct {
    const char* url;
    bool opens;
  } cases[] = {
      {"http://board.example/list", true},
      {"https://board.example/?a=1&b=2", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"http://board.example/a b", false},
      {"http://board.example/\n--x", false},
      {"http://board.example/\x7f", false},
      {"HTTP://board.example/", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const std::size_t before = opened.size();
    plat::WebViewNavigate(web, c.url);
    // The panel shows the address either way; a click on it asks for the browser.
    EXPECT_EQ(plat::WebViewGetAddress(web), c.url);
    Click(50, 104);
    EXPECT_EQ(opened.size() - before, c.opens ? 1u : 0u);
  }
  EXPECT_FALSE(plat::OpenWebAddress(nullptr));
  plat::test::SetBrowserOpener(nullptr);
  // Headless and without the hook nothing is started.
  EXPECT_FALSE(plat::OpenWebAddress("http://board.example/"));
}

}  // namespace
