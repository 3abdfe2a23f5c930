// The special weapons' frame reader over a frame whose length byte says how
// many bytes arrived, as the game host hands it on.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "GadgetsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  std::vector<BYTE> frame(data, data + std::min<std::size_t>(size, 255));
  frame[1] = static_cast<BYTE>(frame.size());
  if (auto use = gadgets::ReadSpecialWeaponUse(frame.data());
      use && (use->kind < 0 || use->kind >= kSpecialWeaponKinds))
    __builtin_trap();
  return 0;
}
