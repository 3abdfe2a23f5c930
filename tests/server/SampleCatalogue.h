// A catalogue like the sample data's (tools/datamaker): eight items of
// every kind, item i priced 1000 x (i + 1), the eight special weapons (the
// repair gives 200) and the speed table (index i: 0.1 + 0.02 x (i mod 64)).
#pragma once

#include <string>
#include <vector>

#include "economy/Catalogue.h"

namespace servertest {

// Each value is worked out from the category and the item's index alone, so every call gives an
// equal catalogue and a test can compute what it expects. Items go in by category, then by index.
inline server::economy::Catalogue SampleCatalogue() {
  namespace category = protocol::category;
  // Indexed by the category number, so the order must follow protocol::category; a category above
  // 10 would read past the end.
  const char* const names[] = {"", "Head", "Body", "Arms", "Leg", "RW", "LW", "SW", "", "Booster", "Bag"};
  server::economy::Catalogue catalogue;
  for (std::uint8_t c = category::kFirst; c <= category::kLast; ++c) {
    if (c == category::kSpecialWeapon) continue;
    for (int i = 0; i < 8; ++i) {
      protocol::PartValues v;
      v.category = c;
      v.weight = c == category::kLegs ? 3000 + 500 * i : 100 + 20 * i;
      v.price = 1000 * (i + 1);
      v.output = c == category::kBody ? 1000 + 200 * i : 10 + 5 * i;
      v.durability = 500 + 100 * i;
      v.attack = static_cast<std::uint16_t>(10 + 5 * i);
      v.defence = static_cast<std::uint16_t>(10 + 3 * i);
      if (c == category::kHead) {
        v.first = static_cast<std::uint8_t>(5 + i);
        v.second = static_cast<std::uint8_t>(1 + i % 3);
      }
      if (c == category::kLegs || c == category::kLeftWeapon) v.first = static_cast<std::uint8_t>(i);
      if (c == category::kBooster) v.first = static_cast<std::uint8_t>(100 + 10 * i);
      if (c == category::kBag) v.bagCapacity = 2000 + 500 * i;
      if (c == category::kRightWeapon || c == category::kShoulderWeapon) {
        // Right weapons 0 to 7 get the kinds 1, 2, 3, 4, 5, 2, 2, 3: without the exception item 5
        // would fall back to 1. Shoulder weapons run through 2 to 5 twice and never get 1.
        v.fireKind =
            static_cast<std::uint8_t>(c == category::kRightWeapon ? (i == 5 ? 2 : 1 + i % 5) : 2 + i % 4);
        // Kind 1 goes without a magazine, which here means right weapon 0 only; right weapon 1
        // gets 60 + 20 = 80.
        v.magazine = v.fireKind == 1 ? 0 : 60 + 20 * i;
        v.duration = 10;
        v.burst = v.fireKind == 2 || v.fireKind == 5 ? 3 : 1;
        v.fireInterval = static_cast<std::uint8_t>(2 + i % 3);
        v.bulletSpeed = static_cast<std::uint8_t>(4 + i);
      }
      catalogue.Add(server::economy::PartEntry{v, std::string(names[c]) + "-" + std::to_string(i)});
    }
  }
  const std::uint32_t prices[] = {3000, 4000, 9000, 2500, 2000, 3500, 1500, 1000};
  const std::uint32_t weights[] = {50, 40, 120, 30, 35, 60, 20, 10};
  for (int type = 0; type < 8; ++type) {
    protocol::GadgetValues g;
    g.price = prices[type];
    g.weight = weights[type];
    if (type == server::economy::gadget::kRepair) g.value19 = 200;
    catalogue.Add(server::economy::GadgetEntry{g, "Gadget-" + std::to_string(type)});
  }
  std::vector<float> speeds(256);
  // The speeds repeat every 64 entries: index 63 gives 0.1 + 1.26 = 1.36, and index 64 is back at
  // 0.1.
  for (std::size_t i = 0; i < speeds.size(); ++i) speeds[i] = 0.1f + 0.02f * static_cast<float>(i % 64);
  catalogue.SetSpeeds(std::move(speeds));
  return catalogue;
}

}  // namespace servertest
