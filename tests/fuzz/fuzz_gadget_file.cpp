// The special-weapon catalogue file and the descriptions built from it.
#include <cstdint>

#include "common/GadgetCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CGadgetCatalogue catalogue;
  catalogue.CreateEntries();
  catalogue.ReadCatalogue(data, size);
  for (DWORD type = 0; type <= kGadgetTypeCount; ++type) {
    catalogue.GetDescription(type);
    catalogue.GetDescriptionWithPrice(type);
  }
  return 0;
}
