/*
 * Runs the lobby from its opening animation to the click that leaves it. Initialize binds the
 * sound exports, loads the sprites, plays the opening, sends the entry frames and puts up a
 * waiting box. A reply that reaches OnProtocol opens the web view, which takes the box down, or
 * switches the event button. Play then redraws the screen from the shared state: the mouse
 * handlers keep hover_ and pressed_, and a click acts on the button hover_ holds at that moment.
 */
#include "LobbyScreen.h"

#include "common/CommonUtil.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace lobby {

namespace {

constexpr const char* kLobbyMin = ".\\Picdata\\Interface\\Lobby.min";
constexpr const char* kLobbyBit = ".\\Picdata\\Interface\\Lobby.bit";
constexpr const char* kLoopWav = ".\\Sound\\lobby.wav";
constexpr const char* kExplainFiles[6] = {".\\Data\\OpenExplain.cod",  ".\\Data\\chatexplain.cod",
                                          ".\\Data\\StoreExplain.cod", ".\\Data\\WareHouseExplain.cod",
                                          ".\\Data\\BankExplain.cod",  ".\\Data\\MissionExplain.cod"};
constexpr UINT kConnectingText = 5200;
constexpr COLORREF kExplainColour = 0xC8C864;
constexpr int kBoardX = 15, kBoardY = 435;
const std::int32_t kPlayBlock[2] = {0, 0};  // the sounds' position

constexpr RECT kMenuRect{628, 448, 701, 478};
constexpr RECT kExitRect{707, 448, 771, 478};
constexpr RECT kEventRect{628, 523, 701, 556};
constexpr RECT kHelpRect{707, 523, 771, 556};

// Right and bottom edges outside.
bool InRect(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT WholeOf(const SpriteRecord* s) { return RECT{0, 0, s->GetWidth(), s->GetHeight()}; }

}  // namespace

CLobbyScreen::~CLobbyScreen() {
  if (deleteLoop_) deleteLoop_(kLoopSound);
  // The web view is a child of the main window, not of this object, so without this it would stay
  // on screen after the lobby is gone.
  if (webView_) plat::DestroyWindow(webView_);
}

void CLobbyScreen::Initialize() {
  effectGate_.Start(200);
  blinkGate_.Start(500);
  HMODULE audio = context_->hAudioDll;
  playSound_ = BIND_EXPORT(audio, SoundMDllPlaySound);
  loadLoop_ = BIND_EXPORT(audio, SoundMDllLoadSoundLoop);
  playLoop_ = BIND_EXPORT(audio, SoundMDllPlaySoundLoop);
  deleteLoop_ = BIND_EXPORT(audio, SoundMDllDeleteSoundLoop);
  // The sound pointers are tested before use, here and elsewhere; one that is null costs a sound
  // and nothing more.
  if (loadLoop_) loadLoop_(kLoopWav, kLoopSound);
  LoadSprites();
  PlayOpening();
  for (BYTE id : {kBoardRefreshId, kLobbyEnterId, kLocationId, kEventStateId}) Send(id);
  if (playLoop_) playLoop_(kLoopSound);
  // Keeps the presents out of the web view's area, so that the lobby's picture does not cover the
  // child window.
  context_->presentExceptRect = kWebViewRect;
  box_.ShowWaiting(MainString(kConnectingText).c_str(), kReplyTimeoutMs, kNoReplyText);
}

void CLobbyScreen::LoadSprites() {
  sprites_.Bind(gfx_.BitToSurfaceGxBmp, gfx_.ReleaseSprite);
  if (!sprites_.Open(kLobbyMin, kLobbyBit)) return;
  mainScreen_ = sprites_.Load("LobbyBack", 0);
  explainBoard_ = sprites_.Load("LobbyBack", 1, kBoardX, kBoardY);
  // The same picture as explainBoard_, loaded a second time. Text is typed onto the first, and
  // this one stays blank to restore it from.
  explainBoardBack_ = sprites_.Load("LobbyBack", 1);
  handle_ = sprites_.Load("LobbyBack", 2);
  effectBar_[0] = sprites_.Load("LobbyBack", 3, 86, 98);
  effectBar_[1] = sprites_.Load("LobbyBack", 4, 86, 98);
  for (DWORD i = 0; i < 3; ++i) {
    // The pictures lie in groups of three per button: normal, hovered, pressed. The pressed menu
    // button, for example, is picture 9 + 2 = 11. ButtonFrame relies on this order.
    eventButton_[i] = sprites_.Load("LobbyButton", i, kEventRect.left, kEventRect.top);
    exitButton_[i] = sprites_.Load("LobbyButton", 3 + i, kExitRect.left, kExitRect.top);
    helpButton_[i] = sprites_.Load("LobbyButton", 6 + i, kHelpRect.left, kHelpRect.top);
    menuButton_[i] = sprites_.Load("LobbyButton", 9 + i, kMenuRect.left, kMenuRect.top);
  }
}

void CLobbyScreen::PlayOpening() {
  static const RECT kNothing{0, 0, 0, 0};
  PlaySound(kSoundLobbyChatWindow);
  if (playSound_) playSound_(kPlayBlock);
  if (gfx_.CurrentPrintExceptRect) gfx_.CurrentPrintExceptRect(&kNothing);
  CCommonUtil pacing;
  for (int i = 1; i <= 16; ++i) {
    pacing.StartPacing();
    gfx_.PrintOpaque(mainScreen_);
    if (handle_) {
      // Multiplying before dividing keeps the steps even and the end exact: x is 551 / 16 + 9 = 43
      // in the first step and 551 + 9 = 560 in the last.
      handle_->SetPosition(i * 551 / 16 + 9, kBoardY);
      gfx_.Print(handle_);
    }
    if (explainBoard_ && gfx_.SpriteToSpriteCopy) {
      const int w = explainBoard_->GetWidth(), h = explainBoard_->GetHeight();
      // The whole board is squeezed into a strip that grows with the handle: half its width at
      // step 8, full width at step 16.
      gfx_.SpriteToSpriteCopy(nullptr, explainBoard_,
                              RECT{kBoardX, kBoardY, kBoardX + i * w / 16, kBoardY + h}, RECT{0, 0, w, h}, 0,
                              kBlitWait);
    }
    if (gfx_.CurrentPrintExceptRect) gfx_.CurrentPrintExceptRect(&kNothing);
    pacing.WaitPacing(50);
  }
}

void CLobbyScreen::Send(BYTE id) {
  BYTE payload = 1;
  switch (id) {
    case kLobbyEnterId:  // payload 1
    case kLocationId:    // location 1: the lobby
      SendFrame(id, &payload, 1);
      break;
    case kBoardRefreshId:
    case kBoardCloseId:
    case kLobbyLeaveMenuId:
    case kEventStateId: SendFrame(id, nullptr, 0); break;
    default: break;
  }
}

void CLobbyScreen::OnProtocol(const BYTE* frame) {
  if (!frame || frame[0] != frame::kStart || frame[frame::kLengthAt] < frame::kMinLength) return;
  switch (frame[frame::kIdAt]) {
    case kLobbyChatId:
    case kBoardRefreshId:
    // Whichever of these frames comes first opens the board; later ones find webView_ set and
    // change nothing.
    case kBoardCloseId: OpenMessageBoard(); break;
    case kEventStateId:
      if (frame[frame::kLengthAt] < 5) return;
      // States 1 and 2 both count as an event in progress; another value turns the button off.
      eventEnabled_ = frame[frame::kPayloadAt] == 1 || frame[frame::kPayloadAt] == 2;
      break;
    default: break;
  }
}

void CLobbyScreen::OpenMessageBoard() {
  if (webView_) return;
  if (box_.GetKind() != kDialogBoxNone) box_.Hide();
  webView_ = plat::CreateWindowEx(0, WC_WEBVIEW, "HtmlView", WS_CHILD | WS_VISIBLE, kWebViewRect, mainWindow_,
                                  kWebViewId);
  plat::WebViewNavigate(webView_, screenkit::BoardPageAddress().c_str());
}

void CLobbyScreen::Play() {
  gfx_.PrintOpaque(mainScreen_);
  gfx_.Print(handle_);
  gfx_.Print(explainBoard_);
  // Ten is even, so the wrap from 9 to 0 keeps the two bars alternating.
  if (effectGate_.IsElapsed()) effectCounter_ = (effectCounter_ + 1) % 10;
  gfx_.Print(effectBar_[effectCounter_ % 2]);

  for (SpriteRecord* button : {menuButton_[0], exitButton_[0], eventButton_[0], helpButton_[0]}) {
    gfx_.PrintOpaque(button);
  }
  if (eventEnabled_) {
    if (blinkGate_.IsElapsed()) ++blinkCounter_;
    gfx_.PrintOpaque(eventButton_[blinkCounter_ % 2]);
  }
  // Drawn after the plain and blinking pictures so that it covers them. With no button hovered
  // there is nothing to add.
  if (hover_ != kHoverNone) gfx_.PrintOpaque(ButtonFrame(hover_, pressed_ ? 2 : 1));

  DrawExplainBoard();
  webCursor_.Update(kWebViewRect);
}

SpriteRecord* CLobbyScreen::ButtonFrame(BYTE hover, int frame) const {
  switch (hover) {
    case kHoverMenu: return menuButton_[frame];
    case kHoverExit: return exitButton_[frame];
    case kHoverEvent: return eventButton_[frame];
    case kHoverHelp: return helpButton_[frame];
    default: return nullptr;
  }
}

void CLobbyScreen::DrawExplainBoard() {
  const DWORD now = plat::GetTickCount();
  // An index of -1 means no text has been shown yet, and the made-up time loads the first one at
  // once. Otherwise the unsigned subtraction stays right when the tick count wraps around.
  const DWORD elapsed = explainIndex_ < 0 ? kExplainMs + 1 : now - explainStart_;
  if (elapsed > kExplainMs) {
    explainStart_ = now;
    // From -1 this gives 0, and from 5 it goes back to 0.
    explainIndex_ = (explainIndex_ + 1) % 6;
    std::unique_ptr<char[]> text = reader_.ReadFile(kExplainFiles[explainIndex_]);
    // A file that cannot be read is typed as an empty text, so the board stays blank for its turn
    // and the cycle goes on.
    typing_.Start(30, 440, text ? text.get() : "", CTypingText::kLayoutPen, kExplainColour, 1,
                  gfx_.SpriteDrawText);
    lastRevealed_ = 0;
    if (explainBoard_ && explainBoardBack_ && gfx_.SpriteToSpriteCopy) {
      const RECT whole = WholeOf(explainBoard_);
      // Wipes the previous text off the board; without this copy the new letters would be typed
      // over the old ones.
      gfx_.SpriteToSpriteCopy(explainBoard_, explainBoardBack_, whole, whole, 0, kBlitWait);
    }
  }
  // Sounds once per change in the revealed length, so the board falls silent when the text is
  // complete.
  if (typing_.GetRevealedLength() != lastRevealed_) {
    lastRevealed_ = typing_.GetRevealedLength();
    PlaySound(kSoundWave);
  }
  gfx_.Print(explainBoard_);
  if (explainBoard_) typing_.Draw(1, explainBoard_);
}

void CLobbyScreen::OnMouseMove(POINT point) {
  const BYTE before = hover_;
  if (CCommonUtil::IsPointInRect(kMenuRect, point)) {
    hover_ = kHoverMenu;
  } else if (InRect(kExitRect, point)) {
    hover_ = kHoverExit;
  } else if (eventEnabled_ && InRect(kEventRect, point)) {
    hover_ = kHoverEvent;
  } else if (InRect(kHelpRect, point)) {
    hover_ = kHoverHelp;
  } else {
    hover_ = kHoverNone;
  }
  // Comparing with the earlier hover plays the sound on entering a button, not on each move inside
  // it.
  if (hover_ != kHoverNone && hover_ != before) PlaySound(kSoundButtonOn);
}

void CLobbyScreen::OnLButtonDown(POINT) {
  pressed_ = true;
  if (hover_ == kHoverMenu) PlaySound(kSoundOk);
  if (hover_ == kHoverExit || hover_ == kHoverEvent || hover_ == kHoverHelp) PlaySound(kSoundPushButton);
}

void CLobbyScreen::OnLButtonUp(POINT) {
  pressed_ = false;
  switch (hover_) {
    case kHoverMenu:
      Send(kBoardCloseId);
      Send(kLobbyLeaveMenuId);
      Leave(ScreenMenu);  // the screen is gone once this returns
      return;
    case kHoverExit: plat::SendMessage(mainWindow_, WM_CLOSE, 0, 0); return;
    case kHoverEvent:
      // The server may end the event while the pointer rests on the button, and hover_ keeps its
      // value until the mouse moves, so the state is tested again here.
      if (!eventEnabled_) return;
      Send(kBoardCloseId);
      Leave(ScreenEventRooms);
      return;
    case kHoverHelp:
      if (webView_) plat::WebViewNavigate(webView_, screenkit::HelpPageAddress().c_str());
      return;
    default: return;
  }
}

void CLobbyScreen::ClearHover() {
  hover_ = kHoverNone;
  pressed_ = false;
}

}  // namespace lobby
