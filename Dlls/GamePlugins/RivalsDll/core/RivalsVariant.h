// What a build of the other players changes of the normal build. The normal
// build uses the defaults; the mode builds fill in their differences.
#pragma once

namespace rivals {

struct RivalsVariant {
  // The box shown when the manager is created twice.
  const char* reinitializeError = " RivalsDll의 클래스가 제거되지 않았습니다.";
};

// The normal build's record.
inline const RivalsVariant& NormalVariant() {
  static const RivalsVariant variant{};
  return variant;
}

}  // namespace rivals
