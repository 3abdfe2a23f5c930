// Windows, messages, the message loop, dialogs and message boxes.
//
// One user-interface thread owns every window. SendMessage calls the target's
// window procedure at once (re-entrant: a procedure may send further messages)
// and returns its result; PostMessage appends to the thread's FIFO queue and may
// be called from any thread. Child windows are the controls drawn over the
// frame that the graphics library presents into the main window.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// ---- Window classes and windows ---------------------------------------------

// Registers a window class; a later CreateWindowEx with this name gets `proc`.
// Registering a name again replaces its procedure. Built-in classes: WC_STATIC,
// WC_BUTTON, WC_EDIT, WC_LISTBOX, WC_WEBVIEW.
PLATFORM_API bool RegisterClass(const char* className, WNDPROC proc);

// Creates a window. `rect` is in the parent's client coordinates (screen
// coordinates for a top-level window). WM_CREATE is sent before it returns.
// Null when the class is unknown or the parent is not a window.
PLATFORM_API HWND CreateWindowEx(DWORD exStyle, const char* className, const char* text, DWORD style,
                                 const RECT& rect, HWND parent, int id);
// Destroys the window and its children (WM_DESTROY, then WM_NCDESTROY to each).
PLATFORM_API bool DestroyWindow(HWND hwnd);
PLATFORM_API bool IsWindow(HWND hwnd);

PLATFORM_API LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
PLATFORM_API LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Subclassing: installs `proc`, returns the previous procedure (null on failure).
PLATFORM_API WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);
PLATFORM_API WNDPROC GetWindowProc(HWND hwnd);
// One pointer-sized slot of user data per window.
PLATFORM_API void SetWindowUserData(HWND hwnd, void* data);
PLATFORM_API void* GetWindowUserData(HWND hwnd);

PLATFORM_API HWND GetParent(HWND hwnd);
PLATFORM_API int GetDlgCtrlID(HWND hwnd);
PLATFORM_API HWND GetDlgItem(HWND parent, int id);
PLATFORM_API DWORD GetWindowStyle(HWND hwnd);
PLATFORM_API DWORD GetWindowExStyle(HWND hwnd);
PLATFORM_API void SetWindowStyle(HWND hwnd, DWORD style);
PLATFORM_API std::string GetClassName(HWND hwnd);

PLATFORM_API bool SetWindowText(HWND hwnd, const char* text);
PLATFORM_API std::string GetWindowText(HWND hwnd);

// Window rectangle in screen coordinates (the main window's client area is the
// screen: its top-left corner is (0, 0)).
PLATFORM_API bool GetWindowRect(HWND hwnd, RECT* rect);
PLATFORM_API bool GetClientRect(HWND hwnd, RECT* rect);
// Moves and sizes: `x, y` in the parent's client coordinates.
PLATFORM_API bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint);
PLATFORM_API bool ShowWindow(HWND hwnd, int cmd);
PLATFORM_API bool IsWindowVisible(HWND hwnd);
PLATFORM_API bool EnableWindow(HWND hwnd, bool enable);
PLATFORM_API bool IsWindowEnabled(HWND hwnd);
PLATFORM_API bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase);
PLATFORM_API bool UpdateWindow(HWND hwnd);
PLATFORM_API HWND SetFocus(HWND hwnd);  // returns the window that had the focus
PLATFORM_API HWND GetFocus();
PLATFORM_API HWND GetActiveWindow();

// The application's main window: input goes to it and the screen shows it.
PLATFORM_API void SetMainWindow(HWND hwnd);
PLATFORM_API HWND GetMainWindow();

// ---- Messages ------------------------------------------------------------------
PLATFORM_API LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
PLATFORM_API bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
PLATFORM_API void PostQuitMessage(int exitCode);
PLATFORM_API LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);

// Window timers: WM_TIMER with `id` to the window every `elapseMs` (measured with
// the tick count) until KillTimer. Setting an existing id restarts it.
PLATFORM_API bool SetTimer(HWND hwnd, UINT id, UINT elapseMs);
PLATFORM_API bool KillTimer(HWND hwnd, UINT id);

// ---- The loop ------------------------------------------------------------------

// The application object: InitInstance runs once; when it returns false the
// program ends with ExitCode() without entering the loop. The loop dispatches
// posted messages, input, timers and socket notices; whenever the queue is empty
// it calls OnIdle with a count that restarts after each message. When OnIdle
// returns true it is called again, but first the loop waits up to IdleWaitMs()
// for a message, so an idle program does not spin.
class PLATFORM_API Application {
 public:
  Application();
  virtual ~Application();
  virtual bool InitInstance() = 0;
  virtual bool OnIdle(long count);
  virtual UINT IdleWaitMs();
  virtual int ExitCode();
  // The program's title: the real window's caption while there is no main
  // window (the main window's text is the caption once it is there).
  virtual const char* Title() const;
  // Runs InitInstance and the loop; returns the exit code (WM_QUIT's or ExitCode()).
  int Run();
  static Application* Current();
};

// Dispatches what is pending now (posted messages, input, timers, socket
// notices) without waiting; returns false once WM_QUIT has been seen.
PLATFORM_API bool PumpMessages();
// Waits up to `timeoutMs` for a message or event, then dispatches what is pending.
PLATFORM_API bool WaitAndPumpMessages(UINT timeoutMs);

// Nested modal loop: runs until EndModalLoop(hwnd, result) and returns `result`.
// While it runs, input outside `hwnd` and its children is ignored.
PLATFORM_API int RunModalLoop(HWND hwnd);
PLATFORM_API void EndModalLoop(HWND hwnd, int result);

// Ends the process at once (static objects are destroyed, nothing else runs).
[[noreturn]] PLATFORM_API void ExitProcess(int code);

// Ctrl+C, SIGTERM and SIGHUP from now on ask the program to close as the
// window's close button does (the main window gets WM_CLOSE, else the modal
// dialog is cancelled, else the loop ends), from the main loop or any modal
// loop; a second signal ends the process at once. Application::Run calls it.
PLATFORM_API void HandleEndSignals();

// Whether the program has been asked to close and the loop has not handled
// it yet: an end signal, WM_CLOSE waiting for the main window, or the real
// window's close button. Work that runs long inside one message (a picture
// shown for seconds) asks it and ends early, so that the close path runs.
PLATFORM_API bool CloseRequested();

// ---- A window object ------------------------------------------------------------

// Base of the window classes of the game (frames, dialogs, subclassed
// controls): WindowProc receives every message of the attached window.
class PLATFORM_API Window {
 public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND hwnd() const { return hwnd_; }
  // Creates the window and attaches this object to it.
  bool Create(DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& rect,
              HWND parent, int id);
  // Attaches to an existing window by subclassing it; Default() then calls the
  // procedure the window had before.
  bool Attach(HWND hwnd);
  HWND Detach();
  bool Destroy();
  static Window* FromHandle(HWND hwnd);

  virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // Called after WM_NCDESTROY, once the window is gone.
  virtual void PostNcDestroy();

 protected:
  LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT Thunk(HWND, UINT, WPARAM, LPARAM);
  HWND hwnd_ = nullptr;
  WNDPROC previous_ = nullptr;
};

// ---- Dialogs -------------------------------------------------------------------

struct DialogItem {
  const char* className;  // WC_BUTTON, WC_STATIC, WC_EDIT, WC_LISTBOX
  const char* text;       // CP949
  int id;                 // -1 for a static text without id
  DWORD style;            // WS_VISIBLE is implied
  int x, y, cx, cy;       // dialog units
};

struct DialogTemplate {
  const char* caption;  // CP949
  const char* fontName;
  int fontSize;  // points
  int cx, cy;    // dialog units
  std::vector<DialogItem> items;
};

// A modal dialog built from a template. WM_INITDIALOG arrives after the
// controls exist; BN_CLICKED of IDOK and IDCANCEL call OnOK and OnCancel.
// In a headless run the dialog presses its default button as soon as that
// button is enabled.
class PLATFORM_API Dialog : public Window {
 public:
  explicit Dialog(const DialogTemplate& tmpl);
  ~Dialog() override;
  // Shows the dialog centred over `parent` (or the screen) and runs its modal
  // loop; returns the code given to EndDialog.
  int DoModal(HWND parent = nullptr);
  void EndDialog(int result);
  HWND GetDlgItem(int id) const;

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // WM_COMMAND other than IDOK/IDCANCEL clicks; true when handled.
  virtual bool OnCommand(int id, int notification, HWND control);
  virtual void OnTimer(UINT id);

  // Dialog units to pixels for this dialog's font.
  RECT MapDialogRect(int x, int y, int cx, int cy) const;

 private:
  DialogTemplate tmpl_;
  bool running_ = false;
  // EndDialog called before the modal loop started (from OnInitDialog).
  bool endedEarly_ = false;
  int earlyResult_ = 0;
};

// ---- Message boxes -------------------------------------------------------------

// Shows a modal message box over `owner` (may be null) with CP949 text and
// caption; returns IDOK, IDCANCEL, IDYES or IDNO. Every box is also reported
// to the message-box sink (see testing.h). In a headless run the box is written
// to standard error as "messagebox: <caption> | <text>" (UTF-8) and answered
// with its default button.
PLATFORM_API int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// ---- Drawing objects for control colours ---------------------------------------

// WM_CTLCOLOR* carries a ControlColors* in wParam; the parent may change the
// colours and return a brush (the background), or 0 for the defaults.
struct ControlColors {
  COLORREF textColor;
  COLORREF backColor;
  bool transparent;  // text drawn without its own background
};

PLATFORM_API HBRUSH CreateSolidBrush(COLORREF color);
PLATFORM_API void DeleteBrush(HBRUSH brush);
PLATFORM_API COLORREF GetBrushColor(HBRUSH brush);

// A font: the Korean system font at `height` pixels.
PLATFORM_API HFONT CreateFont(int height, bool bold);
PLATFORM_API void DeleteFont(HFONT font);
PLATFORM_API int GetFontHeight(HFONT font);

// ---- The web view placeholder ------------------------------------------------------

// A WC_WEBVIEW window shows a plain panel with the address it was sent to;
// a click on the shown address opens it in the user's browser
// (OpenWebAddress). Navigating alone opens nothing.
PLATFORM_API void WebViewNavigate(HWND webView, const char* url);
PLATFORM_API std::string WebViewGetAddress(HWND webView);

}  // namespace plat
