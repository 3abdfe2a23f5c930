// The host of the top-level plug-in: the entry table, the switches between
// the interface mode and the game modes, the frame loop's call and the
// forwarding of every main-window message to the plug-in.
#include <cstdio>
#include <string>

#include "MainFrame.h"
#include "common/AppMessage.h"
#include "platform/system.h"
#include "tervalune/Messages.h"

namespace {

constexpr const char* kInterfaceHostPath = ".\\Dlls\\InterfacePlugins\\ScreenHostDll.dll";
constexpr const char* kFieldHostPath = ".\\Dlls\\GamePlugins\\FieldHostDll.dll";
constexpr const char* kBeginnerHostPath = ".\\Dlls\\GamePlugins\\Beginner_FieldHostDll.dll";
constexpr const char* kGamePalettePath = ".\\palette\\game.pal";
constexpr const char* kMissingSuffix = "이 존재하지 않습니다.";

std::string Format(const char* format, unsigned long n) {
  char path[160];
  std::snprintf(path, sizeof path, format, n, n);
  return path;
}

}  // namespace

void CMainFrame::DestroyActivePlugin() {
  PluginDllDestroyFn destroy = entries_.DllDestroy;
  // Forget the entries first: nothing of a destroyed plug-in is called again,
  // even from messages its destroy sends.
  entries_ = PluginEntryTable{};
  plugin_ = Mode::None;
  if (destroy) destroy();
}

void CMainFrame::OnEnterInterface() {
  // A return that is already done (the message came twice) changes nothing.
  if (plugin_ == Mode::Interface) return;
  SharedGameContext& context = GameContext();
  RECT view{0, 0, 800, 600};
  context.viewRect = view;
  context.screenWidth = 800;
  context.screenHeight = 600;
  context.inGame = 0;

  if (plugin_ == Mode::Game) DestroyActivePlugin();
  if (display_ == Mode::Game) {
    if (blit_.DestroyBaseDx) blit_.DestroyBaseDx();
    plat::MoveWindow(hwnd(), 0, 0, 800, 600, true);
    if (blit_.ReInitBaseDx3D) blit_.ReInitBaseDx3D(800, 600, view);
  } else {
    plat::MoveWindow(hwnd(), 0, 0, 800, 600, true);
    if (blit_.InitBaseDirect3D) blit_.InitBaseDirect3D(800, 600, view);
  }
  display_ = Mode::Interface;
  if (blit_.ClearCurrentAll) blit_.ClearCurrentAll();

  interfaceHost_ = plat::LoadLibrary(kInterfaceHostPath);
  if (!interfaceHost_ || !entries_.Bind(interfaceHost_, kInterfaceHostExports)) {
    // Without the interface host there is nothing to show or to return to.
    common::ShowAppMessage(std::string(kInterfaceHostPath) + kMissingSuffix);
    plat::PostMessage(hwnd(), WM_CLOSE, 0, 0);
    return;
  }
  plugin_ = Mode::Interface;
  entries_.Initialize(hwnd(), &context, interfaceHost_);
}

bool CMainFrame::SetGameDisplayMode() {
  SharedGameContext& context = GameContext();
  int width = 800, height = 600;
  switch (plat::GetPrivateProfileInt("Config", "Sreen Resolution", 1, "TV.ini")) {
    case 1:
      width = 640;
      height = 480;
      break;
    case 3:
      width = 1024;
      height = 768;
      break;
    default:
      break;
  }
  RECT view{0, 0, width, height};
  plat::MoveWindow(hwnd(), 0, 0, width, height, true);
  context.inGame = 1;
  context.viewRect = view;
  context.screenWidth = width;
  context.screenHeight = height;

  if (plugin_ == Mode::Interface) DestroyActivePlugin();
  if (display_ == Mode::Interface) {
    if (blit_.ClearCurrentAll) blit_.ClearCurrentAll();
    if (blit_.DestroyBaseDx3D) blit_.DestroyBaseDx3D();
    if (blit_.ReInitBaseDx) blit_.ReInitBaseDx(width, height, view);
  } else {
    if (blit_.InitBaseDirect2D) blit_.InitBaseDirect2D(width, height, view);
  }
  display_ = Mode::Game;
  if (blit_.LoadPalette) blit_.LoadPalette(kGamePalettePath);
  if (blit_.SetPalette) blit_.SetPalette();
  if (blit_.ClearCurrentAll) blit_.ClearCurrentAll();
  return true;
}

// Switches to the game display, loads the game host at `libraryPath` and
// starts its frames. An empty path names no library (an unknown edition or
// match kind). When the host cannot be loaded the failure is shown
// (`missingText`, or the path followed by the usual suffix) and the program
// returns to the interface host.
void CMainFrame::EnterGame(const std::string& libraryPath, const char* missingText) {
  // A game already runs: the entry came twice, or a game asks for another.
  if (plugin_ == Mode::Game) return;
  SharedGameContext& context = GameContext();
  SetGameDisplayMode();
  gameHost_ = libraryPath.empty() ? nullptr : plat::LoadLibrary(libraryPath.c_str());
  if (!gameHost_ || !entries_.Bind(gameHost_, kGameHostExports)) {
    if (missingText) {
      common::ShowAppMessage(missingText);
    } else {
      common::ShowAppMessage(libraryPath + kMissingSuffix);
    }
    plat::PostMessage(hwnd(), WM_ENTER_INTERFACE, 0, 0);
    return;
  }
  plugin_ = Mode::Game;
  entries_.Initialize(hwnd(), &context, gameHost_);
  // The game's frames start once its host has initialised.
  if (plugin_ == Mode::Game) context.hPlugin = gameHost_;
}

void CMainFrame::OnEnterField() { EnterGame(kFieldHostPath, nullptr); }

void CMainFrame::OnEnterSoloMission(WPARAM n) {
  EnterGame(Format(".\\Dlls\\MissionPlugins_Solo%lu\\MissionSolo%lu_FieldHostDll.dll", n), nullptr);
}

void CMainFrame::OnEnterMultiMission(WPARAM n) {
  EnterGame(Format(".\\Dlls\\MissionPlugins_Multi1\\MissionMulti%lu_FieldHostDll.dll", n), nullptr);
}

void CMainFrame::OnEnterMatch(WPARAM kind) {
  const char* path = "";
  if (kind == 1) {
    path = ".\\Dlls\\MissionPlugins_Match\\MissionPlugins_Match_Standard\\MissionMatch_ST_FieldHostDll.dll";
  } else if (kind == 2) {
    path = ".\\Dlls\\MissionPlugins_Match\\MissionPlugins_Match_Free\\MissionMatch_Free_FieldHostDll.dll";
  }
  EnterGame(path, "Main dll이 존재하지 않습니다.");
}

void CMainFrame::OnEnterEvent(WPARAM edition) {
  const char* path = "";
  switch (edition) {
    case 1:
      path = ".\\Dlls\\GamePlugins\\Eve8_15FieldHostDll.dll";
      break;
    case 2:
      path = ".\\Dlls\\GamePlugins\\Eve_Priv_Combat_FieldHostDll.dll";
      break;
    case 3:
      path = ".\\Dlls\\GamePlugins\\Eve_Velka_FieldHostDll.dll";
      break;
    default:
      break;
  }
  if (*path) {
    EnterGame(path, nullptr);
  } else {
    char text[64];
    std::snprintf(text, sizeof text, "Event %lu%s", static_cast<unsigned long>(edition), kMissingSuffix);
    EnterGame("", text);
  }
}

void CMainFrame::OnEnterBeginner() { EnterGame(kBeginnerHostPath, nullptr); }

bool CMainFrame::RunFrame() {
  if (GameContext().hPlugin && runFlag_ && frameGate_.IsElapsed() && entries_.DoPlay) {
    entries_.DoPlay();
    return true;
  }
  return false;
}

DWORD CMainFrame::MsUntilNextFrame() const {
  if (!GameContext().hPlugin || !runFlag_) return 250;
  return frameGate_.MsUntilElapsed();
}

LRESULT CMainFrame::PluginWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CMainFrame* self = MainFrame();
  if (!self) return plat::DefWindowProc(hwnd, msg, wParam, lParam);
  // The plug-in sees every message first, its own outgoing ones included.
  if (self->entries_.GetWindowMessage) self->entries_.GetWindowMessage(msg, wParam, lParam);
  return plat::CallWindowProc(self->framework_, hwnd, msg, wParam, lParam);
}
