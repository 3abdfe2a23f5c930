// Repair and refill of the current part: the prices the server names, the
// two gauges and the orders.
#include <cstdint>
#include <cstdio>

#include "ScreenKit/SpriteLoader.h"
#include "StorageScreen.h"
#include "common/ByteOrder.h"

namespace storage {

namespace {

constexpr UINT kTextNoMoney = 82;
// The server refused a repair.
constexpr const char* kTextRepairRefused = "수리할 수 없습니다.";
constexpr int kGaugeLeft = 349;
constexpr int kGaugeWidth = 107;
constexpr COLORREF kPriceColour = 0x32FA14;

// The price of a part before the server has named it.
constexpr std::int32_t kPriceUnknown = -1;

bool HasMagazine(BYTE category) { return category == PartRW || category == PartSW; }

// Products and differences of the server's 32-bit values wrap as they do in
// 32-bit arithmetic.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

std::int32_t MulWrap(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

// The payload starts with category and item id, but the length passed to SendFrame decides how
// much goes out: the repair price is asked by category alone, the refill price by category and id,
// and the orders add the serial and their amounts.
void CStorageScreen::SendPartRequest(BYTE id, const CPartItemNode* node) {
  BYTE payload[15];
  payload[0] = node->category;
  common::StoreU16(payload + 1, node->itemId);
  switch (id) {
    case FrameRefillPrice: SendFrame(id, payload, 3); break;
    case FrameRefill: {
      const std::int32_t amount =
          HasMagazine(node->category) ? Wrap(std::int64_t{node->maxMagazine} - node->Magazine()) : 0;
      common::StoreU32(payload + 3, node->serial);
      common::StoreU32(payload + 7, static_cast<DWORD>(amount));
      SendFrame(id, payload, 11);
      break;
    }
    case FrameRepairPrice: SendFrame(id, payload, 1); break;
    case FrameRepair:
      common::StoreU32(payload + 3, node->serial);
      common::StoreU32(payload + 7, static_cast<DWORD>(node->maxDurability));
      common::StoreU32(payload + 11, static_cast<DWORD>(node->repairPrice));
      SendFrame(id, payload, 15);
      break;
    default: break;
  }
}

// Only prices still unknown are asked for, so coming back to a part sends nothing once its answers
// are in.
void CStorageScreen::QueryPrices() {
  if (current_ == nullptr) return;
  if (current_->repairPrice == kPriceUnknown) SendPartRequest(FrameRepairPrice, current_);
  if (HasMagazine(current_->category) && current_->refillPrice == kPriceUnknown)
    SendPartRequest(FrameRefillPrice, current_);
}

void CStorageScreen::OnRepairPrice(const screenkit::FrameReader& frame) {
  if (!frame.Has(3, 9)) return;
  const BYTE category = frame.U8(3);
  const std::int32_t unit = frame.I32(4);
  const std::int32_t perUnit = frame.I32(8);
  // A unit of 0 still names the price: the price per point, as for a unit of 1.
  const std::int64_t divisor = unit != 0 ? unit : 1;
  // The answer names a category, not one part, so the price is worked out for each listed part of
  // that category.
  for (CPartItemNode* node = head_; node; node = node->next) {
    if (node->category != category) continue;
    const std::int32_t missing = Wrap(std::int64_t{node->maxDurability} - node->Durability());
    // Multiplied before dividing to keep the fraction: 300 points missing at 5 per 10 points is
    // 1500 / 10 = 150, whereas 5 / 10 first would give 0. The 64-bit division also keeps the
    // lowest 32-bit value divided by -1 from overflowing.
    node->repairPrice = Wrap(std::int64_t{MulWrap(missing, perUnit)} / divisor);
  }
}

void CStorageScreen::OnRefillPrice(const screenkit::FrameReader& frame) {
  if (!frame.Has(3, 7)) return;
  const BYTE category = frame.U8(3);
  const WORD itemId = frame.U16(4);
  const std::int32_t unitPrice = frame.I32(6);
  if (!HasMagazine(category)) return;
  for (CPartItemNode* node = head_; node; node = node->next) {
    if (node->category != category || node->itemId != itemId) continue;
    node->refillPrice = MulWrap(Wrap(std::int64_t{node->maxMagazine} - node->Magazine()), unitPrice);
  }
}

void CStorageScreen::OnRefill(const screenkit::FrameReader& frame) {
  if (!frame.Has(3, 11)) return;
  const BYTE category = frame.U8(3);
  const WORD itemId = frame.U16(4);
  const DWORD serial = frame.U32(6);
  for (CPartItemNode* node = head_; node; node = node->next) {
    // Category and item id can be shared by several parts; the serial picks the one that was
    // refilled.
    if (node->category != category || node->itemId != itemId || node->serial != serial) continue;
    if (HasMagazine(category)) {
      node->record.SetU32(part_field::kAmmunition, static_cast<DWORD>(node->maxMagazine));
      // Set to 0, not to unknown, so a full magazine causes no new price request.
      node->refillPrice = 0;
    }
    break;
  }
  // The server's figure for the money replaces the local one even when no listed part matched.
  money_ = frame.I32(10);
}

void CStorageScreen::OnRepair(const screenkit::FrameReader& frame) {
  if (!frame.Has(3, 12)) return;
  if (frame.U8(10) == 0) {
    ShowNoticeText(kTextRepairRefused);
    return;
  }
  const BYTE category = frame.U8(3);
  const WORD itemId = frame.U16(4);
  const DWORD serial = frame.U32(6);
  for (CPartItemNode* node = head_; node; node = node->next) {
    if (node->category != category || node->itemId != itemId || node->serial != serial) continue;
    node->record.SetU32(part_field::kEnergy, static_cast<DWORD>(node->maxDurability));
    node->repairPrice = 0;
    break;
  }
  money_ = frame.I32(11);
}

void CStorageScreen::DrawGauge(int frameY, std::int32_t value, std::int32_t maximum) {
  // A maximum of 0 would divide by zero, so such a part gets no fill.
  if (maximum == 0 || !spriteCopy_ || !gaugeFill_) return;
  // The fill moves in whole percents: 150 of 200 is 75, and 75 * 107 / 100 gives 80 pixels. 64
  // bits keep value * 100 from overflowing.
  const std::int64_t percent = std::int64_t{value} * 100 / maximum;
  const std::int32_t width = static_cast<std::int32_t>(percent * kGaugeWidth / 100);
  const RECT source{0, 0, gaugeFill_->GetWidth(), gaugeFill_->GetHeight()};
  spriteCopy_(nullptr, gaugeFill_.get(), RECT{kGaugeLeft, frameY + 1, kGaugeLeft + width, frameY + 16},
              source, 0, kBlitWait);
}

void CStorageScreen::DrawRefillBar() {
  // Cleared first, so that an early return leaves the refill button without effect. DrawButtons
  // and OnRepairOrRefill read the flag as the last drawn frame left it.
  refillPossible_ = 0;
  if (current_ == nullptr) return;
  const BYTE kind = current_->WeaponKind();
  const bool gauge =
      (current_->category == PartRW && kind != 1 && kind != 4) || (current_->category == PartSW && kind != 4);
  if (!gauge) return;
  Print(refillFrame_.get());
  DrawGauge(545, current_->Magazine(), current_->maxMagazine);
  refillPossible_ = current_->Magazine() != current_->maxMagazine;
  Text(461, 549, kPriceColour, 1, "%d", current_->refillPrice);
}

void CStorageScreen::DrawRepairBar() {
  repairPossible_ = 0;
  if (current_ == nullptr || current_->category == PartSpecialWeapon) return;
  Print(repairFrame_.get());
  DrawGauge(565, current_->Durability(), current_->maxDurability);
  repairPossible_ = current_->Durability() != current_->maxDurability;
  Text(461, 569, kPriceColour, 1, "%d", current_->repairPrice);
}

void CStorageScreen::OnRepairOrRefill() {
  if (current_ == nullptr) return;
  // OnClick comes here for the refill and repair buttons alone, so anything but refill means
  // repair.
  const bool refill = hovered_ == ControlRefill;
  if (!(refill ? refillPossible_ : repairPossible_)) return;
  // No order before the server has named its price: the price is asked for
  // again instead (its answer may have been lost).
  if ((refill ? current_->refillPrice : current_->repairPrice) == kPriceUnknown) {
    SendPartRequest(refill ? FrameRefillPrice : FrameRepairPrice, current_);
    return;
  }
  // Nothing is deducted here: money_ and the part change only when the server's answer arrives in
  // OnRefill or OnRepair.
  if (money_ < (refill ? current_->refillPrice : current_->repairPrice)) {
    ShowNotice(kTextNoMoney);
    return;
  }
  SendPartRequest(refill ? FrameRefill : FrameRepair, current_);
}

}  // namespace storage
