// The private combat's build of the weapons, also built as the August-15
// event's: the compact form, unchanged.
#include "MunitionsBuild.h"

const munitions::MunitionsVariant& munitions::BuildVariant() {
  static const MunitionsVariant variant = CompactVariant();
  return variant;
}
