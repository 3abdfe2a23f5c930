// The server's monster messages: spawn, remove, target and attack.
#include "MobSpeciesManager.h"
#include "common/ByteOrder.h"
#include "platform/system.h"

namespace creep {

namespace {

// Total frame lengths that cover every byte read, the end byte included.
constexpr BYTE kSpawnLength = 14;
constexpr BYTE kRemoveLength = 8;
constexpr BYTE kTargetLength = 14;
constexpr BYTE kAttackLength = 15;
constexpr BYTE kRangedAttack = 2;
constexpr int kDirections = 36;

}  // namespace

void CMobSpeciesManager::OnFrame(const BYTE* frame) {
  if (!frame) return;
  switch (frame[2]) {
    case kMsgMobSpawn:
      if (frame[1] >= kSpawnLength) OnSpawn(frame);
      break;
    case kMsgMobRemove:
      if (frame[1] >= kRemoveLength) OnRemove(frame);
      break;
    case kMsgMobTarget:
      if (frame[1] >= kTargetLength) OnTarget(frame);
      break;
    case kMsgMobAttack:
      if (frame[1] >= kAttackLength) OnAttack(frame);
      break;
    default: break;
  }
}

void CMobSpeciesManager::OnSpawn(const BYTE* frame) {
  const std::uint32_t id = common::LoadU32(frame + 3);
  MobRecord* found = SlotOf(id);
  if (!found) return;
  MobRecord& m = *found;
  // A monster placed anew leaves the cells it was listed in; a slot that
  // held no living monster starts afresh.
  if (m.alive) Unlist(m);
  else ClearForNewMonster(m);
  m.alive = true;
  m.id = id;
  m.lastMoveTick = plat::GetTickCount();
  m.attackPower = variant_.attackPower;
  m.speedIndex = frame[12];
  MobLocation& at = positions_[static_cast<std::size_t>(m.slot)];
  at = {common::LoadU16(frame + 8), common::LoadU16(frame + 10)};
  m.next = at;
  m.frame = 0;
  m.cellX = at.x >> 5;
  m.cellY = at.y >> 5;
  List(m);
}

void CMobSpeciesManager::OnRemove(const BYTE* frame) {
  MobRecord* found = SlotOf(common::LoadU32(frame + 3));
  if (!found) return;
  MobRecord& m = *found;
  m.frame = 0;
  m.alive = false;
  Unlist(m);
  if (variant_.deathSoundOnRemove)
    QueueSound(&positions_[static_cast<std::size_t>(m.slot)], variant_.deathSound.id);
}

void CMobSpeciesManager::OnTarget(const BYTE* frame) {
  MobRecord* found = SlotOf(common::LoadU32(frame + 3));
  if (!found) return;
  found->next = {common::LoadU16(frame + 7), common::LoadU16(frame + 9)};
  // A direction outside the 36 is not one: the monster keeps its own.
  if (frame[11] < kDirections) found->direction = static_cast<std::int8_t>(frame[11]);
}

void CMobSpeciesManager::OnAttack(const BYTE* frame) {
  MobRecord* found = SlotOf(common::LoadU32(frame + 3));
  if (!found) return;
  MobRecord& m = *found;
  m.next = {common::LoadU16(frame + 7), common::LoadU16(frame + 9)};
  m.attackPower = common::LoadU16(frame + 11);
  if (variant_.fires && frame[13] == kRangedAttack) Fire(m);
  m.attackCounter = variant_.attackLength;
  m.frame = 0;
}

}  // namespace creep
