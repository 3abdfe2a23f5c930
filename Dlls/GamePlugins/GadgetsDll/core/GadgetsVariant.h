// What a build of the special weapons changes of the normal build. The
// normal build uses the defaults; the mode builds fill in their differences.
#pragma once

namespace gadgets {

struct GadgetsVariant {
  // The box shown when the manager is created twice.
  const char* reinitializeError = "GadgetsDll.dll이 Release되지 않았습니다";
};

// The normal build's record.
inline const GadgetsVariant& NormalVariant() {
  static const GadgetsVariant variant{};
  return variant;
}

}  // namespace gadgets
