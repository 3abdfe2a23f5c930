// The web view placeholder: it shows the address it was sent to, as a link
// that opens the address in the user's own browser when clicked.
#include "controls.h"

namespace plat::detail {
namespace {

constexpr int kPadding = 4;
constexpr COLORREF kLinkColour = RGB(0, 0, 204);
constexpr const char* kLinkHint = "주소를 누르면 브라우저에서 열립니다.";

struct WebViewState : ControlState {
  explicit WebViewState(HWND) {}
  std::string address;
  bool pressed = false;  // the button went down on the link
};

bool IsWebView(HWND hwnd) { return IsLiveWindow(hwnd) && KindOf(hwnd) == Kind::kWebView; }

// The shown address in client coordinates: what a click opens.
RECT LinkArea(HWND hwnd, const WebViewState& state) {
  const PlatFont& font = DefaultFont();
  const int left = 1 + kPadding, top = 1 + kPadding;
  return RECT{left, top, left + TextWidth(state.address, font), top + LineHeight(font)};
}

bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

void PaintWebView(HWND hwnd, Canvas& canvas) {
  const WebViewState& state = StateOf<WebViewState>(hwnd);
  RECT r = ToScreen(hwnd, ClientArea(hwnd));
  FillRect(canvas, r, kWindow);
  FrameRect(canvas, r, kShadow, 1);
  Canvas inside = ClipTo(canvas, Inset(r, 1));
  if (state.address.empty()) return;
  const PlatFont& font = DefaultFont();
  const RECT link = ToScreen(hwnd, LinkArea(hwnd, state));
  DrawText(inside, link.left, link.top, state.address, kLinkColour, font);
  FillRect(inside, RECT{link.left, link.bottom - 1, link.right, link.bottom}, kLinkColour);
  DrawText(inside, link.left, link.bottom + kPadding, kLinkHint, kGrayText, font);
}

// A press and a release on the shown address open it in the user's browser.
LRESULT WebViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WebViewState& state = StateOf<WebViewState>(hwnd);
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: state.pressed = Inside(LinkArea(hwnd, state), ClientPoint(lParam)); return 0;
    case WM_LBUTTONUP: {
      const bool clicked = state.pressed && Inside(LinkArea(hwnd, state), ClientPoint(lParam));
      state.pressed = false;
      if (clicked) OpenWebAddress(state.address.c_str());
      return 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace plat::detail

namespace plat {

// Navigating only shows the address: no page runs inside the client, and a
// browser opens only when the user clicks the address.
void WebViewNavigate(HWND webView, const char* url) {
  if (!detail::IsWebView(webView)) return;
  detail::WebViewState& state = detail::StateOf<detail::WebViewState>(webView);
  state.address = url ? url : "";
  state.pressed = false;
  detail::ScreenChanged();
}

std::string WebViewGetAddress(HWND webView) {
  if (!detail::IsWebView(webView)) return {};
  return detail::StateOf<detail::WebViewState>(webView).address;
}

}  // namespace plat
