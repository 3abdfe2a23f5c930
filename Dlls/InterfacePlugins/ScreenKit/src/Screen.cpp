/*
 * Hosts one interface screen at a time and gives it its drawing entries, message box, animated
 * cursor and frame sending. Calls from outside enter through CScreenModule, which owns the current
 * CScreen and forwards most of them through Dispatch; window messages then go either to the
 * message box or to the screen. Start binds the graphics, the box and the cursor, so it has to run
 * before anything is drawn. A screen can be closed from inside one of its own calls, so a closed
 * screen is parked in leaving_ and deleted when no call is running.
 */
#include "ScreenKit/Screen.h"

#include <cstring>

#include "ScreenKit/SpriteLoader.h"
#include "common/ErrorLog.h"
#include "common/SpriteSet.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace screenkit {

namespace {

constexpr const char* kCursorMin = ".\\Picdata\\Interface\\Cursors.min";
constexpr const char* kCursorBit = ".\\Picdata\\Interface\\Cursors.bit";
constexpr int kCommonCursorFrames = 4;
constexpr int kPressCursorFrames = 5;

// Frames that fail to load are dropped, so `out` can end up shorter than `frames` but holds no
// null entry. CScreenCursor::Draw relies on both: it goes by the vector's size and uses the record
// without a test.
void LoadAnimation(CSpriteSet& set, const char* name, int frames, const ScreenGraphics& gfx,
                   std::vector<std::unique_ptr<SpriteRecord>>* out) {
  for (auto& sprite : LoadAnimationFrames(set, name, frames, gfx.BitToSurfaceGxBmp)) {
    if (sprite) out->push_back(std::move(sprite));
  }
}

}  // namespace

// ---- ScreenGraphics ------------------------------------------------------------

void ScreenGraphics::Bind(HMODULE blitDll) {
  ClearPreviousAll = BIND_EXPORT(blitDll, BlitDllClearPreviousAll);
  DrawText = BIND_EXPORT(blitDll, BlitDllDrawText);
  DrawTextEx = BIND_EXPORT(blitDll, BlitDllDrawTextEx);
  DrawRect = BIND_EXPORT(blitDll, BlitDllDrawRect);
  DrawRectSurface = BIND_EXPORT(blitDll, BlitDllDrawRectSurface);
  BitToSurfaceGxBmp = BIND_EXPORT(blitDll, BlitDllBitToSurfaceGxBmp);
  ReleaseSprite = BIND_EXPORT(blitDll, BlitDllReleaseSprite);
  PreviousPrintSprite = BIND_EXPORT(blitDll, BlitDllPreviousPrintSprite);
  PreviousPrintNotColorKeySprite = BIND_EXPORT(blitDll, BlitDllPreviousPrintNotColorKeySprite);
  SpriteToSpriteCopy = BIND_EXPORT(blitDll, BlitDllSpriteToSpriteCopy);
  SpriteDrawText = BIND_EXPORT(blitDll, BlitDllSpriteDrawText);
  SpriteFillRect = BIND_EXPORT(blitDll, BlitDllSpriteFillRect);
  DrawPointSurface = BIND_EXPORT(blitDll, BlitDllDrawPointSurface);
  CurrentPrintExceptRect = BIND_EXPORT(blitDll, BlitDllCurrentPrintExceptRect);
}

// A null record or an unbound entry draws nothing, so screens can print sprites that failed to
// load without testing them first.
void ScreenGraphics::Print(SpriteRecord* record) const {
  if (record && PreviousPrintSprite) PreviousPrintSprite(record, 0);
}

void ScreenGraphics::PrintOpaque(SpriteRecord* record) const {
  if (record && PreviousPrintNotColorKeySprite) PreviousPrintNotColorKeySprite(record, 0);
}

void ScreenGraphics::Text(int x, int y, const char* text, COLORREF colour, int size) const {
  if (DrawText) DrawText(x, y, text, colour, size, 0);
}

// ---- CScreenCursor -------------------------------------------------------------

void CScreenCursor::Load(const ScreenGraphics& graphics) {
  // Must come before graphics_ is replaced, because the old frames are given back through the
  // release entry they were loaded with.
  Release();
  // Only the address is kept, so the graphics object has to outlive the cursor's frames.
  graphics_ = &graphics;
  CSpriteSet set;
  if (!set.LoadSprite(kCursorMin, kCursorBit)) return;
  LoadAnimation(set, "CommonCursor", kCommonCursorFrames, graphics, &common_);
  LoadAnimation(set, "PressCursor", kPressCursorFrames, graphics, &press_);
  frame_ = 0;
  lastStep_ = plat::GetTickCount();
}

void CScreenCursor::Release() {
  // Without graphics nothing was loaded yet, so there is nothing to give back.
  if (!graphics_) return;
  for (auto* frames : {&common_, &press_}) {
    for (auto& sprite : *frames) ReleaseSpriteRecord(sprite, graphics_->ReleaseSprite);
    frames->clear();
  }
}

void CScreenCursor::Draw(bool press) {
  const DWORD now = plat::GetTickCount();
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
  // 32. However long the pause was, a call moves on by one frame at most.
  if (now - lastStep_ > kFrameMs) {
    lastStep_ = now;
    ++frame_;
  }
  auto& frames = press && !press_.empty() ? press_ : common_;
  if (frames.empty() || !graphics_ || !graphics_->PreviousPrintSprite) return;
  // Both animations share one counter but can differ in length, so it is reduced after the set is
  // chosen. Going from press frame 4 to a common set of four frames gives 4 % 4 = 0.
  frame_ %= static_cast<int>(frames.size());
  POINT p{};
  plat::GetCursorPos(&p);
  SpriteRecord* sprite = frames[static_cast<std::size_t>(frame_)].get();
  sprite->SetPosition(p.x, p.y);
  graphics_->PreviousPrintSprite(sprite, 0);
}

// ---- CScreen -------------------------------------------------------------------

CScreen::~CScreen() = default;

// The order matters: the cursor uploads its frames through gfx_, and the derived screen's
// Initialize comes last because it may use everything set up before it.
void CScreen::Start(HWND mainWindow, SharedGameContext* context) {
  mainWindow_ = mainWindow;
  context_ = context;
  gfx_.Bind(context->hBlitDll);
  playSetting_ = BIND_EXPORT(context->hAudioDll, SoundMDllPlaySetting);
  box_.Initialize(context->hBlitDll);
  cursor_.Load(gfx_);
  // Drops a rectangle that an earlier screen may have left in the shared context; a left edge of 0
  // stands for no excluded area.
  context->presentExceptRect.left = 0;
  Initialize();
}

int CScreen::DoPlay() {
  // A wait for an answer that never came ends in a box that can be closed.
  box_.EndUnansweredWait();
  // Drawn from back to front: the screen, then the box, then the cursor, which has to lie above
  // both.
  Play();
  if (box_.GetKind() != kDialogBoxNone) {
    ClearHover();
    box_.Draw(IsPressed());
  }
  if (!IsCursorHidden()) cursor_.Draw(box_.GetKind() == kDialogBoxNone && IsCursorOverActiveArea());
  return 1;
}

void CScreen::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // While a box is shown, mouse moves and releases go to the box instead of the screen. Messages
  // other than these three mouse messages reach OnOtherMessage either way.
  const bool boxShown = box_.GetKind() != kDialogBoxNone;
  switch (msg) {
    case WM_MOUSEMOVE:
      if (boxShown) {
        box_.HitTest();
      } else {
        OnMouseMove(point);
      }
      break;
    case WM_LBUTTONDOWN:
      // A press acts on what lies under it, also a button that appeared
      // under a resting pointer. Under the box no screen button is hovered,
      // so a press acts on none.
      if (boxShown) {
        box_.HitTest();
        ClearHover();
      } else {
        OnMouseMove(point);
      }
      OnLButtonDown(point);
      break;
    case WM_LBUTTONUP:
      if (boxShown) {
        box_.HitTest();
        // Click returns 0 when no button was hit, and then the screen hears nothing.
        if (BYTE button = box_.Click()) OnDialogClick(button);
      } else {
        OnLButtonUp(point);
      }
      break;
    default: OnOtherMessage(msg, wParam, lParam); break;
  }
}

// The next screen is stored first because the message is handled before SendMessage returns. By
// then the module may have parked this screen, so a caller should do nothing more after it.
void CScreen::Leave(ScreenId next, WPARAM wParam, LPARAM lParam) {
  context_->nextScreenId = next;
  plat::SendMessage(mainWindow_, WM_PLUGIN_DESTROY, wParam, lParam);
}

// Posts instead of sending, so the current handler finishes before the message is taken from the
// queue.
void CScreen::LeaveLater(ScreenId next, WPARAM wParam, LPARAM lParam) {
  context_->nextScreenId = next;
  plat::PostMessage(mainWindow_, WM_PLUGIN_DESTROY, wParam, lParam);
}

bool CScreen::SendFrame(BYTE id, const BYTE* payload, int payloadLength) {
  // Four bytes go around the payload: start, length, id and end. A payload of 3 bytes gives a
  // total of 7, with the end mark at index 6; the length byte counts the whole frame.
  const int total = payloadLength + 4;
  if (payloadLength < 0 || total > frame::kMaxLength) return false;
  frame_[0] = frame::kStart;
  frame_[frame::kLengthAt] = static_cast<BYTE>(total);
  frame_[frame::kIdAt] = id;
  if (payloadLength > 0)
    std::memcpy(frame_ + frame::kPayloadAt, payload, static_cast<std::size_t>(payloadLength));
  frame_[total - 1] = frame::kEnd;
  // Sent, not posted, because frame_ is reused by the next frame. The result is not looked at, so
  // true means only that the frame was handed over.
  plat::SendMessage(mainWindow_, WM_PACKET_SEND, reinterpret_cast<WPARAM>(frame_), total);
  return true;
}

void CScreen::PlaySound(int soundId) {
  if (playSetting_) playSetting_(playBlock_, soundId);
}

std::string CScreen::MainString(UINT id) { return plat::LoadString(plat::GetMainModule(), id); }

// ---- CScreenModule -------------------------------------------------------------

template <class Call>
int CScreenModule::Dispatch(Call call) {
  // The reference is taken before the call because the call may move screen_ away; the object
  // itself lives on in leaving_. If a screen closes in a nested call, depth_ goes from 2 to 1 and
  // it is kept, then to 0 in the outer call, where it is deleted.
  if (!screen_) return 0;
  CScreen& screen = *screen_;
  ++depth_;
  int result = call(screen);
  if (--depth_ == 0) leaving_.clear();
  return result;
}

int CScreenModule::Initialize(HWND mainWindow, SharedGameContext* context) {
  // A screen that was never destroyed is reported and retired here. Outside any call it is deleted
  // before its successor is created.
  if (screen_) {
    if (notReleasedText_) CErrorLog::ShowError(notReleasedText_);
    leaving_.push_back(std::move(screen_));
    if (depth_ == 0) leaving_.clear();
  }
  screen_ = factory_();
  screen_->Start(mainWindow, context);
  return 1;
}

int CScreenModule::Destroy() {
  if (screen_) leaving_.push_back(std::move(screen_));
  // Destroyed from inside one of its own calls (it left): deleted when that returns.
  if (depth_ == 0) leaving_.clear();
  return 1;
}

int CScreenModule::GetProtocol(const BYTE* frame) {
  Dispatch([frame](CScreen& s) {
    s.OnProtocol(frame);
    return 1;
  });
  return 1;
}

// Gives 1 while there is a screen and 0 when there is none.
int CScreenModule::DoPlay() {
  return Dispatch([](CScreen& s) { return s.DoPlay(); });
}

int CScreenModule::GetWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  Dispatch([&](CScreen& s) {
    s.OnWindowMessage(msg, wParam, lParam);
    return 1;
  });
  return 0;
}

}  // namespace screenkit
