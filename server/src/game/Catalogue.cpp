#include "game/Catalogue.h"

namespace server {
namespace {

namespace kind = protocol::field::kind;
using protocol::field::ItemBlock;

// Fire kinds of the weapons: 1 fires once a second (a sword in the right
// hand), 2 and 5 fire bursts, 3 fires freely, 4 spends booster energy.
constexpr std::uint8_t kSword = 1, kBurst = 2, kBurstAlt = 5;
// Right weapon 5 is the gun the solo missions give the robot.
constexpr std::uint16_t kPresetGun = 5;

std::uint8_t FireKind(std::uint8_t itemKind, std::uint16_t id) {
  if (itemKind == kind::kRightWeapon)
    return id == kPresetGun ? kBurst : static_cast<std::uint8_t>(1 + id % 5);
  return static_cast<std::uint8_t>(2 + id % 4);
}

ItemBlock Part(std::uint8_t itemKind, std::uint16_t id) {
  ItemBlock item;
  item.kind = itemKind;
  item.itemId = id;
  item.weight = itemKind == kind::kLegs ? 3000 + 500 * id : 100 + 20 * id;
  item.price = 1000 * (id + 1);
  item.boosterValue = itemKind == kind::kBody ? 1000 + 200 * id : 10 + 5 * id;
  item.energy = 500 + 100 * id;
  item.attack = static_cast<std::uint16_t>(10 + 5 * id);
  item.defence = static_cast<std::uint16_t>(10 + 3 * id);
  switch (itemKind) {
    case kind::kHead:
      item.headRange = static_cast<std::uint8_t>(5 + id);
      item.headLevel = static_cast<std::uint8_t>(1 + id % 3);
      break;
    case kind::kLegs: item.speedClass = static_cast<std::uint8_t>(id); break;
    case kind::kBooster: item.acceleration = static_cast<std::uint8_t>(100 + 10 * id); break;
    case kind::kBag: item.capacity = 2000 + 500u * id; break;
    case kind::kShield: item.shieldValue = static_cast<std::uint8_t>(id); break;
    case kind::kRightWeapon:
    case kind::kShoulderWeapon: {
      const std::uint8_t fire = FireKind(itemKind, id);
      item.fireKind = fire;
      item.ammunition = fire == kSword ? 0 : 60 + 20 * id;
      item.duration = 10;
      item.burstSize = fire == kBurst || fire == kBurstAlt ? 3 : 1;
      item.fireInterval = static_cast<std::uint8_t>(2 + id % 3);
      item.bulletSpeed = static_cast<std::uint8_t>(4 + id);
      break;
    }
    default: break;
  }
  return item;
}

struct Gadget {
  const char* name;
  std::int32_t price, weight;
  // The record's byte 14 and the words at bytes 15, 17 and 19 (their
  // meaning depends on the type).
  std::uint8_t seconds;
  std::uint16_t values[3];
};

constexpr Gadget kGadgets[kSpecialWeaponTypes] = {
    {"보호막", 3000, 50, 20, {0, 0, 30}},    // 30 % less damage for 20 s
    {"스텔스", 4000, 40, 15, {0, 0, 0}},     // 15 s
    {"핵폭탄", 9000, 120, 0, {500, 5, 0}},   // power 500, 5 cells
    {"섬광탄", 2500, 30, 8, {0, 4, 0}},      // 4 cells, 8 s
    {"전자덫", 2000, 35, 10, {0, 3, 0}},     // 10 s, 3 cells
    {"시한폭탄", 3500, 60, 5, {300, 3, 0}},  // 5 s fuse, power 300, 3 cells
    {"수리킷", 1500, 20, 0, {0, 0, 200}},    // repairs 200
    {"귀환장치", 1000, 10, 0, {0, 0, 0}},    // back to the gateway
};

}  // namespace

std::optional<ItemBlock> CatalogueItem(std::uint8_t itemKind, std::uint16_t itemId) {
  if (itemKind == kind::kSpecialWeapon) {
    if (itemId >= kSpecialWeaponTypes) return std::nullopt;
    const Gadget& g = kGadgets[itemId];
    ItemBlock item;
    item.kind = itemKind;
    item.itemId = itemId;
    item.name = g.name;
    item.price = g.price;
    item.weight = g.weight;
    item.energy = 1;
    item.gadgetSeconds = g.seconds;
    for (int i = 0; i < 3; ++i) item.gadgetValues[i] = g.values[i];
    return item;
  }
  if (!kind::IsPart(itemKind) || itemId >= kPartsPerKind) return std::nullopt;
  return Part(itemKind, itemId);
}

int RepairAmount() { return kGadgets[gadget::kRepair].values[2]; }

double SpeedOfIndex(std::uint8_t index) { return 0.1 + 0.02 * (index % 64); }

}  // namespace server
