/*
 * Draws a sprite background and leaves the page itself to a child web view that Initialize creates
 * and sends to the board's address. The mouse handlers keep hover_ and pressed_, which Play reads
 * to pick the button picture. The destructor destroys the web view, so it does not outlive the
 * screen.
 */
#include "BoardScreen.h"

#include "ScreenKit/WebPages.h"
#include "common/CommonUtil.h"
#include "platform/system.h"
#include "platform/window.h"

namespace board {

namespace {
constexpr const char* kBackMin = ".\\Picdata\\Interface\\BBS.min";
constexpr const char* kBackBit = ".\\Picdata\\Interface\\BBS.bit";
constexpr int kBackX = 611, kBackY = 535;
const std::int32_t kPlayBlock[2] = {0, 0};
}  // namespace

CBoardScreen::~CBoardScreen() {
  if (webView_) plat::DestroyWindow(webView_);
}

void CBoardScreen::Initialize() {
  sprites_.Bind(gfx_.BitToSurfaceGxBmp, gfx_.ReleaseSprite);
  if (sprites_.Open(kBackMin, kBackBit)) {
    mainScreen_ = sprites_.Load("BBS", 0);
    backButton_[0] = sprites_.Load("BBS", 1, kBackX, kBackY);
    backButton_[1] = sprites_.Load("BBS", 2, kBackX, kBackY);
  }
  playSound_ = BIND_EXPORT(context_->hAudioDll, SoundMDllPlaySound);
  webView_ = plat::CreateWindowEx(0, WC_WEBVIEW, "HtmlView", WS_CHILD | WS_VISIBLE, kWebViewRect, mainWindow_,
                                  kWebViewId);
  plat::WebViewNavigate(webView_, screenkit::BoardPageAddress().c_str());
}

void CBoardScreen::Play() {
  gfx_.PrintOpaque(mainScreen_);
  if (hover_) gfx_.PrintOpaque(backButton_[pressed_ ? 1 : 0]);
  webCursor_.Update(kWebViewRect);
}

void CBoardScreen::OnMouseMove(POINT point) {
  const bool before = hover_;
  hover_ = CCommonUtil::IsPointInRect(kBackRect, point);
  // Sounds on entry only; moves within the button stay silent.
  if (hover_ && !before) PlaySound(kSoundButtonOn);
}

void CBoardScreen::OnLButtonDown(POINT) {
  pressed_ = true;
  if (playSound_) playSound_(kPlayBlock);
}

void CBoardScreen::OnLButtonUp(POINT) {
  pressed_ = false;
  // Only the place of the release counts, wherever the press began.
  if (hover_) LeaveLater(ScreenMenu);
}

}  // namespace board
