// CMainFrame's graphics binding: the graphics library's entries that the main
// window calls itself when it switches modes and closes.
#include "MainFrame.h"

#include "platform/system.h"

// Must run before the first mode switch, because OnEnterInterface and SetGameDisplayMode build
// their surfaces through these entries. The library handle goes into the shared context, where
// StartUp and OnClose test it.
void CMainFrame::BindBlitDll() {
  SharedGameContext& context = GameContext();
  context.hBlitDll = plat::LoadLibrary(".\\Dlls\\BlitDll.dll");
  if (!context.hBlitDll) {
    CErrorLog::ShowError(" BlitDll.dll file이 발견되지 않습니다.");
    return;
  }
  HMODULE m = context.hBlitDll;
  // An export that is not found leaves its slot null without a message. The callers test each slot
  // first and skip that step, so any new call through blit_ needs the same test.
  blit_.InitDirectDraw = BIND_EXPORT(m, BlitDllInitDirectDraw);
  blit_.DestoryDirectX = BIND_EXPORT(m, BlitDllDestoryDirectX);
  blit_.InitBaseDirect3D = BIND_EXPORT(m, BlitDllInitBaseDirect3D);
  blit_.InitBaseDirect2D = BIND_EXPORT(m, BlitDllInitBaseDirect2D);
  blit_.RestoreDisplayMode = BIND_EXPORT(m, BlitDllRestoreDisplayMode);
  blit_.ClearCurrentAll = BIND_EXPORT(m, BlitDllClearCurrentAll);
  blit_.SetDisplayMode = BIND_EXPORT(m, BlitDllSetDisplayMode);
  blit_.CurrentPrintAll = BIND_EXPORT(m, BlitDllCurrentPrintAll);
  blit_.CurrentPrintExceptRect = BIND_EXPORT(m, BlitDllCurrentPrintExceptRect);
  blit_.ReInitBaseDx = BIND_EXPORT(m, BlitDllReInitBaseDx);
  blit_.ReInitBaseDx3D = BIND_EXPORT(m, BlitDllReInitBaseDx3D);
  blit_.CreateD3Device = BIND_EXPORT(m, BlitDllCreateD3Device);
  blit_.DestroyBaseDx3D = BIND_EXPORT(m, BlitDllDestroyBaseDx3D);
  blit_.DestroyBaseDx = BIND_EXPORT(m, BlitDllDestroyBaseDx);
  blit_.SetPalette = BIND_EXPORT(m, BlitDllSetPalette);
  blit_.LoadPalette = BIND_EXPORT(m, BlitDllLoadPalette);
  blit_.LoadColortable = BIND_EXPORT(m, BlitDllLoadColortable);

  // FullScreen=0 passes 1; any other number, or no such key, passes 2. This runs before the colour
  // table is loaded.
  if (blit_.InitDirectDraw) blit_.InitDirectDraw(hwnd(), FullScreenConfigured() ? 2 : 1, &MainErrorLog());
  if (blit_.LoadColortable) blit_.LoadColortable();
}
