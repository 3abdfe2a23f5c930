// What a build of the screen view changes of the normal build. The normal
// build uses the defaults; the mode builds fill in their differences.
#pragma once

namespace hudview {

struct HudVariant {
  // The box shown when the view is created twice.
  const char* reinitializeError = "scrview가 해지 되지 않았습니다";
  // The box shown when the other players' module is missing.
  const char* rivalsMissingError = " RivalDll.dll file이 발견되지 않습니다.";
};

// The normal build's record.
inline const HudVariant& NormalVariant() {
  static const HudVariant variant{};
  return variant;
}

}  // namespace hudview
