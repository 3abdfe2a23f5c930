// CMainFrame as the main window: creation, start-up, the close path, control
// colours and keys, and the dispatch of its messages. Its other roles are in
// MainFrameNetworkHost.cpp, MainFramePluginHost.cpp and MainFrameGraphics.cpp.
#include "MainFrame.h"

#include "common/AppMessage.h"
#include "NoticeBoard/NoticeBoardApi.h"
#include "platform/display.h"
#include "platform/net.h"
#include "platform/system.h"
#include "tervalune/Messages.h"

namespace {

constexpr const char* kMainWindowClass = "TervaluneFrame";
constexpr const char* kNotifyWindowClass = "TervaluneSocketWnd";
constexpr int kSocketWndId = 300001;
constexpr int kNewUserSocketWndId = 300002;

// Control colours (0x00BBGGRR).
constexpr COLORREF kInterfaceText = 0xC8C800;
constexpr COLORREF kInterfaceBack = 0x181900;
constexpr COLORREF kGameText = 0x00FF00;
constexpr COLORREF kGameBack = 0x000000;

// Set by the constructor and null outside the frame's life, which is why PluginWndProc tests what
// MainFrame() returns.
CMainFrame* g_mainFrame = nullptr;

}  // namespace

SharedGameContext& GameContext() {
  static SharedGameContext context;
  return context;
}

CErrorLog& MainErrorLog() {
  static CErrorLog log;
  return log;
}

CMainFrame* MainFrame() { return g_mainFrame; }

// Gathers the exports in a local table and takes it over only when every one was found. With six
// of the seven present the result is false and the table is left empty, earlier entries included,
// so a plug-in is never half bound.
bool PluginEntryTable::Bind(HMODULE module, const PluginExportNames& names) {
  PluginEntryTable bound;
  bound.Initialize = plat::GetProc<PluginInitializeFn>(module, names.initialize);
  bound.DllDestroy = plat::GetProc<PluginDllDestroyFn>(module, names.dllDestroy);
  bound.Load = plat::GetProc<PluginLoadFn>(module, names.load);
  bound.Destroy = plat::GetProc<PluginDestroyFn>(module, names.destroy);
  bound.GetProtocol = plat::GetProc<PluginGetProtocolFn>(module, names.getProtocol);
  bound.DoPlay = plat::GetProc<PluginDoPlayFn>(module, names.doPlay);
  bound.GetWindowMessage = plat::GetProc<PluginGetWindowMessageFn>(module, names.getWindowMessage);
  bool complete = bound.Initialize && bound.DllDestroy && bound.Load && bound.Destroy && bound.GetProtocol &&
                  bound.DoPlay && bound.GetWindowMessage;
  *this = complete ? bound : PluginEntryTable{};
  return complete;
}

// connections_ just stores the reference here; nothing may be called through it until the frame is
// fully built.
CMainFrame::CMainFrame() : connections_(*this) { g_mainFrame = this; }

CMainFrame::~CMainFrame() {
  // Cleared only while it still names this frame, so the end of an older frame does not unhook a
  // newer one.
  if (g_mainFrame == this) g_mainFrame = nullptr;
  plat::DeleteBrush(teal_);
  plat::DeleteBrush(black_);
}

bool CMainFrame::CreateMainWindow() {
  plat::RegisterClass(kMainWindowClass, plat::DefWindowProc);
  // A missing "FullScreen" key reads as 1, so the window is topmost unless TV.ini sets it to 0.
  DWORD exStyle = FullScreenConfigured() ? WS_EX_TOPMOST : 0;
  if (!Create(exStyle, kMainWindowClass, common::kApplicationTitle, WS_POPUP, RECT{0, 0, 800, 600}, nullptr,
              0)) {
    return false;
  }
  plat::SetMainWindow(hwnd());
  plat::ShowWindow(hwnd(), SW_SHOW);
  plat::UpdateWindow(hwnd());
  plat::ShowCursor(false);
  return true;
}

// Has to run between CreateMainWindow and StartUp: both windows need hwnd() as their parent, and
// StartUp passes socketWnd_ to the game-server connection. The second window waits for
// WM_NEWUSER_CONNECT.
void CMainFrame::CreateSocketWindows() {
  plat::RegisterClass(kNotifyWindowClass, plat::DefWindowProc);
  socketWnd_ = plat::CreateWindowEx(0, kNotifyWindowClass, "SocketWnd", WS_CHILD | WS_VISIBLE,
                                    RECT{0, 0, 0, 0}, hwnd(), kSocketWndId);
  newUserSocketWnd_ = plat::CreateWindowEx(0, kNotifyWindowClass, "NewUserSocketWnd", WS_CHILD | WS_VISIBLE,
                                           RECT{0, 0, 0, 0}, hwnd(), kNewUserSocketWndId);
}

void CMainFrame::StartUp() {
  SharedGameContext& context = GameContext();
  interfaceHost_ = nullptr;
  gameHost_ = nullptr;
  plat::net::Startup();
  frameGate_.Start(33);

  connections_.ConnectGameServer(socketWnd_);
  // A close handled during the connect has already set closing_; going on would load libraries
  // into a program that is ending.
  if (closing_) return;

  int width = 0, height = 0, bits = 0;
  // OnClose hands these values to SetDisplayMode to restore the desktop, so they are read before
  // the switch to the interface sets up a display of its own.
  plat::display::GetDesktopMode(&width, &height, &bits);
  desktopWidth_ = width;
  desktopHeight_ = height;
  desktopBitsPerPixel_ = static_cast<BYTE>(bits);

  // While this is null RunFrame calls no DoPlay; EnterGame sets it once a game host has
  // initialised.
  context.hPlugin = nullptr;
  context.characterData.Init(1);
  context.characterData.LoadDefault();

  // Holds 19 characters and the zero byte. Without a stored id the text is empty, and OnClose
  // writes no empty id back.
  char gameId[20] = {};
  plat::GetPrivateProfileString("UserInfo", "GameID", "", gameId, sizeof gameId, "TV.ini");
  context.gameId = gameId;

  BindBlitDll();
  LoadAudioDll();
  LoadNoticeBoard();
  // Without the graphics library or the message list nothing can be shown:
  // the program ends through its close path (the boxes said why).
  if (!context.hBlitDll || !context.hNoticeBoardDll) {
    plat::SendMessage(hwnd(), WM_CLOSE, 0, 0);
    return;
  }

  framesRunning_ = true;
  context.currentScreenId = 0;
  // Sent, not posted, so OnEnterInterface has finished before the next line runs. PluginWndProc is
  // installed only then, and the messages of this first switch do not pass through it.
  plat::SendMessage(hwnd(), WM_ENTER_INTERFACE, 0, 0);
  previousWndProc_ = plat::SetWindowProc(hwnd(), &CMainFrame::PluginWndProc);
}

void CMainFrame::LoadAudioDll() {
  SharedGameContext& context = GameContext();
  context.hAudioDll = plat::LoadLibrary(".\\Dlls\\AudioDll.dll");
  // Start-up goes on after this box: StartUp tests the graphics and message-list handles, but not
  // this one.
  if (!context.hAudioDll) CErrorLog::ShowError(" AudioDll.dll file이 발견되지 않습니다.");
}

void CMainFrame::LoadNoticeBoard() {
  SharedGameContext& context = GameContext();
  context.hNoticeBoardDll = plat::LoadLibrary(".\\Dlls\\NoticeBoard.dll");
  if (!context.hNoticeBoardDll) {
    CErrorLog::ShowError(" Message dll file이 발견되지 않습니다.");
    return;
  }
  auto initialize = BIND_EXPORT(context.hNoticeBoardDll, NoticeBoardDllInitialize);
  // The destroy entry is bound as the library's contract; the program never calls it.
  (void)BIND_EXPORT(context.hNoticeBoardDll, NoticeBoardDllDestory);
  // The library is given the graphics library's handle, so BindBlitDll has to run before this
  // method.
  if (initialize) initialize(context.hBlitDll);
}

void CMainFrame::OnClose() {
  SharedGameContext& context = GameContext();
  if (closing_) return;
  // Set before anything is torn down: destroying the plug-in can send messages, and a second
  // WM_CLOSE among them must return at once.
  closing_ = true;
  // StartUp enters no screen without the graphics library, so there is no plug-in to destroy and
  // no display mode to restore.
  if (!context.hBlitDll) plat::ExitProcess(1);
  // The active plug-in goes first, so that what it saves when destroyed
  // (the ally list of the screen view, for one) is not lost.
  DestroyActivePlugin();
  if (blit_.SetDisplayMode) blit_.SetDisplayMode(desktopWidth_, desktopHeight_, desktopBitsPerPixel_);
  if (!context.gameId.empty()) {
    plat::WritePrivateProfileString("UserInfo", "GameID", context.gameId.c_str(), "TV.ini");
  }
  // ExitProcess unwinds no stack, so the connection is closed explicitly before it.
  connections_.CloseGameServer();
  plat::ExitProcess(1);
}

// Sets the colours and returns the background brush. An edit field is green on black during a
// game; every other case gets the interface colours. The brushes are made once and reused, and the
// destructor deletes them because the system does not delete a brush returned from these messages.
// A null `colours` still yields a brush.
LRESULT CMainFrame::OnCtlColor(UINT msg, WPARAM colours) {
  auto* c = reinterpret_cast<plat::ControlColors*>(colours);
  if (!teal_) teal_ = plat::CreateSolidBrush(kInterfaceBack);
  if (!black_) black_ = plat::CreateSolidBrush(kGameBack);
  if (msg == WM_CTLCOLOREDIT) {
    if (c) c->transparent = true;
    if (GameContext().inGame) {
      if (c) {
        c->textColor = kGameText;
        c->backColor = kGameBack;
      }
      return reinterpret_cast<LRESULT>(black_);
    }
  }
  if (c) {
    c->textColor = kInterfaceText;
    c->backColor = kInterfaceBack;
  }
  return reinterpret_cast<LRESULT>(teal_);
}

// Only the low word is the activation state; the high word tells whether the window is minimised
// and would spoil the comparison.
void CMainFrame::OnActivate(WPARAM state) { framesRunning_ = LOWORD(state) != WA_INACTIVE; }

bool CMainFrame::FullScreenConfigured() {
  return plat::GetPrivateProfileInt("Screen", "FullScreen", 1, "TV.ini") != 0;
}

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Without a bound plug-in the entries are null and the sender gets 0.
    case WM_PLUGIN_LOAD: return entries_.Load ? entries_.Load(wParam, lParam) : 0;
    case WM_PLUGIN_DESTROY: return entries_.Destroy ? entries_.Destroy(wParam, lParam) : 0;
    case WM_ENTER_INTERFACE: OnEnterInterface(); return 0;
    case WM_ENTER_FIELD:
    case WM_ENTER_SOLO_MISSION:
    case WM_ENTER_MULTI_MISSION:
    case WM_ENTER_EVENT:
    case WM_ENTER_BEGINNER: OnEnterGame(msg, wParam); return 0;
    case WM_ENTER_MATCH:  // only the low byte names the kind
      // For example, a wParam of 0x0302 arrives as kind 2.
      OnEnterGame(msg, LOBYTE(wParam));
      return 0;
    case WM_PACKET_SEND: return SendFrame(reinterpret_cast<const BYTE*>(wParam), static_cast<int>(lParam));
    // wParam is a pointer to the sender's text, so the message must be sent, not posted: the text
    // has to live until the handler returns. The two frame-sending messages have the same need.
    case WM_SEND_TEXT_ONCE: connections_.OnSendTextOnce(reinterpret_cast<const char*>(wParam)); return 0;
    case WM_NEWUSER_CONNECT: connections_.OnNewUserConnect(newUserSocketWnd_); return 0;
    case WM_NEWUSER_CLOSE: connections_.OnNewUserClose(); return 0;
    case WM_NEWUSER_SEND:
      return connections_.OnNewUserSend(reinterpret_cast<const BYTE*>(wParam), static_cast<int>(lParam));
    // Not passed to Default, which would destroy the window; OnClose ends the process itself.
    case WM_CLOSE: OnClose(); return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: return OnCtlColor(msg, wParam);
    case WM_SYSKEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_F4)) return 0;  // Alt+F4 does not close the window
      break;
    case WM_ACTIVATE: {
      LRESULT result = Default(msg, wParam, lParam);
      OnActivate(wParam);
      return result;
    }
    default: break;
  }
  return Default(msg, wParam, lParam);
}
