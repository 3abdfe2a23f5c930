// The catalogue's update from a server record: the first byte chooses the
// answer asked for and the name position (0 or 6, as the callers pass).
#include <cstdint>

#include "common/GadgetCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  CGadgetCatalogue catalogue;
  catalogue.CreateEntries();
  int what = data[0] & 3;
  int p = (data[0] & 4) ? 6 : 0;
  catalogue.SetEntryFromPacket(data + 1, size - 1, what, p);
  for (DWORD type = 0; type < kGadgetTypeCount; ++type) catalogue.GetDescriptionWithPrice(type);
  return 0;
}
