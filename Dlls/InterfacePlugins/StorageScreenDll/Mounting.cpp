// Moving the current part between the robot, the mounted bag and the
// storage. Only the local list changes; the server learns the places from
// the layout sent when the screen is left.
#include <cstdio>

#include "StorageScreen.h"

namespace storage {

namespace {

constexpr UINT kTextBagFull = 81;

}  // namespace

std::int32_t CStorageScreen::GetBagLoad() const {
  std::uint32_t load = 0;
  for (const CPartItemNode* node = head_; node; node = node->next)
    if (node->place == PlaceBag) load += static_cast<std::uint32_t>(node->Weight());
  return static_cast<std::int32_t>(load);
}

bool CStorageScreen::FitsInBag(const CPartItemNode* node) const {
  if (equippedBag_ == nullptr) return false;
  const std::uint32_t needed =
      static_cast<std::uint32_t>(GetBagLoad()) + static_cast<std::uint32_t>(node->Weight());
  return equippedBag_->BagCapacity() >= static_cast<std::int32_t>(needed);
}

void CStorageScreen::ToggleBag() {
  if (equippedBag_ == nullptr || current_ == nullptr) return;
  if (current_ == equippedBag_ || (current_->category == PartBag && current_->place == PlaceEquipped)) return;
  if (current_->place == PlaceBag) {
    current_->place = PlaceStorage;
  } else if (FitsInBag(current_)) {
    if (current_->place == PlaceEquipped) ReleaseComposePicture(current_);
    current_->place = PlaceBag;
  } else {
    ShowNotice(kTextBagFull);
    return;
  }
  CheckEquipment();
}

void CStorageScreen::EmptyBag() {
  for (CPartItemNode* node = head_; node; node = node->next)
    if (node->place == PlaceBag) node->place = PlaceStorage;
}

// A bag is mounted or unmounted with its contents going to the storage; a
// bag mounted in place of another sends the other one to the storage.
void CStorageScreen::ToggleBagEquip() {
  EmptyBag();
  if (current_->place == PlaceEquipped) {
    current_->place = PlaceStorage;
    ReleaseComposePicture(current_);
    equippedBag_ = nullptr;
    return;
  }
  for (CPartItemNode* node = head_; node; node = node->next)
    if (node->category == PartBag && node->place == PlaceEquipped) node->place = PlaceStorage;
  current_->place = PlaceEquipped;
  BuildComposePicture(current_);
  equippedBag_ = current_;
}

void CStorageScreen::ToggleEquip() {
  if (current_ == nullptr || current_->category == PartSpecialWeapon) return;
  if (current_->category == PartBag) {
    ToggleBagEquip();
  } else if (current_->place == PlaceEquipped) {
    current_->place = PlaceStorage;
    ReleaseComposePicture(current_);
  } else {
    if (CPartItemNode* replaced = FindEquipped(current_->category)) replaced->place = PlaceStorage;
    current_->place = PlaceEquipped;
    BuildComposePicture(current_);
  }
  CheckEquipment();
}

void CStorageScreen::DrawBagLoad() {
  if (!gfx_.DrawTextEx) return;
  char text[32];
  if (equippedBag_) {
    std::snprintf(text, sizeof text, "%d/%d", GetBagLoad(), equippedBag_->BagCapacity());
  } else {
    std::snprintf(text, sizeof text, "NO TRUNK");
  }
  gfx_.DrawTextEx(RECT{110, 177, 247, 205}, text, 0x5AE6AA, 4, 2, 0);
}

}  // namespace storage
