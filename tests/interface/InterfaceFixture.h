// A game folder of the test's own and a main window that drives the real
// interface host as the main program does: WM_PLUGIN_LOAD and
// WM_PLUGIN_DESTROY go to the host's entries, every message goes to the
// host first, and what the window receives is recorded. The graphics
// library records its calls; message boxes are collected and answered OK.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AudioDll/AudioDll.h"
#include "BlitDll/BlitDll.h"
#include "BlitRecorder.h"
#include "BuildPaths.h"
#include "ProbeState.h"
#include "platform/display.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/PluginEntries.h"
#include "tervalune/SharedGameContext.h"

namespace interface_test {

namespace fs = std::filesystem;

// A derived test calls MakeGameFolder, then StartLibraries, then StartHost: the folder must be
// current before the relative library paths are loaded, and the host's entries must be bound
// before initialize runs. Injected input then goes through Pump to FrameProc, which records it and
// passes it to the bound entries, while Frame moves the manual clock and runs doPlay. Tests judge
// the outcome from received_, sentFrames_, boxes_, the graphics log and context_, which the host
// shares by pointer. TearDown ends the host before the window and clock state go.
inline const fs::path kGameDir = build_paths::kGameDir;
inline const fs::path kProbe = fs::path(build_paths::kProbeDir) / "Dlls/InterfacePlugins/ProbeScreen.so";
inline const fs::path kProbeNoPlay =
    fs::path(build_paths::kProbeDir) / "Dlls/InterfacePlugins/ProbeScreenNoPlay.so";
inline const fs::path kStandIns = kGameDir / "Dlls/InterfacePlugins";

// Library paths of the screen table.
inline constexpr const char* kLoginPath = ".\\Dlls\\InterfacePlugins\\LoginScreenDll.dll";
inline constexpr const char* kMenuPath = ".\\Dlls\\InterfacePlugins\\MenuScreen.dll";

// wParam and lParam are kept raw, so a pointer in them may be stale when the test reads the
// record; path is a copy taken while the message is handled.
struct Received {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  std::string path;  // WM_PLUGIN_LOAD: the library path it names
};

class InterfaceTest : public ::testing::Test {
 public:
  // FrameProc is static and gets no object, so it finds the running test here. The reference lets
  // StartLibraries set the pointer and TearDown clear it.
  static InterfaceTest*& Current() {
    static InterfaceTest* current = nullptr;
    return current;
  }

 protected:
  // `screens`: file below Dlls/ of the test folder -> the library copied there.
  void MakeGameFolder(const std::map<std::string, fs::path>& screens) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() /
              (std::string("tervalune-interface-") + info->test_suite_name() + "-" + info->name());
    // TearDown leaves the folder on disk, and creating a link or copying a file fails if the
    // target exists, so the remains of an earlier run go first. Links are removed, not what they
    // point to.
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Dlls/InterfacePlugins");
    for (const char* shared : {"Picdata", "Sound"})
      fs::create_directory_symlink(kGameDir / shared, folder_ / shared);
    for (const char* lib :
         {"Dlls/BlitDll.so", "Dlls/AudioDll.so", "Dlls/InterfacePlugins/ScreenHostDll.so"}) {
      fs::create_symlink(kGameDir / lib, folder_ / lib);
    }
    // Copies, so that each is a module of its own.
    for (const auto& [file, source] : screens) {
      // A key may name a subfolder, as in InterfacePlugins/MenuScreen.so, which must exist before
      // the copy.
      fs::create_directories((folder_ / "Dlls" / file).parent_path());
      fs::copy_file(source, folder_ / "Dlls" / file);
    }
    fs::current_path(folder_);
  }

  // Creates the main window, loads and starts the graphics and sound
  // libraries and binds the host.
  void StartLibraries() {
    plat::test::ResetWindows();
    plat::test::UseManualClock(100000);
    plat::test::SetMessageBoxSink([this](const plat::test::MessageBoxRecord& box) {
      boxes_.push_back(box.text);
      return IDOK;
    });
    // Set before the window is created, so that FrameProc finds the test from the first message
    // on. The entries are still null then, which FrameProc checks before it calls
    // getWindowMessage.
    Current() = this;
    plat::display::SetMode(800, 600, false);
    plat::RegisterClass("InterfaceTestFrame", &InterfaceTest::FrameProc);
    main_ = plat::CreateWindowEx(0, "InterfaceTestFrame", "main", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600},
                                 nullptr, 0);
    ASSERT_NE(main_, nullptr);
    plat::SetMainWindow(main_);

    context_.hBlitDll = StartRecordingBlitDll(main_);
    context_.hAudioDll = plat::LoadLibrary(".\\Dlls\\AudioDll.dll");
    ASSERT_NE(context_.hBlitDll, nullptr);
    ASSERT_NE(context_.hAudioDll, nullptr);
    Audio<AudioDllTestSetManualMixingFn>("AudioDllTestSetManualMixing")(1);

    HMODULE host = plat::LoadLibrary(".\\Dlls\\InterfacePlugins\\ScreenHostDll.dll");
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(entries_.Bind(host));
    hostModule_ = host;
  }

  // Clearing the log first leaves only the host's own drawing in it. After dllDestroy this can be
  // called again for a fresh start, with context_ keeping what it held.
  void StartHost() {
    ClearBlitLog();
    entries_.initialize(main_, &context_, hostModule_);
  }

  // dllDestroy is null when set-up stopped before Bind. The sink holds `this` and must be cleared
  // before the test object dies; the process also steps out of the test folder.
  void TearDown() override {
    if (entries_.dllDestroy) entries_.dllDestroy();
    plat::test::SetMessageBoxSink(nullptr);
    plat::test::ResetWindows();
    plat::test::UseRealClock();
    Current() = nullptr;
    fs::current_path(fs::temp_directory_path());
  }

  // ---- The main window -------------------------------------------------------
  static LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    InterfaceTest* self = Current();
    if (!self) return plat::DefWindowProc(hwnd, msg, wParam, lParam);
    Received r{msg, wParam, lParam, {}};
    if (msg == WM_PLUGIN_LOAD && wParam) r.path = reinterpret_cast<const char*>(wParam);
    // wParam is the address of the frame and lParam its length in bytes; the bytes are copied
    // because the sender's buffer need not outlive the message.
    if (msg == WM_PACKET_SEND) {
      const BYTE* bytes = reinterpret_cast<const BYTE*>(wParam);
      self->sentFrames_.emplace_back(bytes, bytes + lParam);
    }
    // Recorded before the host is called, so a message that the host sends while handling this one
    // comes after it in received_.
    self->received_.push_back(r);
    if (self->entries_.getWindowMessage) self->entries_.getWindowMessage(msg, wParam, lParam);
    // With forwardLoads_ false a load request is still recorded and shown to getWindowMessage, but
    // no screen is loaded for it.
    if (msg == WM_PLUGIN_LOAD && self->forwardLoads_) return self->entries_.load(wParam, lParam);
    if (msg == WM_PLUGIN_DESTROY) return self->entries_.destroy(wParam, lParam);
    return plat::DefWindowProc(hwnd, msg, wParam, lParam);
  }

  static void Pump() { plat::PumpMessages(); }

  // One frame of the host, as the idle loop runs it.
  void Frame(DWORD advanceMs = 40) {
    // The clock moves first, so doPlay already sees the new time; the default of 40 ms amounts to
    // 25 frames a second.
    plat::test::AdvanceClock(advanceMs);
    entries_.doPlay();
  }

  // Messages received with `msg`, in order.
  std::vector<Received> ReceivedOf(UINT msg) const {
    std::vector<Received> out;
    for (const Received& r : received_)
      if (r.msg == msg) out.push_back(r);
    return out;
  }
  std::string LastLoadPath() const {
    auto loads = ReceivedOf(WM_PLUGIN_LOAD);
    return loads.empty() ? "" : loads.back().path;
  }
  // Counts boxes whose whole text equals `text`; a box that merely contains it does not count.
  int CountBoxes(const std::string& text) const {
    int n = 0;
    for (const std::string& b : boxes_) n += b == text;
    return n;
  }

  // The probe copied to `file` (below Dlls/), once loaded by the host.
  ProbeState* Probe(const std::string& file) {
    // Names the library by the same relative path form as the screen table, to reach the module
    // the host uses. Each copied file has its own ProbeState, so two probes count separately.
    HMODULE module = plat::LoadLibrary((".\\Dlls\\" + file).c_str());
    auto state = plat::GetProc<ProbeStateFn>(module, "ProbeStateOf");
    return state ? state() : nullptr;
  }

  // Fn must match the export's real signature, since the name alone is looked up and nothing
  // checks the type.
  template <class Fn>
  Fn Blit(const char* name) {
    return plat::GetProc<Fn>(context_.hBlitDll, name);
  }
  template <class Fn>
  Fn Audio(const char* name) {
    return plat::GetProc<Fn>(context_.hAudioDll, name);
  }
  // The namespace is spelled out because this member hides the free function of the same name.
  std::string BlitLog() { return interface_test::BlitLog(context_.hBlitDll); }
  void ClearBlitLog() { interface_test::ClearBlitLog(context_.hBlitDll); }

  // ---- Input, as the user gives it ----------------------------------------------
  void Key(int virtualKey) {
    plat::test::InjectKey(virtualKey, true);
    plat::test::InjectKey(virtualKey, false);
    Pump();
  }
  // The move comes first, so that the pointer is already at (x, y) when the button goes down. The
  // messages are handled here, but a frame must follow before doPlay can act on them.
  void Click(int x, int y) {
    plat::test::InjectMouseMove(x, y);
    plat::test::InjectMouseButton(VK_LBUTTON, true, x, y);
    plat::test::InjectMouseButton(VK_LBUTTON, false, x, y);
    Pump();
  }

  struct HostEntries {
    PluginInitializeFn initialize = nullptr;
    PluginDllDestroyFn dllDestroy = nullptr;
    PluginLoadFn load = nullptr;
    PluginDestroyFn destroy = nullptr;
    PluginGetProtocolFn getProtocol = nullptr;
    PluginDoPlayFn doPlay = nullptr;
    PluginGetWindowMessageFn getWindowMessage = nullptr;

    // Looks up all seven entries before judging, so after a failure those that were found stay
    // set. True only if none is missing.
    bool Bind(HMODULE m) {
      const PluginExportNames& n = kInterfaceHostExports;
      initialize = plat::GetProc<PluginInitializeFn>(m, n.initialize);
      dllDestroy = plat::GetProc<PluginDllDestroyFn>(m, n.dllDestroy);
      load = plat::GetProc<PluginLoadFn>(m, n.load);
      destroy = plat::GetProc<PluginDestroyFn>(m, n.destroy);
      getProtocol = plat::GetProc<PluginGetProtocolFn>(m, n.getProtocol);
      doPlay = plat::GetProc<PluginDoPlayFn>(m, n.doPlay);
      getWindowMessage = plat::GetProc<PluginGetWindowMessageFn>(m, n.getWindowMessage);
      return initialize && dllDestroy && load && destroy && getProtocol && doPlay && getWindowMessage;
    }
  };

  fs::path folder_;
  HWND main_ = nullptr;
  // The host gets this object's address, so tests read screen ids and the game id straight from it
  // and can change them between starts.
  SharedGameContext context_;
  HostEntries entries_;
  HMODULE hostModule_ = nullptr;
  bool forwardLoads_ = true;
  std::vector<Received> received_;
  std::vector<std::vector<BYTE>> sentFrames_;
  std::vector<std::string> boxes_;
};

}  // namespace interface_test
