// The state panel (booster gauge, weapon slots, sliding detail panel with the
// part energies), the mineral and money counters, the bag load and the
// low-energy warning.
#include "CHudView.h"

#include <cstdio>

#include "RivalsDll/UserRecord.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace hudview {

namespace {

// Draws the state panel, the booster gauge, the counters and the bag load from the values in the
// shared game context, and sounds the low-energy warning. DrawStatePanel advances the slide one
// step per call and draws the part bars and slot counts over the panel. Weapon pictures take
// another path: DrawSlot paints them into the userState picture, which keeps them until the slots
// are repainted. Percentages and levels come from small free functions, shared so that bars and
// warning agree.
constexpr COLORREF kGreenText = 0x28FA14;
constexpr COLORREF kSlotCountText = 0x64FFC8;
constexpr COLORREF kBoosterLowText = 0x0000FF;
constexpr COLORREF kBoosterText = 0xFFEA96;
// The check passes once the difference exceeds this, so at 2000 ms.
constexpr DWORD kEnergyCheckMs = 1999;
constexpr int kDigitStep = 9;

// The four weapon slots of the panel, in drawing and hit-test order.
struct WeaponSlot {
  int equipped;   // index of SharedGameContext::equippedParts
  BYTE selected;  // selectedWeaponSlot that frames it; 0: never framed
};
constexpr WeaponSlot kWeaponSlots[4] = {{kSlotRightWeapon, kWeaponSlotRight},
                                        {kSlotLeftWeapon, 0},
                                        {kSlotShoulderWeapon, kWeaponSlotShoulder},
                                        {kSlotSpecialWeapon, kWeaponSlotSpecial}};

}  // namespace

int PartPercent(std::int32_t energy, std::int32_t maximum) {
  if (maximum == 0) return 0;
  // Multiplied in 64 bits, so a large energy cannot overflow, and cut toward zero: 50 of 80 gives
  // 62. A maximum of 0 returned 0 above, which counts as an emergency.
  return static_cast<int>(static_cast<std::int64_t>(energy) * 100 / maximum);
}

// The limits belong to the lower level: 61 is normal, 60 and 21 are warnings, 20 is an emergency.
EnergyLevel EnergyLevelOf(int percent) {
  if (percent > 60) return EnergyLevel::kNormal;
  if (percent > 20) return EnergyLevel::kWarning;
  return EnergyLevel::kEmergency;
}

bool BoosterLow(std::int32_t energy, std::int32_t capacity) {
  // The ratio is kept in single precision and compared with the double 0.3:
  // 30 of 100 lies just above it.
  const float ratio = capacity == 0 ? 0.0f : static_cast<float>(energy) / static_cast<float>(capacity);
  // So 30 of 100 is not low but 29 is. A capacity of 0 gives the ratio 0 and counts as low.
  return static_cast<double>(ratio) <= 0.3;
}

std::int32_t HandWeaponCount(const ItemRecord& weapon, std::int32_t boosterEnergy) {
  // The number shown is whatever limits firing: the weapon's own energy, the shots the booster can
  // still pay for, or the ammunition. With booster energy 250 and a shot cost of 40 it is 6.
  switch (weapon.FireKind()) {
    case kFireOncePerSecond: return weapon.Energy();
    case kFireBoosterEnergy:
      // A weapon without a shot cost shows no shots rather than dividing by 0.
      return weapon.ShotCost() == 0 ? 0 : boosterEnergy / weapon.ShotCost();
    default: return weapon.Ammunition();
  }
}

void CHudView::DrawStatePanel() {
  const int H = screenHeight_;
  const int Y = H - 212;
  HudPictures& p = pictures_;
  SpriteRecord& D = p.detailUserState;
  const int dw = D.GetWidth(), dh = D.GetHeight();
  const auto detailColumns = [&](int from, int to, RECT dest) {
    CopyToScreen(D, dest, RECT{from, 0, to, dh}, kCopyKeyed);
  };
  // The x of the weapon panel, which moves along with the edge of the detail panel sliding out
  // from the left.
  int panelX = 6;
  switch (statePanelMode_) {
    // The last 6 columns of the detail picture stay visible at the screen edge while the panel is
    // closed.
    case kPanelClosed: detailColumns(dw - 6, dw, RECT{0, Y + 6, 7, Y + 6 + dh}); break;
    case kPanelOpen:
      Print(D, 0, H - 205);
      panelX = 107;
      break;
    case kPanelOpening:
      detailOffset_ += 20;
      if (detailOffset_ < dw) {
        detailColumns(dw - detailOffset_, dw, RECT{0, Y + 7, detailOffset_ + 1, Y + 7 + dh});
        panelX = detailOffset_;
      } else {
        statePanelMode_ = kPanelOpen;
        Print(D, 0, H - 205);
        detailOffset_ = 0;
        // One pixel past the resting place of 107 for this single drawing. The test for 107 below
        // therefore holds back the attack and defence text until the next one.
        panelX = 108;
      }
      break;
    case kPanelClosing:
      detailOffset_ += 30;
      if (detailOffset_ < dw - 6) {
        detailColumns(detailOffset_, dw, RECT{0, Y + 6, dw - detailOffset_, Y + 6 + dh});
        panelX = dw - detailOffset_;
      } else {
        detailColumns(dw - 7, dw, RECT{0, Y + 7, 7, Y + 7 + dh});
        statePanelMode_ = kPanelClosed;
        detailOffset_ = 0;
      }
      break;
    default: break;
  }
  Print(p.commonUserState);
  Print(p.userState, panelX, Y);
  if (statePanelMode_ == kPanelOpen && panelX == 107) DrawAttackDefence();
  // The bars lie on the panel pictures, so they have to be drawn after them.
  if (statePanelMode_ == kPanelOpen) DrawPartEnergyBars();
  DrawWeaponSlotCounters();
}

void CHudView::DrawAttackDefence() {
  if (!links_.blit.textEx || !context_) return;
  const int H = screenHeight_;
  char text[48];
  // The numbers are also the fallback when the player's own record is not there.
  if (!own_ || own_->beginner == 0 || !variant_.beginnerTag)
    std::snprintf(text, sizeof text, "A:%d D:%d", context_->attackAbility, context_->defenceAbility);
  else std::snprintf(text, sizeof text, "Beginner");
  links_.blit.textEx(RECT{1, H - 174, 68, H - 162}, text, kGreenText, 0, 0, 0);
}

void CHudView::DrawPartEnergyBars() {
  // Counts drawings, and its lowest bit makes the emergency bars blink, so all of them blink
  // together.
  ++energyBarFrames_;
  if (!context_) return;
  const std::int32_t energy[kPartCount] = {context_->headEnergy, context_->bodyEnergy, context_->armsEnergy,
                                           context_->legsEnergy};
  const std::int32_t maximum[kPartCount] = {context_->headEnergyMax, context_->bodyEnergyMax,
                                            context_->armsEnergyMax, context_->legsEnergyMax};
  for (int part = 0; part < kPartCount; ++part) {
    RECT& bar = layout_.partBars[static_cast<std::size_t>(part)];
    const int percent = PartPercent(energy[part], maximum[part]);
    // The bar is 0 to 30 pixels long whatever the energy.
    const int shown = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
    // 45 percent gives 45 * 30 / 100 = 13 pixels. The rectangle in layout_ itself is changed, with
    // only its left edge kept as the fixed point.
    bar.right = bar.left + shown * 30 / 100;
    SpriteRecord* picture = &pictures_.energyBarNormal;
    COLORREF colour = 0x102B60;
    auto& status = pictures_.partStatus[static_cast<std::size_t>(part)];
    switch (EnergyLevelOf(percent)) {
      case EnergyLevel::kNormal: break;
      case EnergyLevel::kWarning:
        Print(status[0]);
        picture = &pictures_.energyBarWarn;
        colour = 0x68DAFC;
        break;
      case EnergyLevel::kEmergency:
        // The bar blinks every frame; the picture stays.
        picture = (energyBarFrames_ & 1) ? &pictures_.energyBarEmergency : nullptr;
        colour = 0x91F3FF;
        break;
    }
    // A bar without length is skipped, so no picture is squeezed into an empty rectangle.
    if (picture && bar.right > bar.left) CopyToScreen(*picture, bar, layout_.energyBarSource, kCopyPlain);
    if (EnergyLevelOf(percent) == EnergyLevel::kEmergency) Print(status[1]);
    if (links_.blit.textEx && variant_.energyValues) {
      char text[16];
      std::snprintf(text, sizeof text, "%d", energy[part]);
      // The text gets the full 30 pixels rather than the bar's current length, so it keeps its
      // place as the energy drops.
      links_.blit.textEx(RECT{bar.left, bar.top, bar.left + 30, bar.bottom}, text, colour, 0, 1, 0);
    }
  }
}

void CHudView::DrawWeaponSlotCounters() {
  if (!context_ || !links_.blit.textEx) return;
  // The slots have screen rectangles only for the two resting places, so the counts vanish while
  // the panel slides.
  if (statePanelMode_ != kPanelClosed && statePanelMode_ != kPanelOpen) return;
  const auto& slots = statePanelMode_ == kPanelClosed ? layout_.slotsCollapsed : layout_.slotsExpanded;
  const auto count = [&](int slot, std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    links_.blit.textEx(slots[static_cast<std::size_t>(slot)], text, kSlotCountText, 0, 2, 0);
  };
  // Slots without an item show no number, and the special weapon in slot 3 has no count at all.
  if (const ItemRecord* hand = context_->equippedParts[kSlotRightWeapon])
    count(0, HandWeaponCount(*hand, context_->boosterEnergy));
  if (const ItemRecord* shield = context_->equippedParts[kSlotLeftWeapon]) count(1, shield->Energy());
  if (const ItemRecord* back = context_->equippedParts[kSlotShoulderWeapon]) count(2, back->Ammunition());
}

// Has to run after a change of equipment or of the selected weapon, since drawing the panel only
// prints the picture as last painted.
void CHudView::RepaintWeaponSlots() {
  for (int slot = 0; slot < 4; ++slot) DrawSlot(slot);
}

void CHudView::DrawSlot(int slot) {
  SpriteRecord& panel = pictures_.userState;
  if (!links_.blit.copy || panel.GetSurface() == 0) return;
  const RECT at = layout_.slotsRelative[static_cast<std::size_t>(slot)];
  const RECT source = layout_.itemPictureSource;
  const auto paint = [&](SpriteRecord* picture, DWORD flags) {
    if (picture && picture->GetSurface() != 0) links_.blit.copy(&panel, picture, at, source, 0, flags);
  };
  // The empty board goes first and wipes the slot's old picture; an unequipped slot ends there.
  // The selection frame comes next and the item last, copied keyed so that what lies beneath shows
  // around it.
  paint(&pictures_.itemBoxBoard, kCopyPlain);
  const WeaponSlot& s = kWeaponSlots[slot];
  const ItemRecord* part = context_ ? context_->equippedParts[s.equipped] : nullptr;
  if (!part) return;
  if (s.selected != 0 && context_->selectedWeaponSlot == s.selected)
    paint(&pictures_.itemSelected, kCopyPlain);
  paint(ItemPictureOf(part->kind, part->itemId), kCopyKeyed);
}

void CHudView::DrawBoosterGauge() {
  if (!context_ || !context_->equippedParts[kSlotBooster]) return;
  const int H = screenHeight_;
  const RECT gauge = layout_.boosterGauge;
  const std::int32_t energy = context_->boosterEnergy, capacity = context_->boosterCapacity;
  float ratio = capacity == 0 ? 0.0f : static_cast<float>(energy) / static_cast<float>(capacity);
  // Holding the ratio to 0 to 1 keeps the bar within its 97 pixels when the energy is below 0 or
  // above the capacity. Half full gives 48 pixels, since the fraction is cut.
  if (ratio < 0.0f) ratio = 0.0f;
  if (ratio > 1.0f) ratio = 1.0f;
  const int top = gauge.bottom - static_cast<int>(static_cast<float>(layout_.boosterGaugeHeight) * ratio);
  const bool low = BoosterLow(energy, capacity);
  // The second picture appears in every other drawing while the booster is low.
  SpriteRecord& bar = pictures_.boosterBar[low && (boosterBlink_ & 1) ? 1 : 0];
  if (top < gauge.bottom) CopyToScreen(bar, RECT{1, top, 5, H - 244}, layout_.boosterBarSource, kCopyPlain);
  if (links_.blit.text) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", energy);
    // Drawn at the bar's upper end, so the number moves up and down with the level.
    links_.blit.text(5, top, text, low ? kBoosterLowText : kBoosterText, 0, 0);
  }
  ++boosterBlink_;
}

void CHudView::DrawBagLoad() {
  if (!context_ || !links_.blit.textEx) return;
  const int W = screenWidth_;
  char text[32];
  if (const ItemRecord* bag = context_->equippedParts[kSlotBag])
    std::snprintf(text, sizeof text, "%d/%d", context_->bagWeight, bag->BagCapacity());
  else std::snprintf(text, sizeof text, "Not Install");
  links_.blit.textEx(RECT{W - 67, 87, W - 16, 99}, text, kGreenText, 0, 2, 0);
}

void CHudView::DrawMineralCount() {
  Print(pictures_.mineralIcon);
  if (context_) DrawNumber(context_->minerals, layout_.mineralDigits.x, layout_.mineralDigits.y);
}

void CHudView::DrawMoneyCount() {
  Print(pictures_.moneyIcon);
  if (context_) DrawNumber(context_->money, layout_.moneyDigits.x, layout_.moneyDigits.y);
}

// A 32-bit value has at most 10 digits, which fits the buffer, and 0 still prints one digit. The
// value 305 at x 734 puts its digits at 734, 743 and 752.
void CHudView::DrawNumber(std::uint32_t value, int x, int y) {
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%u", value);
  for (int i = 0; i < n; ++i, x += kDigitStep)
    Print(pictures_.digits[static_cast<std::size_t>(text[i] - '0')], x, y);
}

void CHudView::CheckEnergyWarning() {
  if (!context_) return;
  const DWORD now = plat::GetTickCount();
  // The flag lets the very first check run at once, whatever the tick count is. Later checks wait
  // out the interval, and the unsigned difference survives a wrap of the counter.
  if (energyChecked_ && now - lastEnergyCheck_ <= kEnergyCheckMs) return;
  const std::int32_t energy[kPartCount] = {context_->headEnergy, context_->bodyEnergy, context_->armsEnergy,
                                           context_->legsEnergy};
  const std::int32_t maximum[kPartCount] = {context_->headEnergyMax, context_->bodyEnergyMax,
                                            context_->armsEnergyMax, context_->legsEnergyMax};
  bool due = false;
  // Below 21 is the same limit as the emergency level, so the sound goes with the blinking bars.
  // One such part is enough, and a part with a maximum of 0 counts too.
  for (int part = 0; part < kPartCount; ++part) due = due || PartPercent(energy[part], maximum[part]) < 21;
  // Stored whether or not a sound is due, so a part that becomes low between checks is announced
  // at the next one.
  lastEnergyCheck_ = now;
  energyChecked_ = true;
  if (due) PlaySound(kSoundEnergyWarning);
}

}  // namespace hudview
