// One screen library driven as the interface host drives it: a main window
// of its own that records the frames the screen sends, the chat-box
// requests and the leave request (after which the screen is destroyed, as
// the host does), and a context with the recording graphics library, the
// sound library and the sample character data.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../interface/BlitRecorder.h"
#include "AudioDll/AudioDll.h"
#include "BuildPaths.h"
#include "GoldenImage.h"
#include "ScreenKit/ScreenEntries.h"
#include "StringTable.h"
#include "platform/display.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"

namespace economy_test {

using Bytes = std::vector<BYTE>;

// A frame: 0xF1, total length, id, payload, 0xF2.
inline Bytes MakeFrame(BYTE id, const Bytes& payload = {}) {
  Bytes frame(payload.size() + 4);
  frame[0] = frame::kStart;
  frame[1] = static_cast<BYTE>(payload.size() + 4);
  frame[2] = id;
  for (std::size_t i = 0; i < payload.size(); ++i) frame[3 + i] = payload[i];
  frame.back() = frame::kEnd;
  return frame;
}
inline void PutU32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
}
inline void PutU16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<BYTE>(v));
  b.push_back(static_cast<BYTE>(v >> 8));
}
inline void PutText(Bytes& b, const std::string& text) {
  b.insert(b.end(), text.begin(), text.end());
  b.push_back(0);
}

struct LeaveRecord {
  std::uint16_t nextScreenId;
  WPARAM wParam;
};

class ScreenClient {
 public:
  // `library`: the screen library's file; `windowName` tells clients apart.
  ScreenClient(const std::string& library, const char* windowName) {
    static bool registered = false;
    if (!registered) {
      plat::RegisterClass("EconomyTestFrame", &ScreenClient::FrameProc);
      registered = true;
    }
    window_ = plat::CreateWindowEx(0, "EconomyTestFrame", windowName, WS_POPUP | WS_VISIBLE,
                                   RECT{0, 0, 800, 600}, nullptr, 0);
    Clients()[window_] = this;
    context_.hBlitDll = plat::LoadLibrary(".\\Dlls\\BlitDll.dll");
    context_.hAudioDll = plat::LoadLibrary(".\\Dlls\\AudioDll.dll");
    context_.characterData.Init(CCharacterDataStore::kShippedData);
    context_.characterData.LoadDefault();
    module_ = plat::LoadLibrary(library.c_str());
    if (!module_) {
      ADD_FAILURE() << library << ": " << plat::GetLastErrorText();
      return;
    }
    entries_.initialize = plat::GetProc<ScreenDllInitializeFn>(module_, "DllInitialize");
    entries_.destroy = plat::GetProc<ScreenDllDestroyFn>(module_, "DllDestroy");
    entries_.getProtocol = plat::GetProc<ScreenDllGetProtocolFn>(module_, "DllGetProtocol");
    entries_.doPlay = plat::GetProc<ScreenDllDoPlayFn>(module_, "DllDoPlay");
    entries_.getWindowMessage = plat::GetProc<ScreenDllGetWindowMessageFn>(module_, "DllGetWindowMessage");
  }
  ~ScreenClient() {
    if (alive_ && entries_.destroy) entries_.destroy();
    Clients().erase(window_);
  }

  bool Loaded() const {
    return entries_.initialize && entries_.destroy && entries_.getProtocol && entries_.doPlay;
  }
  void Start() {
    alive_ = true;
    entries_.initialize(window_, &context_);
  }
  bool Alive() const { return alive_; }

  // One frame of the host; posted messages are handled after it.
  int Frame(DWORD advanceMs = 40) {
    plat::test::AdvanceClock(advanceMs);
    int result = alive_ ? entries_.doPlay() : 0;
    plat::PumpMessages();
    return result;
  }
  void Receive(const Bytes& frame) {
    ReceiveOnly(frame);
    plat::PumpMessages();
  }
  // The frame alone: what the screen posted is still pending afterwards.
  void ReceiveOnly(const Bytes& frame) {
    if (alive_) entries_.getProtocol(frame.data());
  }
  void Message(UINT msg, int x, int y) {
    if (alive_ && entries_.getWindowMessage) entries_.getWindowMessage(msg, 0, MAKELPARAM(x, y));
  }
  // The platform's cursor moves too: the message box hit-tests it.
  void Move(int x, int y) {
    plat::test::InjectMouseMove(x, y);
    plat::PumpMessages();
    Message(WM_MOUSEMOVE, x, y);
  }
  void Click(int x, int y) {
    Move(x, y);
    Message(WM_LBUTTONDOWN, x, y);
    Message(WM_LBUTTONUP, x, y);
    plat::PumpMessages();
  }

  // Ids of the frames sent so far.
  std::vector<BYTE> SentIds() const {
    std::vector<BYTE> ids;
    for (const Bytes& f : sent_) ids.push_back(f[frame::kIdAt]);
    return ids;
  }
  void ClearSent() { sent_.clear(); }

  SharedGameContext context_;
  HWND window_ = nullptr;
  std::vector<Bytes> sent_;
  std::vector<LeaveRecord> leaves_;
  std::vector<WPARAM> chatBoxShows_;

 private:
  struct Entries {
    ScreenDllInitializeFn initialize = nullptr;
    ScreenDllDestroyFn destroy = nullptr;
    ScreenDllGetProtocolFn getProtocol = nullptr;
    ScreenDllDoPlayFn doPlay = nullptr;
    ScreenDllGetWindowMessageFn getWindowMessage = nullptr;
  };

  static std::map<HWND, ScreenClient*>& Clients() {
    static std::map<HWND, ScreenClient*> clients;
    return clients;
  }

  static LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = Clients().find(hwnd);
    if (it == Clients().end()) return plat::DefWindowProc(hwnd, msg, wParam, lParam);
    ScreenClient& self = *it->second;
    switch (msg) {
      case WM_PACKET_SEND: {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(wParam);
        self.sent_.emplace_back(bytes, bytes + lParam);
        return 0;
      }
      case WM_SHOW_CHATBOX: self.chatBoxShows_.push_back(wParam); return 0;
      case WM_PLUGIN_DESTROY:
        self.leaves_.push_back({self.context_.nextScreenId, wParam});
        // The host destroys the screen that asked to leave.
        if (self.alive_) {
          self.alive_ = false;
          self.entries_.destroy();
        }
        return 0;
      default: return plat::DefWindowProc(hwnd, msg, wParam, lParam);
    }
  }

  HMODULE module_ = nullptr;
  Entries entries_;
  bool alive_ = false;
};

// The platform in test mode over the build's game folder: headless screen,
// manual clock, collected message boxes, the main program's string table
// and the recording graphics library.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(build_paths::kGameDir);
    plat::test::ResetWindows();
    plat::test::UseManualClock(100000);
    plat::test::SetMessageBoxSink([this](const plat::test::MessageBoxRecord& box) {
      boxes_.push_back(box.text);
      return IDOK;
    });
    plat::display::SetMode(800, 600, false);
    RegisterMainStringTable();
    plat::RegisterClass("EconomyTestOwner", plat::DefWindowProc);
    HWND owner = plat::CreateWindowEx(0, "EconomyTestOwner", "owner", WS_POPUP | WS_VISIBLE,
                                      RECT{0, 0, 800, 600}, nullptr, 0);
    plat::SetMainWindow(owner);
    blit_ = interface_test::StartRecordingBlitDll(owner);
    ASSERT_NE(blit_, nullptr);
  }
  void TearDown() override {
    if (audio_) plat::GetProc<SoundMDllDestroyFn>(audio_, "SoundMDllDestroy")();
    plat::test::SetMessageBoxSink(nullptr);
    plat::test::ResetWindows();
    plat::test::UseRealClock();
  }
  // Starts the sound library without a device and registers the two
  // interface sounds the screens queue on hover and press.
  void StartSounds() {
    audio_ = plat::LoadLibrary(".\\Dlls\\AudioDll.dll");
    ASSERT_NE(audio_, nullptr);
    plat::GetProc<AudioDllTestSetManualMixingFn>(audio_, "AudioDllTestSetManualMixing")(1);
    plat::GetProc<SoundMDllInitializeFn>(audio_, "SoundMDllInitialize")(plat::GetMainWindow(), nullptr);
    auto load = plat::GetProc<SoundMDllLoadSoundFn>(audio_, "SoundMDllLoadSound");
    load(".\\Sound\\button on.wav", 118, 2);
    load(".\\Sound\\push button02.wav", 120, 2);
    TakeSounds();
  }
  // The sounds queued since the last call, as the host plays them.
  std::vector<int> TakeSounds() {
    const std::int32_t block[2] = {0, 0};
    plat::GetProc<SoundMDllPlaySoundFn>(audio_, "SoundMDllPlaySound")(block);
    AudioDllStartedVoice started[64];
    const int n = plat::GetProc<AudioDllTestTakeStartedFn>(audio_, "AudioDllTestTakeStarted")(started, 64);
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) ids.push_back(started[i].id);
    return ids;
  }
  std::string Log() const { return interface_test::BlitLog(blit_); }
  void ClearLog() const { interface_test::ClearBlitLog(blit_); }
  // The part `part` of the next frame of `client`, as the host presents it.
  golden::RgbImage Shown(ScreenClient& client, RECT part = RECT{0, 0, 800, 600}) const {
    client.Frame();
    BIND_EXPORT(blit_, BlitDllCurrentPrintAll)();
    int width = 0;
    const std::vector<std::uint32_t> frame = interface_test::LastFrame(blit_, &width);
    return golden::Crop(frame, width, part.left, part.top, part.right, part.bottom);
  }
  static int CountOf(const std::string& text, const std::string& part) {
    return interface_test::CountOf(text, part);
  }

  HMODULE blit_ = nullptr;
  HMODULE audio_ = nullptr;
  std::vector<std::string> boxes_;
};

// The screen library of the game folder.
inline std::string ScreenLibrary(const char* name) {
  return std::string(build_paths::kGameDir) + "/Dlls/InterfacePlugins/" + name + ".so";
}

}  // namespace economy_test
