// The builds of the own robot against the build each is told against: a row
// per build and difference. A row plays a short scene on the build and reads
// one figure; each row runs twice, once as the build stands and once with
// that one difference taken out (set back to the value of the build it is
// told against), which must read otherwise: every row fails when its
// difference is taken out. Differences with tests of their own (frames and
// ids, turning, the booster's constants, the empty booster, levels, damage
// cells, the solo projectile knockback, the solo shots and bursts, the
// beginner's hits, admission, team points, defeat points, presets' slots
// and overwrites, the free match's bag and record values) are held there.
#include <string>
#include <tuple>

#include "LootDll/ItemBlock.h"
#include "RobotFixture.h"

namespace robot_test {
namespace {

class RobotDifferencesTest;
using Probe = double (RobotDifferencesTest::*)();

struct Difference {
  const char* build;
  const char* difference;
  robot::RobotVariant variant;
  void (*takeOut)(robot::RobotVariant&);
  Probe probe;
  double expected;
};

using Param = std::tuple<Difference, bool>;  // the row, and whether its difference is taken out

void PrintTo(const Difference& d, std::ostream* os) { *os << d.build << " " << d.difference; }

class RobotDifferencesTest : public RobotTest, public ::testing::WithParamInterface<Param> {
 public:
  // Hits: the share of a projectile of attack 100 that the four parts lose;
  // the hit flash, the sword's shake and the push of an attack of 20.
  double ShieldedDamage() {
    Ready();
    robot_->Own()->beginner = kBeginnerShieldActive;
    const std::int32_t before = PartEnergies();
    Hit(100);
    return before - PartEnergies();
  }
  double HitFlash() {
    Ready();
    Hit(20);
    return robot::Module().hitFlash;
  }
  double SwordShake() {
    Ready();
    ProjectileRecord blow{};
    blow.ownerId = 9;
    blow.damage = 20;
    blow.direction = 18;
    UserRecord attacker{};
    attacker.id = 9;
    attacker.x = robot_->Own()->x - 60;
    attacker.y = robot_->Own()->y;
    attacker.swordAttack = &blow;
    robot_->CheckSwordCrash(&attacker);
    return g.shakes.empty() ? -1 : g.shakes.back();
  }
  double ProjectilePush() {
    Ready();
    robot_->SetVelocity(0, 0);
    Hit(20);  // from direction 18: a push west
    return robot_->VelocityX();
  }
  // Robot-data frames: what a money frame leaves of a booster energy of 5,
  // and how often it asks for the body picture; the legs' picture kept; the
  // score of the record values; what sub-id 8 does (0 nothing, 1 a special
  // weapon into the bag, 2 a booster put on).
  double BoosterAfterRobotData() {
    Ready();
    context_->boosterEnergy = 5;
    SendMoney();
    return context_->boosterEnergy;
  }
  double BodyPictureCalls() {
    g.bodyPictures = 0;
    SendMoney();
    return g.bodyPictures;
  }
  double LegsPicture() {
    Equip(kItemLegs, 1, 100);
    return robot_->Pictures().legs;
  }
  double ScoreOfRecordValues() {
    Bytes f(22, 0);
    f[0] = 0xF1, f[1] = 22, f[2] = Variant().frames.robotData, f[3] = 13, f[21] = 0xF2;
    common::StoreU32(&f[16], 321);
    robot_->GetProtocol(f.data());
    return robot_->Own()->points;
  }
  double SubId8() {
    const ItemRecord* booster = Slot(kSlotBooster);
    const std::size_t boxed = g.boxed.size();
    Bytes f(40, 0);
    f[0] = 0xF1, f[1] = 40, f[2] = Variant().frames.robotData, f[3] = kItemSpecialWeapon, f[39] = 0xF2;
    f[EquipFlagAt(kItemBooster)] = 1;  // read as the booster's equip flag where sub-id 8 is a booster
    robot_->GetProtocol(f.data());
    if (Slot(kSlotBooster) != booster) return 2;
    return g.boxed.size() > boxed ? 1 : 0;
  }

  // The booster: the energy of 300 after a booster is put on, the factor it
  // brings, a recharge with no booster in its slot, the factor of a preset.
  double BoosterAfterEquip() {
    Ready();
    context_->boosterEnergy = 300;
    Equip(kItemBooster, 0, 50);
    return context_->boosterEnergy;
  }
  double FactorAfterEquip() {
    robot_->SetBoosterFactor(0);
    Equip(kItemBooster, 0, 50, 0, 0, 0, {{26, 60}});
    return robot_->BoosterFactor();
  }
  double RechargeWithoutBooster() {
    Ready();
    delete Slot(kSlotBooster);
    context_->equippedParts[kSlotBooster] = nullptr;
    context_->boosterEnergy = 5;
    Idle(100);
    return context_->boosterEnergy;
  }
  double PresetFactor() {
    robot_->SetBoosterFactor(0);
    robot_->RunPreset(*Variant().preset);
    return robot_->BoosterFactor();
  }
  double PresetBodyPicture() { return robot_->Own()->bodyPicture; }

  // Weapons: a shoulder weapon out of ammunition clicked (1: it left its
  // slot); the shots of four quick clicks with a kind-5 weapon of burst 1.
  double EmptyShoulderLeaves() {
    ItemRecord* weapon = Put(kSlotShoulderWeapon, kItemShoulderWeapon);
    weapon->part.SetU32(part_field::kAmmunition, 0);
    context_->selectedWeaponSlot = kWeaponSlotShoulder;
    robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
    return Slot(kSlotShoulderWeapon) == nullptr ? 1 : 0;
  }
  double Kind5Shots() {
    ItemRecord* weapon = Put(kSlotRightWeapon, kItemRightWeapon);
    weapon->part.SetU8(part_field::kFireKind, kFireBurstAlt);
    weapon->part.SetU8(part_field::kBurstSize, 1);
    weapon->part.SetU8(part_field::kFireInterval, 10);
    weapon->part.SetU32(part_field::kAmmunition, 10);
    weapon->part.SetU32(part_field::kEnergy, 10);
    context_->selectedWeaponSlot = kWeaponSlotRight;
    context_->bodyEnergy = 100;
    for (int i = 0; i < 4; ++i) {
      plat::test::AdvanceClock(10);
      robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
    }
    return 10 - weapon->part.I32(part_field::kEnergy);
  }

 protected:
  void SetUp() override {
    const auto& [row, takenOut] = GetParam();
    variant_ = row.variant;
    if (takenOut) row.takeOut(variant_);
    RobotTest::SetUp();
  }
  const robot::RobotVariant& Variant() const override { return variant_; }

  // Head, body, arms and legs that outlast the scenes, the body supplying
  // 500 booster energy; the robot alive at (200, 200), standing still.
  void Ready() {
    if (!Slot(kSlotBody)) {
      Equip(kItemHead, 0, 1000);
      Equip(kItemBody, 0, 1000, 500);
      Equip(kItemArms, 0, 1000);
      Equip(kItemLegs, 0, 1000);
    }
    context_->bodyEnergy = 1000;
    robot_->SetLocation({200, 200});
    robot_->SetVelocity(0, 0);
    g.shakes.clear();
  }
  std::int32_t PartEnergies() const {
    return context_->headEnergy + context_->bodyEnergy + context_->armsEnergy + context_->legsEnergy;
  }
  void Hit(std::int32_t attack) {
    ProjectileRecord shot{};
    shot.ownerId = 9;
    shot.direction = 18;
    shot.damage = attack;
    shot.x = robot_->Own()->x;
    shot.y = robot_->Own()->y;
    robot_->CheckBombCrash(&shot);
  }
  void SendMoney() {
    Bytes f{0xF1, 9, Variant().frames.robotData, 12, 7, 0, 0, 0, 0xF2};
    robot_->GetProtocol(f.data());
  }
  // A part of the store's entry 0 in `slot`, in place of what was there.
  ItemRecord* Put(int slot, BYTE kind) {
    auto item = std::make_unique<ItemRecord>();
    item->kind = kind;
    LoadPartEntry(context_->characterData, kind, 0, item.get());
    delete context_->equippedParts[slot];
    context_->equippedParts[slot] = item.get();
    return item.release();
  }

  robot::RobotVariant variant_;
};

using T = RobotDifferencesTest;
constexpr robot::RobotVariant kNormal = robot::kNormalRobot;
constexpr robot::RobotVariant kFree = robot::FreeMatchRobot();
constexpr robot::RobotVariant kStandard = robot::StandardMatchRobot();
constexpr robot::RobotVariant kSolo1 = robot::SoloRobot(robot::kPresetSolo1, "1");
constexpr robot::RobotVariant kSolo2 = robot::SoloRobot(robot::kPresetSolo2, "2");
constexpr robot::RobotVariant kPrivateCombat = robot::PrivateCombatRobot();
constexpr robot::RobotVariant kAugust15 = robot::August15Robot();

// A preset with one of its values set back, for the rows that take it out.
template <std::int32_t robot::PresetEquipment::*Field>
void PresetValueTakenOut(robot::RobotVariant& v) {
  static robot::PresetEquipment preset;
  preset = *v.preset;
  preset.*Field = robot::PresetEquipment{}.*Field;
  v.preset = &preset;
}
void PresetFactorTakenOut(robot::RobotVariant& v) {
  static robot::PresetEquipment preset;
  preset = *v.preset;
  preset.boosterFactor = false;
  v.preset = &preset;
}

const Difference kDifferences[] = {
    // The free match against the normal build.
    {"FreeMatch", "HitFlash10", kFree,
     [](auto& v) { v.combat.projectileFlash = kNormal.combat.projectileFlash; }, &T::HitFlash, 10},
    {"FreeMatch", "NoBeginnerShield", kFree, [](auto& v) { v.combat.beginnerShield = true; },
     &T::ShieldedDamage, 100},
    {"FreeMatch", "NoRefillAfterRobotData", kFree, [](auto& v) { v.booster.refillAfterRobotData = true; },
     &T::BoosterAfterRobotData, 5},
    {"FreeMatch", "PartPictures", kFree, [](auto& v) { v.data.partPictures = false; }, &T::LegsPicture,
     RobotTest::Picture(kItemLegs, 1)},
    // The standard match against the free match.
    {"StandardMatch", "SubId8SpecialWeapon", kStandard, [](auto& v) { v.data.subId8 = kFree.data.subId8; },
     &T::SubId8, 1},
    {"StandardMatch", "NoBodyPictureAfterRobotData", kStandard,
     [](auto& v) { v.data.bodyPictureAfter = kFree.data.bodyPictureAfter; }, &T::BodyPictureCalls, 0},
    {"StandardMatch", "PresetBodyPicture1", kStandard,
     PresetValueTakenOut<&robot::PresetEquipment::bodyPicture>, &T::PresetBodyPicture, 1},
    // The solo builds against the normal build, and solo mission 1 against 2.
    {"Solo2", "HitFlash10", kSolo2,
     [](auto& v) { v.combat.projectileFlash = kNormal.combat.projectileFlash; }, &T::HitFlash, 10},
    {"Solo2", "SwordKnockbackQuarter", kSolo2,
     [](auto& v) { v.combat.swordDivisor = kNormal.combat.swordDivisor; }, &T::SwordShake, 20 >> 2},
    {"Solo2", "FixedPushFactor", kSolo2, [](auto& v) { v.booster.fixedFactor = 0; }, &T::ProjectilePush,
     -0.015 * 0.7 * (20 >> 2)},
    {"Solo2", "NoBeginnerShield", kSolo2, [](auto& v) { v.combat.beginnerShield = true; }, &T::ShieldedDamage,
     100},
    {"Solo2", "BoosterCapacityOnEquip", kSolo2, [](auto& v) { v.booster.capacityOnEquip = false; },
     &T::BoosterAfterEquip, (9 >> 1) >> 1},
    {"Solo2", "NoBoosterFactorOnEquip", kSolo2, [](auto& v) { v.booster.factorOnEquip = true; },
     &T::FactorAfterEquip, 0},
    {"Solo2", "RechargeWithoutBooster", kSolo2, [](auto& v) { v.booster.needsBooster = true; },
     &T::RechargeWithoutBooster, 6},
    {"Solo2", "SubId8Booster", kSolo2, [](auto& v) { v.data.subId8 = kNormal.data.subId8; }, &T::SubId8, 2},
    {"Solo2", "RecordValuesOnly", kSolo2, [](auto& v) { v.data.recordValues = kNormal.data.recordValues; },
     &T::ScoreOfRecordValues, 0},
    {"Solo2", "NoBodyPictureAfterRobotData", kSolo2, [](auto& v) { v.data.bodyPictureAfter = true; },
     &T::BodyPictureCalls, 0},
    {"Solo2", "PartPictures", kSolo2, [](auto& v) { v.data.partPictures = false; }, &T::LegsPicture,
     RobotTest::Picture(kItemLegs, 1)},
    {"Solo2", "NoRefillAfterRobotData", kSolo2, [](auto& v) { v.booster.refillAfterRobotData = true; },
     &T::BoosterAfterRobotData, 5},
    {"Solo2", "PresetBodyPicture2", kSolo2, PresetValueTakenOut<&robot::PresetEquipment::bodyPicture>,
     &T::PresetBodyPicture, 2},
    {"Solo1", "PresetBodyPicture0", kSolo1, [](auto& v) { v.preset = &robot::kPresetSolo2; },
     &T::PresetBodyPicture, 0},
    // The private-combat event against the normal build.
    {"PrivateCombat", "EmptyShoulderLeavesItsSlot", kPrivateCombat,
     [](auto& v) { v.weapons.emptyLeavesSlot = false; }, &T::EmptyShoulderLeaves, 1},
    {"PrivateCombat", "NoBursts", kPrivateCombat, [](auto& v) { v.weapons.bursts = true; }, &T::Kind5Shots,
     4},
    {"PrivateCombat", "PresetBoosterFactor", kPrivateCombat, PresetFactorTakenOut, &T::PresetFactor, 0.6},
    // The August-15 event against the private-combat event.
    {"August15", "EmptyShoulderStays", kAugust15,
     [](auto& v) { v.weapons.emptyLeavesSlot = kPrivateCombat.weapons.emptyLeavesSlot; },
     &T::EmptyShoulderLeaves, 0},
};

TEST_P(RobotDifferencesTest, PlaysTheBuildsDifference) {
  const auto& [row, takenOut] = GetParam();
  const double got = (this->*row.probe)();
  if (takenOut) {
    EXPECT_NE(got, row.expected) << "the scene does not show the difference";
  } else {
    EXPECT_NEAR(got, row.expected, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RobotDifferencesTest,
                         ::testing::Combine(::testing::ValuesIn(kDifferences), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Param>& info) {
                           const Difference& d = std::get<0>(info.param);
                           return std::string(d.build) + "_" + d.difference +
                                  (std::get<1>(info.param) ? "_TakenOut" : "");
                         });

}  // namespace
}  // namespace robot_test
