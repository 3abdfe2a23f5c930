#include "ScreenHost.h"

#include <cstdio>
#include <string>

#include "AudioDll/AudioDll.h"
#include "BlitDll/BlitDll.h"
#include "ScreenKit/ChatBoxEntries.h"
#include "ScreenTable.h"
#include "common/ErrorLog.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace {

// The module's error log; the sound library reports into it.
CErrorLog g_errorLog;

// The play block of the per-frame sound call: zeros, never written.
const std::int32_t kPlayBlock[2] = {0, 0};

// The web board presents only these, which leave out its web view and the chat line.
constexpr RECT kWebBoardRects[7] = {
    {0, 0, 800, 95},   {0, 95, 43, 365},     {767, 95, 800, 365}, {0, 365, 800, 553},
    {0, 553, 27, 574}, {527, 553, 800, 574}, {0, 574, 800, 600},
};

// Entries bound from the graphics, sound and chat box libraries (null when missing).
struct {
  BlitDllCurrentPrintExceptRectFn CurrentPrintExceptRect = nullptr;
  BlitDllCurrentPrintExceptRectsFn CurrentPrintExceptRects = nullptr;

  SoundMDllInitializeFn SoundInitialize = nullptr;
  SoundMDllDestroyFn SoundDestroy = nullptr;
  SoundMDllLoadSoundFn LoadSound = nullptr;
  SoundMDllPlaySoundFn PlaySound = nullptr;

  ChatBoxDllInitializeFn ChatInitialize = nullptr;
  ChatBoxDllDestoryFn ChatDestroy = nullptr;
  ChatBoxDllDoplayFn ChatDoPlay = nullptr;
  ChatBoxDllShowChatBoxFn ChatShow = nullptr;
  ChatBoxDllGetProtocolFn ChatGetProtocol = nullptr;
  ChatBoxDllResetUserlistFn ChatResetUserList = nullptr;
  GetChattingBoxWindowMessageFn ChatWindowMessage = nullptr;
} g_bound;

}  // namespace

void CScreenHost::Initialize(HWND mainWindow, SharedGameContext* context, HINSTANCE module) {
  mainWindow_ = mainWindow;
  context_ = context;
  module_ = module;
  BindBlitDll();
  BindSound();
  LoadChatBox();
  ChooseFirstScreen();
  SelectScreen();
  // The first screen is loaded and initialised before the host's initialisation returns.
  plat::SendMessage(mainWindow_, WM_PLUGIN_LOAD, reinterpret_cast<WPARAM>(context_->nextScreenPath), 0);
}

void CScreenHost::BindBlitDll() {
  HMODULE blit = context_->hBlitDll;
  if (!blit) CErrorLog::ShowError(" BlitDll.dll file이 발견되지 않습니다.");
  g_bound.CurrentPrintExceptRect = BIND_EXPORT(blit, BlitDllCurrentPrintExceptRect);
  g_bound.CurrentPrintExceptRects = BIND_EXPORT(blit, BlitDllCurrentPrintExceptRects);
}

void CScreenHost::BindSound() {
  HMODULE audio = context_->hAudioDll;
  g_bound.SoundInitialize = BIND_EXPORT(audio, SoundMDllInitialize);
  g_bound.SoundDestroy = BIND_EXPORT(audio, SoundMDllDestroy);
  g_bound.LoadSound = BIND_EXPORT(audio, SoundMDllLoadSound);
  g_bound.PlaySound = BIND_EXPORT(audio, SoundMDllPlaySound);
  if (g_bound.SoundInitialize) g_bound.SoundInitialize(mainWindow_, &g_errorLog);
  LoadSounds();
}

void CScreenHost::LoadSounds() {
  if (!g_bound.LoadSound) return;
  for (const InterfaceSound& sound : kInterfaceSounds)
    g_bound.LoadSound(sound.path, sound.id, sound.channels);
}

void CScreenHost::LoadChatBox() {
  HMODULE chat = plat::LoadLibrary(kChatBoxPath);
  context_->hChatBoxDll = chat;
  context_->chatBoxLoaded = 1;
  if (!chat) CErrorLog::ShowError(std::string(kChatBoxPath) + "file이 발견되지 않습니다.");
  g_bound.ChatInitialize = BIND_EXPORT(chat, ChatBoxDllInitialize);
  g_bound.ChatDestroy = BIND_EXPORT(chat, ChatBoxDllDestory);
  g_bound.ChatDoPlay = BIND_EXPORT(chat, ChatBoxDllDoplay);
  g_bound.ChatShow = BIND_EXPORT(chat, ChatBoxDllShowChatBox);
  g_bound.ChatGetProtocol = BIND_EXPORT(chat, ChatBoxDllGetProtocol);
  g_bound.ChatResetUserList = BIND_EXPORT(chat, ChatBoxDllResetUserlist);
  g_bound.ChatWindowMessage = BIND_EXPORT(chat, GetChattingBoxWindowMessage);
  if (g_bound.ChatInitialize) g_bound.ChatInitialize(plat::Window::FromHandle(mainWindow_), context_);
}

void CScreenHost::ChooseFirstScreen() {
  switch (context_->currentScreenId) {
    case 0:  // nothing shown yet in this run
      context_->nextScreenId = ScreenLogin;
      break;
    case ScreenLobby: context_->nextScreenId = ScreenLobby; break;
    default:
      // A game host that returns to the mission room has written its id.
      if (context_->nextScreenId != ScreenMission) context_->nextScreenId = ScreenMenu;
      break;
  }
}

void CScreenHost::ShowChatBox(bool show) {
  if (g_bound.ChatShow) g_bound.ChatShow(show ? 1 : 0);
}

void CScreenHost::SelectScreen() {
  ShowChatBox(true);
  plat::ShowWindow(mainWindow_, SW_RESTORE);
  plat::InvalidateRect(mainWindow_, nullptr, false);
  const ScreenId id = context_->nextScreenId;
  if (const ScreenDllEntry* entry = FindScreen(id)) {
    context_->nextScreenPath = entry->path;
    if (entry->chatBox == ChatBoxState::HiddenResetUsers && g_bound.ChatResetUserList) {
      g_bound.ChatResetUserList();
    }
    if (entry->chatBox != ChatBoxState::Shown) ShowChatBox(false);
  } else {
    CErrorLog::ShowError("알 수없는 Dll입니다.");
  }
  context_->currentScreenId = static_cast<std::int16_t>(id);
}

LRESULT CScreenHost::Load(const char* path) {
  context_->hPlugin = nullptr;
  screen_ = ScreenEntryTable{};
  if (!path) return 0;
  HMODULE library = plat::LoadLibrary(path);
  context_->hPlugin = library;
  if (!library) {
    // One box for the one failure: what failed, then the system's reason.
    char text[300];
    std::snprintf(text, sizeof text, " %s : Loading에 실패하였습니다", path);
    CErrorLog::ShowError(std::string(text) + "\n" + plat::GetLastErrorText());
    ReturnToMenu();
    return 0;
  }
  ScreenEntryTable bound;
  bound.Initialize = plat::GetProc<ScreenDllInitializeFn>(library, "DllInitialize");
  bound.Destroy = plat::GetProc<ScreenDllDestroyFn>(library, "DllDestroy");
  bound.GetProtocol = plat::GetProc<ScreenDllGetProtocolFn>(library, "DllGetProtocol");
  bound.DoPlay = plat::GetProc<ScreenDllDoPlayFn>(library, "DllDoPlay");
  bound.GetWindowMessage = plat::GetProc<ScreenDllGetWindowMessageFn>(library, "DllGetWindowMessage");
  if (!bound.Initialize || !bound.Destroy || !bound.GetProtocol || !bound.DoPlay) {
    CErrorLog::ShowError(" Function load에 실패하였습니다.");
    ReturnToMenu();
    return 0;
  }
  screen_ = bound;
  screen_.Initialize(mainWindow_, context_);
  screenActive_ = true;
  return 1;
}

// With no screen active nothing would answer the player's keys and clicks:
// the main menu is loaded instead (posted, as after a screen left).
void CScreenHost::ReturnToMenu() {
  if (context_->currentScreenId == ScreenMenu) return;
  context_->nextScreenId = ScreenMenu;
  SelectScreen();
  plat::PostMessage(mainWindow_, WM_PLUGIN_LOAD, reinterpret_cast<WPARAM>(context_->nextScreenPath), 0);
}

LRESULT CScreenHost::Destroy(WPARAM wParam, LPARAM lParam) {
  // No screen to leave: a second destroy of the same screen changes nothing.
  if (!screenActive_) return 0;
  screenActive_ = false;
  screen_.Destroy();
  if (const GameEntry* game = FindGameEntry(context_->nextScreenId)) {
    if (game->passParameters) {
      plat::PostMessage(mainWindow_, game->message, wParam, lParam);
    } else {
      plat::PostMessage(mainWindow_, game->message, 0, 0);
    }
    return 1;
  }
  SelectScreen();
  plat::PostMessage(mainWindow_, WM_PLUGIN_LOAD, reinterpret_cast<WPARAM>(context_->nextScreenPath), 0);
  return 1;
}

void CScreenHost::Release() {
  // A screen still active here (its game was entered without leaving
  // through the host, or the program closes) leaves now, so that its leave
  // frames go out and its pictures and controls are freed.
  if (screenActive_) {
    screenActive_ = false;
    screen_.Destroy();
  }
  if (g_bound.SoundDestroy) g_bound.SoundDestroy();
  if (g_bound.ChatDestroy) g_bound.ChatDestroy();
  if (context_->hChatBoxDll) plat::FreeLibrary(context_->hChatBoxDll);
  context_->hChatBoxDll = nullptr;
  g_bound = {};
}

void CScreenHost::GetProtocol(const BYTE* frame) {
  if (screenActive_) screen_.GetProtocol(frame);
  const ScreenId next = context_->nextScreenId;
  if (next != ScreenLobby && next != ScreenTactics && g_bound.ChatGetProtocol) g_bound.ChatGetProtocol(frame);
}

void CScreenHost::DoPlay() {
  if (screenActive_ && screen_.DoPlay() == 1) {
    if (g_bound.ChatDoPlay) g_bound.ChatDoPlay();
    if (context_->currentScreenId == ScreenBoard) {
      if (g_bound.CurrentPrintExceptRects) g_bound.CurrentPrintExceptRects(7, kWebBoardRects);
    } else if (g_bound.CurrentPrintExceptRect) {
      g_bound.CurrentPrintExceptRect(&context_->presentExceptRect);
    }
  }
  if (g_bound.PlaySound) g_bound.PlaySound(kPlayBlock);
}

LRESULT CScreenHost::GetWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_bound.ChatWindowMessage) g_bound.ChatWindowMessage(msg, wParam, lParam);
  if (screenActive_ && screen_.GetWindowMessage) screen_.GetWindowMessage(msg, wParam, lParam);
  if (msg == WM_SHOW_CHATBOX) ShowChatBox(wParam != 0);
  return 0;
}
