// The web board screen: the game's message board in the web view over most
// of the screen, a background around it and a back button to the main menu.
// It sends no frames and ignores those it receives.
#pragma once

#include "ScreenKit/Screen.h"
#include "ScreenKit/SpriteLoader.h"
#include "ScreenKit/WebPages.h"

namespace board {

class CBoardScreen : public screenkit::CScreen {
 public:
  static constexpr RECT kWebViewRect{43, 95, 767, 365};
  static constexpr RECT kBackRect{611, 535, 765, 570};
  static constexpr int kWebViewId = 103902;

  ~CBoardScreen() override;
  HWND WebView() const { return webView_; }
  bool Hover() const { return hover_; }

 protected:
  void Initialize() override;
  void Play() override;
  void OnMouseMove(POINT point) override;
  void OnLButtonDown(POINT point) override;
  void OnLButtonUp(POINT point) override;
  bool IsPressed() const override { return pressed_; }
  bool IsCursorOverActiveArea() const override { return hover_; }

 private:
  screenkit::CScreenSprites sprites_;
  SpriteRecord* mainScreen_ = nullptr;
  SpriteRecord* backButton_[2] = {};
  HWND webView_ = nullptr;
  screenkit::CWebViewCursor webCursor_;
  bool hover_ = false;
  bool pressed_ = false;
  SoundMDllPlaySoundFn playSound_ = nullptr;
};

}  // namespace board
