// The robot part records of the character data file and the picture record
// kept beside each of them. Records are carried whole; the named fields are
// read by byte offset, little-endian.
#pragma once

#include <cstddef>

#include "common/ByteOrder.h"

using HeadPartRecord = ByteRecord<56>;
using BodyPartRecord = ByteRecord<52>;
using ArmsPartRecord = ByteRecord<68>;
using RWPartRecord = ByteRecord<64>;
using LWPartRecord = ByteRecord<56>;
using SWPartRecord = ByteRecord<64>;
using LegPartRecord = ByteRecord<56>;
using BoosterPartRecord = ByteRecord<56>;
using BagPartRecord = ByteRecord<56>;
using CharImageRecord = ByteRecord<140>;

// The part kinds of the store, numbered from 1.
enum PartNumber : BYTE {
  kPartHead = 1,
  kPartBody,
  kPartArms,
  kPartRW,
  kPartLW,
  kPartSW,
  kPartLeg,
  kPartBooster,
  kPartBag,
  kPartRightArm,  // picture sets only
  kPartSpw,       // picture sets only
};
inline constexpr int kPartTableCount = 9;

// Byte offsets of the fields of a part record.
namespace part_field {
inline constexpr std::size_t kPanelFrame = 10;    // u16
inline constexpr std::size_t kPictureId = 12;     // i16
inline constexpr std::size_t kPanelOffsetX = 16;  // u32
inline constexpr std::size_t kPanelOffsetY = 20;  // u32
inline constexpr std::size_t kWeight = 32;        // u32 (legs: supported weight)
inline constexpr std::size_t kSecondValue = 36;   // u32 (the price in the screens)
inline constexpr std::size_t kBoosterValue = 40;  // u32 (body: generator output)
inline constexpr std::size_t kEnergy = 44;        // i32
inline constexpr std::size_t kAttack = 48;        // u16 (weapons: damage)
inline constexpr std::size_t kDefence = 50;       // u16
// Head: search range and level; legs: speed class; booster: acceleration %.
inline constexpr std::size_t kHeadRange = 52;          // byte
inline constexpr std::size_t kHeadLevel = 53;          // byte
inline constexpr std::size_t kSpeedClass = 52;         // byte
inline constexpr std::size_t kAcceleration = 52;       // byte
inline constexpr std::size_t kBagCapacity = 52;        // u32
inline constexpr std::size_t kRightArmFrame = 52;      // u16 (arms)
inline constexpr std::size_t kRightArmOffsetX = 56;    // u32 (arms)
inline constexpr std::size_t kRightArmOffsetY = 60;    // u32 (arms)
inline constexpr std::size_t kSecondArmsPicture = 64;  // i16 (arms)
inline constexpr std::size_t kShotType = 52;           // u16 (right weapon)
inline constexpr std::size_t kFireKind = 54;           // byte (weapons); left weapon: its value
inline constexpr std::size_t kAmmunition = 56;         // i32 (weapons)
inline constexpr std::size_t kRange = 60;              // byte, 100 ms units (weapons)
inline constexpr std::size_t kBurstSize = 61;          // byte (weapons; also the pattern group)
inline constexpr std::size_t kFireInterval = 62;       // byte, 100 ms units (weapons)
inline constexpr std::size_t kSpeedIndex = 63;         // byte (weapons)
}  // namespace part_field

// Fire kinds of the weapons.
enum FireKind : BYTE {
  kFireOncePerSecond = 1,  // a right weapon of this kind is a sword
  kFireBurst = 2,
  kFireFree = 3,
  kFireBoosterEnergy = 4,
  kFireBurstAlt = 5,
};

// Offsets in a picture record: the name, then the feature text.
namespace image_field {
inline constexpr std::size_t kName = 0;
inline constexpr std::size_t kNameSize = 40;
inline constexpr std::size_t kFeatureText = 40;
inline constexpr std::size_t kFeatureTextSize = 100;
}  // namespace image_field
