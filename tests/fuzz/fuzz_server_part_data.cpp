// The server's reader of the game's part data: the input is the length of
// the part tables' file (2 bytes), that file, then the special weapons' file;
// every item read is written into the frames the screens read.
#include <cstdint>
#include <span>
#include <string>

#include "economy/Catalogue.h"
#include "protocol/Economy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t first = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
  std::span<const std::uint8_t> parts(data + 2, first), gadgets(data + 2 + first, size - 2 - first);
  std::string error;
  auto catalogue = server::economy::Catalogue::Read(parts, gadgets, &error);
  if (!catalogue) return 0;
  for (std::uint8_t c = protocol::category::kFirst; c <= protocol::category::kLast; ++c) {
    for (std::size_t i = 0; i < catalogue->Count(c); ++i) {
      protocol::StoreEntry entry;
      if (c == protocol::category::kSpecialWeapon) {
        entry.values.category = c;
        entry.gadget = catalogue->Gadget(static_cast<std::uint16_t>(i))->values;
        entry.name = catalogue->Gadget(static_cast<std::uint16_t>(i))->name;
      } else {
        entry.values = catalogue->Part(c, static_cast<std::uint16_t>(i))->values;
        entry.name = catalogue->Part(c, static_cast<std::uint16_t>(i))->name;
      }
      protocol::EncodeStoreEntry(entry);
    }
  }
  return 0;
}
