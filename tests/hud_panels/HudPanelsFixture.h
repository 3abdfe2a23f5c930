// The screen view's chat, user list and item box panels, driven as the game
// drives them: a main window that keeps the frames sent and hands the keys
// of the edit controls to the view (as the own robot does), the system
// texts of the main program, and robots of the test's own in the other
// players' list.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "HudViewFixture.h"
#include "PanelNeighbours.h"
#include "RivalsDll/RivalsEntries.h"
#include "ServerFrame.h"
#include "tervalune/Messages.h"

namespace hud_panels_test {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;

inline std::vector<Bytes> g_sent;
inline hudview::CHudView* g_view = nullptr;

inline LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PACKET_SEND) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(wParam);
    g_sent.emplace_back(bytes, bytes + lParam);
    return lParam;
  }
  if (msg == WM_EDIT_KEYDOWN && g_view) g_view->ChattingKeyDown(wParam);
  if (msg == WM_EDIT_KEYUP && g_view) g_view->ChattingKeyUp(wParam);
  return plat::DefWindowProc(hwnd, msg, wParam, lParam);
}

inline const plat::StringTableEntry kTexts[] = {
    {1200, "운/영/자"},
    {1201, "#초보보호 상태에서 돈을 버릴 수 없습니다."},
    {1202, "#초보보호 상태에서 광물을 버릴 수 없습니다."},
    {1203, "#%s : 입장하셨습니다."},
    {1204, "#%s : 퇴장하셨습니다."},
    {1205, "#%s : %s폭파시킴 (Point:%d)"},
    {1206, "#%s : 자폭되었습니다."},
    {1207, "#%s : %s님과 동맹관계를 설정하였습니다."},
    {1208, "#%s : %s님과 동맹을 해지하였습니다."},
    {1209, "#다리의 무게용량이 부족합니다.(%d/%d ,%d)"},
    {1210, "#트렁크의 무게용량이 부족합니다.(%d/%d , %d)"},
    {1211, "#제너레이터 용량이 부족합니다.(%d/%d ,%d)"},
};

// A received frame: 0xF1, length, id, payload, 0xF2.
inline Bytes Packet(BYTE id, const Bytes& payload) { return test_support::ServerFrame(id, payload); }
// Text bytes with their NUL.
inline Bytes Z(const std::string& text) {
  Bytes b(text.begin(), text.end());
  b.push_back(0);
  return b;
}
inline Bytes U32(std::uint32_t v) { return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }
inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class HudPanelsTest : public hudview_test::HudViewTest {
 protected:
  static constexpr std::uint32_t kOwnId = 7;

  void SetUp() override {
    HudViewTest::SetUp();
    g_sent.clear();
    plat::RegisterStringTable(plat::GetMainModule(), kTexts, std::size(kTexts));
    context_.gameId = "me";
    context_.ownUserId = kOwnId;
    std::strcpy(n_->own.name, "me");
    BIND_EXPORT(neighbours_, PanelNeighboursReset)();
    x_ = BIND_EXPORT(neighbours_, PanelNeighboursState)();
  }
  void TearDown() override {
    g_view = nullptr;
    HudViewTest::TearDown();
  }

  void Start(int width = 800, int height = 600) {
    // A word list of the test's own.
    std::string words{2, 0, 0, 0};
    for (const std::string& word : {std::string("바보"), std::string("멍청이")}) {
      words += word;
      words.append(21 - word.size(), '\0');
    }
    Write("Data/main.sco", words);
    // The pictures are only read: one link to the game folder's.
    if (!fs::exists(root_ / "Picdata"))
      fs::create_directory_symlink(fs::path(build_paths::kGameDir) / "Picdata", root_ / "Picdata");
    StartView(width, height);
    if (HasFatalFailure()) return;
    plat::SetWindowProc(main_, MainProc);
    g_view = view_.get();
    g_sent.clear();
  }

  // A robot in view: listed with the other players and handed to the view.
  UserRecord& AddRival(std::uint32_t id, const char* name, std::int32_t score = 0, std::int32_t points = 0,
                       std::int32_t kills = 0) {
    UserRecord& r = rivals_.emplace_back();
    r.id = id;
    std::strncpy(r.name, name, sizeof r.name - 1);
    r.statS = score;
    r.statS1 = kills;
    r.points = points;
    r.x = n_->own.x + 100;
    r.y = n_->own.y;
    r.next = n_->head.next;
    n_->head.next = &r;
    view_->SetNewUser(&r);
    return r;
  }

  void Receive(const Bytes& frame) { view_->SCProtocol(frame.data()); }

  // The lines of the chat log, oldest first, with their kinds.
  std::vector<std::string> LogLines() const {
    const hudview::HudChatState& c = view_->Chat();
    std::vector<std::string> lines;
    for (int i = c.oldest; i != c.next; i = (i + 1) % hudview::kChatLogLines)
      lines.emplace_back(c.log[static_cast<std::size_t>(i)].text);
    return lines;
  }
  std::string LastLogLine() const {
    const std::vector<std::string> lines = LogLines();
    return lines.empty() ? std::string() : lines.back();
  }

  // The chat line opened by Enter and shown two frames later.
  HWND OpenChatLine() {
    PressKey(VK_RETURN);
    Frame();
    Frame();
    return view_->Chat().edit ? view_->Chat().edit->hwnd() : nullptr;
  }
  // A key pressed and released on whichever control has the keyboard.
  void PressKey(int key) {
    plat::test::InjectKey(key, true);
    plat::test::InjectKey(key, false);
    plat::PumpMessages();
  }
  void PressEnter() { PressKey(VK_RETURN); }
  void Type(const std::string& text) {
    ASSERT_TRUE(view_->Chat().edit) << "the chat line is not open";
    plat::SetWindowText(view_->Chat().edit->hwnd(), text.c_str());
  }

  std::deque<UserRecord> rivals_;
  PanelNeighbourState* x_ = nullptr;
};

}  // namespace hud_panels_test
