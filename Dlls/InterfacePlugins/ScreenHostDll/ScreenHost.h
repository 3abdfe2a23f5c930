// The interface host: keeps one screen library active, hands it the frames,
// the received frames and the main window's messages, lets the chat box take
// its share, presents each frame and leaves the interface for a game mode
// when a screen asks for a game-entry id.
#pragma once

#include "ScreenKit/ScreenEntries.h"
#include "platform/types.h"
#include "tervalune/SharedGameContext.h"

class CScreenHost {
 public:
  // The chat box library, loaded for as long as the host lives.
  static constexpr const char* kChatBoxPath = ".\\Dlls\\InterfacePlugins\\ChatPanelDll.dll";

  CScreenHost() = default;
  CScreenHost(const CScreenHost&) = delete;
  CScreenHost& operator=(const CScreenHost&) = delete;

  void Initialize(HWND mainWindow, SharedGameContext* context, HINSTANCE module);
  // Destroys a screen that is still active, shuts the sound library down and
  // frees the chat box.
  void Release();
  LRESULT Load(const char* path);
  LRESULT Destroy(WPARAM wParam, LPARAM lParam);
  void GetProtocol(const BYTE* frame);
  void DoPlay();
  LRESULT GetWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  void BindBlitDll();
  void BindSound();
  void LoadSounds();
  void LoadChatBox();
  void SelectScreen();
  void ChooseFirstScreen();
  void ShowChatBox(bool show);
  // After a screen failed to load: back to the main menu, unless that failed.
  void ReturnToMenu();

  HWND mainWindow_ = nullptr;
  SharedGameContext* context_ = nullptr;
  HINSTANCE module_ = nullptr;

  // The active screen's entries; `screenActive_` from its DllInitialize to its DllDestroy.
  struct ScreenEntryTable {
    ScreenDllInitializeFn Initialize = nullptr;
    ScreenDllDestroyFn Destroy = nullptr;
    ScreenDllGetProtocolFn GetProtocol = nullptr;
    ScreenDllDoPlayFn DoPlay = nullptr;
    ScreenDllGetWindowMessageFn GetWindowMessage = nullptr;
  } screen_;
  bool screenActive_ = false;
};
