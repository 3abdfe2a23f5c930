// The other players' frame readers: every id's reader over a frame whose
// length byte says how many bytes arrived, as the game host hands them on.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "RivalsFrames.h"
#include "RivalsVariant.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  std::vector<BYTE> frame(data, data + std::min<std::size_t>(size, 255));
  frame[1] = static_cast<BYTE>(frame.size());
  const BYTE* f = frame.data();
  // The normal layout, and one whose fields sit apart from the name as the
  // team events' do, with a one-byte team flag.
  if (auto e = rivals::ReadUserEnter(f, rivals::NormalVariant().entry)) (void)e->name[10];
  if (auto e = rivals::ReadUserEnter(f, rivals::kTeamEntryLayout)) (void)e->name[10];
  if (auto a = rivals::ReadUserAction(f); a && a->direction >= rivals::kDirections) __builtin_trap();
  (void)rivals::ReadUserLeave(f);
  (void)rivals::ReadUserDefeat(f);
  (void)rivals::ReadPartChange(f);
  (void)rivals::ReadTeamPoints(f);
  return 0;
}
