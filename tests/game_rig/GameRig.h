// The game test rig: a game folder of the test's own with a game host and
// its ten components, loaded through the real plug-in contract. The
// graphics library records its calls, the sound library mixes by hand, the
// clock is the platform's test clock, and the main window records what it
// receives (the frames sent, the mode switches posted). Components not
// built yet are stand-ins that log their calls (tests/main_program/standins/StandInLog.h).
//
// To test against a real family, point its row of Components() at the game
// folder instead of the stand-ins.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AudioDll/AudioDll.h"
#include "GameFolder.h"
#include "BlitDll/BlitDll.h"
#include "platform/display.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/PluginEntries.h"
#include "tervalune/SharedGameContext.h"

namespace game_rig {

using Bytes = std::vector<BYTE>;

// A frame with `id` and `payload`, framed as the server sends it.
inline Bytes Frame(BYTE id, const Bytes& payload = {}) {
  Bytes f(payload.size() + 4);
  f[0] = frame::kStart;
  f[1] = static_cast<BYTE>(f.size());
  f[2] = id;
  std::copy(payload.begin(), payload.end(), f.begin() + 3);
  f.back() = frame::kEnd;
  return f;
}

// The bytes of a frame in hex ("F1041DF2"), as the tests write frames.
inline std::string Hex(const Bytes& bytes) {
  std::string out;
  char b[4];
  for (BYTE v : bytes) {
    std::snprintf(b, sizeof b, "%02X", v);
    out += b;
  }
  return out;
}

// MsgZoneMove to zone (x, y), cell (cx, cy), with the map file name `name`.
inline Bytes ZoneMoveFrame(int x, int y, int cx, int cy, const std::string& name) {
  Bytes p{static_cast<BYTE>(x),  0, static_cast<BYTE>(y),  0,
          static_cast<BYTE>(cx), 0, static_cast<BYTE>(cy), 0};
  p.insert(p.end(), name.begin(), name.end());
  p.push_back(0);
  return Frame(0x22, p);
}

struct RigOptions {
  std::set<std::string> leaveOut{};  // component names left out of the folder
  std::set<std::string> built{};     // components taken from the built game folder, not the stand-ins
  // Components replaced by a mode build of the built game folder (its file there).
  std::map<std::string, std::string> builds{};
  int width = 800, height = 600;
  int zoneX = 0, zoneY = 0;
  DWORD clockStart = 100000;
  bool blitDll = true, audioDll = true;
  int mission = 0;  // 0 the normal game's host, 1 or 2 a solo mission's, or a match's (GameFolder.h)
  // Components replaced by another stand-in (its file in the stand-ins' folder).
  std::map<std::string, std::string> standIns{};
};

class GameRigTest : public ::testing::Test {
 public:
  static GameRigTest*& Current() {
    static GameRigTest* current = nullptr;
    return current;
  }

 protected:
  using Options = RigOptions;

  // Builds the folder, starts the libraries and loads the host (not yet initialised).
  void Prepare(const Options& options) {
    options_ = options;
    sent_.clear();
    boxes_.clear();
    enterInterface_ = 0;
    context_.dialogActive = context_.dialogKind = 0;
    context_.bodyEnergy = 0;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    // Other builds on this machine run the same tests: a name of this run's own.
    folder_ =
        fs::temp_directory_path() / ("tervalune-rig-" + name + "-" + std::to_string(std::random_device{}()));
    MakeGameFolder(folder_, options.leaveOut, options.built, options.builds, options.mission,
                   options.standIns);
    fs::current_path(folder_);
    logPath_ = (folder_ / "rig.log").string();
    setenv("TERVALUNE_STANDIN_LOG", logPath_.c_str(), 1);

    plat::test::ResetWindows();
    plat::test::UseManualClock(options.clockStart);
    plat::test::SetMessageBoxSink([this](const plat::test::MessageBoxRecord& box) {
      boxes_.push_back(box.text);
      return IDOK;
    });
    Current() = this;
    plat::display::SetMode(options.width, options.height, false);
    plat::RegisterClass("GameRigFrame", &GameRigTest::FrameProc);
    main_ = plat::CreateWindowEx(0, "GameRigFrame", "main", WS_POPUP | WS_VISIBLE,
                                 RECT{0, 0, options.width, options.height}, nullptr, 0);
    ASSERT_NE(main_, nullptr);
    plat::SetMainWindow(main_);

    blit_ = plat::LoadLibrary(".\\Dlls\\BlitDll.dll");
    audio_ = plat::LoadLibrary(".\\Dlls\\AudioDll.dll");
    ASSERT_NE(blit_, nullptr);
    ASSERT_NE(audio_, nullptr);
    const RECT view{0, 0, options.width, options.height};
    BIND_EXPORT(blit_, BlitDllInitDirectDraw)(main_, 1, nullptr);
    BIND_EXPORT(blit_, BlitDllInitBaseDirect2D)(options.width, options.height, view);
    BIND_EXPORT(blit_, BlitDllTestSetRecording)(1);
    BIND_EXPORT(audio_, AudioDllTestSetManualMixing)(1);
    // The libraries stay loaded from test to test: what an earlier test
    // left in their records goes.
    AudioDllStartedVoice earlier[256];
    while (BIND_EXPORT(audio_, AudioDllTestTakeStarted)(earlier, 256) == 256) {
    }
    BIND_EXPORT(blit_, BlitDllTestClearCallLog)();

    context_.hBlitDll = options.blitDll ? blit_ : nullptr;
    context_.hAudioDll = options.audioDll ? audio_ : nullptr;
    context_.inGame = 1;
    context_.screenWidth = options.width;
    context_.screenHeight = options.height;
    context_.viewRect = view;
    context_.zoneX = options.zoneX;
    context_.zoneY = options.zoneY;

    host_ = plat::LoadLibrary(HostFile(options.mission).c_str());
    ASSERT_NE(host_, nullptr);
    const PluginExportNames& n = kGameHostExports;
    initialize_ = plat::GetProc<PluginInitializeFn>(host_, n.initialize);
    dllDestroy_ = plat::GetProc<PluginDllDestroyFn>(host_, n.dllDestroy);
    getProtocol_ = plat::GetProc<PluginGetProtocolFn>(host_, n.getProtocol);
    doPlay_ = plat::GetProc<PluginDoPlayFn>(host_, n.doPlay);
    getWindowMessage_ = plat::GetProc<PluginGetWindowMessageFn>(host_, n.getWindowMessage);
    ASSERT_TRUE(initialize_ && dllDestroy_ && getProtocol_ && doPlay_ && getWindowMessage_);
  }

  // Prepare, initialise the host and clear the records of the start.
  void Start(const Options& options = {}) {
    Prepare(options);
    if (HasFatalFailure()) return;
    Initialize();
  }
  void Initialize() {
    initialize_(main_, &context_, host_);
    started_ = true;
  }
  // The server's answer to the zone entry: the robot closes the notice.
  void AnswerZoneEnter() { Deliver(Frame(0x01, {0, 0, 0, 0, 0, 0, 0, 0})); }

  void Destroy() {
    if (started_) dllDestroy_();
    started_ = false;
  }

  // Ends the game and unloads the host, so that the test can start another.
  void EndGame() {
    TearDown();
    host_ = nullptr;
  }

  void TearDown() override {
    Destroy();
    if (host_) plat::FreeLibrary(host_);
    unsetenv("TERVALUNE_STANDIN_LOG");
    plat::test::SetMessageBoxSink(nullptr);
    plat::test::ResetWindows();
    plat::test::UseRealClock();
    Current() = nullptr;
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder_);
  }

  static LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    GameRigTest* self = Current();
    if (!self) return plat::DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg == WM_PACKET_SEND) {
      const BYTE* bytes = reinterpret_cast<const BYTE*>(wParam);
      self->sent_.emplace_back(bytes, bytes + lParam);
      if (self->onSend_) self->onSend_();
      return lParam;
    }
    if (msg == WM_ENTER_INTERFACE) {
      ++self->enterInterface_;
      self->enterInterfaceWParam_ = wParam;
    }
    if (self->getWindowMessage_ && self->started_) self->getWindowMessage_(msg, wParam, lParam);
    return plat::DefWindowProc(hwnd, msg, wParam, lParam);
  }

  // ---- Driving ----------------------------------------------------------------
  void Deliver(Bytes frame) { getProtocol_(frame.data(), static_cast<int>(frame.size())); }
  // One frame as the main loop runs it, then the posted messages.
  void Play(DWORD advanceMs = 34) {
    plat::test::AdvanceClock(advanceMs);
    doPlay_();
    plat::PumpMessages();
  }
  template <class Fn>
  Fn Export(HMODULE module, const char* name) {
    return plat::GetProc<Fn>(module, name);
  }
  HMODULE ComponentModule(const char* getter) { return Export<HINSTANCE (*)()>(host_, getter)(); }

  // ---- Records ------------------------------------------------------------------
  // The stand-ins' calls since the last ClearRecords, one per line.
  std::vector<std::string> RigCalls() const {
    std::ifstream in(logPath_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The lines of RigCalls whose call is one of `names` (a name alone, or
  // followed by its arguments).
  std::vector<std::string> RigCallsOf(std::initializer_list<std::string> names) const {
    std::vector<std::string> out;
    for (const std::string& line : RigCalls())
      for (const std::string& name : names)
        if (line.rfind(name, 0) == 0 && (line.size() == name.size() || line[name.size()] == ' ')) {
          out.push_back(line);
          break;
        }
    return out;
  }
  std::string BlitLog() {
    auto log = BIND_EXPORT(blit_, BlitDllTestCallLog);
    std::string text(static_cast<std::size_t>(log(nullptr, 0)) + 1, '\0');
    log(text.data(), static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
  }
  std::vector<std::string> BlitCallsOf(const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(BlitLog());
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }
  // A host's notice box: its two calls of the frames since the last ClearRecords.
  std::vector<std::string> NoticeCalls() {
    std::vector<std::string> calls;
    for (const std::string& line : BlitCallsOf("BlitDllDraw"))
      if (line.rfind("BlitDllDrawRect(", 0) == 0 || line.rfind("BlitDllDrawTextEx(", 0) == 0)
        calls.push_back(line);
    return calls;
  }
  void ClearRecords() {
    std::ofstream(logPath_, std::ios::trunc);
    BIND_EXPORT(blit_, BlitDllTestClearCallLog)();
    sent_.clear();
    boxes_.clear();
    enterInterface_ = 0;
  }
  // Loops started since the last call, and what plays once the short sounds
  // have run out.
  std::vector<int> LoopsStarted() {
    AudioDllStartedVoice voices[256];
    int n = BIND_EXPORT(audio_, AudioDllTestTakeStarted)(voices, 256);
    std::vector<int> loops;
    for (int i = 0; i < n; ++i)
      if (voices[i].loop) loops.push_back(voices[i].id);
    return loops;
  }
  int VoicesPlayingAfterAWhile() {
    std::vector<std::int16_t> out(2 * audiodll::kOutputRate);
    BIND_EXPORT(audio_, AudioDllTestMix)(out.data(), audiodll::kOutputRate);
    return BIND_EXPORT(audio_, AudioDllTestVoiceCount)();
  }

  Options options_;
  fs::path folder_;
  std::string logPath_;
  HWND main_ = nullptr;
  HMODULE blit_ = nullptr, audio_ = nullptr, host_ = nullptr;
  SharedGameContext context_;
  PluginInitializeFn initialize_ = nullptr;
  PluginDllDestroyFn dllDestroy_ = nullptr;
  PluginGetProtocolFn getProtocol_ = nullptr;
  PluginDoPlayFn doPlay_ = nullptr;
  PluginGetWindowMessageFn getWindowMessage_ = nullptr;
  bool started_ = false;
  std::vector<Bytes> sent_;
  // Called as each frame is sent, after it is recorded.
  std::function<void()> onSend_;
  std::vector<std::string> boxes_;
  int enterInterface_ = 0;
  WPARAM enterInterfaceWParam_ = 0;  // of the last WM_ENTER_INTERFACE
};

}  // namespace game_rig
