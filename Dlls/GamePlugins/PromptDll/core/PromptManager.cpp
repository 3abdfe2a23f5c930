/*
 * Loads the message box pictures, lays them out around the screen centre and runs whichever box
 * the shared context has open. Initialize must come before Draw, which indexes the frame vectors
 * directly. Each Draw reads dialogActive and dialogKind afresh, and a button press answers by
 * writing back to the same context.
 */
#include "PromptManager.h"

#include "PromptDll/PromptEntries.h"
#include "WorldSprites/FrameLoader.h"
#include "common/ServerWait.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace prompt {

namespace {

constexpr const char* kBoxIndex = ".\\PicData\\GameData\\Etc\\MessageBox.min";
constexpr const char* kBoxPixels = ".\\PicData\\GameData\\Etc\\MessageBox.bit";
constexpr COLORREF kTextColour = 0x1EFA64;
constexpr int kTextSize = 6;

// The right and bottom edges are outside: a rectangle from 10 to 20 holds 10 to 19.
bool Inside(const RECT& rect, POINT p) {
  return p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom;
}

// Places the record at (x, y) and answers its rectangle.
RECT Place(SpriteRecord& record, int x, int y) {
  record.SetPosition(x, y);
  RECT rect;
  record.GetRect(&rect);
  return rect;
}

}  // namespace

CPromptManager::~CPromptManager() {
  for (auto* records : {&box_, &ok_, &cancel_, &help_}) world::ReleaseFrames(*records, release_);
}

void CPromptManager::Initialize(SharedGameContext* context) {
  context_ = context;
  // A quit mark belongs to the game it was set in.
  if (context_) context_->quitRequested = 0;
  HMODULE blit = context ? context->hBlitDll : nullptr;
  upload_ = BIND_EXPORT(blit, BlitDllBitToSurfaceGxBmp);
  print_ = BIND_EXPORT(blit, BlitDllPreviousPrintPalettEffect);
  drawText_ = BIND_EXPORT(blit, BlitDllDrawTextEx);
  release_ = BIND_EXPORT(blit, BlitDllReleaseSprite);

  CSpriteSet set;
  const bool loaded = set.LoadSprite(kBoxIndex, kBoxPixels);
  // Answers exactly `count` records even when the file did not load, so the fixed indexes used
  // below and in drawing stay valid.
  auto frames = [&](const char* name, int first, int count) {
    return loaded ? world::LoadFrames(set, name, first, count, upload_, kUploadSystemMemory)
                  : std::vector<SpriteRecord>(static_cast<std::size_t>(count));
  };
  box_ = frames("MessageBox", 0, 1);
  // The set holds the box at frame 0, the OK pair at 1 and 2 and the cancel pair at 3 and 4.
  ok_ = frames("MessageBox", 1, 2);
  cancel_ = frames("MessageBox", 3, 2);
  help_ = frames("Help", 0, 1);

  const int screenWidth = context ? context->screenWidth : 0;
  const int screenHeight = context ? context->screenHeight : 0;
  SpriteRecord& box = box_[0];
  // The buttons and the text hang on the box's corner. With a screen 800 wide and a box 388 wide,
  // bx is 206 and the OK button starts at 257.
  const int bx = (screenWidth - box.GetWidth()) >> 1;
  const int by = (screenHeight - box.GetHeight()) >> 1;
  Place(box, bx, by);
  okRect_ = Place(ok_[0], bx + 51, by + 152);
  Place(ok_[1], bx + 51, by + 152);
  cancelRect_ = Place(cancel_[0], bx + 231, by + 152);
  Place(cancel_[1], bx + 231, by + 152);
  textRect_ = {bx + 10, by + 10, bx + 377, by + 141};
  SpriteRecord& help = help_[0];
  Place(help, (screenWidth - help.GetWidth()) >> 1, (screenHeight - help.GetHeight()) >> 1);
}

void CPromptManager::Print(SpriteRecord& record) {
  if (print_ && record.GetSurface() != 0) print_(&record, 0, 0);
}

void CPromptManager::Draw(bool down) {
  const bool notice = context_ && context_->dialogActive && context_->dialogKind == kPromptNotice;
  // Only the first frame of a notice takes the time; later frames leave it alone so that the wait
  // can run out.
  if (notice && !noticeShown_) noticeSince_ = plat::GetTickCount();
  // Must stay ahead of the return below: a closed box clears the mark, and the next notice then
  // starts a wait of its own.
  noticeShown_ = notice;
  if (!context_ || !context_->dialogActive) return;
  switch (context_->dialogKind) {
    case kPromptQuit: DrawQuitConfirmation(down); break;
    case kPromptHelp:
      Print(help_[0]);
      // A press closes the help page wherever the mouse is.
      if (down) context_->dialogActive = 0;
      break;
    case kPromptNotice: DrawNotice(down); break;
    default: break;
  }
}

void CPromptManager::DrawNotice(bool down) {
  Print(box_[0]);
  // The unsigned difference stays right across a wrap of the tick count. Until the time is
  // exceeded there is no button, so a press does nothing.
  if (plat::GetTickCount() - noticeSince_ <= server_wait::kAnswerTimeoutMs) {
    if (drawText_) drawText_(textRect_, notice_.c_str(), kTextColour, kTextSize, 0, 0);
    return;
  }
  // No answer came: the box says so, and its OK button leaves the game.
  if (drawText_) drawText_(textRect_, server_wait::kNoAnswerText, kTextColour, kTextSize, 0, 0);
  Print(ok_[0]);
  POINT mouse{0, 0};
  plat::GetCursorPos(&mouse);
  if (down && Inside(okRect_, mouse)) LeaveGame();
}

void CPromptManager::LeaveGame() {
  // A quit, which the hosts that answer a destroyed robot with a new life
  // tell apart from a defeat by the quit mark.
  context_->bodyEnergy = kBodyLeaveGame;
  // Has to be set together with bodyEnergy, which alone would read as a defeat; Initialize clears
  // it for the next game.
  context_->quitRequested = 1;
  context_->dialogActive = 0;
}

void CPromptManager::DrawQuitConfirmation(bool down) {
  Print(box_[0]);
  if (drawText_) drawText_(textRect_, "Realy Quit ?", kTextColour, kTextSize, 1, 0);
  POINT mouse{0, 0};
  plat::GetCursorPos(&mouse);
  // Here a button's picture is drawn only while the mouse is over it, whereas the timed-out notice
  // shows its OK button at once.
  if (Inside(okRect_, mouse)) {
    Print(ok_[0]);
    if (down) LeaveGame();
  } else if (Inside(cancelRect_, mouse)) {
    Print(cancel_[0]);
    if (down) context_->dialogActive = 0;
  }
}

}  // namespace prompt
