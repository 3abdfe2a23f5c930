// The lobby: the explanation board that types six help texts in turn, the
// message board in the web view (opened by the server's reply), the effect
// bar and four buttons: main menu, exit, event (lit while the server says an
// event is on) and help.
#pragma once

#include "ScreenKit/Screen.h"
#include "ScreenKit/SpriteLoader.h"
#include "ScreenKit/TypingText.h"
#include "ScreenKit/WebPages.h"
#include "common/EditCodeReader.h"
#include "common/IntervalGate.h"

namespace lobby {

// Hover codes of the buttons (2 is not used).
enum LobbyHover : BYTE { kHoverNone = 0, kHoverMenu = 1, kHoverExit = 3, kHoverEvent = 4, kHoverHelp = 5 };

// Frame ids.
constexpr BYTE kLobbyChatId = 2;
constexpr BYTE kLobbyEnterId = 1;
constexpr BYTE kLocationId = 26;
constexpr BYTE kLobbyLeaveMenuId = 29;
constexpr BYTE kBoardRefreshId = 31;
constexpr BYTE kBoardCloseId = 32;
constexpr BYTE kEventStateId = 69;

class CLobbyScreen : public screenkit::CScreen {
 public:
  static constexpr RECT kWebViewRect{45, 131, 757, 400};
  static constexpr int kWebViewId = 103902;
  static constexpr int kLoopSound = 129;
  static constexpr DWORD kExplainMs = 15000;
  // How long the lobby waits for the server's first reply before it says so.
  static constexpr DWORD kReplyTimeoutMs = 15000;
  static constexpr const char* kNoReplyText = "서버의 응답이 없습니다.";

  ~CLobbyScreen() override;
  void OnProtocol(const BYTE* frame) override;

  // Test access.
  BYTE Hover() const { return hover_; }
  bool EventEnabled() const { return eventEnabled_; }
  bool BoardOpen() const { return webView_ != nullptr; }
  HWND WebView() const { return webView_; }
  int ExplainIndex() const { return explainIndex_; }
  const CDialogBox& Box() const { return box_; }

 protected:
  void Initialize() override;
  void Play() override;
  void OnMouseMove(POINT point) override;
  void OnLButtonDown(POINT point) override;
  void OnLButtonUp(POINT point) override;
  void ClearHover() override;
  bool IsPressed() const override { return pressed_; }
  bool IsCursorOverActiveArea() const override { return hover_ != kHoverNone; }

 private:
  void LoadSprites();
  void PlayOpening();
  // Builds and sends one of the lobby's own frames (others send nothing).
  void Send(BYTE id);
  void OpenMessageBoard();
  void DrawExplainBoard();
  SpriteRecord* ButtonFrame(BYTE hover, int frame) const;

  screenkit::CScreenSprites sprites_;
  SpriteRecord* mainScreen_ = nullptr;
  SpriteRecord* explainBoard_ = nullptr;
  SpriteRecord* explainBoardBack_ = nullptr;
  SpriteRecord* handle_ = nullptr;
  SpriteRecord* effectBar_[2] = {};
  SpriteRecord* menuButton_[3] = {};
  SpriteRecord* exitButton_[3] = {};
  SpriteRecord* eventButton_[3] = {};
  SpriteRecord* helpButton_[3] = {};

  CTypingText typing_;
  CEditCodeReader reader_;
  screenkit::CWebViewCursor webCursor_;
  HWND webView_ = nullptr;
  CIntervalGate effectGate_, blinkGate_;
  int effectCounter_ = 0;
  int blinkCounter_ = 0;
  int explainIndex_ = -1;
  DWORD explainStart_ = 0;
  std::size_t lastRevealed_ = 0;
  bool eventEnabled_ = false;
  bool pressed_ = false;
  BYTE hover_ = kHoverNone;

  SoundMDllPlaySoundFn playSound_ = nullptr;
  SoundMDllLoadSoundLoopFn loadLoop_ = nullptr;
  SoundMDllPlaySoundLoopFn playLoop_ = nullptr;
  SoundMDllDeleteSoundLoopFn deleteLoop_ = nullptr;
};

}  // namespace lobby
