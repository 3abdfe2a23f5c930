// The main window: start-up, the close path, control colours, the two server
// connections and the host of the top-level plug-in (the interface host or a
// game host) that produces the frames. Each role has its file:
// MainFrameWindow.cpp, MainFrameNetworkHost.cpp, MainFramePluginHost.cpp and
// MainFrameGraphics.cpp.
#pragma once

#include <string>

#include "BlitDll/BlitDll.h"
#include "NetworkHost.h"
#include "ServerConnections.h"
#include "common/ErrorLog.h"
#include "common/IntervalGate.h"
#include "platform/window.h"
#include "tervalune/PluginEntries.h"
#include "tervalune/SharedGameContext.h"

// The seven entries bound from the active top-level plug-in. A slot is null
// while no plug-in is bound, and every slot is checked before it is called.
struct PluginEntryTable {
  PluginInitializeFn Initialize = nullptr;
  PluginDllDestroyFn DllDestroy = nullptr;
  PluginLoadFn Load = nullptr;
  PluginDestroyFn Destroy = nullptr;
  PluginGetProtocolFn GetProtocol = nullptr;
  PluginDoPlayFn DoPlay = nullptr;
  PluginGetWindowMessageFn GetWindowMessage = nullptr;

  // Binds all seven names; false (and the table empty) when one is missing.
  bool Bind(HMODULE module, const PluginExportNames& names);
};

// The shared context, a global of the main program.
SharedGameContext& GameContext();
// The main program's error log.
CErrorLog& MainErrorLog();

class CMainFrame : public plat::Window, public INetworkHost {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // Creates the popup main window (800 x 600, topmost when "FullScreen").
  bool CreateMainWindow();
  // Creates the two socket notification windows.
  void CreateSocketWindows();
  // Start-up after the window exists: connection, character data, game id,
  // the libraries, the first WM_ENTER_INTERFACE, then the subclassing.
  void StartUp();

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  // INetworkHost
  void OnPacketReceived(BYTE* frame, int length) override;
  void CloseWithNotice(const char* noticeProgram) override;

  // The frame loop's call: one frame of the active plug-in when the window
  // is active and the frame gate has elapsed; true when a frame ran.
  bool RunFrame();
  // Milliseconds until the next frame is due (for the loop's wait).
  DWORD MsUntilNextFrame() const;

  const PluginEntryTable& Entries() const { return entries_; }
  bool FramesRunning() const { return framesRunning_; }

 private:
  // What the display and the entry table hold now.
  enum class Mode { None, Interface, Game };

  // MainFrameGraphics.cpp
  void BindBlitDll();
  // MainFrameNetworkHost.cpp: a frame a plug-in sends (WM_PACKET_SEND).
  LRESULT SendFrame(const BYTE* frame, int length);
  // "FullScreen" of "Screen" in TV.ini.
  static bool FullScreenConfigured();
  void LoadAudioDll();
  void LoadNoticeBoard();

  void OnClose();
  LRESULT OnCtlColor(UINT msg, WPARAM colours);
  void OnActivate(WPARAM state);

  // Mode switches.
  void OnEnterInterface();
  bool SetGameDisplayMode();
  // The six game-entry messages, by the table of game hosts.
  void OnEnterGame(UINT message, WPARAM number);
  // Calls the active plug-in's DllDestroy once and forgets its entries.
  void DestroyActivePlugin();

  static LRESULT PluginWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  HMODULE interfaceHost_ = nullptr;
  HMODULE gameHost_ = nullptr;
  int desktopWidth_ = 0;
  int desktopHeight_ = 0;
  BYTE desktopBitsPerPixel_ = 0;
  HWND socketWnd_ = nullptr;
  HWND newUserSocketWnd_ = nullptr;
  CServerConnections connections_;

  PluginEntryTable entries_;
  Mode plugin_ = Mode::None;    // whose entries are bound
  Mode display_ = Mode::None;   // which surfaces the graphics library holds
  bool framesRunning_ = false;  // the window is active: frames run
  bool closing_ = false;
  CIntervalGate frameGate_;
  plat::WNDPROC previousWndProc_ = nullptr;  // the window procedure before the subclassing

  HBRUSH teal_ = nullptr;
  HBRUSH black_ = nullptr;

  // Graphics entries of the main program.
  struct Blit {
    BlitDllInitDirectDrawFn InitDirectDraw = nullptr;
    BlitDllDestoryDirectXFn DestoryDirectX = nullptr;
    BlitDllInitBaseDirect3DFn InitBaseDirect3D = nullptr;
    BlitDllInitBaseDirect2DFn InitBaseDirect2D = nullptr;
    BlitDllRestoreDisplayModeFn RestoreDisplayMode = nullptr;
    BlitDllClearCurrentAllFn ClearCurrentAll = nullptr;
    BlitDllSetDisplayModeFn SetDisplayMode = nullptr;
    BlitDllCurrentPrintAllFn CurrentPrintAll = nullptr;
    BlitDllCurrentPrintExceptRectFn CurrentPrintExceptRect = nullptr;
    BlitDllReInitBaseDxFn ReInitBaseDx = nullptr;
    BlitDllReInitBaseDx3DFn ReInitBaseDx3D = nullptr;
    BlitDllCreateD3DeviceFn CreateD3Device = nullptr;
    BlitDllDestroyBaseDx3DFn DestroyBaseDx3D = nullptr;
    BlitDllDestroyBaseDxFn DestroyBaseDx = nullptr;
    BlitDllSetPaletteFn SetPalette = nullptr;
    BlitDllLoadPaletteFn LoadPalette = nullptr;
    BlitDllLoadColortableFn LoadColortable = nullptr;
  } blit_;
};

// The main window object while it exists.
CMainFrame* MainFrame();
