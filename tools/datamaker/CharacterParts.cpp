// The robot parts: their raw and storage picture sets (the raw sets size the
// part tables) and the character data file "Tervalune.Chr" with values that
// every reader of the part records accepts.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "DataWriter.h"
#include "SpriteSetWriter.h"
#include "common/CharacterDataStore.h"
#include "platform/system.h"

namespace datamaker {
namespace {

constexpr int kPartsPerKind = 8;  // item ids 0 to 7 of every kind
constexpr int kRawSize = 64;
constexpr int kStorageSize = 32;

constexpr std::array<std::uint16_t, kPartsPerKind> kBodyColours = {
    Rgb565(150, 150, 160), Rgb565(200, 60, 60),  Rgb565(60, 160, 70),  Rgb565(60, 90, 200),
    Rgb565(220, 190, 50),  Rgb565(160, 70, 190), Rgb565(60, 190, 190), Rgb565(230, 130, 40)};
constexpr std::uint16_t kDark = Rgb565(90, 90, 104);
constexpr std::uint16_t kLight = Rgb565(235, 235, 240);
constexpr std::uint16_t kFlame = Rgb565(255, 140, 0);

// Right weapon 5, which the solo missions fit on the robot, is a gun: the
// player starts them with a weapon that reaches the monsters.
constexpr int kSoloPresetRightWeapon = 5;

// Right weapons take every fire kind 1 to 5 (1 is a sword); shoulder
// weapons are guns (2 to 5).
BYTE FireKindOf(BYTE part, int id) {
  if (part == kPartRW && id == kSoloPresetRightWeapon) return kFireBurst;
  return part == kPartRW ? static_cast<BYTE>(1 + id % 5) : static_cast<BYTE>(2 + id % 4);
}

// A picture of part `part`, item `id`, in a square of `size` pixels: a
// recognisable silhouette in the item's colour.
Picture DrawPart(BYTE part, int id, int size) {
  Picture p(size, size);
  const std::uint16_t colour = kBodyColours[id % kPartsPerKind];
  const int s = size, u = size / 8;  // u: one eighth of the picture
  switch (part) {
    case kPartHead:
      p.Ellipse(s / 2, s / 2, 3 * u, 3 * u, colour);
      p.Fill(2 * u, 3 * u, 6 * u, 4 * u, kLight);     // visor
      p.Fill(s / 2 - 1, 0, s / 2 + 1, 2 * u, kDark);  // antenna
      break;
    case kPartBody:
      p.Fill(u, u, 7 * u, 7 * u, colour);
      p.Frame(u, u, 7 * u, 7 * u, kDark);
      p.Ellipse(s / 2, s / 2, u, u, kLight);  // generator core
      break;
    case kPartArms:
      p.Fill(u, u, 3 * u, 7 * u, colour);
      p.Fill(5 * u, u, 7 * u, 7 * u, colour);
      p.Fill(u, 6 * u, 3 * u, 7 * u, kDark);  // fists
      p.Fill(5 * u, 6 * u, 7 * u, 7 * u, kDark);
      break;
    case kPartRW:
    case kPartSW:
      if (FireKindOf(part, id) == kFireOncePerSecond) {
        p.Fill(s / 2 - u / 2, 0, s / 2 + u / 2, 6 * u, kLight);      // blade
        p.Fill(2 * u, 6 * u, 6 * u, 6 * u + u / 2, colour);          // guard
        p.Fill(s / 2 - u / 4, 6 * u, s / 2 + u / 4, 8 * u, colour);  // hilt
        break;
      }
      p.Fill(u, 3 * u, 5 * u, 5 * u, colour);                     // body of the gun
      p.Fill(5 * u, s / 2 - u / 2, 8 * u, s / 2 + u / 2, kDark);  // barrel
      p.Fill(2 * u, 5 * u, 3 * u, 7 * u, kDark);                  // grip
      break;
    case kPartLW:
      p.Ellipse(s / 2, s / 2, 2 * u, 3 * u, colour);  // shield
      p.Fill(s / 2 - 1, 2 * u, s / 2 + 1, 6 * u, kLight);
      break;
    case kPartLeg:
      p.Fill(2 * u, u, 3 * u + u / 2, 7 * u, colour);
      p.Fill(4 * u + u / 2, u, 6 * u, 7 * u, colour);
      p.Fill(u, 7 * u, 4 * u, 8 * u, kDark);  // feet
      p.Fill(4 * u, 7 * u, 7 * u, 8 * u, kDark);
      break;
    case kPartBooster:
      p.Fill(3 * u, u, 5 * u, 5 * u, colour);
      p.Ellipse(s / 2, 6 * u, u, 2 * u, kFlame);
      break;
    case kPartBag:
      p.Fill(u, 2 * u, 7 * u, 7 * u, colour);
      p.Frame(3 * u, u, 5 * u, 3 * u, kDark);  // handle
      p.Fill(u, 4 * u, 7 * u, 4 * u + 1, kDark);
      break;
    default: break;
  }
  return p;
}

const char* const kPartNames[] = {"", "Head", "Body", "Arms", "RW", "LW", "SW", "Leg", "Booster", "Bag"};

// Values of item `id` of kind `part` for every reader of the part records,
// in a record as long as the longest part record.
using AnyPartRecord = ByteRecord<68>;
AnyPartRecord MakeFields(BYTE part, int id) {
  namespace f = part_field;
  AnyPartRecord r;
  r.SetU16(f::kPanelFrame, static_cast<WORD>(id));
  r.SetU16(f::kPictureId, static_cast<WORD>(id));
  r.SetU32(f::kWeight, part == kPartLeg ? 3000 + 500 * id : 100 + 20 * id);
  r.SetU32(f::kSecondValue, 1000 * (id + 1));  // the price in the screens
  r.SetU32(f::kBoosterValue, part == kPartBody ? 1000 + 200 * id : 10 + 5 * id);
  r.SetU32(f::kEnergy, 500 + 100 * id);
  r.SetU16(f::kAttack, static_cast<WORD>(10 + 5 * id));
  r.SetU16(f::kDefence, static_cast<WORD>(10 + 3 * id));
  switch (part) {
    case kPartHead:
      r.SetU8(f::kHeadRange, static_cast<BYTE>(5 + id));
      r.SetU8(f::kHeadLevel, static_cast<BYTE>(1 + id % 3));
      break;
    case kPartLeg: r.SetU8(f::kSpeedClass, static_cast<BYTE>(id)); break;
    case kPartBooster: r.SetU8(f::kAcceleration, static_cast<BYTE>(100 + 10 * id)); break;
    case kPartBag: r.SetU32(f::kBagCapacity, 2000 + 500 * id); break;
    case kPartArms:
      r.SetU16(f::kRightArmFrame, static_cast<WORD>(id));
      r.SetU16(f::kSecondArmsPicture, static_cast<WORD>(id));
      break;
    case kPartLW: r.SetU8(f::kFireKind, static_cast<BYTE>(id)); break;
    case kPartRW:
    case kPartSW: {
      BYTE kind = FireKindOf(part, id);
      r.SetU16(f::kShotType, static_cast<WORD>(id % 3));
      r.SetU8(f::kFireKind, kind);
      r.SetU32(f::kAmmunition, kind == kFireOncePerSecond ? 0 : 60 + 20 * id);
      r.SetU8(f::kRange, 10);
      r.SetU8(f::kBurstSize, kind == kFireBurst || kind == kFireBurstAlt ? 3 : 1);
      r.SetU8(f::kFireInterval, static_cast<BYTE>(2 + id % 3));
      r.SetU8(f::kSpeedIndex, static_cast<BYTE>(4 + id));
      break;
    }
    default: break;
  }
  return r;
}

template <class Record>
Record MakeEntry(BYTE part, int id) {
  AnyPartRecord fields = MakeFields(part, id);
  Record r;
  std::memcpy(r.bytes, fields.bytes, Record::kSize);
  return r;
}

CharImageRecord MakeImage(BYTE part, int id) {
  CharImageRecord image;
  char text[image_field::kFeatureTextSize];
  std::snprintf(text, sizeof text, "%s-%d", kPartNames[part], id);
  std::memcpy(image.bytes + image_field::kName, text, std::strlen(text));
  std::snprintf(text, sizeof text, "시험용 %s 부품 %d", kPartNames[part], id);
  std::memcpy(image.bytes + image_field::kFeatureText, text, std::strlen(text));
  return image;
}

bool WritePictureSets() {
  CCharacterDataStore store;
  store.Init(CCharacterDataStore::kShippedData);
  for (BYTE part = kPartHead; part <= kPartBag; ++part) {
    std::vector<Picture> raw;
    SpriteAnimationSpec mini{std::string("Mini") + kPartNames[part], "", 0, {}};
    for (int id = 0; id < kPartsPerKind; ++id) {
      raw.push_back(DrawPart(part, id, kRawSize));
      mini.frames.push_back(DrawPart(part, id, kStorageSize));
    }
    if (!WriteRawPartSet(part, std::move(raw))) return false;
    std::string minPath, bitPath;
    store.GetStorageImagePath(&minPath, &bitPath, part);
    SpriteSetWriter storageSet;
    storageSet.Add(std::move(mini));
    if (!storageSet.Write(minPath.substr(0, minPath.size() - 4))) return false;
  }
  return true;
}

bool WriteCharacterData() {
  CCharacterDataStore store;
  store.Init(CCharacterDataStore::kShippedData);
  store.BuildFromRawImages();  // sized from the raw sets just written
  for (int id = 0; id < kPartsPerKind; ++id) {
    auto image = [id](BYTE part) { return MakeImage(part, id); };
#define SET_PART(Name, Part, Record)             \
  {                                              \
    Record entry = MakeEntry<Record>(Part, id);  \
    CharImageRecord picture = image(Part);       \
    store.Set##Name##Data(id, &entry, &picture); \
  }
    SET_PART(Head, kPartHead, HeadPartRecord)
    SET_PART(Body, kPartBody, BodyPartRecord)
    SET_PART(Arms, kPartArms, ArmsPartRecord)
    SET_PART(RW, kPartRW, RWPartRecord)
    SET_PART(LW, kPartLW, LWPartRecord)
    SET_PART(SW, kPartSW, SWPartRecord)
    SET_PART(Leg, kPartLeg, LegPartRecord)
    SET_PART(Booster, kPartBooster, BoosterPartRecord)
    SET_PART(Bag, kPartBag, BagPartRecord)
#undef SET_PART
  }
  for (BYTE part = kPartHead; part <= kPartBag; ++part)
    if (store.GetCapacity(part) != kPartsPerKind) return false;
  const std::string path =
      std::string(CCharacterDataStore::kShippedDirectory) + CCharacterDataStore::kFileName;
  store.SaveFile(path);
  return plat::FileExists(path);
}

const bool registeredPictures = RegisterDataWriter("part picture sets", 10, &WritePictureSets);
const bool registeredData = RegisterDataWriter("Tervalune.Chr", 20, &WriteCharacterData);

}  // namespace
}  // namespace datamaker
