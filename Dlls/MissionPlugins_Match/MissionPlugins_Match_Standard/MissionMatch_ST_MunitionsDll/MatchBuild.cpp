// The matches' build of the weapons (standard and free match): the base
// build, reading the fire actions of the match's own message id.
#include "MunitionsBuild.h"

namespace {

munitions::MunitionsVariant Match() {
  munitions::MunitionsVariant v;
  v.fireMessageId = kMsgMatchUserAction;
  return v;
}

}  // namespace

const munitions::MunitionsVariant& munitions::BuildVariant() {
  static const MunitionsVariant variant = Match();
  return variant;
}
