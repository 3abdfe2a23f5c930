// A window that receives one socket's notices (WM_SOCKET_NOTIFY) and hands
// them to its owner; every message then goes on to the window's procedure.
#pragma once

#include <functional>

#include "platform/net.h"
#include "platform/window.h"

class CSocketNotifyWindow : public plat::Window {
 public:
  // Called with the event (FD_READ, FD_CLOSE, ...) and the error of a notice.
  using Handler = std::function<void(long event, int error)>;

  ~CSocketNotifyWindow() override { Stop(); }

  // Serves `s` on the existing window `hwnd` (subclassed until Detach).
  bool Serve(HWND hwnd, plat::net::Socket s, Handler handler);
  // Serves `s` on a hidden child window of `parent` made for it.
  bool ServeOnChild(HWND parent, plat::net::Socket s, Handler handler);
  // Stops serving: the window gets its procedure back, or the child is
  // destroyed.
  void Stop();

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  plat::net::Socket socket_ = plat::net::kInvalidSocket;
  Handler handler_;
  bool ownsWindow_ = false;
};
