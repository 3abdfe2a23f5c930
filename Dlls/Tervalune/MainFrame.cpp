// The main window: start-up, the close path, control colours and keys, and
// the connection messages.
#include "MainFrame.h"

#include <cstdio>

#include "common/AppMessage.h"
#include "NoticeBoard/NoticeBoardApi.h"
#include "platform/display.h"
#include "platform/net.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "tervalune/Messages.h"

namespace {

constexpr const char* kMainWindowClass = "TervaluneFrame";
constexpr const char* kNotifyWindowClass = "TervaluneSocketWnd";
constexpr int kSocketWndId = 300001;
constexpr int kNewUserSocketWndId = 300002;

// Control colours (0x00BBGGRR).
constexpr COLORREF kInterfaceText = 0xC8C800;
// The highest colour byte is blue: 0x181900 is blue 0x18, green 0x19 and red 0.
constexpr COLORREF kInterfaceBack = 0x181900;
constexpr COLORREF kGameText = 0x00FF00;
constexpr COLORREF kGameBack = 0x000000;

// Set by the constructor and cleared by the destructor. The static PluginWndProc has no object of
// its own and reaches the frame through it.
CMainFrame* g_mainFrame = nullptr;

// Tells an input script's `wait send` and `wait recv` lines the id of a frame
// that passed ("0x30").
void NoteFramePassed(const char* kind, const BYTE* frame, int length) {
  // A frame must reach past the id's position to have an id; a shorter or null one is not
  // reported.
  if (!frame || length <= frame::kIdAt) return;
  char id[8];
  std::snprintf(id, sizeof id, "0x%02X", frame[frame::kIdAt]);
  plat::test::NoteRunEvent(kind, id);
}

bool FullScreenConfigured() {
  // A missing key counts as full screen, because the default is 1.
  return plat::GetPrivateProfileInt("Screen", "FullScreen", 1, "TV.ini") != 0;
}

}  // namespace

SharedGameContext& GameContext() {
  // Built at the first call, so callers do not depend on the initialization order of globals. The
  // plug-ins receive the address of this same object in Initialize.
  static SharedGameContext context;
  return context;
}

CErrorLog& MainErrorLog() {
  static CErrorLog log;
  return log;
}

CMainFrame* MainFrame() { return g_mainFrame; }

// Collects the entries in a local table first, so the member table ends up either complete or
// empty, never half filled. A failed bind therefore also drops whatever entries were bound before.
bool PluginEntryTable::Bind(HMODULE module, const PluginExportNames& names) {
  PluginEntryTable bound;
  bound.Initialize = plat::GetProc<PluginInitializeFn>(module, names.initialize);
  bound.DllDestroy = plat::GetProc<PluginDllDestroyFn>(module, names.dllDestroy);
  bound.Load = plat::GetProc<PluginLoadFn>(module, names.load);
  bound.Destroy = plat::GetProc<PluginDestroyFn>(module, names.destroy);
  bound.GetProtocol = plat::GetProc<PluginGetProtocolFn>(module, names.getProtocol);
  bound.DoPlay = plat::GetProc<PluginDoPlayFn>(module, names.doPlay);
  bound.GetWindowMessage = plat::GetProc<PluginGetWindowMessageFn>(module, names.getWindowMessage);
  bool complete = bound.Initialize && bound.DllDestroy && bound.Load && bound.Destroy &&
                  bound.GetProtocol && bound.DoPlay && bound.GetWindowMessage;
  *this = complete ? bound : PluginEntryTable{};
  return complete;
}

CMainFrame::CMainFrame() : connections_(*this) { g_mainFrame = this; }

CMainFrame::~CMainFrame() {
  // Clears the pointer only if it still names this object, so a frame registered later keeps its
  // place.
  if (g_mainFrame == this) g_mainFrame = nullptr;
  plat::DeleteBrush(teal_);
  plat::DeleteBrush(black_);
}

bool CMainFrame::CreateMainWindow() {
  plat::RegisterClass(kMainWindowClass, plat::DefWindowProc);
  DWORD exStyle = FullScreenConfigured() ? WS_EX_TOPMOST : 0;
  if (!Create(exStyle, kMainWindowClass, "Tervalune", WS_POPUP, RECT{0, 0, 800, 600}, nullptr, 0)) {
    // A failure leaves before the window is made the main one and before the cursor is hidden.
    return false;
  }
  plat::SetMainWindow(hwnd());
  plat::ShowWindow(hwnd(), SW_SHOW);
  plat::UpdateWindow(hwnd());
  plat::ShowCursor(false);
  return true;
}

// Needs the main window, which becomes the parent, and must run before StartUp, which hands
// socketWnd_ to the game server connection. The windows have no area and serve for notifications.
void CMainFrame::CreateSocketWindows() {
  plat::RegisterClass(kNotifyWindowClass, plat::DefWindowProc);
  socketWnd_ = plat::CreateWindowEx(0, kNotifyWindowClass, "SocketWnd", WS_CHILD | WS_VISIBLE,
                                    RECT{0, 0, 0, 0}, hwnd(), kSocketWndId);
  newUserSocketWnd_ = plat::CreateWindowEx(0, kNotifyWindowClass, "NewUserSocketWnd",
                                           WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, hwnd(),
                                           kNewUserSocketWndId);
}

// Brings up the network, the shared context and the libraries, then enters the interface. The
// order matters: later steps use the handles and settings stored by earlier ones.
void CMainFrame::StartUp() {
  SharedGameContext& context = GameContext();
  interfaceHost_ = nullptr;
  gameHost_ = nullptr;
  plat::net::Startup();
  frameGate_.Start(33);

  connections_.ConnectGameServer(socketWnd_);
  // WM_CLOSE can be handled while the connection is being made; OnClose has then set closing_ and
  // nothing more may be loaded.
  if (closing_) return;

  int width = 0, height = 0, bits = 0;
  // Read before the graphics library starts and any mode switch, since OnClose puts this mode
  // back.
  plat::display::GetDesktopMode(&width, &height, &bits);
  desktopWidth_ = width;
  desktopHeight_ = height;
  desktopBitsPerPixel_ = static_cast<BYTE>(bits);

  context.hPlugin = nullptr;
  context.characterData.Init(1);
  context.characterData.LoadDefault();

  // Holds 19 characters and the terminator. OnClose writes the id back to the same key.
  char gameId[20] = {};
  plat::GetPrivateProfileString("UserInfo", "GameID", "", gameId, sizeof gameId, "TV.ini");
  context.gameId = gameId;

  // The graphics library must come before the notice board, whose initialize entry receives its
  // handle.
  BindBlitDll();
  LoadAudioDll();
  LoadNoticeBoard();
  // Without the graphics library or the message list nothing can be shown:
  // the program ends through its close path (the boxes said why).
  if (!context.hBlitDll || !context.hNoticeBoardDll) {
    plat::SendMessage(hwnd(), WM_CLOSE, 0, 0);
    return;
  }

  runFlag_ = true;
  context.currentScreenId = 0;
  // SendMessage returns only after OnEnterInterface has run, so the interface host is already
  // bound, or its failure reported, when the window procedure is replaced below.
  plat::SendMessage(hwnd(), WM_ENTER_INTERFACE, 0, 0);
  framework_ = plat::SetWindowProc(hwnd(), &CMainFrame::PluginWndProc);
}

void CMainFrame::BindBlitDll() {
  SharedGameContext& context = GameContext();
  context.hBlitDll = plat::LoadLibrary(".\\Dlls\\BlitDll.dll");
  // The handle stays null after this failure; StartUp sees that and closes the program.
  if (!context.hBlitDll) {
    CErrorLog::ShowError(" BlitDll.dll file이 발견되지 않습니다.");
    return;
  }
  HMODULE m = context.hBlitDll;
  blit_.InitDirectDraw = BIND_EXPORT(m, BlitDllInitDirectDraw);
  blit_.DestoryDirectX = BIND_EXPORT(m, BlitDllDestoryDirectX);
  blit_.InitBaseDirect3D = BIND_EXPORT(m, BlitDllInitBaseDirect3D);
  blit_.InitBaseDirect2D = BIND_EXPORT(m, BlitDllInitBaseDirect2D);
  blit_.RestoreDisplayMode = BIND_EXPORT(m, BlitDllRestoreDisplayMode);
  blit_.ClearCurrentAll = BIND_EXPORT(m, BlitDllClearCurrentAll);
  blit_.SetDisplayMode = BIND_EXPORT(m, BlitDllSetDisplayMode);
  blit_.CurrentPrintAll = BIND_EXPORT(m, BlitDllCurrentPrintAll);
  blit_.CurrentPrintExceptRect =
      BIND_EXPORT(m, BlitDllCurrentPrintExceptRect);
  blit_.ReInitBaseDx = BIND_EXPORT(m, BlitDllReInitBaseDx);
  blit_.ReInitBaseDx3D = BIND_EXPORT(m, BlitDllReInitBaseDx3D);
  blit_.CreateD3Device = BIND_EXPORT(m, BlitDllCreateD3Device);
  blit_.DestroyBaseDx3D = BIND_EXPORT(m, BlitDllDestroyBaseDx3D);
  blit_.DestroyBaseDx = BIND_EXPORT(m, BlitDllDestroyBaseDx);
  blit_.SetPalette = BIND_EXPORT(m, BlitDllSetPalette);
  blit_.LoadPalette = BIND_EXPORT(m, BlitDllLoadPalette);
  blit_.LoadColortable = BIND_EXPORT(m, BlitDllLoadColortable);

  // The second argument is 2 for full screen and 1 otherwise. The library also gets the main
  // window and the shared error log.
  if (blit_.InitDirectDraw) blit_.InitDirectDraw(hwnd(), FullScreenConfigured() ? 2 : 1, &MainErrorLog());
  if (blit_.LoadColortable) blit_.LoadColortable();
}

void CMainFrame::LoadAudioDll() {
  SharedGameContext& context = GameContext();
  context.hAudioDll = plat::LoadLibrary(".\\Dlls\\AudioDll.dll");
  // Missing sound is reported but does not stop the program: StartUp tests only the graphics and
  // notice board handles.
  if (!context.hAudioDll) CErrorLog::ShowError(" AudioDll.dll file이 발견되지 않습니다.");
}

void CMainFrame::LoadNoticeBoard() {
  SharedGameContext& context = GameContext();
  context.hNoticeBoardDll = plat::LoadLibrary(".\\Dlls\\NoticeBoard.dll");
  if (!context.hNoticeBoardDll) {
    CErrorLog::ShowError(" Message dll file이 발견되지 않습니다.");
    return;
  }
  auto initialize =
      BIND_EXPORT(context.hNoticeBoardDll, NoticeBoardDllInitialize);
  // The destroy entry is bound as the library's contract; the program never calls it.
  (void)BIND_EXPORT(context.hNoticeBoardDll, NoticeBoardDllDestory);
  // The graphics handle can be null here, because StartUp checks it only after all three libraries
  // have been tried.
  if (initialize) initialize(context.hBlitDll);
}

void CMainFrame::OnClose() {
  SharedGameContext& context = GameContext();
  if (closing_) return;
  // Set before the plug-in is destroyed, so a second WM_CLOSE arriving during the clean-up returns
  // at once.
  closing_ = true;
  // Taken when the library failed to load or the close came during the connect. StartUp has
  // entered no plug-in and changed no display mode by then.
  if (!context.hBlitDll) plat::ExitProcess(1);
  // The active plug-in goes first, so that what it saves when destroyed
  // (the ally list of the screen view, for one) is not lost.
  DestroyActivePlugin();
  if (blit_.SetDisplayMode) blit_.SetDisplayMode(desktopWidth_, desktopHeight_, desktopBitsPerPixel_);
  // An empty id is not written, so it cannot blank the stored one.
  if (!context.gameId.empty()) {
    plat::WritePrivateProfileString("UserInfo", "GameID", context.gameId.c_str(), "TV.ini");
  }
  connections_.CloseGameServer();
  plat::ExitProcess(1);
}

// Picks colours for edit and static controls. Only an edit control during a game gets green on
// black; static controls keep the interface colours even then. The brushes are made once and kept
// until the destructor, because the caller paints with the returned handle.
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

// The high word of wParam tells whether the window is minimized, so only the low word is compared.
// Activation by a mouse click counts as active too.
void CMainFrame::OnActivate(WPARAM state) { runFlag_ = LOWORD(state) != WA_INACTIVE; }

void CMainFrame::OnPacketReceived(BYTE* frame, int length) {
  NoteFramePassed("recv", frame, length);
  HandleServerFrame(
      frame, length,
      [this](BYTE* f, int l) {
        // The table is read when the frame is delivered, so the frame goes to the plug-in bound at
        // that moment and is dropped if there is none.
        if (entries_.GetProtocol) entries_.GetProtocol(f, l);
      },
      *this);
}

void CMainFrame::CloseWithNotice(const char* noticeProgram) { StartNoticeAndClose(noticeProgram); }

// The send messages carry a raw pointer in wParam, and the packet ones a length in lParam, so the
// sender's buffer must stay valid until the message has been handled.
LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PLUGIN_LOAD:
      // With no plug-in bound, these two messages answer 0.
      return entries_.Load ? entries_.Load(wParam, lParam) : 0;
    case WM_PLUGIN_DESTROY:
      return entries_.Destroy ? entries_.Destroy(wParam, lParam) : 0;
    case WM_ENTER_INTERFACE:
      OnEnterInterface();
      return 0;
    case WM_ENTER_FIELD:
    case WM_ENTER_SOLO_MISSION:
    case WM_ENTER_MULTI_MISSION:
    case WM_ENTER_EVENT:
    case WM_ENTER_BEGINNER:
      OnEnterGame(msg, wParam);
      return 0;
    case WM_ENTER_MATCH:  // only the low byte names the kind
      // A wParam of 0x0203 gives number 3.
      OnEnterGame(msg, LOBYTE(wParam));
      return 0;
    case WM_PACKET_SEND:
      NoteFramePassed("send", reinterpret_cast<const BYTE*>(wParam), static_cast<int>(lParam));
      return connections_.OnPacketSend(reinterpret_cast<const BYTE*>(wParam), static_cast<int>(lParam));
    case WM_SEND_TEXT_ONCE:
      connections_.OnSendTextOnce(reinterpret_cast<const char*>(wParam));
      return 0;
    case WM_NEWUSER_CONNECT:
      connections_.OnNewUserConnect(newUserSocketWnd_);
      return 0;
    case WM_NEWUSER_CLOSE:
      connections_.OnNewUserClose();
      return 0;
    case WM_NEWUSER_SEND:
      return connections_.OnNewUserSend(reinterpret_cast<const BYTE*>(wParam), static_cast<int>(lParam));
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      return OnCtlColor(msg, wParam);
    case WM_SYSKEYDOWN:
      // The default procedure would turn this key into a system close command, so it must not see
      // it.
      if (wParam == static_cast<WPARAM>(VK_F4)) return 0;  // Alt+F4 does not close the window
      break;
    case WM_ACTIVATE: {
      LRESULT result = Default(msg, wParam, lParam);
      OnActivate(wParam);
      return result;
    }
    default:
      break;
  }
  return Default(msg, wParam, lParam);
}
