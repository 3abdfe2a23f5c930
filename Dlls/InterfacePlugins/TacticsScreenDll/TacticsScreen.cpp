/*
 * Runs a strategy room with a chat list and a whiteboard shared through the server. Initialize
 * prepares sounds, sprites and the chat edit control and announces the player; Play then redraws
 * the screen and follows the cursor. Mouse presses draw, scroll and pick colours, while releases
 * act on the buttons. Local strokes are sent as frames and drawn at once, and strokes arriving in
 * OnProtocol end in the same plotting methods. Both go straight into the whiteboard sprite, which
 * is the only record of the drawing kept here. The owner frame decides whether this player may
 * draw.
 */
#include "TacticsScreen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/CommonUtil.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace tactics {

// Strokes carry an index into this table, not a colour, so changing the order changes how strokes
// from other players look. The order also has to match kPaletteFrames and the grid in PickColour.
const COLORREF kPalette[kPaletteSize] = {0x0000FF, 0xFF00FF, 0xFF1919, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                         0x0060DC, 0xFFFFFF, 0x2600C4, 0x6700C5, 0x5A0B1C, 0xDDA000,
                                         0x408700, 0x00AEFF, 0x012D67, 0x000000};

namespace {

constexpr const char* kRoomMin = ".\\Picdata\\Interface\\StrategyRoom.min";
constexpr const char* kRoomBit = ".\\Picdata\\Interface\\StrategyRoom.bit";
constexpr const char* kLoopWav = ".\\Sound\\main ship.wav";
constexpr BYTE kLocationStrategyRoom = 4;
constexpr UINT kEnteredText = 91;
constexpr DWORD kChatGateMs = 2000;
constexpr int kChatLineLimit = 60;
constexpr std::size_t kMaxChatSend = 80;
// Put as the first byte of a stored chat line; DrawChatList picks the colour by it and strips it
// before drawing.
constexpr BYTE kOwnMarker = 1, kOtherMarker = 2;
constexpr COLORREF kOwnColour = 0x00FAFA, kOtherColour = 0x1EFA1E, kOwnerColour = 0x96C864;
constexpr COLORREF kClearColour = 31, kEraserColour = 0xFF0000, kPaletteFrameColour = 0xFFFFFF;
constexpr int kEraserHalf = 6;
constexpr const std::int32_t kPlayBlock[2] = {0, 0};

struct Area {
  BYTE code;
  RECT rect;
};
// UpdateHover takes the first match, so order matters: kHoverQuiet lies inside the board's
// rectangle and must stand before kHoverBoard. A press at (710, 195) therefore gives kHoverQuiet
// and starts no stroke.
constexpr Area kHoverAreas[] = {
    {kHoverExit, {592, 534, 798, 569}},    {kHoverBrush, {561, 395, 582, 415}},
    {kHoverLine, {583, 395, 604, 415}},    {kHoverEraser, {605, 395, 626, 415}},
    {kHoverTakePen, {627, 395, 648, 415}}, {kHoverClear, {561, 419, 645, 435}},
    {kHoverQuiet, {702, 187, 722, 207}},   {kHoverBoard, {411, 93, 779, 382}},
    {kHoverChatLine, {27, 553, 527, 574}},
};
constexpr RECT kTopArrowRect{371, 92, 388, 101};
constexpr RECT kBottomArrowRect{371, 526, 388, 535};
constexpr RECT kPaletteRect{652, 398, 787, 431};
constexpr RECT kPaletteFrames[kPaletteSize] = {
    {651, 397, 667, 413}, {668, 397, 684, 413}, {685, 397, 701, 413}, {702, 397, 717, 413},
    {719, 397, 735, 413}, {738, 397, 752, 413}, {753, 397, 769, 413}, {772, 397, 786, 413},
    {651, 414, 667, 430}, {668, 414, 684, 430}, {685, 414, 701, 430}, {702, 414, 718, 430},
    {719, 414, 735, 430}, {736, 414, 752, 430}, {753, 414, 769, 430}, {770, 414, 786, 430}};

// The text from `at` up to its zero byte or `end`, at most `limit` bytes,
// never ending inside a two-byte character. `at` moves past the zero byte.
std::string TakeText(const BYTE*& at, const BYTE* end, std::size_t limit) {
  // When no zero byte is found, std::find returns `end`, so a text without a terminator never
  // reads past the payload.
  const BYTE* stop = std::find(at, end, BYTE{0});
  std::string text(reinterpret_cast<const char*>(at), static_cast<std::size_t>(stop - at));
  // Moves past the whole text even if it is shortened below, so that the next field is read from
  // its true start.
  at = stop == end ? end : stop + 1;
  std::size_t cut = 0;
  while (cut < text.size()) {
    const std::size_t step = plat::IsCp949LeadByte(static_cast<BYTE>(text[cut])) ? 2 : 1;
    // Stops before a character that would cross the limit, or whose second byte is absent. Three
    // two-byte characters with a limit of 5 give cut = 2, then 4, and 4 + 2 > 5 ends the loop with
    // two characters.
    if (cut + step > limit || cut + step > text.size()) break;
    cut += step;
  }
  text.resize(cut);
  return text;
}

// Words travel low byte first: PutWord stores 300 as 0x2C 0x01, and Word gives 0x2C + 256 = 300
// back. The result is 0 to 65535, never negative.
int Word(const BYTE* p) { return p[0] | (p[1] << 8); }
void PutWord(BYTE* p, int value) {
  p[0] = static_cast<BYTE>(value & 0xFF);
  p[1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

// The points of the line from (x1, y1) towards (x2, y2), the first included
// and the last left out, as the platform's line stepping gives them.
template <class Plot>
void StepLine(int x1, int y1, int x2, int y2, Plot plot) {
  // Integer stepping with dy kept negative, so one error value steers both axes. From (0, 0) to
  // (3, 1) the error starts at 3 - 1 = 2 and the points are (0, 0), (1, 0) and (2, 1). Equal end
  // points plot nothing.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  while (x1 != x2 || y1 != y2) {
    plot(x1, y1);
    // Both tests must use the error from before this step; a diagonal step is the case where both
    // hold.
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

}  // namespace

CTacticsScreen::~CTacticsScreen() {
  if (deleteLoop_) deleteLoop_(kLoopSound);
  // The edit control uses the font, so it is destroyed before the font is deleted.
  if (chatLine_.hwnd()) chatLine_.Destroy();
  if (font_) plat::DeleteFont(font_);
}

// The loop sound is loaded here before it is played at the end. Audio entries that could not be
// bound stay null and are tested before each call, so the screen also works without sound.
void CTacticsScreen::Initialize() {
  HMODULE audio = context_->hAudioDll;
  playSound_ = BIND_EXPORT(audio, SoundMDllPlaySound);
  playLoop_ = BIND_EXPORT(audio, SoundMDllPlaySoundLoop);
  deleteLoop_ = BIND_EXPORT(audio, SoundMDllDeleteSoundLoop);
  if (auto loadLoop = BIND_EXPORT(audio, SoundMDllLoadSoundLoop)) loadLoop(kLoopWav, kLoopSound);
  LoadSprites();
  chatGate_.Start(kChatGateMs);

  chatLine_.Create(mainWindow_, kChatLineRect, kChatLineId);
  font_ = plat::CreateFont(17, false);
  // The last argument asks the control to redraw itself with the new font.
  plat::SendMessage(chatLine_.hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), 1);
  plat::SendMessage(chatLine_.hwnd(), EM_LIMITTEXT, kChatLineLimit, 0);
  plat::SetFocus(chatLine_.hwnd());

  BYTE location = kLocationStrategyRoom;
  SendFrame(kLocationId, &location, 1);
  SendFrame(kEnterId, nullptr, 0);
  if (playLoop_) playLoop_(kLoopSound);
}

void CTacticsScreen::LoadSprites() {
  sprites_.Bind(gfx_.BitToSurfaceGxBmp, gfx_.ReleaseSprite);
  // If the picture files do not open, no sprite is loaded. OnBoard refuses all points while
  // whiteBoard_ is null, which keeps strokes from being drawn or sent.
  if (!sprites_.Open(kRoomMin, kRoomBit)) return;
  mainScreen_ = sprites_.Load("StrategyBack", 0);
  whiteBoard_ = sprites_.Load("StrategyBack", 1, kBoardOrigin.x, kBoardOrigin.y);
  exitButton_[0] = sprites_.Load("StrategyButton", 0, 592, 534);
  exitButton_[1] = sprites_.Load("StrategyButton", 1, 592, 534);
  brushButton_ = sprites_.Load("StrategyButton", 2, 561, 395);
  lineButton_ = sprites_.Load("StrategyButton", 3, 583, 395);
  eraserButton_ = sprites_.Load("StrategyButton", 4, 605, 395);
  meButton_ = sprites_.Load("StrategyButton", 5, 627, 395);
  clearButton_ = sprites_.Load("StrategyButton", 6, 561, 419);
  scrollBar_ = sprites_.Load("StrategyChat", 3, 371, kTrackTop);
  topArrow_ = sprites_.Load("StrategyChat", 4, 371, 92);
  bottomArrow_ = sprites_.Load("StrategyChat", 5, 371, 526);
}

// ---- Frame -------------------------------------------------------------------------

void CTacticsScreen::Play() {
  POINT cursor{};
  plat::GetCursorPos(&cursor);
  // Hover is worked out again here, so it also follows things that move under a resting cursor,
  // such as the scroll thumb.
  UpdateHover(cursor);
  UpdateScrollHover(cursor);
  gfx_.PrintOpaque(mainScreen_);
  gfx_.PrintOpaque(whiteBoard_);
  DrawChatList();

  if (hover_ == kHoverExit) gfx_.Print(exitButton_[buttonDown_ ? 1 : 0]);
  gfx_.Print(tool_ == kToolBrush ? brushButton_ : tool_ == kToolLine ? lineButton_ : eraserButton_);
  if (buttonDown_) {
    SpriteRecord* pressed[] = {brushButton_, lineButton_, eraserButton_, meButton_, clearButton_};
    // The index relies on the codes from kHoverBrush to kHoverClear being consecutive and in the
    // order of the array.
    if (hover_ >= kHoverBrush && hover_ <= kHoverClear) gfx_.Print(pressed[hover_ - kHoverBrush]);
  }
  // Comes before the scroll bar is printed, so that the thumb appears at its new place in the same
  // frame.
  if (dragging_) DragThumb(cursor.y);
  gfx_.Print(scrollBar_);
  if (scrollHover_ == kScrollUp) gfx_.Print(topArrow_);
  if (scrollHover_ == kScrollDown) gfx_.Print(bottomArrow_);

  DrawPaletteFrame();
  gfx_.Text(716, 443, ownerName_.c_str(), kOwnerColour, 3);
  // The chat line is a window of its own, so its rectangle is handed over as the part to leave out
  // when presenting.
  context_->presentExceptRect = kChatLineRect;
}

void CTacticsScreen::UpdateHover(POINT point) {
  hover_ = kHoverNone;
  for (const Area& a : kHoverAreas) {
    if (CCommonUtil::IsPointInRect(a.rect, point)) {
      hover_ = a.code;
      break;
    }
  }
  // Play calls this repeatedly, so the sound is tied to the change of area; otherwise it would
  // restart for as long as the cursor rests on the button.
  if (hover_ != lastHover_) {
    lastHover_ = hover_;
    if (hover_ == kHoverExit) PlaySound(kSoundButtonOn);
  }
}

void CTacticsScreen::UpdateScrollHover(POINT point) {
  scrollHover_ = CCommonUtil::IsPointInRect(kTopArrowRect, point)      ? kScrollUp
                 : CCommonUtil::IsPointInRect(kBottomArrowRect, point) ? kScrollDown
                 : CCommonUtil::IsPointInRect(thumbRect_, point)       ? kScrollThumb
                                                                       : kScrollNone;
}

// ---- Mouse -------------------------------------------------------------------------

void CTacticsScreen::OnMouseMove(POINT point) {
  UpdateHover(point);
  UpdateScrollHover(point);
  // The line tool is left out because each DrawOnBoard call uses up one of its two points.
  // DrawOnBoard itself checks that the button is down and the point is on the board.
  if (mayDraw_ && (tool_ == kToolBrush || tool_ == kToolEraser)) DrawOnBoard(point);
}

void CTacticsScreen::OnLButtonDown(POINT point) {
  UpdateHover(point);
  UpdateScrollHover(point);
  // Must be set before DrawOnBoard, which returns at once while the button is up.
  buttonDown_ = true;
  if (scrollHover_ == kScrollUp) ScrollUp();
  if (scrollHover_ == kScrollDown) ScrollDown();
  if (scrollHover_ == kScrollThumb) dragging_ = true;
  if (hover_ == kHoverBoard && mayDraw_) DrawOnBoard(point);
  if (hover_ == kHoverExit) {
    PlaySound(kSoundPushButton);
    if (playSound_) playSound_(kPlayBlock);
  }
  PickColour(point);
}

// The area under the cursor at release decides the action, wherever the press began. Changing to
// the line tool, asking for the pen, clearing and leaving also drop a half-finished line by
// setting the points left back to 2.
void CTacticsScreen::OnLButtonUp(POINT point) {
  UpdateHover(point);
  buttonDown_ = false;
  dragging_ = false;
  switch (hover_) {
    case kHoverBrush: tool_ = kToolBrush; break;
    case kHoverLine:
      tool_ = kToolLine;
      linePointsLeft_ = 2;
      break;
    case kHoverEraser: tool_ = kToolEraser; break;
    case kHoverTakePen:
      // Only asks for the pen; mayDraw_ changes when the owner frame comes in.
      SendFrame(kOwnerId, nullptr, 0);
      linePointsLeft_ = 2;
      break;
    case kHoverClear:
      // Clears the local picture only, as no frame is sent. The rectangle is in the sprite's own
      // coordinates, hence the 0, 0 corner.
      if (whiteBoard_ && gfx_.SpriteFillRect) {
        gfx_.SpriteFillRect(whiteBoard_, RECT{0, 0, whiteBoard_->GetWidth(), whiteBoard_->GetHeight()},
                            kClearColour);
      }
      linePointsLeft_ = 2;
      break;
    case kHoverExit:
      linePointsLeft_ = 2;
      Leave(ScreenMenu);  // the screen is gone once this returns
      return;
    default: break;
  }
}

// ---- Chat --------------------------------------------------------------------------

void CTacticsScreen::OnOtherMessage(UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_EDIT_KEYDOWN && wParam == VK_RETURN) SendChat();
}

// The line is not added to the list here; it appears once the server sends a chat frame, where
// OnProtocol marks it as the player's own.
void CTacticsScreen::SendChat() {
  // Too soon after the last line nothing is sent; the typed line is emptied
  // either way, so that a refused line is not sent by the next Enter.
  if (chatGate_.IsElapsed()) {
    std::string text = chatLine_.GetText();
    if (text.size() > kMaxChatSend) text.resize(kMaxChatSend);
    // The terminator is part of the payload, so at most 80 + 1 bytes are sent, and an empty line
    // still sends one byte.
    text.push_back('\0');
    SendFrame(kChatId, reinterpret_cast<const BYTE*>(text.data()), static_cast<int>(text.size()));
  }
  chatLine_.ClearText();
}

void CTacticsScreen::AddLine(const std::string& line) {
  chatList_.AddString(line);
  const int count = chatList_.GetCount();
  int first = count - kVisibleRows;
  if (first < 0) first = 0;
  else if (first < chatList_.GetCurSel()) first = chatList_.GetCurSel();
  chatList_.SetCurSel(first);
}

void CTacticsScreen::DrawChatList() {
  char shown[301];
  const int first = chatList_.GetCurSel();
  for (int row = 0; row < kVisibleRows && first + row < chatList_.GetCount(); ++row) {
    const std::string entry = chatList_.GetString(first + row);
    COLORREF colour = kOtherColour;
    std::string_view text = entry;
    // Lines without a marker, such as the notice of a player entering, keep kOtherColour.
    if (!text.empty() && (text[0] == kOwnMarker || text[0] == kOtherMarker)) {
      colour = text[0] == kOwnMarker ? kOwnColour : kOtherColour;
      text.remove_prefix(1);
    }
    CCommonUtil::CopyStringToBufferN(shown, text, 300);
    gfx_.Text(15, 102 + 18 * row, shown, colour, 1);
  }
}

void CTacticsScreen::ScrollUp() {
  const int count = chatList_.GetCount();
  if (count == 0) return;
  int i = chatList_.GetCurSel() - 1;
  if (i >= 0) chatList_.SetCurSel(i);
  else i = 0;
  MoveThumb(ThumbTopOf(i, count));
}

void CTacticsScreen::ScrollDown() {
  const int count = chatList_.GetCount();
  if (count == 0) return;
  const int i = chatList_.GetCurSel() + 1;
  if (i >= count) return;
  chatList_.SetCurSel(i);
  MoveThumb(ThumbTopOf(i, count));
}

int CTacticsScreen::ThumbTopOf(int line, int count) const {
  // The thumb runs on y = 105 to 516 as when it is dragged; the last line
  // puts it at the track's end, where a drag shows the last line too.
  if (line == count - 1) return kTrackBottom - 1;
  return kTrackTop + line * (kTrackBottom - kTrackTop) / count;
}

// The inverse of ThumbTopOf: with 10 lines, y = 311 gives 206 * 10 / 412 = 5 and y = 516 gives 9,
// the last. Outside the track the thumb keeps its last place, though the drag goes on until the
// button is released.
void CTacticsScreen::DragThumb(int y) {
  if (y < kTrackTop || y >= kTrackBottom) return;
  MoveThumb(y);
  const int line = (y - kTrackTop) * chatList_.GetCount() / (kTrackBottom - kTrackTop);
  // With an empty list the line is 0 and the count is 0, so nothing is selected.
  if (line < chatList_.GetCount()) chatList_.SetCurSel(line);
}

// Moves the sprite and its hit rectangle together, as UpdateScrollHover finds the thumb by
// thumbRect_ alone. The left and right edges are left as they are.
void CTacticsScreen::MoveThumb(int y) {
  if (scrollBar_) scrollBar_->SetPosition(371, y);
  thumbRect_.top = y;
  thumbRect_.bottom = y + (scrollBar_ ? scrollBar_->GetHeight() : 0);
}

// ---- Frames from the server -----------------------------------------------------

void CTacticsScreen::OnProtocol(const BYTE* frame) {
  if (!frame || frame[0] != frame::kStart) return;
  const int length = frame[frame::kLengthAt];
  if (length < frame::kMinLength) return;
  const BYTE* at = frame + frame::kPayloadAt;
  const BYTE* end = frame + length - 1;  // the end byte
  switch (frame[frame::kIdAt]) {
    case kEnterId: AddLine(TakeText(at, end, kMaxNameBytes) + MainString(kEnteredText)); break;
    case kChatId: {
      // Name and message must be taken in this order, as each call advances `at`. A line "hi" from
      // "abc" is stored as the marker followed by "abc : hi".
      const std::string name = TakeText(at, end, kMaxNameBytes);
      const std::string message = TakeText(at, end, kMaxMessageBytes);
      const char marker = static_cast<char>(name == context_->gameId ? kOwnMarker : kOtherMarker);
      AddLine(marker + name + " : " + message);
      break;
    }
    case kOwnerId:
      ownerName_ = TakeText(at, end, kMaxOwnerBytes);
      // The right to draw is lost here too, as soon as another player's name arrives.
      mayDraw_ = ownerName_ == context_->gameId;
      break;
    case kEraseId:
    case kBrushId:
    case kSegmentId: DrawReceivedStroke(frame[frame::kIdAt], frame, length); break;
    default: break;
  }
}

// ---- The whiteboard ----------------------------------------------------------------

bool CTacticsScreen::OnBoard(int x, int y) const {
  return whiteBoard_ && x >= 0 && y >= 0 && x < whiteBoard_->GetWidth() && y < whiteBoard_->GetHeight();
}

// Callers check mayDraw_ first; this method checks only the button and the board. Points are sent
// in board coordinates, so they do not depend on where the board stands on the screen.
void CTacticsScreen::DrawOnBoard(POINT point) {
  const int bx = point.x - kBoardOrigin.x, by = point.y - kBoardOrigin.y;
  if (!OnBoard(bx, by) || !buttonDown_) return;
  switch (tool_) {
    case kToolBrush:
      x1_ = bx;
      y1_ = by;
      SendStroke(kBrushId, bx, by, 0, 0);
      PlotBlock(bx, by, currentColour_);
      break;
    case kToolLine:
      // Two presses make a line: the count goes from 2 to 1 and keeps the start, then to 0, which
      // keeps the end, sends the segment and sets the count back to 2. Each press leaves a small
      // square as a mark.
      --linePointsLeft_;
      if (linePointsLeft_ == 1) {
        x1_ = bx;
        y1_ = by;
      } else {
        x2_ = bx;
        y2_ = by;
      }
      if (gfx_.DrawRectSurface)
        gfx_.DrawRectSurface(RECT{bx, by, bx + 2, by + 2}, currentColour_, whiteBoard_);
      if (linePointsLeft_ == 0) {
        SendStroke(kSegmentId, x1_, y1_, x2_, y2_);
        linePointsLeft_ = 2;
        PlotLine(x1_, y1_, x2_, y2_, currentColour_);
      }
      break;
    case kToolEraser:
      x1_ = bx;
      y1_ = by;
      SendStroke(kEraseId, bx, by, 0, 0);
      Erase(bx, by);
      break;
    default: break;
  }
}

// Payload: x and y as words, then for a segment the second point, then the colour index. That is 9
// bytes for a segment and 5 for the others; an erase sends 0 as its colour. DrawReceivedStroke
// reads the same layout, so both must change together.
void CTacticsScreen::SendStroke(BYTE id, int x1, int y1, int x2, int y2) {
  BYTE payload[9] = {};
  PutWord(payload, x1);
  PutWord(payload + 2, y1);
  if (id == kSegmentId) {
    PutWord(payload + 4, x2);
    PutWord(payload + 6, y2);
    payload[8] = static_cast<BYTE>(colourIndex_);
    SendFrame(id, payload, 9);
    return;
  }
  payload[4] = id == kBrushId ? static_cast<BYTE>(colourIndex_) : 0;
  SendFrame(id, payload, 5);
}

void CTacticsScreen::DrawReceivedStroke(BYTE id, const BYTE* frame, int length) {
  const BYTE* p = frame + frame::kPayloadAt;
  if (id == kSegmentId) {
    // The 9 payload bytes plus 4 bytes of framing; the shorter strokes below need 5 + 4 = 9.
    if (length < 13) return;
    const int x1 = Word(p), y1 = Word(p + 2), x2 = Word(p + 4), y2 = Word(p + 6);
    const BYTE colour = p[8];
    // A stroke off the board or without a palette colour is dropped.
    if (colour >= kPaletteSize || !OnBoard(x1, y1) || !OnBoard(x2, y2)) return;
    PlotLine(x1, y1, x2, y2, kPalette[colour]);
    return;
  }
  if (length < 9) return;
  const int x = Word(p), y = Word(p + 2);
  if (!OnBoard(x, y)) return;
  if (id == kEraseId) {
    Erase(x, y);
  } else if (p[4] < kPaletteSize) {
    PlotBlock(x, y, kPalette[p[4]]);
  }
}

// Fills 2 by 2 pixels with (x, y) as the upper left one.
void CTacticsScreen::PlotBlock(int x, int y, COLORREF colour) {
  if (!gfx_.DrawPointSurface) return;
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) gfx_.DrawPointSurface(x + dx, y + dy, colour, whiteBoard_);
}

void CTacticsScreen::PlotLine(int x1, int y1, int x2, int y2, COLORREF colour) {
  if (!gfx_.DrawPointSurface) return;
  StepLine(x1, y1, x2, y2, [&](int x, int y) { gfx_.DrawPointSurface(x, y, colour, whiteBoard_); });
}

void CTacticsScreen::Erase(int x, int y) {
  if (!whiteBoard_ || !gfx_.SpriteFillRect) return;
  // Kept inside the picture.
  const RECT r{std::max(0, x - kEraserHalf), std::max(0, y - kEraserHalf),
               std::min(whiteBoard_->GetWidth(), x + kEraserHalf),
               std::min(whiteBoard_->GetHeight(), y + kEraserHalf)};
  gfx_.SpriteFillRect(whiteBoard_, r, kEraserColour);
}

void CTacticsScreen::PickColour(POINT point) {
  if (!CCommonUtil::IsPointInRect(kPaletteRect, point)) return;
  // Cells are 17 pixels apart, 8 to a row. A press at (690, 420) gives 38 / 17 = 2 and 22 / 17 =
  // 1, so index 2 + 8 = 10. The rectangle's size keeps the column within 7 and the row within 1,
  // so the index stays within 15.
  colourIndex_ = (point.x - kPaletteRect.left) / 17 + ((point.y - kPaletteRect.top) / 17) * 8;
  currentColour_ = kPalette[colourIndex_];
}

void CTacticsScreen::DrawPaletteFrame() {
  // The frames come from a table because their widths and gaps are uneven and do not follow the
  // 17-pixel grid exactly.
  if (gfx_.DrawRect) gfx_.DrawRect(kPaletteFrames[colourIndex_], kPaletteFrameColour, 0);
}

}  // namespace tactics
