// The game's items as the server knows them: every part's and special
// weapon's values, and the robots' speed table. The client has the same
// values in its data files (the part table, the special-weapon catalogue,
// the speed table) and lays the values the server sends over its own, so
// the two must agree: these are the values of the game data this project
// ships (tools/datamaker), eight parts of each kind (item ids 0 to 7).
#pragma once

#include <cstdint>
#include <optional>

#include "protocol/Field.h"

namespace server {

inline constexpr int kPartsPerKind = 8;
inline constexpr int kSpecialWeaponTypes = 8;

// Special-weapon types that the field's rules name.
namespace gadget {
inline constexpr std::uint16_t kRepair = 6, kTeleport = 7;
}

// An item of `kind` (1-10) and `itemId` (a special weapon's type) with its
// values, its energy at its maximum and no instance; nothing when the game
// has no such item.
std::optional<protocol::field::ItemBlock> CatalogueItem(std::uint8_t kind, std::uint16_t itemId);

// What a repair special weapon gives back in all.
int RepairAmount();

// The speed table: pixels per millisecond of a speed index (a leg's speed
// class, a projectile's speed).
double SpeedOfIndex(std::uint8_t index);

}  // namespace server
