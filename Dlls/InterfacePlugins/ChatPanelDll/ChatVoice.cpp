// The voice-chat part of the chat box: requests, answers and the end of a
// call travel as game-server frames; the voice itself goes through the voice
// library once an answer to this client's own request or acceptance connects.
#include <cstring>

#include "ChatBox.h"
#include "common/CommonUtil.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace chatbox {
namespace {

constexpr const char* kIconAnimation = "Voice_Chat_Icon";
constexpr const char* kPanelAnimation = "Voice_Interface";

constexpr UINT kWaitingText = 5505, kConnectedText = 5506, kRequestText = 5507;
constexpr UINT kBusyText = 5508, kRefusedText = 5509, kNoUserText = 5510, kEndedText = 5511;

// The answer is the first payload byte of an answer frame, ahead of any text.
constexpr BYTE kAnswerAccept = 1, kAnswerRefuse = 2, kAnswerBusy = 3, kAnswerNoUser = 4;

constexpr int kIconX = 513, kIconTop = 425, kIconBottom = 442, kIconRight = 528;
constexpr int kTalkOffsetY = 19, kEndOffsetX = 68, kPanelMargin = 40;

bool InRect(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Row 1 spans y 445 to 462, so a gap of three pixels separates neighbouring icons and no point
// hits two.
RECT IconRect(int row) { return RECT{kIconX, kIconTop + 20 * row, kIconRight, kIconBottom + 20 * row}; }

std::string MainProgramText(UINT id) { return plat::LoadString(plat::GetMainModule(), id); }

}  // namespace

void CChatBox::BindVoiceLibrary() {
  // Each call through the pointers bound below first tests for null, so the chat works without a
  // usable voice library.
  voiceLibrary_ = plat::LoadLibrary(kVoiceLinkPath);  // never freed
  voiceInitialize_ = BIND_EXPORT(voiceLibrary_, VoiceLinkDll_Initialize);
  voiceDestroy_ = BIND_EXPORT(voiceLibrary_, VoiceLinkDll_Destroy);
  voiceConnect_ = BIND_EXPORT(voiceLibrary_, VoiceLinkDll_Connect);
  voiceDisconnect_ = BIND_EXPORT(voiceLibrary_, VoiceLinkDll_Disconnect);
  voiceHook_ = BIND_EXPORT(voiceLibrary_, VoiceLinkDll_Voice_Hook);
}

void CChatBox::LoadVoiceSprites() {
  voiceIcon_ = sprites_.Load(kIconAnimation, 0);
  voiceIconHover_ = sprites_.Load(kIconAnimation, 1);
  voicePanel_ = sprites_.Load(kPanelAnimation, 0);
  talkButton_ = sprites_.Load(kPanelAnimation, 1);
  talkButtonDown_ = sprites_.Load(kPanelAnimation, 2);
  endButton_ = sprites_.Load(kPanelAnimation, 3);
  endButtonDown_ = sprites_.Load(kPanelAnimation, 4);
  // Runs after the loads because the button rectangles take their size from the sprites.
  UpdateVoicePanelRects();
}

// Everything hangs on panel_, so this must run again after each change to it. With the panel at
// (680, 61), the talk button starts at (680, 80) and the end button at (748, 61).
void CChatBox::UpdateVoicePanelRects() {
  const int x = panel_.x, y = panel_.y;
  const int talkW = talkButton_ ? talkButton_->GetWidth() : 0,
            talkH = talkButton_ ? talkButton_->GetHeight() : 0;
  const int endW = endButton_ ? endButton_->GetWidth() : 0, endH = endButton_ ? endButton_->GetHeight() : 0;
  talkRect_ = RECT{x, y + kTalkOffsetY, x + talkW, y + kTalkOffsetY + talkH};
  endRect_ = RECT{x + kEndOffsetX, y, x + kEndOffsetX + endW, y + endH};
  if (voicePanel_) voicePanel_->SetPosition(x, y);
  // The normal and pressed pictures share one place, so a press does not shift the button.
  for (SpriteRecord* talk : {talkButton_, talkButtonDown_})
    if (talk) talk->SetPosition(talkRect_.left, talkRect_.top);
  for (SpriteRecord* end : {endButton_, endButtonDown_})
    if (end) end->SetPosition(endRect_.left, endRect_.top);
}

RECT CChatBox::VoiceCursorArea() const {
  const int w = voicePanel_ ? voicePanel_->GetWidth() : 0, h = voicePanel_ ? voicePanel_->GetHeight() : 0;
  // The area reaches 40 pixels past the panel on the left and top only, and DoPlay draws the
  // cursor there during a call.
  return RECT{panel_.x - kPanelMargin, panel_.y - kPanelMargin, panel_.x + w, panel_.y + h};
}

// ---- Drawing ---------------------------------------------------------------------

void CChatBox::DrawVoiceIcons(POINT cursor) {
  // Icons show only while no request or call is under way, the same state ClickVoiceIcons demands.
  if (voiceState_ != kVoiceIdle) return;
  const int top = users_.GetCurSel();
  for (int row = 0; row < kVisibleUsers && top + row < users_.GetCount(); ++row) {
    if (users_.GetString(top + row) == context_->gameId) continue;
    SpriteRecord* icon = InRect(IconRect(row), cursor) ? voiceIconHover_ : voiceIcon_;
    if (!icon) continue;
    // One sprite is printed for several rows, so it has to be moved before each print.
    icon->SetPosition(kIconX, kIconTop + 20 * row);
    gfx_.Print(icon);
  }
}

void CChatBox::VoicePanelHoverFrom(POINT cursor) {
  panelHover_ = InRect(talkRect_, cursor) ? kPanelTalk : InRect(endRect_, cursor) ? kPanelEnd : kPanelNone;
}

void CChatBox::DrawVoicePanel() {
  if (voiceState_ != kVoiceConnected) return;
  gfx_.Print(voicePanel_);
  if (panelHover_ == kPanelTalk) gfx_.Print(buttonDown_ ? talkButtonDown_ : talkButton_);
  if (panelHover_ == kPanelEnd) gfx_.Print(buttonDown_ ? endButtonDown_ : endButton_);
}

void CChatBox::ShowVoiceBox(BYTE kind, const std::string& text) {
  // Closing first lets a new message replace a box that is still open.
  voiceBox_.Hide();
  voiceBox_.Show(kind);
  voiceBox_.SetText(text.c_str());
}

// ---- Mouse -----------------------------------------------------------------------

void CChatBox::VoiceButtonDown(POINT /*cursor*/) {
  // Holding the talk button passes 1 to the voice hook; the release in VoiceButtonUp passes 0.
  if (voiceState_ == kVoiceConnected && panelHover_ == kPanelTalk && voiceHook_) voiceHook_(1);
}

void CChatBox::ClickVoiceIcons(POINT cursor) {
  if (voiceBox_.GetKind() != kDialogBoxNone || voiceState_ != kVoiceIdle) return;
  const int top = users_.GetCurSel();
  for (int row = 0; row < kVisibleUsers; ++row) {
    if (!InRect(IconRect(row), cursor)) continue;
    if (top + row < users_.GetCount()) {
      SendVoiceRequest(users_.GetString(top + row));
      ShowVoiceBox(kDialogBoxCancel, MainProgramText(kWaitingText));
    }
    // The icon rows do not overlap, so the search ends at the first hit, even on a row without a
    // user.
    return;
  }
}

void CChatBox::VoiceButtonUp(POINT cursor) {
  // Icons are tried before the dialog and do nothing while one is open, so a click on a dialog
  // cannot also start a request.
  ClickVoiceIcons(cursor);
  if (voiceBox_.GetKind() != kDialogBoxNone) {
    voiceBox_.HitTest();
    const BYTE button = voiceBox_.Click();
    if (button != kDialogButtonNone) {
      if (voiceState_ == kVoiceAsked) {
        // The dialog's button code is itself sent as the answer byte, so the two sets of values
        // have to agree.
        SendVoiceAnswer(button, partner_);
        voiceState_ = kVoiceIdle;
        // Accepting waits for the server's answer that connects both sides.
        answerPending_ = button == kDialogButtonOk;
      } else if (voiceState_ == kVoiceWaiting && button == kDialogButtonCancel) {
        // Cancelling sends no frame. Clearing the pending flag makes OnVoiceAnswer ignore an
        // answer that arrives later.
        voiceState_ = kVoiceIdle;
        answerPending_ = false;
      }
      voiceBox_.Hide();
    }
  }
  if (voiceState_ == kVoiceConnected) {
    if (panelHover_ == kPanelEnd) {
      // Ending the link leaves partner_ untouched, so the end frame can still name the other side.
      EndVoiceLink();
      SendVoiceEnd();
    } else if (voiceHook_) {
      // Any release outside the end button stops talking, so sliding off the talk button before
      // letting go does not leave the hook on.
      voiceHook_(0);
    }
  }
}

// ---- Frames ----------------------------------------------------------------------

void CChatBox::SendVoiceRequest(const std::string& name) {
  // The buffer is one byte longer than the limit, which leaves room for the terminator.
  CCommonUtil::CopyStringToBufferN(partner_, BoundName(name), kMaxNameLength);
  voiceState_ = kVoiceWaiting;
  answerPending_ = true;
  SendFrame(kVoiceRequest, std::string(partner_) + '\0');
  // The library is initialised while the answer is still on its way, so that ConnectVoice can
  // follow as soon as it arrives.
  StartVoiceLink();
}

void CChatBox::SendVoiceAnswer(BYTE answer, const std::string& name) {
  // The payload is the answer byte, the name and its zero, so a reader has to skip one byte to
  // reach the text.
  SendFrame(kVoiceAnswer, std::string(1, static_cast<char>(answer)) + BoundName(name) + '\0');
}

void CChatBox::SendVoiceEnd() { SendFrame(kVoiceEnd, std::string(partner_) + '\0'); }

void CChatBox::OnVoiceRequest(const BYTE* frame) {
  std::string name;
  if (!ReadFrameTexts(frame, &name)) return;
  name = BoundName(name);
  if (voiceState_ == kVoiceConnected) {
    // Busy: the call's partner stays the one the end frame names.
    SendVoiceAnswer(kAnswerBusy, name);
    return;
  }
  // Reached when idle, asked or waiting: the newest request takes over the partner and the dialog.
  CCommonUtil::CopyStringToBufferN(partner_, name, kMaxNameLength);
  ShowVoiceBox(kDialogBoxOkCancel, name + MainProgramText(kRequestText));
  voiceState_ = kVoiceAsked;
  answerPending_ = false;  // a request of this client's own is replaced
  StartVoiceLink();
}

void CChatBox::OnVoiceAnswer(const BYTE* frame) {
  const int length = frame[frame::kLengthAt];
  // Demands one byte beyond an empty frame, because the result is read before any text.
  // GetProtocol has already turned away a null frame.
  if (length < frame::kMinLength + 1) return;
  // Only the answer to this client's own request or acceptance counts, once.
  if (!answerPending_) return;
  std::string address;
  const BYTE result = frame[frame::kPayloadAt];
  // An acceptance without a complete address is dropped before the flag is cleared, so a proper
  // answer can still follow. Other results need no text.
  if (result == kAnswerAccept && !ReadFrameTexts(frame, &address, nullptr, 1)) return;
  answerPending_ = false;
  // Idle is the outcome unless the connection below succeeds.
  voiceState_ = kVoiceIdle;

  std::string text;
  switch (result) {
    case kAnswerAccept:
      if (ConnectVoice(address.c_str())) {
        text = MainProgramText(kConnectedText);
        voiceState_ = kVoiceConnected;
      } else {
        // The partner hears that the call is over; this side sees why.
        text = kVoiceConnectFailed;
        // partner_ still holds the name from the request, which is what the end frame carries.
        SendVoiceEnd();
        if (voiceDestroy_) voiceDestroy_();
      }
      break;
    case kAnswerRefuse: text = MainProgramText(kRefusedText); break;
    case kAnswerBusy: text = MainProgramText(kBusyText); break;
    case kAnswerNoUser: text = MainProgramText(kNoUserText); break;
    // An unknown result still closes the exchange and shows a box with empty text.
    default: break;
  }
  ShowVoiceBox(kDialogBoxOk, text);
}

// Applies in any voice state, so it also ends a request that is still waiting. The frame's content
// is not read.
void CChatBox::OnVoiceEnd(const BYTE* /*frame*/) {
  voiceState_ = kVoiceIdle;
  answerPending_ = false;
  ShowVoiceBox(kDialogBoxOk, MainProgramText(kEndedText));
  EndVoiceLink();
}

// ---- The voice library -----------------------------------------------------------

void CChatBox::StartVoiceLink() {
  if (voiceInitialize_) voiceInitialize_(mainWindow_);
}

bool CChatBox::ConnectVoice(const char* address) {
  // A missing function counts as a failed connection, and so does any return value other than 1.
  // The interface sound is shut down only after success.
  if (!voiceConnect_ || voiceConnect_(address) != 1) return false;
  // The call holds the audio device from now on; the interface's sounds
  // come back with the next initialisation of the interface host.
  if (soundDestroy_) soundDestroy_();
  // The hover is refreshed only during a call, so a value left from the last one could act on a
  // click before the next frame.
  panelHover_ = kPanelNone;
  UpdateVoicePanelRects();
  return true;
}

// Local clean-up only: telling the partner is left to the caller. The link is disconnected before
// the library is shut down.
void CChatBox::EndVoiceLink() {
  voiceState_ = kVoiceIdle;
  if (voiceDisconnect_) voiceDisconnect_();
  if (voiceDestroy_) voiceDestroy_();
}

}  // namespace chatbox
