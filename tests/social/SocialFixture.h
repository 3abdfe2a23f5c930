// The social screens under the real interface host, in a game folder of the
// test's own: a probe stands in for the main menu, and a screen is opened by
// leaving the menu for its id, as the menu does. Frames sent to the game
// server and to the sign-up server are recorded; the sign-up server's answer
// to a send can be scripted.
#pragma once

#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "ServerFrame.h"
#include "StringTable.h"
#include "ScreenKit/ScreenIds.h"

namespace social_test {

namespace fs = std::filesystem;
using interface_test::CountOf;
using Bytes = std::vector<BYTE>;

inline Bytes Packet(BYTE id, const Bytes& payload = {}) { return test_support::ServerFrame(id, payload); }

class SocialTest : public interface_test::InterfaceTest {
 protected:
  void SetUp() override {
    const fs::path plugins = interface_test::kGameDir / "Dlls/InterfacePlugins";
    // Probes where the screens lead to: the login, the main menu and the event room list.
    MakeGameFolder({{"InterfacePlugins/MenuScreen.so", interface_test::kProbe},
                    {"InterfacePlugins/LoginScreenDll.so", interface_test::kProbe},
                    {"GamePlugins/Eve_Velka_RoomScreen.so", interface_test::kProbe},
                    {"InterfacePlugins/LobbyScreenDll.so", plugins / "LobbyScreenDll.so"},
                    {"InterfacePlugins/BoardScreenDll.so", plugins / "BoardScreenDll.so"},
                    {"InterfacePlugins/SignUpScreenDll.so", plugins / "SignUpScreenDll.so"},
                    {"InterfacePlugins/IdCheckScreenDll.so", plugins / "IdCheckScreenDll.so"},
                    {"TacticsScreenDll.so", interface_test::kGameDir / "Dlls/TacticsScreenDll.so"}});
    fs::create_directory_symlink(interface_test::kGameDir / "data", folder_ / "Data");
    StartLibraries();
    RegisterMainStringTable();
    Self() = this;
    previousProc_ = plat::SetWindowProc(main_, &SocialTest::SignUpProc);
    plat::test::SetBrowserOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
    context_.currentScreenId = ScreenStorage;  // the host starts at the main menu
    context_.gameId = "pilot7";
    StartHost();
  }
  void TearDown() override {
    plat::test::SetBrowserOpener(nullptr);
    InterfaceTest::TearDown();
    Self() = nullptr;
  }

  // Leaves the menu for `id`; the frames sent so far are forgotten unless
  // the test wants to see the screen's entry frames.
  void Open(ScreenId id, bool keepEntryFrames = false) {
    context_.nextScreenId = id;
    plat::SendMessage(main_, WM_PLUGIN_DESTROY, 0, 0);
    Pump();
    if (!keepEntryFrames) sentFrames_.clear();
  }
  ScreenId Current() const { return static_cast<ScreenId>(context_.currentScreenId); }
  void Deliver(Bytes frame) { entries_.getProtocol(frame.data(), static_cast<int>(frame.size())); }
  void Frames(int n = 2, DWORD advanceMs = 40) {
    for (int i = 0; i < n; ++i) {
      Frame(advanceMs);
      Pump();
    }
  }
  // The mouse moved to (x, y), pressed and released there.
  void ClickAt(int x, int y) {
    plat::test::InjectMouseMove(x, y);
    Pump();
    Frames(1);
    Click(x, y);
  }
  // The button pressed and released at (x, y) with no move before.
  void PressAndRelease(int x, int y) {
    plat::test::InjectMouseButton(VK_LBUTTON, true, x, y);
    plat::test::InjectMouseButton(VK_LBUTTON, false, x, y);
    Pump();
  }
  void Type(const std::string& text) {
    plat::test::InjectText(text);
    Pump();
  }
  int BoxesWith(const std::string& part) { return CountOf(BlitLog(), part); }

  static SocialTest*& Self() {
    static SocialTest* self = nullptr;
    return self;
  }
  // Records what reaches the sign-up connection and answers as scripted.
  static LRESULT SignUpProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    SocialTest* self = Self();
    if (self && msg == WM_NEWUSER_SEND) {
      const BYTE* bytes = reinterpret_cast<const BYTE*>(wParam);
      self->signUpFrames_.emplace_back(bytes, bytes + lParam);
      self->signUpBuffer_ = bytes;
      return self->signUpResult_;
    }
    return plat::CallWindowProc(self ? self->previousProc_ : plat::DefWindowProc, hwnd, msg, wParam, lParam);
  }

  plat::WNDPROC previousProc_ = nullptr;
  std::vector<std::string> opened_;
  std::vector<Bytes> signUpFrames_;
  const BYTE* signUpBuffer_ = nullptr;
  LRESULT signUpResult_ = 0;
};

}  // namespace social_test
