// The web view placeholder: it shows the address it was sent to.
#include "controls.h"

namespace plat::detail {
namespace {

struct WebViewState : ControlState {
  explicit WebViewState(HWND) {}
  std::string address;
};

bool IsWebView(HWND hwnd) { return IsLiveWindow(hwnd) && KindOf(hwnd) == Kind::kWebView; }

}  // namespace

void PaintWebView(HWND hwnd, Canvas& canvas) {
  const WebViewState& state = StateOf<WebViewState>(hwnd);
  RECT r = ToScreen(hwnd, ClientArea(hwnd));
  FillRect(canvas, r, kWindow);
  FrameRect(canvas, r, kShadow, 1);
  Canvas inside = ClipTo(canvas, Inset(r, 1));
  DrawText(inside, r.left + 4, r.top + 4, state.address, kGrayText, DefaultFont());
}

// The web view keeps no state that messages change.
LRESULT WebViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace plat::detail

namespace plat {

void WebViewNavigate(HWND webView, const char* url) {
  if (!detail::IsWebView(webView)) return;
  detail::StateOf<detail::WebViewState>(webView).address = url ? url : "";
  detail::ScreenChanged();
  // No page runs inside the client: with a desktop the user's own browser
  // shows it, otherwise the panel shows the address.
  OpenWebAddress(url);
}

std::string WebViewGetAddress(HWND webView) {
  if (!detail::IsWebView(webView)) return {};
  return detail::StateOf<detail::WebViewState>(webView).address;
}

}  // namespace plat
