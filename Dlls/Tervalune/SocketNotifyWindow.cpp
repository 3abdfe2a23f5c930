#include "SocketNotifyWindow.h"

#include "tervalune/Messages.h"

bool CSocketNotifyWindow::Serve(HWND hwnd, plat::net::Socket s, Handler handler) {
  Stop();
  if (!Attach(hwnd)) return false;
  socket_ = s;
  handler_ = std::move(handler);
  return true;
}

bool CSocketNotifyWindow::ServeOnChild(HWND parent, plat::net::Socket s, Handler handler) {
  Stop();
  if (!Create(0, WC_STATIC, "", WS_CHILD, RECT{0, 0, 0, 0}, parent, 0)) return false;
  ownsWindow_ = true;
  socket_ = s;
  handler_ = std::move(handler);
  return true;
}

void CSocketNotifyWindow::Stop() {
  socket_ = plat::net::kInvalidSocket;
  handler_ = nullptr;
  if (ownsWindow_) {
    ownsWindow_ = false;
    Destroy();
  } else {
    Detach();
  }
}

LRESULT CSocketNotifyWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Notices of a socket closed meanwhile (its number may be in use again) are
  // left alone.
  if (msg == WM_SOCKET_NOTIFY && handler_ && static_cast<plat::net::Socket>(wParam) == socket_) {
    // The handler may stop this window or delete its owner: keep a copy.
    Handler handler = handler_;
    handler(LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
    return 0;
  }
  return Default(msg, wParam, lParam);
}
