// CMainFrame as the host of the top-level plug-in: the entry table, the switches between
// the interface mode and the game modes, the frame loop's call and the
// forwarding of every main-window message to the plug-in.
#include <string>

#include "GameHosts.h"
#include "MainFrame.h"
#include "common/AppMessage.h"
#include "platform/system.h"
#include "tervalune/Messages.h"

namespace {

constexpr const char* kInterfaceHostPath = ".\\Dlls\\InterfacePlugins\\ScreenHostDll.dll";
constexpr const char* kGamePalettePath = ".\\palette\\game.pal";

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
  // The surfaces of the mode shown go first, whether a game ran on them or
  // its host failed to load.
  if (display_ != Mode::None) {
    if (display_ == Mode::Game && blit_.DestroyBaseDx) blit_.DestroyBaseDx();
    if (display_ == Mode::Interface && blit_.DestroyBaseDx3D) blit_.DestroyBaseDx3D();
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
    common::ShowAppMessage(MissingLibraryText(kInterfaceHostPath));
    plat::PostMessage(hwnd(), WM_CLOSE, 0, 0);
    return;
  }
  plugin_ = Mode::Interface;
  entries_.Initialize(hwnd(), &context, interfaceHost_);
}

bool CMainFrame::SetGameDisplayMode() {
  SharedGameContext& context = GameContext();
  const GameResolution size = GameResolutionOf(
      static_cast<int>(plat::GetPrivateProfileInt("Config", "Sreen Resolution", 1, "TV.ini")));
  const int width = size.width, height = size.height;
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
  } else if (display_ == Mode::Game) {
    // A game host failed to load on these surfaces and the return to the
    // interface has not come yet: build them again, never on top.
    if (blit_.DestroyBaseDx) blit_.DestroyBaseDx();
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

// A game-entry message: switches to the game display, loads the game host
// of the message's row and starts its frames. When the host cannot be loaded
// (or the number names none) the row's failure box, if any, is shown and the
// program returns to the interface host.
void CMainFrame::OnEnterGame(UINT message, WPARAM number) {
  // A game already runs: the entry came twice, or a game asks for another.
  if (plugin_ == Mode::Game) return;
  const GameHostEntry* host = FindGameHost(message, number);
  if (!host) return;
  SharedGameContext& context = GameContext();
  SetGameDisplayMode();
  gameHost_ = host->path ? plat::LoadLibrary(host->path) : nullptr;
  if (!gameHost_ || !entries_.Bind(gameHost_, kGameHostExports)) {
    if (host->missingBox != MissingHostBox::None) common::ShowAppMessage(MissingHostText(*host, number));
    plat::PostMessage(hwnd(), WM_ENTER_INTERFACE, 0, 0);
    return;
  }
  plugin_ = Mode::Game;
  entries_.Initialize(hwnd(), &context, gameHost_);
  // The game's frames start once its host has initialised.
  if (plugin_ == Mode::Game) context.hPlugin = gameHost_;
}

bool CMainFrame::RunFrame() {
  if (GameContext().hPlugin && framesRunning_ && frameGate_.IsElapsed() && entries_.DoPlay) {
    entries_.DoPlay();
    return true;
  }
  return false;
}

DWORD CMainFrame::MsUntilNextFrame() const {
  if (!GameContext().hPlugin || !framesRunning_) return 250;
  return frameGate_.MsUntilElapsed();
}

LRESULT CMainFrame::PluginWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CMainFrame* self = MainFrame();
  if (!self) return plat::DefWindowProc(hwnd, msg, wParam, lParam);
  // The plug-in sees every message first, its own outgoing ones included.
  if (self->entries_.GetWindowMessage) self->entries_.GetWindowMessage(msg, wParam, lParam);
  return plat::CallWindowProc(self->previousWndProc_, hwnd, msg, wParam, lParam);
}
