// What a build of the special weapons changes of the normal build. The
// normal build uses the defaults; each mode build's source fills in its
// differences (every build exports the same five entries).
#pragma once

#include <cstdint>

namespace gadgets {

struct GadgetsVariant {
  // The box shown when the manager is created twice.
  const char* reinitializeError = "GadgetsDll.dll이 Release되지 않았습니다";
  // A Yark repairs the own robot and reports each step (sound 417); without
  // it the repair is only shown.
  bool repairs = true;
  // Teleport: to the host's gateway with sounds 418 and 419, or, where the
  // host has no gateway entry, to this fixed map position without sounds.
  bool teleportToGateway = true;
  std::int32_t teleportX = 0, teleportY = 0;
  // The last shadow frame a stealth draws (6: a hidden robot shows its
  // shadow; 5: it shows nothing).
  std::int32_t lastShadowFrame = 6;
  // A hit on a beginner without a shield film starts its shield animation.
  bool beginnerShieldHits = true;
};

// The normal build's record.
inline const GadgetsVariant& NormalVariant() {
  static const GadgetsVariant variant{};
  return variant;
}

}  // namespace gadgets
