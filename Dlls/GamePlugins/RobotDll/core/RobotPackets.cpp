// The robot's frames: what it reports to the server and what it takes from it.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "LootDll/ItemBlock.h"
#include "PlayerRobot.h"
#include "common/ByteOrder.h"
#include "common/CommonUtil.h"
#include "common/Saturating.h"
#include "tervalune/SharedGameContext.h"

namespace robot {

namespace {

// Frames start with this byte, carry their total length in byte 1 and their id in byte 2, and
// close with kFrameEnd in the last byte. The length counts both markers: the drop acknowledgement
// has no payload and is 4 bytes long.
constexpr BYTE kFrameStart = 0xF1;
constexpr BYTE kFrameEnd = 0xF2;
// Where the item block of MsgRobotData begins.
constexpr int kItemBlockAt = 4;

}  // namespace

// A bag has no case of its own and shares the default with unlisted kinds. Wear deletes whatever
// is in the slot returned here, so an unexpected kind would cost the robot its bag record.
int SlotOf(BYTE kind) {
  switch (kind) {
    case kItemHead: return kSlotHead;
    case kItemBody: return kSlotBody;
    case kItemArms: return kSlotArms;
    case kItemLegs: return kSlotLegs;
    case kItemRightWeapon: return kSlotRightWeapon;
    case kItemShield: return kSlotLeftWeapon;
    case kItemShoulderWeapon: return kSlotShoulderWeapon;
    case kItemSpecialWeapon: return kSlotSpecialWeapon;
    case kItemBooster: return kSlotBooster;
    default: return kSlotBag;
  }
}

void CPlayerRobot::SendProtocol(int code) {
  // Before the admission nothing is built: a defeat report does not halve the score.
  if (!Admitted()) return;
  // The codes come from the build's variant at run time, so they can't be switch labels. A code
  // that matches none of them sends nothing.
  const RobotFrames& ids = variant_.frames;
  if (code == ids.userActionCode) {
    SendUserAction();
  } else if (code == ids.dropAckCode) {
    const BYTE frame[] = {kFrameStart, 4, ids.dropAck, kFrameEnd};
    Send(frame, sizeof frame);
  } else if (code == ids.defeatCode) {
    SendDefeat();
  }
}

// Builds a move frame of 10 bytes or a fire frame of 13 or 17. Position is in bytes 3 to 6,
// direction in 7 and the action in 8; a shot adds the weapon slot, the item id and, except for the
// right weapon, a target id.
void CPlayerRobot::SendUserAction() {
  // outPacket_ is shared by the frame builders of this class, so a frame must be handed to Send
  // before another one is begun.
  BYTE* f = outPacket_;
  f[0] = kFrameStart;
  f[2] = variant_.frames.userAction;
  std::int32_t x = own_.x, y = own_.y;
  // One frame reports at most one shot. If several fire flags are set, the right weapon wins over
  // the shoulder weapon and that over the special weapon. The flags are not cleared here.
  const int slot = fireRight_      ? kSlotRightWeapon
                   : fireShoulder_ ? kSlotShoulderWeapon
                   : fireSpecial_  ? kSlotSpecialWeapon
                                   : -1;
  // A special weapon reports the aimed point instead of the robot's position, by adding the
  // cursor's distance from the robot's screen position. With x 1000, screenLeft_ 400 and the
  // cursor at 500, the frame carries 1100. Without a cursor function the cursor counts as (0, 0).
  if (slot == kSlotSpecialWeapon) {
    POINT cursor{};
    if (io_.cursor) io_.cursor(&cursor);
    x += cursor.x - screenLeft_;
    y += cursor.y - screenTop_;
  }
  // Only the low 16 bits of each coordinate are sent, so values outside 0 to 65535 wrap: 65536
  // arrives as 0.
  common::StoreU16(f + 3, static_cast<WORD>(x));
  common::StoreU16(f + 5, static_cast<WORD>(y));
  f[7] = own_.direction;
  f[8] = slot < 0 ? kActionMove : kActionFire;
  int length = 10;
  if (slot >= 0) {
    // An empty slot or a missing context doesn't stop the frame; it goes out with item id 0.
    const ItemRecord* weapon = context_ ? context_->equippedParts[slot] : nullptr;
    f[9] = slot == kSlotRightWeapon      ? kWeaponSlotRight
           : slot == kSlotShoulderWeapon ? kWeaponSlotShoulder
                                         : kWeaponSlotSpecial;
    common::StoreU16(f + 10, weapon ? weapon->itemId : 0);
    length = 13;
    // For the right weapon byte 12 is the end marker. The other weapons put the target id in bytes
    // 12 to 15, which moves the marker to byte 16; no selected target is sent as 0.
    if (slot != kSlotRightWeapon) {
      const UserRecord* target = Call(links_.selectedUser);
      common::StoreU32(f + 12, target ? target->id : 0);
      length = 17;
    }
  }
  // The length and the end marker are written last because both depend on the branches above.
  f[1] = static_cast<BYTE>(length);
  f[length - 1] = kFrameEnd;
  Send(f, length);
}

// Reports the last attacker, the attack ability and a score change that depends on the variant.
// For kHalfAndHalveScore the call also alters the robot's own score, so sending it twice halves
// the score twice.
void CPlayerRobot::SendDefeat() {
  BYTE* f = outPacket_;
  f[0] = kFrameStart;
  f[1] = 16;
  f[2] = variant_.frames.defeat;
  common::StoreU32(f + 3, context_ ? context_->lastAttackerId : 0);
  common::StoreU32(f + 7, static_cast<DWORD>(context_ ? context_->attackAbility : 0));
  // The quotients of a 32-bit score all fit; only their negation is taken in 64 bits.
  std::int64_t points = 0;
  // With a score of 1003 the cases give -200, -501, 501 and 50. Division truncates toward zero, so
  // a score of -1003 gives 200 for the fifth and 501 for the half.
  switch (variant_.defeat) {
    case DefeatPoints::kMinusFifth: points = -std::int64_t{own_.points / 5}; break;
    case DefeatPoints::kMinusHalf: points = -std::int64_t{own_.points / 2}; break;
    case DefeatPoints::kHalfAndHalveScore:
      // The reported half must be taken before the score is halved, or the frame would carry a
      // quarter. The absolute value keeps it positive for a negative score too: -1003 reports 501
      // and leaves -501.
      points = std::llabs(std::int64_t{own_.points / 2});
      own_.points /= 2;
      break;
    case DefeatPoints::kFixedFifty: points = 50; break;
  }
  // Negative points travel as two's complement: -200 is stored as 0xFFFFFF38.
  common::StoreU32(f + 11, static_cast<DWORD>(points));
  f[15] = kFrameEnd;
  Send(f, 16);
}

// The value fills bytes 4 to 7. Unlike SendProtocol, this function makes no admission check of its
// own.
void CPlayerRobot::SendItemUsed(BYTE kind, std::int32_t value) {
  BYTE* f = outPacket_;
  f[0] = kFrameStart;
  f[1] = 9;
  f[2] = kMsgItemUsed;
  f[3] = kind;
  common::StoreU32(f + 4, static_cast<DWORD>(value));
  f[8] = kFrameEnd;
  Send(f, 9);
}

int CPlayerRobot::GetProtocol(const BYTE* frame) {
  if (!frame) return 1;
  // The length is the one the frame states, so the caller must pass a buffer that really holds
  // that many bytes. The handlers compare it with the size they need before reading their fields.
  const int length = frame[1];
  // For the team and zone frames an id of 0 means that the variant doesn't use them. Without the
  // zero tests below, a frame with id 0 would be taken for one of them.
  const RobotFrames& ids = variant_.frames;
  const BYTE id = frame[2];
  if (id == ids.robotData) {
    if (variant_.data.form == RobotDataForm::kSubIds) OnRobotData(frame, length);
    else OnEventRobotData(frame, length);
  } else if (ids.teamPoints != 0 && id == ids.teamPoints) {
    OnTeamPoints(frame, length);
  } else if (ids.zoneEnter != 0 && id == ids.zoneEnter) {
    OnZoneEnter(frame, length);
  } else if (ids.zoneMove != 0 && id == ids.zoneMove) {
    OnZoneMove(frame, length);
  }
  return 1;
}

void CPlayerRobot::OnZoneEnter(const BYTE* frame, int length) {
  if (length < 8 || !context_) return;
  const DWORD id = common::LoadU32(frame + 3);
  // An id of 0 is ignored entirely: the old id stays and the dialog is left as it is.
  if (id == 0) return;
  TakeOwnId(id);
  context_->dialogActive = 0;
  context_->dialogKind = 0;
  Call(links_.repaintItemBox);
  // The screen view keeps the player's allies by user id, known from now on.
  Call(links_.loadAllies);
}

// Keeps the context, the own record and the map nodes on the same id. It uses context_ without a
// test, so callers must check it first.
void CPlayerRobot::TakeOwnId(DWORD id) {
  context_->ownUserId = id;
  own_.id = id;
  // The block was registered before the id was known: it carries the id from now on.
  for (MapCellNode& node : nodes_) node.objectId = id;
}

void CPlayerRobot::OnZoneMove(const BYTE* frame, int length) {
  if (length < 12) return;
  // The frame gives tiles and the robot stores pixels, 32 to a tile: tile 10 becomes 320.
  own_.x = common::LoadU16(frame + 7) * 32;
  own_.y = common::LoadU16(frame + 9) * 32;
}

// The event builds' robot data: the own id, then a score, team or record
// value, and (private combat, Velka) whether the server admits the robot.
void CPlayerRobot::OnEventRobotData(const BYTE* frame, int length) {
  const RobotDataForm form = variant_.data.form;
  // Both layouts end at byte 12, hence 13 bytes. kAugust15 has the team in byte 7 and the value in
  // 8 to 11; the other forms have the value in 7 to 10 and the admission in 11.
  if (length < 13 || !context_) return;
  SharedGameContext& c = *context_;
  const DWORD id = common::LoadU32(frame + 3);
  TakeOwnId(id);
  if (form == RobotDataForm::kAugust15) {
    // Only 1 means team 2; any other value puts the robot in team 3. A value of 500 then becomes a
    // score of 500 or -500.
    const bool team2 = frame[7] == 1;
    const std::int32_t value = static_cast<std::int32_t>(common::LoadU32(frame + 8));
    // A team-3 robot counts its score toward the negative; -INT_MIN stays INT_MAX.
    own_.points = team2 ? value : common::SubtractSaturated(0, value);
    const POINT start = TeamStart(team2 ? 2 : 3);
    own_.x = start.x, own_.y = start.y;
    // The body picture also serves as the team mark: OnTeamPoints compares it with 2 and 3 to
    // decide whether a change concerns this robot.
    own_.bodyPicture = team2 ? 2 : 3;
  } else {
    const std::int32_t value = static_cast<std::int32_t>(common::LoadU32(frame + 7));
    if (form == RobotDataForm::kPrivateCombat) own_.points = value;
    else own_.statS = value;
    entered_ = frame[11];
  }
  c.dialogActive = 0;
  c.dialogKind = 0;
  SetAbilities();
  Call(links_.repaintItemBox);
  // Leaving here keeps the team's body picture, which the next line would otherwise overwrite with
  // one chosen from the id.
  if (form == RobotDataForm::kAugust15) return;
  // Spreads users over pictures 0 to 4: id 1234 gets picture 4.
  own_.bodyPicture = static_cast<WORD>(id % 5);
  if (variant_.preset) RunPreset(*variant_.preset);
  // The comma joins both assignments under the one condition: a robot that was not admitted is
  // placed at pixel (1792, 3136).
  if (form == RobotDataForm::kVelka && entered_ == 0) own_.x = 56 * 32, own_.y = 98 * 32;
}

// A team's score changes; the robot of that team takes it and reports it.
void CPlayerRobot::OnTeamPoints(const BYTE* frame, int length) {
  if (length < 9) return;
  const std::int32_t amount = static_cast<std::int32_t>(common::LoadU32(frame + 4));
  // Byte 3 names the team: 1 goes with body picture 2, and 0 with picture 3, whose score runs
  // downward. A score of -500 and an amount of 20 give -520. A robot of the other team leaves
  // without reporting. Both sums stop at the 32-bit limits instead of wrapping.
  if (frame[3] == 1 && own_.bodyPicture == 2) {
    own_.points = common::AddSaturated(own_.points, amount);
  } else if (frame[3] == 0 && own_.bodyPicture == 3) {
    own_.points = common::SubtractSaturated(own_.points, amount);
  } else {
    return;
  }
  BYTE* f = outPacket_;
  f[0] = kFrameStart;
  f[1] = 13;
  f[2] = kMsgKillReport;
  f[3] = 0;
  common::StoreU32(f + 4, static_cast<DWORD>(amount));
  common::StoreU32(f + 8, static_cast<DWORD>(amount));
  f[12] = kFrameEnd;
  Send(f, 13);
}

// Loads the table's entry first and then reads the frame's block over it, so that the item's own
// values, such as its current energy, replace the table's. The caller must have checked context_
// and the frame's length, and it owns the returned record.
ItemRecord* CPlayerRobot::BuildItem(BYTE kind, const BYTE* frame) const {
  auto item = std::make_unique<ItemRecord>();
  item->kind = kind;
  item->itemId = common::LoadU16(frame + kItemBlockAt);
  LoadPartEntry(context_->characterData, kind, item->itemId, item.get());
  ReadItemBlock(frame + kItemBlockAt, kind, ItemBlockForm::kRobotData, item.get());
  return item.release();
}

// Byte 3 selects what the frame brings: an item, minerals, money or record values. A frame that is
// too short gets sub 0 or fails its branch's length test, yet the steps at the end still run.
void CPlayerRobot::OnRobotData(const BYTE* frame, int length) {
  if (!context_) return;
  SharedGameContext& c = *context_;
  const RobotDataRule& rule = variant_.data;
  BYTE sub = length >= 5 ? frame[3] : 0;
  // The same sub id means a booster, a gadget or nothing, depending on the variant. It must be
  // translated before ItemBlockFlagsAt, because the block's layout follows from the kind.
  if (sub == kItemSpecialWeapon && rule.subId8 == SubId8::kBooster) sub = kItemBooster;
  const bool ignored = sub == kItemSpecialWeapon && rule.subId8 == SubId8::kIgnored;
  const int flagsAt = ItemBlockFlagsAt(sub, ItemBlockForm::kRobotData);
  // A negative flagsAt marks a kind without an item block. Otherwise the frame must reach 7 bytes
  // from the flags on: with flagsAt 20, the flags are bytes 24 and 25 and the length must be at
  // least 31.
  if (!ignored && flagsAt >= 0 && length >= kItemBlockAt + flagsAt + 7) {
    const BYTE equip = frame[kItemBlockAt + flagsAt];
    const BYTE intoBag = frame[kItemBlockAt + flagsAt + 1];
    // Equipping takes precedence if both flags are 1. If neither is, no record is built.
    if (equip == 1) {
      Equip(BuildItem(sub, frame));
    } else if (intoBag == 1) {
      IntoBag(BuildItem(sub, frame));
      if (sub != kItemHead && sub != kItemBody && sub != kItemArms) Call(links_.repaintItemBox);
    }
  } else if (sub == kItemSpecialWeapon && !ignored && length >= 32) {
    auto item = std::make_unique<ItemRecord>();
    item->kind = kItemSpecialWeapon;
    item->itemId = common::LoadU16(frame + 4);
    // Runs before GetEntry so that the lookup for the name sees what this frame delivered.
    const int weight = c.gadgets.SetEntryFromPacket(frame, static_cast<std::size_t>(length), 2, 6);
    item->part.SetU32(part_field::kWeight, static_cast<DWORD>(weight));
    const GadgetEntry* entry = c.gadgets.GetEntry(item->itemId);
    CCommonUtil::CopyStringToBuffer(reinterpret_cast<char*>(item->image.bytes), sizeof item->image.bytes,
                                    entry ? entry->name : "");
    item->instanceId = common::LoadU32(frame + 27);
    // The record is freed at the end of this branch, so the callback must not keep the pointer.
    Call(links_.addToItemBox, item.get());
    if (rule.bagWeightAfterCopy) Call(links_.bagWeight);
  } else if (sub == 11 && length >= 9) {
    // Minerals here and money below are new totals that replace the old value, not amounts to add.
    c.minerals = common::LoadU32(frame + 4);
  } else if (sub == 12 && length >= 9) {
    c.money = common::LoadU32(frame + 4);
  } else if (sub == 13 && length >= 22) {
    own_.statS = static_cast<std::int32_t>(common::LoadU32(frame + 4));
    own_.statS1 = static_cast<std::int32_t>(common::LoadU32(frame + 8));
    own_.statS2 = static_cast<std::int32_t>(common::LoadU32(frame + 12));
    // kValuesOnly stops after the three record values. The other rules also take the score, and
    // kWithShield sets or clears the beginner mark from byte 20.
    if (rule.recordValues != RecordValues::kValuesOnly) {
      own_.points = static_cast<std::int32_t>(common::LoadU32(frame + 16));
      if (rule.recordValues == RecordValues::kWithShield)
        own_.beginner = frame[20] == 1 ? kBeginnerShieldActive : 0;
      SetAbilities();
    }
  }
  if (rule.bodyPictureAfter) Call(links_.setBodyPicture);
  // Runs for each robot data frame, since a newly worn part may have changed what the abilities
  // rest on.
  SetAbilities();
  // Must follow the item branches: Wear can leave a new booster half full, and this raises it to
  // its capacity.
  if (variant_.booster.refillAfterRobotData) c.boosterEnergy = c.boosterCapacity;
}

void CPlayerRobot::IntoBag(ItemRecord* record) {
  // Ownership is taken at once, so the record is freed on each path that doesn't link it into the
  // chain.
  std::unique_ptr<ItemRecord> item(record);
  if (variant_.data.bag == BagArrival::kAppendToChain) {
    // The chain owns what is linked into it; without a box the record goes.
    if (itemBox_) {
      ItemRecord* last = itemBox_;
      while (last->next) last = last->next;
      // The new record becomes the tail, and its null next is what ends the walk above the next
      // time.
      item->next = nullptr;
      last->next = item.release();
    }
  } else {
    // The record dies when this function returns, so the receiver has to copy what it needs.
    Call(links_.addToItemBox, item.get());
  }
  if (variant_.data.bagWeightAfterCopy) Call(links_.bagWeight);
}

void CPlayerRobot::Equip(ItemRecord* item) {
  // The table's energy is the maximum, the message's the current value.
  ItemRecord table{};
  // This record lives only for the duration of the call; Wear reads from it but must not store its
  // address.
  LoadPartEntry(context_->characterData, item->kind, item->itemId, &table);
  const bool pictures = variant_.data.partPictures;
  Wear(item, table.part,
       PartWriting{.legsAndBoosterPictures = pictures,
                   .shoulderPicture = pictures,
                   .bagPicture = pictures,
                   .bodyPicture = PartWriting::kBodyPartPicture,
                   .selectsShoulder = true,
                   .repaints = true,
                   .boosterCapacity = variant_.booster.capacityOnEquip,
                   .boosterFactor = variant_.booster.factorOnEquip});
}

// Takes ownership of item and puts it into its slot, then updates the matching status fields. The
// item must not be the record already in that slot, and entry must not lie inside that record,
// because the old record is deleted before the last reads.
void CPlayerRobot::Wear(ItemRecord* item, const ItemPartEntry& entry, const PartWriting& how) {
  SharedGameContext& c = *context_;
  const BYTE kind = item->kind;
  const WORD id = item->itemId;
  const ItemPartEntry& part = item->part;
  const std::int32_t maximum = entry.I32(part_field::kEnergy);
  const std::int32_t current = part.I32(part_field::kEnergy);
  const std::int16_t picture = part.I16(part_field::kPictureId);
  // The slot owns its record: the one replaced goes here, and only here.
  ItemRecord*& slot = c.equippedParts[SlotOf(kind)];
  delete slot;
  slot = item;
  switch (kind) {
    case kItemHead:
      c.headEnergyMax = maximum, c.headEnergy = current;
      own_.headId = id, own_.headPicture = static_cast<WORD>(picture);
      break;
    case kItemBody:
      c.bodyEnergyMax = maximum, c.bodyEnergy = current;
      own_.bodyId = id;
      // kBodyPartPicture takes the part's picture, a value of 0 or more sets that fixed picture,
      // and any other negative value leaves the picture unchanged.
      if (how.bodyPicture == PartWriting::kBodyPartPicture) own_.bodyPicture = static_cast<WORD>(picture);
      else if (how.bodyPicture >= 0) own_.bodyPicture = static_cast<WORD>(how.bodyPicture);
      break;
    case kItemArms:
      c.armsEnergyMax = maximum, c.armsEnergy = current;
      own_.armsId = id, own_.armsPicture = static_cast<WORD>(picture);
      own_.armsExtra = part.U16(part_field::kSecondArmsPicture);
      break;
    case kItemLegs: {
      c.legsEnergyMax = maximum, c.legsEnergy = current;
      own_.legId = id;
      if (how.legsAndBoosterPictures) pictures_.legs = picture;
      // The speed class indexes the speed table: one outside it keeps the limits.
      const BYTE speedClass = part.U8(part_field::kSpeedClass);
      // One table value sets the limit for both axes.
      if (speedClass < speedTable_.size()) maxSpeedX_ = maxSpeedY_ = speedTable_[speedClass];
      break;
    }
    case kItemRightWeapon:
      own_.rightWeaponId = id, own_.rightWeaponPicture = picture;
      own_.weaponKind = part.U8(part_field::kFireKind);
      // A right weapon is selected as soon as it is worn, while a shoulder weapon is selected only
      // if the caller asks for it.
      c.selectedWeaponSlot = kWeaponSlotRight;
      if (how.repaints) Call(links_.repaintItemBox);
      break;
    case kItemShield:
      own_.leftWeaponId = id, own_.leftWeaponPicture = picture;
      if (how.repaints) Call(links_.repaintItemBox);
      break;
    case kItemShoulderWeapon:
      own_.shoulderWeaponId = id;
      if (how.shoulderPicture) pictures_.shoulderWeapon = picture;
      if (how.selectsShoulder) c.selectedWeaponSlot = kWeaponSlotShoulder;
      if (how.repaints) Call(links_.repaintItemBox);
      break;
    case kItemBooster:
      own_.boosterId = id;
      if (how.legsAndBoosterPictures) pictures_.booster = picture;
      if (how.boosterCapacity) {
        // The capacity is half the table's value, and the booster starts half full: 1000 gives a
        // capacity of 500 and an energy of 250.
        c.boosterCapacity = entry.I32(part_field::kBoosterValue) >> 1;
        c.boosterEnergy = c.boosterCapacity >> 1;
      }
      // The acceleration is a percentage taken from the item itself, not from the table: 150 gives
      // a factor of 1.5.
      if (how.boosterFactor) boosterFactor_ = part.U8(part_field::kAcceleration) / 100.0f;
      break;
    case kItemBag:
      own_.bagId = id;
      // The bag's picture goes into the field that OnRobotData also uses for the beginner shield,
      // so whichever is written last stands.
      if (how.bagPicture) own_.beginner = static_cast<WORD>(picture);
      break;
    // A special weapon ends up here: its record is in the slot, where SendUserAction finds its id,
    // and no other field changes.
    default: break;
  }
}

}  // namespace robot
