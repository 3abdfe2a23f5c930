// The stored-part list: nodes built from the item-list replies, the layout
// sent when the screen is left, the large picture of the current part.
#include <cstring>

#include "EconomyKit/EquipmentCheck.h"
#include "EconomyKit/PartPictures.h"
#include "ScreenKit/SpriteLoader.h"
#include "StorageScreen.h"
#include "common/ByteOrder.h"

namespace storage {

namespace {

// Byte of the item-list reply that says whether the part is mounted; the
// in-bag byte follows it, then the serial and the name.
int PlaceByteOf(BYTE category) {
  // 0 marks a category without a known layout; AddPartNode drops such a frame.
  switch (category) {
    case PartHead: return 28;
    case PartBody:
    case PartArms: return 26;
    case PartLeg:
    case PartLW:
    case PartBooster: return 27;
    case PartRW:
    case PartSW: return 35;
    case PartBag: return 30;
    default: return 0;
  }
}

constexpr int kGadgetPlaceByte = 26;
constexpr int kGadgetNameShift = 6;

}  // namespace

// Each reply adds one part, so the list grows frame by frame and the equipment check is repeated
// after each one. The first part becomes the current one, matching the line_ of 0 that Reset
// leaves; a frame that yields no node does not count.
void CStorageScreen::OnStoredItem(const screenkit::FrameReader& frame) {
  if (!frame.Has(3, 1)) return;
  const BYTE category = frame.U8(3);
  CPartItemNode* node = category == PartSpecialWeapon ? AddSpecialWeaponNode(frame) : AddPartNode(frame);
  if (node == nullptr) return;
  ++count_;
  CheckEquipment();
  if (count_ == 1) {
    current_ = head_;
    ShowLargePicture(current_);
  }
}

CPartItemNode* CStorageScreen::AddPartNode(const screenkit::FrameReader& frame) {
  const BYTE category = frame.U8(3);
  // The serial ends at byte p + 5, which is p + 3 bytes counted from byte 3. For a head p is 28:
  // mounted byte 28, bag byte 29, serial 30 to 33, name from 34.
  const int p = PlaceByteOf(category);
  // The frame reaches at least to the serial, the name may be empty.
  if (p == 0 || !frame.Has(3, static_cast<std::size_t>(p + 3))) return nullptr;

  auto node = std::make_unique<CPartItemNode>();
  node->category = category;
  node->itemId = frame.U16(4);
  LoadPartRecord(context_->characterData, category, node->itemId, &node->record);
  PartItemRecord& r = node->record;
  // The maximum comes from the table record, so it must be read before LayItemValues gets that
  // record together with the frame; the gauges and prices later measure the current value against
  // it.
  node->maxDurability = node->Durability();
  if (category == PartRW || category == PartSW) node->maxMagazine = node->Magazine();

  LayItemValues(frame, category, &r);
  // The storage keeps the left-hand weapon's byte as its kind.
  if (category == PartLW) r.SetU8(part_field::kFireKind, frame.U8(26));

  // The mounted byte goes first: a part with both bytes set counts as mounted, and the bag byte is
  // not read.
  if (frame.U8(p) == 1) {
    node->place = PlaceEquipped;
    BuildComposePicture(node.get());
    // The pointer stays good after the move into the list, since only ownership passes and the
    // node keeps its address.
    if (category == PartBag) equippedBag_ = node.get();
  } else {
    node->place = frame.U8(p + 1) != 0 ? PlaceBag : PlaceStorage;
  }
  node->serial = frame.U32(p + 2);
  frame.Text(p + 6, node->name, sizeof node->name);
  LoadSmallPicture(node.get());
  CPartItemNode* added = node.get();
  AppendNode(std::move(node));
  return added;
}

CPartItemNode* CStorageScreen::AddSpecialWeaponNode(const screenkit::FrameReader& frame) {
  const int nameAt = kGadgetPlaceByte + 5;
  if (!frame.Has(3, nameAt - 3)) return nullptr;
  auto node = std::make_unique<CPartItemNode>();
  node->category = PartSpecialWeapon;
  // A price of 0 is a known price, so QueryPrices does not ask the server about a special weapon.
  node->repairPrice = 0;
  node->refillPrice = 0;
  const int weight = gadgets_.SetEntryFromPacket(frame.At(0), frame.Length(), CGadgetCatalogue::kAnswerWeight,
                                                 kGadgetNameShift);
  node->record.SetU32(part_field::kWeight, static_cast<DWORD>(weight));
  node->itemId = frame.U16(4);
  node->place = frame.U8(kGadgetPlaceByte) != 0 ? PlaceBag : PlaceStorage;
  node->serial = frame.U32(kGadgetPlaceByte + 1);
  frame.Text(nameAt, node->name, sizeof node->name);
  LoadSmallPicture(node.get());
  CPartItemNode* added = node.get();
  AppendNode(std::move(node));
  return added;
}

// The list owns its nodes from here on and FreeNodes deletes them. Appending keeps the order of
// arrival, so the index of a part does not change while more parts come in, and line_ and
// targetLine_ stay correct.
void CStorageScreen::AppendNode(std::unique_ptr<CPartItemNode> node) {
  CPartItemNode** tail = &head_;
  while (*tail) tail = &(*tail)->next;
  *tail = node.release();
}

void CStorageScreen::LoadSmallPicture(CPartItemNode* node) {
  Sprite picture = economy::LoadPartPicture(context_->characterData, economy::PartPictureKind::Small,
                                            node->category, node->itemId, 0, 0, gfx_.BitToSurfaceGxBmp);
  if (picture) node->smallPicture = *picture;
}

// One frame per part: category, item id, mounted flag, bag flag and serial, nine bytes in all. A
// part in the storage is sent with both flags 0.
void CStorageScreen::SaveLayout() {
  for (const CPartItemNode* node = head_; node; node = node->next) {
    BYTE payload[9];
    payload[0] = node->category;
    common::StoreU16(payload + 1, node->itemId);
    payload[3] = node->place == PlaceEquipped ? 1 : 0;
    payload[4] = node->place == PlaceBag ? 1 : 0;
    common::StoreU32(payload + 5, node->serial);
    SendFrame(FrameSaveItem, payload, sizeof payload);
  }
}

void CStorageScreen::ShowLargePicture(const CPartItemNode* node) {
  screenkit::ReleaseSpriteRecord(large_, gfx_.ReleaseSprite);
  if (node == nullptr) return;
  large_ = economy::LoadPartPicture(context_->characterData, economy::PartPictureKind::Large, node->category,
                                    node->itemId, 294, 167, gfx_.BitToSurfaceGxBmp);
}

// Leaves current_ and equippedBag_ pointing at deleted nodes, so a caller that goes on using the
// screen has to clear them, as Reset does.
void CStorageScreen::FreeNodes() {
  while (head_) {
    CPartItemNode* next = head_->next;
    if (head_->smallPicture.surface != 0 && gfx_.ReleaseSprite) gfx_.ReleaseSprite(&head_->smallPicture);
    delete head_;
    head_ = next;
  }
}

CPartItemNode* CStorageScreen::FindEquipped(BYTE category) const {
  for (CPartItemNode* node = head_; node; node = node->next)
    if (node->category == category && node->place == PlaceEquipped) return node;
  return nullptr;
}

// Gives null for an index before the first or past the last part; the strip relies on this for its
// slots beyond either end.
CPartItemNode* CStorageScreen::NodeAt(int index) const {
  if (index < 0) return nullptr;
  CPartItemNode* node = head_;
  for (int i = 0; node && i < index; ++i) node = node->next;
  return node;
}

int CStorageScreen::IndexOf(const CPartItemNode* wanted) const {
  int index = 0;
  for (const CPartItemNode* node = head_; node; node = node->next, ++index)
    if (node == wanted) return index;
  return -1;
}

void CStorageScreen::SelectLine() { current_ = NodeAt(line_); }

bool CStorageScreen::CheckEquipment() {
  return economy::CheckEquipment(head_, statusText_, sizeof statusText_);
}

void CStorageScreen::WriteStatusFile() { economy::WriteStatusFile(statusText_); }

}  // namespace storage
