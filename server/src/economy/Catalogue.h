// What the game's data says of every part and special weapon, and how fast
// each speed index goes: the same files the client reads, so that the
// server's prices, values, maxima and speed checks are the client's. The
// server reads them itself (it links nothing of the client):
// KitCharacter/Tervalune.Chr (the part tables and the names in their picture
// records), KitCharacter/Spw.chr (the special weapons) and
// data/SpeedAbility.con (the speed table).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "protocol/Economy.h"

namespace server::economy {

// One part of the tables. Its durability and magazine are the part's maxima.
struct PartEntry {
  protocol::PartValues values;
  std::string name;
};

// One special weapon: its record as the frames carry it.
struct GadgetEntry {
  protocol::GadgetValues values;
  std::string name;
};

// Special-weapon types that the field's rules name.
namespace gadget {
inline constexpr std::uint16_t kRepair = 6, kTeleport = 7;
}

class Catalogue {
 public:
  // Reads the three files of the game folder `gameFolder`; nothing, with the
  // problem in `error`, when one is missing or not what it should be.
  static std::optional<Catalogue> Load(const std::string& gameFolder, std::string* error);
  // The same from the files' bytes.
  static std::optional<Catalogue> Read(std::span<const std::uint8_t> characterData,
                                       std::span<const std::uint8_t> gadgets, std::string* error);

  // The part of a category (not 8) and item id; null when the tables have none.
  const PartEntry* Part(std::uint8_t category, std::uint16_t itemId) const;
  // The special weapon of a type; null when there is none.
  const GadgetEntry* Gadget(std::uint16_t type) const;
  // How many items a category has (8: the special weapons).
  std::size_t Count(std::uint8_t category) const;
  // What a repair special weapon gives back in all (its record's value).
  int RepairAmount() const;
  // Pixels per millisecond of a speed index (a leg's speed class, a
  // projectile's speed); nothing for an index past the table, or whose value
  // is damaged (not a finite speed of 0 or more), which the server leaves alone.
  std::optional<double> Speed(std::uint8_t index) const;
  // Reads the speed table's file; false, with the problem in `error`, when it
  // is shorter than its header. As the client does, it holds the entries its
  // header counts, as many as the file has.
  bool ReadSpeeds(std::span<const std::uint8_t> table, std::string* error);

  // The price the shop asks for an item; nothing for an item it does not sell
  // (none in the tables, or no price above 0).
  std::optional<std::int32_t> Price(std::uint8_t category, std::uint16_t itemId) const;

  // Building one by hand (tests).
  void Add(PartEntry part);
  void Add(GadgetEntry gadget);
  void SetSpeeds(std::vector<float> speeds) { speeds_ = std::move(speeds); }

 private:
  std::array<std::vector<PartEntry>, protocol::category::kLast + 1> parts_;
  std::vector<GadgetEntry> gadgets_;
  std::vector<float> speeds_;
};

}  // namespace server::economy
