// What the game's data says of every part and special weapon: the same
// files the client reads, so that the server's prices, values and maxima
// are the client's. The server reads them itself (it links nothing of the
// client): KitCharacter/Tervalune.Chr (the part tables and the names in
// their picture records) and KitCharacter/Spw.chr (the special weapons).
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
struct PartSpec {
  protocol::PartValues values;
  std::string name;
};

// One special weapon: its record as the frames carry it.
struct GadgetSpec {
  protocol::GadgetValues values;
  std::string name;
};

class Catalogue {
 public:
  // Reads the two files of the game folder `gameFolder`; nothing, with the
  // problem in `error`, when one is missing or not what it should be.
  static std::optional<Catalogue> Load(const std::string& gameFolder, std::string* error);
  // The same from the files' bytes.
  static std::optional<Catalogue> Read(std::span<const std::uint8_t> characterData,
                                       std::span<const std::uint8_t> gadgets, std::string* error);

  // The part of a category (not 8) and item id; null when the tables have none.
  const PartSpec* Part(std::uint8_t category, std::uint16_t itemId) const;
  // The special weapon of a type; null when there is none.
  const GadgetSpec* Gadget(std::uint16_t type) const;
  // How many items a category has (8: the special weapons).
  std::size_t Count(std::uint8_t category) const;
  // The price the shop asks for an item; nothing for an item it does not sell
  // (none in the tables, or no price above 0).
  std::optional<std::int32_t> Price(std::uint8_t category, std::uint16_t itemId) const;

  // Building one by hand (tests).
  void Add(PartSpec part);
  void Add(GadgetSpec gadget);

 private:
  std::array<std::vector<PartSpec>, protocol::category::kLast + 1> parts_;
  std::vector<GadgetSpec> gadgets_;
};

}  // namespace server::economy
