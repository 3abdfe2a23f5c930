// The part strip (nine small pictures with the current part in the middle,
// moving one part per frame towards the chosen one) and the bag grid.
#include <cstdio>

#include "StorageScreen.h"

namespace storage {

namespace {

constexpr int kStripSlots = 9;
constexpr int kMiddleSlot = 4;
constexpr int kSlotX[kStripSlots] = {167, 211, 273, 325, 376, 429, 481, 533, 585};
constexpr int kSlotY = 99;
constexpr int kMarkY = 80;
constexpr int kStripHitLeft = 168;
// 466 / 9 gives 51, so the nine slots cover 459 pixels.
constexpr int kStripHitWidth = (634 - 168) / kStripSlots;

constexpr int kGridLeft = 42, kGridTop = 214, kCellWidth = 52, kCellHeight = 31, kGridColumns = 4;
constexpr int kBagHighlightFrame = 20;

// Cells run left to right, four to a row: cell 5 is column 1 of row 1, at 94, 245.
POINT CellPosition(int cell) {
  return {kGridLeft + (cell % kGridColumns) * kCellWidth, kGridTop + (cell / kGridColumns) * kCellHeight};
}

}  // namespace

void CStorageScreen::DrawPartStrip() {
  for (int slot = 0; slot < kStripSlots; ++slot) {
    // Slot 4 shows line_ itself. At line_ 0 the slots 0 to 3 give negative indices and stay empty.
    CPartItemNode* node = NodeAt(line_ - kMiddleSlot + slot);
    if (node == nullptr) continue;
    node->smallPicture.SetPosition(kSlotX[slot], kSlotY);
    if (node->smallPicture.surface != 0) Print(&node->smallPicture);
    SpriteRecord* mark = node->place == PlaceEquipped ? mountedMark_.get()
                         : node->place == PlaceBag    ? bagMark_.get()
                                                      : nullptr;
    if (mark) {
      mark->SetPosition(kSlotX[slot], kMarkY);
      Print(mark);
    }
  }
  char position[32];
  std::snprintf(position, sizeof position, "%d/%d", line_ + 1, count_);
  if (gfx_.DrawTextEx) gfx_.DrawTextEx(RECT{555, 51, 595, 67}, position, 0x14FA14, 2, 2, 0);

  // The step follows the drawing, so the strip shows the new position in the next frame. A target
  // five parts away takes five frames, each selecting the part it reaches and loading its large
  // picture.
  if (targetLine_ != line_) {
    line_ += targetLine_ > line_ ? 1 : -1;
    PlaySound(kSoundChar);
    SelectLine();
    ShowLargePicture(current_);
  }
  // Asked once per arrival at a line, not once per frame; QueryPrices itself skips prices already
  // known.
  if (line_ != lastPricedLine_) {
    QueryPrices();
    lastPricedLine_ = line_;
  }
}

// The arrows move line_ at once and set the target to it, which ends a walk under way. A press on
// a picture sets only the target and leaves the walk to DrawPartStrip.
void CStorageScreen::OnStripPress(POINT cursor) {
  switch (hovered_) {
    case ControlStripRight:
      if (line_ < count_ - 1) ++line_;
      targetLine_ = line_;
      break;
    case ControlStripLeft:
      if (line_ > 0) --line_;
      targetLine_ = line_;
      break;
    case ControlPartStrip: {
      // The strip's area is a few pixels wider than its nine slots: the
      // spare pixels right of the last slot choose nothing.
      const int slot = (cursor.x - kStripHitLeft) / kStripHitWidth;
      // With line_ at 10, a press at x 530 gives slot 7 and index 13.
      const int index = slot + line_ - kMiddleSlot;
      if (slot < kStripSlots && index >= 0 && index < count_) targetLine_ = index;
      break;
    }
    default: return;
  }
  SelectLine();
  ShowLargePicture(current_);
}

void CStorageScreen::DrawBagGrid() {
  int cell = 0;
  for (CPartItemNode* node = head_; node; node = node->next) {
    if (node->place != PlaceBag) continue;
    const POINT at = CellPosition(cell++);
    node->smallPicture.SetPosition(at.x, at.y);
    if (node->smallPicture.surface != 0) Print(&node->smallPicture);
  }
}

// Integer division truncates towards zero, so the two pixels by which the hit area starts left of
// and above the grid still count as the first column and row.
int CStorageScreen::BagCell(POINT cursor) const {
  return (cursor.x - kGridLeft) / kCellWidth + ((cursor.y - kGridTop) / kCellHeight) * kGridColumns;
}

// A cell number counts only the parts in the bag, in list order, as DrawBagGrid lays them out; the
// two walks must agree.
CPartItemNode* CStorageScreen::BagNodeAt(int cell) const {
  if (cell < 0) return nullptr;
  int i = 0;
  for (CPartItemNode* node = head_; node; node = node->next) {
    if (node->place != PlaceBag) continue;
    if (i++ == cell) return node;
  }
  return nullptr;
}

void CStorageScreen::DrawBagHighlight(POINT cursor) {
  if (hovered_ != ControlBagGrid) return;
  const int cell = BagCell(cursor);
  SpriteRecord* highlight = controls_[kBagHighlightFrame].get();
  if (highlight == nullptr || BagNodeAt(cell) == nullptr) return;
  const POINT at = CellPosition(cell);
  highlight->SetPosition(at.x, at.y);
  Print(highlight);
}

void CStorageScreen::OnBagPress(POINT cursor) {
  if (const CPartItemNode* node = BagNodeAt(BagCell(cursor))) targetLine_ = IndexOf(node);
}

}  // namespace storage
