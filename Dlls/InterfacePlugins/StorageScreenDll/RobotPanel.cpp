// The robot panel: the robot composed of one picture per mounted part, base
// pictures where a head, body, arm, leg or booster is missing; the part under
// the cursor is outlined and its category hovered.
#include "EconomyKit/PartPictures.h"
#include "ScreenKit/SpriteLoader.h"
#include "StorageScreen.h"
#include "common/CharacterDataStore.h"
#include "common/SpriteSet.h"

namespace storage {

namespace {

constexpr const char* kBaseMin = ".\\KitCharacter\\Composeimage\\ComBase.min";
constexpr const char* kBaseBit = ".\\KitCharacter\\Composeimage\\ComBase.bit";
constexpr POINT kOrigin{475, 139};
constexpr POINT kBagPosition{703, 395};

struct SlotCategory {
  int slot;
  BYTE category;
};

// The hit test's order.
constexpr SlotCategory kHitOrder[] = {
    {SlotLW, PartLW},           {SlotHead, PartHead}, {SlotBody, PartBody},    {SlotSW, PartSW},
    {SlotLeg, PartLeg},         {SlotRW, PartRW},     {SlotLeftArm, PartArms}, {SlotRightArm, PartArms},
    {SlotBooster, PartBooster}, {SlotBag, PartBag},
};

// The drawing order, back to front.
constexpr SlotCategory kDrawOrder[] = {
    {SlotBag, PartBag},      {SlotBooster, PartBooster}, {SlotRightArm, PartArms}, {SlotRW, PartRW},
    {SlotLeg, PartLeg},      {SlotSW, PartSW},           {SlotBody, PartBody},     {SlotHead, PartHead},
    {SlotLeftArm, PartArms}, {SlotLW, PartLW},
};

// Slot of a category's picture (the left arm for arms); -1: none.
int SlotOf(BYTE category) {
  // The right arm's slot is not returned for any category, so code that handles arms has to treat
  // SlotRightArm itself.
  switch (category) {
    case PartHead: return SlotHead;
    case PartBody: return SlotBody;
    case PartArms: return SlotLeftArm;
    case PartLeg: return SlotLeg;
    case PartRW: return SlotRW;
    case PartLW: return SlotLW;
    case PartSW: return SlotSW;
    case PartBooster: return SlotBooster;
    case PartBag: return SlotBag;
    default: return -1;
  }
}

RECT RectOf(const SpriteRecord& sprite) {
  RECT r;
  sprite.GetRect(&r);
  return r;
}

// Entry 0 of a part table: where its picture sits inside the panel.
PartItemRecord FirstEntry(const CCharacterDataStore& store, BYTE category) {
  PartItemRecord record;
  LoadPartRecord(store, category, 0, &record);
  return record;
}

POINT Offset(const PartItemRecord& record, std::size_t xAt, std::size_t yAt) {
  return {kOrigin.x + record.I32(xAt), kOrigin.y + record.I32(yAt)};
}

}  // namespace

void CStorageScreen::LoadComposeBase() {
  CSpriteSet set;
  // If the pictures cannot be loaded the base slots stay empty, and DrawPanelSlot then draws
  // nothing for a missing part.
  if (!set.LoadSprite(kBaseMin, kBaseBit) || !set.SetAnimation("Compose_Base")) return;
  const CCharacterDataStore& store = context_->characterData;
  // Both arms are placed from one record, each with its own pair of offsets.
  const PartItemRecord arms = FirstEntry(store, PartArms);
  const struct {
    int slot;
    POINT at;
  } bases[] = {
      {SlotHead, Offset(FirstEntry(store, PartHead), part_field::kPanelOffsetX, part_field::kPanelOffsetY)},
      {SlotBody, Offset(FirstEntry(store, PartBody), part_field::kPanelOffsetX, part_field::kPanelOffsetY)},
      {SlotLeftArm, Offset(arms, part_field::kPanelOffsetX, part_field::kPanelOffsetY)},
      {SlotRightArm, Offset(arms, part_field::kRightArmOffsetX, part_field::kRightArmOffsetY)},
      {SlotLeg, Offset(FirstEntry(store, PartLeg), part_field::kPanelOffsetX, part_field::kPanelOffsetY)},
      {SlotBooster,
       Offset(FirstEntry(store, PartBooster), part_field::kPanelOffsetX, part_field::kPanelOffsetY)},
  };
  DWORD frame = 0;
  for (const auto& base : bases) {
    // The place in the table is also the frame number, head 0 to booster 5, so reordering the rows
    // would mix up the pictures. The number advances even when a frame fails to load.
    base_[base.slot] = screenkit::LoadSpriteFrame(set, frame++, base.at.x, base.at.y, gfx_.BitToSurfaceGxBmp);
    // A base picture sets the hit area too, so hovering works over a slot with no part;
    // BuildComposePicture replaces the area with that of the mounted picture.
    if (base_[base.slot]) hitRects_[base.slot] = RectOf(*base_[base.slot]);
  }
}

void CStorageScreen::ReleaseSlot(int slot) {
  screenkit::ReleaseSpriteRecord(mounted_[slot], gfx_.ReleaseSprite);
}

void CStorageScreen::ReleaseComposePicture(const CPartItemNode* node) {
  const int slot = SlotOf(node->category);
  if (slot < 0) return;
  ReleaseSlot(slot);
  if (node->category == PartArms) ReleaseSlot(SlotRightArm);
}

void CStorageScreen::BuildComposePicture(const CPartItemNode* node) {
  const PartCategoryInfo* info = FindPartCategory(node->category);
  const int slot = SlotOf(node->category);
  // Checked before anything is released, so a category without a panel picture leaves the slots as
  // they are.
  if (info == nullptr || info->composeAnimation == nullptr || slot < 0) return;
  // Clears the slot of the part mounted before. ToggleEquip changes only the place of the replaced
  // part and relies on this to release its picture.
  ReleaseComposePicture(node);
  const PartItemRecord& r = node->record;
  const POINT at = node->category == PartBag
                       ? kBagPosition
                       : Offset(r, part_field::kPanelOffsetX, part_field::kPanelOffsetY);
  const CCharacterDataStore& store = context_->characterData;
  mounted_[slot] =
      economy::LoadComposePicture(store, info->pictureSet, info->composeAnimation,
                                  r.U16(part_field::kPanelFrame), at.x, at.y, gfx_.BitToSurfaceGxBmp);
  if (mounted_[slot]) hitRects_[slot] = RectOf(*mounted_[slot]);
  // Arms are one part with two pictures, so a second frame and offset of the same record fill the
  // right slot.
  if (node->category != PartArms) return;
  const POINT right = Offset(r, part_field::kRightArmOffsetX, part_field::kRightArmOffsetY);
  mounted_[SlotRightArm] =
      economy::LoadComposePicture(store, kPartRightArm, "ComRightArm", r.U16(part_field::kRightArmFrame),
                                  right.x, right.y, gfx_.BitToSurfaceGxBmp);
  if (mounted_[SlotRightArm]) hitRects_[SlotRightArm] = RectOf(*mounted_[SlotRightArm]);
}

void CStorageScreen::DrawRobotPanel(POINT cursor) {
  // Worked out anew for each frame and before the drawing, since DrawPanelSlot outlines by it and
  // DrawHoveredPartInfo reads it later in the same frame.
  hoveredEquip_ = 0;
  if (hovered_ == ControlRobotPanel) {
    for (const SlotCategory& s : kHitOrder) {
      // The first hit wins where pictures overlap, which is why the left-hand weapon, drawn last
      // and so in front, is tested first.
      if (InRect(hitRects_[s.slot], cursor)) {
        hoveredEquip_ = s.category;
        break;
      }
    }
  }
  for (const SlotCategory& s : kDrawOrder) DrawPanelSlot(s.slot, s.category);
  if (hoveredEquip_ != lastHoveredEquip_) {
    lastHoveredEquip_ = hoveredEquip_;
    if (hoveredEquip_ != 0) PlaySound(kSoundWindow);
  }
}

void CStorageScreen::DrawPanelSlot(int slot, BYTE category) {
  SpriteRecord* sprite = SlotPresent(slot) ? mounted_[slot].get() : base_[slot].get();
  if (sprite == nullptr) return;
  // Compared by category, so hovering one arm outlines both. The outline needs all four library
  // calls; if one could not be bound, the plain picture is printed.
  if (category != hoveredEquip_ || !initOutLine_ || !getOutLineObjects_ || !drawOutLine16_ ||
      !releaseOutLine_) {
    Print(sprite);
    return;
  }
  initOutLine_(sprite->GetWidth(), sprite->GetHeight());
  getOutLineObjects_(sprite);
  POINT at;
  sprite->GetPosition(&at);
  drawOutLine16_(&at, 200, 250, 200);
  releaseOutLine_();
}

void CStorageScreen::SelectHoveredEquipped() {
  if (hoveredEquip_ == 0) return;
  // Only the target moves; the strip then walks to the part and selects it. A base picture has no
  // node and is ignored.
  if (const CPartItemNode* node = FindEquipped(hoveredEquip_)) targetLine_ = IndexOf(node);
}

}  // namespace storage
