// The text panels: the current part, the mounted part under the cursor and
// the robot's totals with the player's id.
#include <cstdint>

#include "EconomyKit/PartText.h"
#include "StorageScreen.h"

namespace storage {

namespace {

constexpr int kLineHeight = 13;
constexpr COLORREF kGreen = 0xFF00;
constexpr COLORREF kBlink = 0x0767F8;

enum : UINT {
  kWeight = 5000,
  kOutput = 5002,
  kDurability = 5003,
  kAttack = 5004,
  kDefence = 5005,
  kGenerator = 5008,
  kSupportedWeight = 5018,
  kCategory = 5210,
};

// The categories summed into the totals, each by the slot whose picture
// says it is mounted.
constexpr struct {
  int slot;
  BYTE category;
} kTotalled[] = {
    {SlotHead, PartHead},       {SlotBody, PartBody}, {SlotLeftArm, PartArms},
    {SlotRW, PartRW},           {SlotLW, PartLW},     {SlotSW, PartSW},
    {SlotBooster, PartBooster}, {SlotLeg, PartLeg},   {SlotBag, PartBag},
};

}  // namespace

// Draws seven lines at fixed multiples of the line height, so a category without a name leaves its
// line blank instead of moving the others up. From y 408 the last line sits at 486, which leaves
// room for the attribute lines that DrawSelectedInfo starts at 499.
void CStorageScreen::DrawPartLines(const CPartItemNode* node, int x, int y) {
  const PartCategoryInfo* info = FindPartCategory(node->category);
  if (info && info->nameString != 0)
    Text(x, y, 0xDCC864, 1, "%s : %s", economy::Label(kCategory), economy::Label(info->nameString));
  Text(x, y + kLineHeight, 0xDCFF64, 1, "[%s]", node->name);
  // A leg's weight and a body's output carry other labels than those of the remaining categories,
  // because DrawRobotTotals uses them as the limits the other parts are measured against.
  Text(x, y + 2 * kLineHeight, kGreen, 1, "%s : %d",
       economy::Label(node->category == PartLeg ? kSupportedWeight : kWeight), node->Weight());
  Text(x, y + 3 * kLineHeight, kGreen, 1, "%s : %d",
       economy::Label(node->category == PartBody ? kGenerator : kOutput), node->OutputUse());
  Text(x, y + 4 * kLineHeight, kGreen, 1, "%s : %d/%d", economy::Label(kDurability), node->Durability(),
       node->maxDurability);
  Text(x, y + 5 * kLineHeight, kGreen, 1, "%s : %d", economy::Label(kAttack), node->Attack());
  Text(x, y + 6 * kLineHeight, kGreen, 1, "%s : %d", economy::Label(kDefence), node->Defence());
}

void CStorageScreen::DrawSelectedInfo() {
  if (current_ == nullptr) return;
  if (current_->category == PartSpecialWeapon) {
    economy::DrawAttributeLines(gfx_.DrawText, *current_, gadgets_, 295, 408);
    return;
  }
  DrawPartLines(current_, 295, 408);
  economy::DrawAttributeLines(gfx_.DrawText, *current_, gadgets_, 295, 499);
}

void CStorageScreen::DrawHoveredPartInfo() {
  if (hoveredEquip_ == 0) return;
  // Both arm slots report the category of the arms, so either arm leads to the same node; a base
  // picture has no equipped node and shows no text.
  const CPartItemNode* node = FindEquipped(hoveredEquip_);
  if (node == nullptr) return;
  DrawPartLines(node, 547, 142);
  economy::DrawAttributeLines(gfx_.DrawText, *node, gadgets_, 547, 233);
}

void CStorageScreen::DrawRobotTotals() {
  std::uint32_t weight = 0, output = 0, durability = 0;
  std::uint16_t attack = 0, defence = 0;
  for (const auto& t : kTotalled) {
    if (!SlotPresent(t.slot)) continue;
    const CPartItemNode* node = FindEquipped(t.category);
    if (node == nullptr) continue;
    // Summed as unsigned because overflow then wraps, where signed overflow would be undefined;
    // the results are cast back to signed for printing.
    weight += static_cast<std::uint32_t>(node->Weight());
    output += static_cast<std::uint32_t>(node->OutputUse());
    durability += static_cast<std::uint32_t>(node->Durability());
    // These two totals are kept to 16 bits: 40000 + 30000 gives 4464.
    attack = static_cast<std::uint16_t>(attack + node->Attack());
    defence = static_cast<std::uint16_t>(defence + node->Defence());
  }
  const CPartItemNode* leg = SlotPresent(SlotLeg) ? FindEquipped(PartLeg) : nullptr;
  const CPartItemNode* body = SlotPresent(SlotBody) ? FindEquipped(PartBody) : nullptr;
  // The sums above include the leg and the body themselves, so their share is taken out again
  // before printing. With a leg of 500 and other parts weighing 300 the sum is 800 and the line
  // reads 300/500; the output line does the same with the body. Without a leg the limit is 0.
  const std::int32_t carried = leg ? leg->Weight() : 0;
  const std::int32_t generated = body ? body->OutputUse() : 0;

  // Both flags flip together at each elapsed interval; a line blinks only while the part that sets
  // its limit is the current one.
  if (totalsGate_.IsElapsed()) {
    blinkWeight_ = !blinkWeight_;
    blinkOutput_ = blinkWeight_;
  }
  const bool legCurrent = current_ && current_->category == PartLeg;
  const bool bodyCurrent = current_ && current_->category == PartBody;
  const int x = 36, y = 415;
  Text(x, y, kGreen, 4, "[%s]", context_->gameId.c_str());
  const int top = y + 26;
  Text(x, top, legCurrent && blinkWeight_ ? kBlink : kGreen, 2, "%s : %d/%d", economy::Label(kWeight),
       static_cast<std::int32_t>(weight - static_cast<std::uint32_t>(carried)), carried);
  Text(x, top + kLineHeight, bodyCurrent && blinkOutput_ ? kBlink : kGreen, 2, "%s : %d/%d",
       economy::Label(kOutput), static_cast<std::int32_t>(output - static_cast<std::uint32_t>(generated)),
       generated);
  Text(x, top + 2 * kLineHeight, kGreen, 2, "%s : %d", economy::Label(kDurability),
       static_cast<std::int32_t>(durability));
  Text(x, top + 3 * kLineHeight, kGreen, 2, "%s : %d", economy::Label(kAttack), attack);
  Text(x, top + 4 * kLineHeight, kGreen, 2, "%s : %d", economy::Label(kDefence), defence);
}

}  // namespace storage
