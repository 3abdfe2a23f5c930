/*
 * Runs the chat panel: it turns typed lines into frames for the main window, turns received frames
 * into log and user list entries, and draws both lists each frame. Initialize has to come first,
 * since it creates the edit control and binds the drawing functions. DoPlay works out what the
 * cursor is over and stores it in hover_; the button handlers act on that stored value, so a press
 * depends on the frame drawn before it. The voice methods called here share the same object, its
 * sprites, its send buffer and its mouse state.
 */
#include "ChatBox.h"

#include <algorithm>
#include <cstring>

#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace chatbox {
namespace {

constexpr const char* kControlMin = ".\\Picdata\\Interface\\Control.min";
constexpr const char* kControlBit = ".\\Picdata\\Interface\\Control.bit";
constexpr const char* kButtonAnimation = "ChattingBoxButton";
constexpr const char* kWordFile = ".\\data\\main.sco";

// String ids in the main program's resources. The loaded text is appended directly to the user's
// name.
constexpr UINT kEnterLineText = 150;
constexpr UINT kLeaveLineText = 151;

constexpr int kChatLogX = 33, kChatLogY = 411, kChatLogStep = 13;
constexpr int kUserRowY = 427, kUserRowStep = 20, kUserNameX = 415, kCheckX = 395;
constexpr int kTextSize = 1;

// Platform rectangles: right and bottom edges outside.
bool InRect(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
// Every edge inside.
bool InRectInclusive(const RECT& r, POINT p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Rows are 20 pixels apart and a box is 13 high: row 2 spans y 467 to 480, the lower edge outside.
RECT CheckBoxRect(int row) {
  return RECT{395, kUserRowY + kUserRowStep * row, 408, 440 + kUserRowStep * row};
}

POINT CursorPosition() {
  POINT p{};
  plat::GetCursorPos(&p);
  return p;
}

std::string MainProgramText(UINT id) { return plat::LoadString(plat::GetMainModule(), id); }

}  // namespace

// ---- Life ------------------------------------------------------------------------

CChatBox::CChatBox(plat::Window* mainWindow, SharedGameContext* context)
    : mainWindow_(mainWindow), context_(context) {}

CChatBox::~CChatBox() {
  sprites_.ReleaseAll();
  cursor_.Release();
  filter_.Clear();
  // The edit control goes before the font, because it was told to draw with that font.
  if (chatLine_.hwnd()) chatLine_.Destroy();
  if (chatFont_) plat::DeleteFont(chatFont_);
}

void CChatBox::Initialize() {
  const HWND main = mainWindow_ ? mainWindow_->hwnd() : nullptr;
  // Until MoveThumb first runs, the grab area is the whole track rather than the size of the thumb
  // sprite.
  thumbRect_ = RECT{371, kTrackTop, 389, kTrackBottom};
  chatLine_.Create(main, kChatLineRect, kChatLineId);
  chatFont_ = plat::CreateFont(15, false);
  plat::SendMessage(chatLine_.hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(chatFont_), 1);
  plat::SendMessage(chatLine_.hwnd(), EM_LIMITTEXT, kChatLineLimit, 0);
  plat::SetFocus(chatLine_.hwnd());

  // Binding must precede LoadSprites, which passes these function pointers on to the sprite
  // loader.
  gfx_.Bind(context_->hBlitDll);
  soundDestroy_ = BIND_EXPORT(context_->hAudioDll, SoundMDllDestroy);
  LoadSprites();

  shown_ = true;
  whisperMode_ = false;
  draggingThumb_ = false;
  voiceState_ = kVoiceIdle;
  panelHover_ = kPanelNone;
  voiceBox_.Initialize(context_->hBlitDll);
  BindVoiceLibrary();

  // The first line can go only after the interval.
  sendGate_.Start(kSendIntervalMs);
  filter_.Clear();
  filter_.LoadFile(kWordFile);
}

void CChatBox::LoadSprites() {
  sprites_.Bind(gfx_.BitToSurfaceGxBmp, gfx_.ReleaseSprite);
  if (sprites_.Open(kControlMin, kControlBit)) {
    thumb_ = sprites_.Load(kButtonAnimation, 0, 371, kTrackTop);
    // The arrows and the check mark get no position here, because each serves several places and
    // is moved just before printing.
    upArrow_ = sprites_.Load(kButtonAnimation, 1);
    downArrow_ = sprites_.Load(kButtonAnimation, 2);
    checkMark_ = sprites_.Load(kButtonAnimation, 3);
    whisperButton_ = sprites_.Load(kButtonAnimation, 4, kWhisperButton.left, kWhisperButton.top);
    whisperOnMark_ = sprites_.Load(kButtonAnimation, 5, kWhisperOn.left, kWhisperOn.top);
    whisperOffMark_ = sprites_.Load(kButtonAnimation, 6, kWhisperOff.left, kWhisperOff.top);
    LoadVoiceSprites();
  }
  // The cursor comes from its own loader, so it is loaded even if the control sprites could not be
  // opened.
  cursor_.Load(gfx_);
}

void CChatBox::ShowChatBox(int show) {
  shown_ = show != 0;
  if (!shown_) {
    plat::ShowWindow(chatLine_.hwnd(), SW_HIDE);
    return;
  }
  plat::ShowWindow(chatLine_.hwnd(), SW_SHOW);
  plat::SetFocus(chatLine_.hwnd());
}

void CChatBox::ResetUserList() {
  chat_.RemoveAll();
  users_.RemoveAll();
}

// ---- Messages --------------------------------------------------------------------

void CChatBox::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A hidden box ignores keys and mouse alike, while GetProtocol goes on filling the lists.
  if (!shown_) return;
  switch (msg) {
    case WM_KEYDOWN:
    case WM_EDIT_KEYDOWN:
      if (wParam == VK_RETURN) SendChat(kChatLine);
      break;
    // The mouse cases ask the system for the cursor position and leave lParam unread.
    case WM_MOUSEMOVE: OnMouseMove(CursorPosition()); break;
    case WM_LBUTTONDOWN:
      buttonDown_ = true;
      OnLButtonDown(CursorPosition());
      break;
    case WM_LBUTTONUP: OnLButtonUp(CursorPosition()); break;
    default: break;
  }
}

void CChatBox::GetProtocol(const BYTE* frame) {
  // The length byte is checked before the id is read; the handlers then bound their own payload
  // reads.
  if (!frame || frame[frame::kLengthAt] < frame::kMinLength) return;
  const BYTE id = frame[frame::kIdAt];
  // The two modes must be split before the id is looked at, because 55 is a chat line in match
  // chat and the end of a voice call otherwise. In match chat, user and voice frames are dropped.
  if (context_->matchChat) {
    if (id == kMatchChatLine) OnChatLine(frame);
    if (id == kMatchWhisper) OnWhisper(frame);
    return;
  }
  switch (id) {
    case kChatLine: OnChatLine(frame); break;
    case kWhisper: OnWhisper(frame); break;
    case kUserEnter:
    case kUserEnterAgain: OnUserEnter(frame); break;
    case kUserLeave: OnUserLeave(frame); break;
    case kVoiceRequest: OnVoiceRequest(frame); break;
    case kVoiceAnswer: OnVoiceAnswer(frame); break;
    case kVoiceEnd: OnVoiceEnd(frame); break;
    default: break;
  }
}

// ---- Sending ---------------------------------------------------------------------

bool CChatBox::SendFrame(BYTE id, std::string_view payload) {
  const std::size_t length = payload.size() + frame::kMinLength;
  // An oversized frame is refused whole, before anything is written to the buffer.
  if (length > frame::kMaxLength) return false;
  frame_[0] = frame::kStart;
  frame_[frame::kLengthAt] = static_cast<BYTE>(length);
  frame_[frame::kIdAt] = id;
  std::memcpy(frame_ + frame::kPayloadAt, payload.data(), payload.size());
  frame_[length - 1] = frame::kEnd;
  // The message carries a pointer to frame_, which the next send overwrites, so the receiver has
  // to take the bytes during this call.
  if (mainWindow_)
    plat::SendMessage(mainWindow_->hwnd(), WM_PACKET_SEND, reinterpret_cast<WPARAM>(frame_),
                      static_cast<LPARAM>(length));
  return true;
}

void CChatBox::SendChat(BYTE id) {
  // Whisper mode overrides the id the caller asked for.
  if (whisperMode_) id = kWhisper;
  std::string text = chatLine_.GetText();
  if (!sendGate_.IsElapsed()) return;  // the text stays in the chat line
  // The cut comes before the word filter, so the filter judges exactly the text that would go out.
  text.resize(std::min<std::size_t>(text.size(), kChatLineLimit));
  // One filtered word replaces the entire line, not just the word.
  if (filter_.FindWord(text)) text = kFilteredLine;
  // Whispers too: an empty line is not sent, and the line stays.
  if (text.empty() || text[0] == '\r') return;
  // Added after the empty test, since the terminator would make an empty line look filled.
  text.push_back('\0');

  if (id == kChatLine) {
    SendFrame(context_->matchChat ? kMatchChatLine : kChatLine, text);
  } else {
    const BYTE whisper = context_->matchChat ? kMatchWhisper : kWhisper;
    const int users = std::min(users_.GetCount(), kMaxUsers);
    // A whisper goes out as one frame per checked user, each holding the name, a zero, then the
    // text with its own zero. With three users checked, three frames leave.
    for (int i = 0; i < users; ++i) {
      if (users_.GetCheck(i) == 0) continue;
      SendFrame(whisper, BoundName(users_.GetString(i)) + '\0' + text);
    }
  }
  // Reached in whisper mode even when no user is checked, so the typed line is cleared then too.
  chatLine_.ClearText();
}

// ---- Receiving -------------------------------------------------------------------

void CChatBox::AddChatLine(const std::string& line) {
  chat_.AddString(line);
  if (chat_.GetCount() > kMaxChatLines) chat_.RemoveAt(0);
}

void CChatBox::ShowNewestLines() {
  // The selection is the index of the top visible line. With 25 lines the newest page starts at
  // 15; with ten or fewer it starts at 0. The view only ever moves forward here.
  const int newestTop = std::max(chat_.GetCount() - kVisibleLines, 0);
  if (newestTop > chat_.GetCurSel()) chat_.SetCurSel(newestTop);
}

void CChatBox::OnChatLine(const BYTE* frame) {
  std::string name, text;
  if (!ReadFrameTexts(frame, &name, &text)) return;
  // The comparison uses the name as received, before it is cut for display. The marker byte later
  // selects the colour in DrawChat.
  const char marker = name == context_->gameId ? kOwnLine : kOtherLine;
  AddChatLine(std::string(1, marker) + BoundName(name) + " : " + text);
  ShowNewestLines();
}

void CChatBox::OnWhisper(const BYTE* frame) {
  std::string name, text;
  if (!ReadFrameTexts(frame, &name, &text)) return;
  AddChatLine(std::string(1, kWhisperLine) + BoundName(name) + "(Ear) : " + text);
  ShowNewestLines();
}

void CChatBox::OnUserEnter(const BYTE* frame) {
  std::string name;
  if (!ReadFrameTexts(frame, &name)) return;
  name = BoundName(name);
  AddChatLine(name + MainProgramText(kEnterLineText));
  // The entry line is logged even when the list is full; only the listing is skipped.
  if (users_.GetCount() >= kMaxUsers) return;
  users_.AddString(name);
  // The player's own entry starts as a whisper target.
  if (name == context_->gameId) users_.SetCheck(users_.GetCount() - 1, 1);
}

void CChatBox::OnUserLeave(const BYTE* frame) {
  std::string name;
  if (!ReadFrameTexts(frame, &name)) return;
  // The name is cut as in OnUserEnter, otherwise a long name would not match its stored entry.
  name = BoundName(name);
  users_.DeleteString(name);
  AddChatLine(name + MainProgramText(kLeaveLineText));
}

// ---- Scrolling -------------------------------------------------------------------

void CChatBox::MoveThumb(int y) {
  // Without a sprite the height is 0, which leaves an empty rectangle that cannot be grabbed.
  const int height = thumb_ ? thumb_->GetHeight() : 0;
  if (thumb_) thumb_->SetPosition(371, y);
  thumbRect_ = RECT{371, y, 389, y + height};
}

void CChatBox::ScrollChatUp() {
  const int n = chat_.GetCount();
  if (n == 0) return;
  int a = chat_.GetCurSel() - 1;
  if (a >= 0) chat_.SetCurSel(a);
  else a = 0;
  MoveThumb(kTrackTop + a * kTrackHeight / n);
}

void CChatBox::ScrollChatDown() {
  const int n = chat_.GetCount();
  if (n == 0) return;
  const int b = chat_.GetCurSel() + 1;
  if (b < n) chat_.SetCurSel(b);
  // At the last line b equals n: the selection stays put, but the thumb moves to the track's end
  // at 518.
  MoveThumb(kTrackTop + b * kTrackHeight / n);
}

void CChatBox::DragThumb() {
  // Runs from DrawChat on each frame of a drag. Outside the track nothing changes, so the thumb
  // rests at its last valid place.
  const POINT p = CursorPosition();
  if (p.y < kTrackTop || p.y >= kTrackBottom) return;
  MoveThumb(p.y);
  const int n = chat_.GetCount();
  const int top = (p.y - kTrackTop) * n / kTrackHeight;
  if (top < n) chat_.SetCurSel(top);
}

// ---- Mouse -----------------------------------------------------------------------

void CChatBox::OnMouseMove(POINT point) {
  // While a call is connected, moving with the button down drags the voice panel by the distance
  // since the last recorded position.
  if (buttonDown_ && voiceState_ == kVoiceConnected) {
    panel_.x += point.x - lastCursor_.x;
    panel_.y += point.y - lastCursor_.y;
    UpdateVoicePanelRects();
  }
  lastCursor_ = point;
}

void CChatBox::OnLButtonDown(POINT point) {
  switch (hover_) {
    case kHoverChatUp: ScrollChatUp(); break;
    case kHoverChatDown: ScrollChatDown(); break;
    case kHoverThumb: draggingThumb_ = true; break;
    case kHoverUserUp:
      if (users_.GetCurSel() > 0) users_.SetCurSel(users_.GetCurSel() - 1);
      break;
    case kHoverUserDown:
      // Stops while five users still fill the page: with 12 users the top row goes no further than
      // 7.
      if (users_.GetCurSel() + kVisibleUsers < users_.GetCount()) users_.SetCurSel(users_.GetCurSel() + 1);
      break;
    default: break;
  }
  // A press gives the chat line the keyboard back, a press on the chat line
  // included (it does not hand the keyboard to the main window).
  plat::SetFocus(chatLine_.hwnd());
  if (chatLineHover_ != kChatLineHover) {
    plat::InvalidateRect(chatLine_.hwnd(), nullptr, false);
    plat::ShowWindow(chatLine_.hwnd(), SW_SHOW);
  }

  if (InRect(kWhisperButton, point)) whisperMode_ = !whisperMode_;
  else if (InRect(kWhisperOn, point)) whisperMode_ = true;
  else if (InRect(kWhisperOff, point)) whisperMode_ = false;

  // An open voice dialog blocks the check boxes, so a click meant for it cannot change whisper
  // targets.
  if (voiceBox_.GetKind() == kDialogBoxNone) {
    for (int row = 0; row < kVisibleUsers; ++row)
      if (InRect(CheckBoxRect(row), point)) users_.ToggleCheck(users_.GetCurSel() + row);
  }
  // Gives the panel drag its starting point, so the first move does not jump.
  lastCursor_ = point;
  VoiceButtonDown(point);
}

void CChatBox::OnLButtonUp(POINT point) {
  buttonDown_ = false;
  draggingThumb_ = false;
  VoiceButtonUp(point);
}

// ---- Frame -----------------------------------------------------------------------

void CChatBox::DoPlay() {
  if (!shown_) return;
  const POINT cursor = CursorPosition();
  if (InRect(kChatUpArrow, cursor)) hover_ = kHoverChatUp;
  else if (InRect(kChatDownArrow, cursor)) hover_ = kHoverChatDown;
  else if (InRect(thumbRect_, cursor)) hover_ = kHoverThumb;
  else if (InRect(kUserUpArrow, cursor)) hover_ = kHoverUserUp;
  else if (InRect(kUserDownArrow, cursor)) hover_ = kHoverUserDown;
  else hover_ = kHoverNone;
  if (voiceState_ == kVoiceConnected) VoicePanelHoverFrom(cursor);
  const bool onChatLine = InRectInclusive(kChatLineRect, cursor);
  chatLineHover_ = onChatLine ? kChatLineHover : 0;

  // Later prints lie on top: chat, then voice icons, panel, dialog, and the drawn cursor last.
  DrawChat(cursor);
  DrawVoiceIcons(cursor);
  DrawVoicePanel();
  if (voiceBox_.GetKind() != kDialogBoxNone) {
    voiceBox_.HitTest();
    voiceBox_.Draw(buttonDown_);
  }

  const bool inArea =
      InRect(kCursorArea, cursor) || (voiceState_ == kVoiceConnected && InRect(VoiceCursorArea(), cursor));
  if (inArea && !onChatLine) cursor_.Draw(false);
  context_->presentExceptRect = kChatLineRect;
}

void CChatBox::DrawChat(POINT cursor) {
  gfx_.Print(whisperButton_);
  gfx_.Print(whisperMode_ ? whisperOnMark_ : whisperOffMark_);

  if (upArrow_ && (hover_ == kHoverChatUp || hover_ == kHoverUserUp)) {
    // One sprite serves both columns; only x differs, since the two arrows share the same height.
    upArrow_->SetPosition(hover_ == kHoverChatUp ? kChatUpArrow.left : kUserUpArrow.left, kChatUpArrow.top);
    gfx_.Print(upArrow_);
  }
  if (downArrow_ && (hover_ == kHoverChatDown || hover_ == kHoverUserDown)) {
    downArrow_->SetPosition(hover_ == kHoverChatDown ? kChatDownArrow.left : kUserDownArrow.left,
                            kChatDownArrow.top);
    gfx_.Print(downArrow_);
  }
  // Dragging comes before the thumb is printed and the top line is read, so both follow the cursor
  // in this same frame.
  if (draggingThumb_) DragThumb();
  gfx_.Print(thumb_);

  const int top = chat_.GetCurSel();
  for (int k = 0; k < kVisibleLines; ++k) {
    const std::string entry = chat_.GetString(top + k);
    COLORREF colour = kOtherColour;
    std::size_t skip = 0;
    // Enter and leave lines carry no marker, so they print from their first byte in the default
    // colour. A marker is skipped, as it is not text.
    if (!entry.empty() && entry[0] >= kOwnLine && entry[0] <= kWhisperLine) {
      colour = entry[0] == kOwnLine ? kOwnColour : entry[0] == kOtherLine ? kOtherColour : kWhisperColour;
      skip = 1;
    }
    gfx_.Text(kChatLogX, kChatLogY + kChatLogStep * k, entry.c_str() + skip, colour, kTextSize);
  }

  const int userTop = users_.GetCurSel();
  for (int k = 0; k < kVisibleUsers; ++k) {
    const int y = kUserRowY + kUserRowStep * k;
    gfx_.Text(kUserNameX, y, users_.GetString(userTop + k).c_str(), kUserColour, kTextSize);
    if (checkMark_ && users_.GetCheck(userTop + k) == 1) {
      checkMark_->SetPosition(kCheckX, y);
      gfx_.Print(checkMark_);
    }
  }
}

}  // namespace chatbox
