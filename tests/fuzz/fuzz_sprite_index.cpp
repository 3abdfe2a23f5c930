// The ".min" parser and the lookups over what it built.
#include <cstdint>

#include "FuzzSupport.h"
#include "common/SpriteSet.h"

// Parses the input as a sprite set and, once Read accepts it, runs the lookups twice over: first
// after selecting an empty name, then for each animation that its own key can select.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = SilenceMessageBoxes();
  (void)silenced;
  CSpriteSet set;
  common::ByteReader file(data, size);
  if (!set.Read(file)) return 0;
  set.SetAnimation("");
  for (int i = 0; i <= set.GetFrameCount(); ++i) set.GetFrameName(static_cast<DWORD>(i));
  set.ResetAnimation();
  for (int kind = -1; kind < 3; ++kind) set.GetSiblingAnimationName(kind);
  for (std::size_t k = 0; const CSpriteAnimation* animation = set.GetAnimation(k); ++k) {
    if (set.SetAnimation(animation->key)) {
      set.CountSiblingAnimations();
      // The bound is inclusive, so both lookups also get the index equal to the frame count.
      for (int f = 0; f <= set.GetFrameCount(); ++f) {
        set.GetFrameIndex(static_cast<DWORD>(f));
        set.GetFrameName(static_cast<DWORD>(f));
      }
      set.ResetAnimation();
    }
  }
  return 0;
}
