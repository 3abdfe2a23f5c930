/*
 * Builds and reads the small frames for solo rewards and for monsters, from their spawning and
 * targets to attacks and reported hits.
 */
#include "protocol/Missions.h"

namespace protocol::mission {

Bytes EncodeSoloReward(std::uint32_t reward) { return FrameWriter(id::kSoloReward).U32(reward).Finish(); }

std::optional<std::uint32_t> DecodeSoloReward(const FrameView& frame) {
  PayloadReader r(frame.payload);
  const std::uint32_t reward = r.U32();
  // A failed read also gives 0, so this test is what tells a short payload from a reward of 0.
  if (!r.Done()) return std::nullopt;
  return reward;
}

}  // namespace protocol::mission

namespace protocol::monster {

Bytes EncodeSpawn(const Spawn& s) {
  return FrameWriter(id::kSpawn).U32(s.id).U8(s.kind).U16(s.x).U16(s.y).U8(s.speedIndex).Finish();
}

Bytes EncodeRemove(std::uint32_t monster) { return FrameWriter(id::kRemove).U32(monster).Finish(); }

Bytes EncodeTarget(std::uint32_t monster, std::uint16_t x, std::uint16_t y, std::uint8_t direction) {
  return FrameWriter(id::kTarget).U32(monster).U16(x).U16(y).U8(direction).U8(0).Finish();
}

Bytes EncodeAttack(std::uint32_t monster, std::uint16_t x, std::uint16_t y, std::uint16_t power) {
  return FrameWriter(id::kAttack).U32(monster).U16(x).U16(y).U16(power).U8(0).U32(0).Finish();
}

Bytes EncodeUpdate(std::uint32_t monster, std::uint8_t shotSpeed, std::uint8_t shotRange,
                   std::uint16_t power) {
  // The payload is 30 bytes: 10 up to the end of power, with a fixed 16-bit zero before it, then
  // five 32-bit zeros.
  FrameWriter w(id::kUpdate);
  w.U32(monster).U8(shotSpeed).U8(shotRange).U16(0).U16(power);
  for (int i = 0; i < 5; ++i) w.U32(0);
  return w.Finish();
}

std::optional<Hit> DecodeHit(const FrameView& frame) {
  PayloadReader r(frame.payload);
  // Braces keep the reads in order, so the first four bytes fill the first member.
  Hit hit{r.U32(), r.U32()};
  if (!r.Done()) return std::nullopt;
  return hit;
}

}  // namespace protocol::monster
