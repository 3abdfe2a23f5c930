/*
 * Reads the addresses of the board and help pages from the Web section of TV.ini, with local
 * defaults, and shows the system cursor while the pointer is over a web view.
 */
#include "ScreenKit/WebPages.h"

#include "platform/system.h"

namespace screenkit {

namespace {

std::string ReadAddress(const char* key, const char* fallback) {
  char address[512] = {};
  plat::GetPrivateProfileString("Web", key, fallback, address, sizeof address, "TV.ini");
  return address;
}

}  // namespace

std::string BoardPageAddress() { return ReadAddress("Board", "http://127.0.0.1:8080/board/"); }
std::string HelpPageAddress() { return ReadAddress("Help", "http://127.0.0.1:8080/help/"); }

}  // namespace screenkit

namespace screenkit {

CWebViewCursor::~CWebViewCursor() {
  if (shown_) plat::ShowCursor(false);
}

void CWebViewCursor::Update(const RECT& webView) {
  POINT p{};
  plat::GetCursorPos(&p);
  const bool over = p.x >= webView.left && p.x < webView.right && p.y >= webView.top && p.y < webView.bottom;
  // Win32's ShowCursor counts its calls, so it is called only on a change.
  if (over == shown_) return;
  plat::ShowCursor(over);
  shown_ = over;
}

}  // namespace screenkit
