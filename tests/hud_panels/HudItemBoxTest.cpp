// The item box and the equipment panel: exchanges by key and by mouse, the
// equip frame, the weight checks and the held item.
#include "HudPanelsFixture.h"
#include "common/PartRecords.h"

namespace hud_panels_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The tests write item records straight into the context's equipped slots and into the box, drive
// the view by keys, clicks or direct calls, and then compare four things: the slots, the box, the
// frames that MainProc gathers in g_sent, and the lines of the chat log. StartRobot comes first,
// since Start builds the view and empties g_sent; later Equip calls change the slots under the
// running view. Time moves by the test clock, which matters wherever item uses are spaced out. Key
// kKey1 + n uses box entry n, so 49 is entry 0 and 50 is entry 1.
constexpr WPARAM kKey1 = 49;

// The two numbers mean different things by kind. For legs the weight is the load they carry and
// for a body the generator value is the capacity, while for other parts they are the part's own
// weight and its need. Fields not set here stay zero.
ItemRecord Item(BYTE kind, WORD id, std::int32_t weight, DWORD instance = 0, std::int32_t generator = 0) {
  ItemRecord r{};
  r.kind = kind;
  r.itemId = id;
  r.instanceId = instance;
  r.part.SetU32(part_field::kWeight, static_cast<DWORD>(weight));
  r.part.SetU32(part_field::kBoosterValue, static_cast<DWORD>(generator));
  return r;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Builds the whole frame of 11 bytes, with id and value low byte first: EquipFrame(5, 3,
// 0x11223344) gives F1 0B 0A 05 03 00 44 33 22 11 F2. The value is the instance id of the item.
Bytes EquipFrame(BYTE kind, WORD id, DWORD value) {
  return {0xF1,
          11,
          0x0A,
          kind,
          BYTE(id),
          BYTE(id >> 8),
          BYTE(value),
          BYTE(value >> 8),
          BYTE(value >> 16),
          BYTE(value >> 24),
          0xF2};
}

class HudItemBoxTest : public HudPanelsTest {
 protected:
  void TearDown() override {
    HudPanelsTest::TearDown();
    // The loop variable is a reference to the pointer, so the null lands in the context itself.
    // The slots own their records, including those an exchange has put there, and an empty slot is
    // harmless to delete.
    for (ItemRecord*& part : context_.equippedParts) {
      delete part;
      part = nullptr;
    }
  }
  // A robot with a body (generator 100), legs that carry 1000 and a bag of 100.
  void StartRobot(bool bag = true) {
    Equip(kSlotBody, Item(kItemBody, 1, 0, 0, 100));
    Equip(kSlotLegs, Item(kItemLegs, 1, 1000));
    if (bag) {
      ItemRecord b = Item(kItemBag, 1, 0);
      b.part.SetU32(part_field::kBagCapacity, 100);
      Equip(kSlotBag, b);
    }
    // Of the body's 100 this leaves 50 in use, the figure the generator check starts from.
    context_.generatorReserve = 50;
    Start();
  }
  // The slot gets its own heap copy and the old record is deleted, so a pointer returned by an
  // earlier call for the same slot must not be used afterwards.
  ItemRecord* Equip(int slot, const ItemRecord& item) {
    delete context_.equippedParts[slot];
    context_.equippedParts[slot] = new ItemRecord(item);
    return context_.equippedParts[slot];
  }
  void OpenBox() { view_->rightPanelMode_ = hudview::kPanelOpen; }
  // A new view of `variant`, which the main window hands the keys to.
  void RestartView(const hudview::HudVariant& variant) {
    // MainProc passes edit keys to g_view whenever it is set, so it is cleared while the old view
    // is replaced and set again only once the new one stands.
    g_view = nullptr;
    Restart(variant);
    g_view = view_.get();
  }
  // The index counts cells on the screen. It equals the box entry only while the box is not
  // scrolled.
  POINT Cell(int c) const { return Centre(view_->Layout().itemCells[static_cast<std::size_t>(c)]); }
};

TEST_F(HudItemBoxTest, KeyOneExchangesTheWeaponsAndSendsTheEquipFrame) {
  StartRobot();
  Equip(kSlotRightWeapon, Item(kItemRightWeapon, 1, 10, 0xAAAA));
  n_->box[0] = Item(kItemRightWeapon, 3, 10, 0x11223344);
  n_->box[0].part.SetU8(part_field::kFireKind, 1);
  // No special weapon is equipped, so the later check for the right slot shows that the exchange
  // itself moves the selection to the new weapon.
  context_.selectedWeaponSlot = kWeaponSlotSpecial;
  // Keys use an item only when more than 500 ms have passed since the last use; 501 gets the first
  // press through, and the 400 further down does not.
  plat::test::AdvanceClock(501);
  view_->ChattingKeyDown(kKey1);
  // The frame names the weapon coming in, by its id and instance; the instance 0xAAAA of the old
  // one is not sent.
  EXPECT_THAT(g_sent, ElementsAre(EquipFrame(5, 3, 0x11223344)));
  EXPECT_EQ(n_->box[0].kind, kItemRightWeapon);
  EXPECT_EQ(n_->box[0].itemId, 1) << "the old weapon goes into the entry";
  ASSERT_NE(context_.equippedParts[kSlotRightWeapon], nullptr);
  EXPECT_EQ(context_.equippedParts[kSlotRightWeapon]->itemId, 3);
  EXPECT_EQ(context_.selectedWeaponSlot, kWeaponSlotRight);
  EXPECT_EQ(n_->own.rightWeaponId, 3);
  EXPECT_EQ(n_->own.weaponKind, 1);
  EXPECT_GE(n_->abilityUpdates, 1);

  g_sent.clear();
  plat::test::AdvanceClock(400);
  view_->ChattingKeyDown(kKey1);
  EXPECT_THAT(g_sent, IsEmpty()) << "within 500 ms of the last use";
}

// The match spaces no item use out: two shortcuts in one moment both take
// effect, each sent with the match's id.
TEST_F(HudItemBoxTest, TheMatchCarriesOutEveryShortcutAtOnceWithItsOwnId) {
  // The variant has to be chosen before StartRobot, because the view is built from it there.
  variant_ = hudview::MatchStandardVariant();
  StartRobot();
  n_->box[0] = Item(kItemRightWeapon, 3, 10, 0x11223344);
  n_->box[1] = Item(kItemShield, 4, 10, 0x55);
  view_->ChattingKeyDown(kKey1);
  view_->ChattingKeyDown(kKey1 + 1);
  Bytes weapon = EquipFrame(5, 3, 0x11223344), shield = EquipFrame(kItemShield, 4, 0x55);
  // Byte 2 is the message id, after the start byte and the length. The match sends 0x39 where the
  // other frames carry 0x0A, and the rest of the frame is the same.
  weapon[2] = shield[2] = 0x39;
  EXPECT_THAT(g_sent, ElementsAre(weapon, shield));
  ASSERT_NE(context_.equippedParts[kSlotLeftWeapon], nullptr);
  EXPECT_EQ(context_.equippedParts[kSlotLeftWeapon]->itemId, 4);
}

TEST_F(HudItemBoxTest, TakingOffTheOnlyWeaponLeavesNoWeaponSelected) {
  StartRobot();
  Equip(kSlotRightWeapon, Item(kItemRightWeapon, 2, 10, 77));
  context_.selectedWeaponSlot = kWeaponSlotRight;
  n_->own.rightWeaponId = 2;
  n_->own.rightWeaponPicture = 4;
  EXPECT_EQ(view_->ClickEquipmentPanel(Centre(view_->Layout().slotsCollapsed[0])), 1);
  // Taking a part off sends item id 0xFFFF, but still with the instance of the part that leaves
  // the slot. Putting it back sends the real id 2 with the same 77.
  EXPECT_THAT(g_sent, ElementsAre(EquipFrame(5, 0xFFFF, 77)));
  EXPECT_EQ(context_.selectedWeaponSlot, kWeaponSlotNone);
  EXPECT_EQ(context_.equippedParts[kSlotRightWeapon], nullptr);
  EXPECT_EQ(n_->own.rightWeaponId, 0xFFFF);
  EXPECT_EQ(n_->own.rightWeaponPicture, -1);
  ASSERT_TRUE(view_->Items().held);
  EXPECT_EQ(view_->Items().held->itemId, 2);

  // Put back on the slot: the held item and the empty slot change places.
  g_sent.clear();
  EXPECT_EQ(view_->ClickEquipmentPanel(Centre(view_->Layout().slotsCollapsed[0])), 1);
  EXPECT_THAT(g_sent, ElementsAre(EquipFrame(5, 2, 77)));
  EXPECT_FALSE(view_->Items().held);
  EXPECT_EQ(context_.selectedWeaponSlot, kWeaponSlotRight);
}

TEST_F(HudItemBoxTest, ShiftAlternatesTheEquippedWeapons) {
  StartRobot();
  Equip(kSlotRightWeapon, Item(kItemRightWeapon, 1, 0));
  Equip(kSlotSpecialWeapon, Item(kItemSpecialWeapon, 1, 0));
  context_.selectedWeaponSlot = kWeaponSlotRight;
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    view_->ChattingKeyDown(16);
    seen.push_back(context_.selectedWeaponSlot);
  }
  // The selection starts on the right weapon, value 5, so the first press goes to the special
  // weapon, value 8, and the second comes back.
  EXPECT_THAT(seen, ElementsAre(8, 5, 8, 5));
  context_.selectedWeaponSlot = 0;
  view_->CycleWeapon();
  EXPECT_EQ(context_.selectedWeaponSlot, kWeaponSlotRight) << "any other value: the first weapon";
}

TEST_F(HudItemBoxTest, BagCheckCountsWhatGoesIntoTheBag) {
  StartRobot();
  Equip(kSlotRightWeapon, Item(kItemRightWeapon, 1, 50));
  // With 90 of 100 loaded, a weight of 10 fills the bag exactly and is taken, while 11 would make
  // 101. The equipped weapon's 50 plays no part in this check.
  context_.bagWeight = 90;
  struct Case {
    std::int32_t weight;
    bool taken;
  };
  for (const Case& c : {Case{10, true}, Case{11, false}}) {
    ItemRecord item = Item(kItemRightWeapon, 2, c.weight);
    EXPECT_EQ(view_->CheckBagWeight(&item), c.taken ? 1 : 0) << c.weight;
  }
  EXPECT_EQ(LastLogLine(), "#트렁크의 무게용량이 부족합니다.(90/100 , 11)");

  // A full bag still exchanges by key: the entry goes out as the old part comes in.
  context_.bagWeight = 100;
  // Both weapons weigh 40, so the load after the exchange is 100 - 40 + 40 = 100 and still fits.
  n_->box[0] = Item(kItemRightWeapon, 3, 40);
  Equip(kSlotRightWeapon, Item(kItemRightWeapon, 1, 40));
  plat::test::AdvanceClock(501);
  view_->UseBoxItem(0);
  EXPECT_EQ(context_.equippedParts[kSlotRightWeapon]->itemId, 3);
}

TEST_F(HudItemBoxTest, LegAndGeneratorChecksRefuseWithTheirLines) {
  StartRobot();
  Equip(kSlotRightWeapon, Item(kItemRightWeapon, 1, 100, 0, 20));
  Equip(kSlotHead, Item(kItemHead, 1, 850));
  // Legs carry 1000; the other parts weigh 950 of which the hand weapon 100.
  ItemRecord light = Item(kItemRightWeapon, 2, 150, 0, 70);
  ItemRecord heavy = Item(kItemRightWeapon, 2, 151);
  EXPECT_TRUE(view_->CheckLegWeight(&light));
  EXPECT_FALSE(view_->CheckLegWeight(&heavy));
  // The load shown leaves out both the weapon replaced and the new one: 950 - 100 = 850. Adding
  // 151 gives 1001, over the limit, while 150 meets 1000 exactly and passes.
  EXPECT_EQ(LastLogLine(), "#다리의 무게용량이 부족합니다.(850/1000 ,151)");
  // Reserve 50, the old weapon frees 20: a need of 70 fits, 71 does not.
  EXPECT_TRUE(view_->CheckGenerator(&light));
  ItemRecord hungry = Item(kItemRightWeapon, 2, 0, 0, 71);
  EXPECT_FALSE(view_->CheckGenerator(&hungry));
  // Unlike the line for the legs, the first number here includes the new part: 100 - 50 in use,
  // less the 20 freed, plus 71 makes 101.
  EXPECT_EQ(LastLogLine(), "#제너레이터 용량이 부족합니다.(101/100 ,71)");
}

TEST_F(HudItemBoxTest, WithoutABagNothingGoesIntoTheBox) {
  StartRobot(false);
  const std::size_t lines = LogLines().size();
  ItemRecord item = Item(kItemShield, 1, 1);
  EXPECT_EQ(view_->CheckBagWeight(&item), 0);
  EXPECT_EQ(LogLines().size(), lines) << "refused without a line";
  Equip(kSlotLeftWeapon, Item(kItemShield, 1, 5));
  n_->box[0] = Item(kItemShield, 2, 5);
  // The clock is moved past the use spacing and both shields weigh 5, so only the lack of a bag
  // can be what stops the exchange.
  plat::test::AdvanceClock(501);
  view_->UseBoxItem(0);
  EXPECT_EQ(context_.equippedParts[kSlotLeftWeapon]->itemId, 1);
  EXPECT_THAT(g_sent, IsEmpty());
}

TEST_F(HudItemBoxTest, LiftingEntryZeroLeavesNoSelectionAndADropNeverGoesInFrontOfTheBox) {
  StartRobot();
  OpenBox();
  n_->box[0] = Item(kItemHead, 4, 5);
  ASSERT_EQ(view_->Items().selected, 0);
  EXPECT_EQ(view_->ClickItemBox(Cell(0)), 1);
  ASSERT_TRUE(view_->Items().held);
  EXPECT_EQ(view_->Items().held->itemId, 4);
  // A selection of -1 must not serve as an index when the item is dropped, since it would point in
  // front of entry 0. The drop below therefore has to go by the cell under the pointer.
  EXPECT_EQ(view_->Items().selected, -1);
  EXPECT_EQ(n_->box[0].kind, kItemNone);

  // In the panel but on no cell: the item stays held, nothing is written.
  const RECT& panel = view_->Layout().rightClick;
  // Set to zero so that the counts below cover only the two drops and not the lift before them.
  x_->trunkCalls = 0;
  view_->ClickItemBox(POINT{panel.left + 1, panel.bottom - 2});
  EXPECT_TRUE(view_->Items().held);
  EXPECT_EQ(x_->trunkCalls, 0);

  view_->ClickItemBox(Cell(2));
  EXPECT_FALSE(view_->Items().held);
  EXPECT_EQ(n_->box[2].itemId, 4);
  EXPECT_EQ(x_->trunkCalls, 1);
}

TEST_F(HudItemBoxTest, AHeldItemGoesBackIntoTheBoxWhenTheViewGoes) {
  StartRobot();
  OpenBox();
  n_->box[0] = Item(kItemHead, 4, 5);
  // Entry 1 stays occupied, so the held item has to return to entry 0, which the lift left empty.
  n_->box[1] = Item(kItemBody, 2, 5);
  view_->ClickItemBox(Cell(0));
  ASSERT_TRUE(view_->Items().held);
  view_->Destroy();
  EXPECT_EQ(n_->box[0].kind, kItemHead);
  EXPECT_EQ(n_->box[0].itemId, 4);
  EXPECT_EQ(x_->trashCount, 0);
}

TEST_F(HudItemBoxTest, ThrowingTheHeldItemHandsItToTheMapItems) {
  StartRobot();
  OpenBox();
  n_->box[0] = Item(kItemHead, 4, 5);
  view_->ClickItemBox(Cell(0));
  Point(500, 400);
  plat::PumpMessages();
  EXPECT_EQ(view_->LButtonDown(), 1);
  EXPECT_FALSE(view_->Items().held);
  EXPECT_EQ(x_->trashCount, 1);
  EXPECT_EQ(x_->trashedKind, kItemHead);
  // The view is 800 by 600 with the own robot at its centre, so the map position is the pointer's
  // offset from (400, 300) added to the robot's own: here 100 to the right and 100 down.
  EXPECT_EQ(x_->trashX, 500 - 400 + n_->own.x);
  EXPECT_EQ(x_->trashY, 400 - 300 + n_->own.y);
}

// ---- The keys each build acts on -----------------------------------------------------------

// What the keys change: the maps, the arrow, the help page, the panels, the
// player board, the weapon chosen, the special weapon equipped, the
// pictures taken.
struct KeyEffects {
  BYTE totalMap, arrow, dialog, rightPanel, statePanel, board, weaponSlot;
  // Compared by address and not read, so putting a part in or exchanging it counts as a change
  // even when the earlier record no longer exists.
  const ItemRecord* special;
  std::size_t screenShots;
  bool operator==(const KeyEffects&) const = default;
};

// Each build on the same keys: Tab, Shift, Space, 1, 2, F1 to F5 and F12.
// A key acts when it changes what it governs; "2" straight after "1" acts
// only in a build that does not space out the uses of items.
TEST_F(HudItemBoxTest, EachBuildActsOnItsOwnKeys) {
  // The order matters: 50 comes straight after 49 with no time between, which is what separates
  // the builds that space out item uses from the one that does not.
  const std::vector<int> keys = {9, 16, 32, 49, 50, 112, 113, 114, 115, 116, 123};
  const std::vector<int> events = {9, 16, 32, 112, 113, 114, 115, 123};
  const std::vector<int> withoutTeam = {9, 16, 32, 49, 112, 113, 114, 115, 123};
  const struct {
    const char* name;
    hudview::HudVariant variant;
    std::vector<int> acting;
  } cases[] = {
      {"normal", hudview::NormalVariant(), {9, 16, 32, 49, 112, 113, 114, 115, 116, 123}},
      {"Velka", hudview::VelkaEventVariant(), withoutTeam},
      {"beginner", hudview::BeginnerVariant(), withoutTeam},
      {"standard match", hudview::MatchStandardVariant(), {9, 16, 32, 49, 50, 112, 113, 114, 115, 123}},
      {"private combat", hudview::PrivateCombatVariant(), events},
      {"August-15", hudview::Event815Variant(), events},
      {"solo mission", hudview::SoloMissionVariant(), {16, 112, 113, 114, 123}},
  };
  StartRobot();
  // Start returns early when the view cannot be started, and the loop below would then work on a
  // view that is not there.
  ASSERT_FALSE(HasFatalFailure());
  // Reads view_ afresh at each call, because RestartView replaces the view for every build.
  auto effects = [&] {
    return KeyEffects{view_->totalMap_,
                      view_->gatewayArrow_,
                      context_.dialogActive,
                      static_cast<BYTE>(view_->RightPanelMode()),
                      static_cast<BYTE>(view_->StatePanelMode()),
                      view_->Users().mode,
                      context_.selectedWeaponSlot,
                      context_.equippedParts[kSlotSpecialWeapon],
                      Calls("BlitDllScreenShot").size()};
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Keys pressed for one build change the shared context, so each case sets it up anew. A second
    // weapon gives Shift something to move to, and an empty special slot lets key 1 show as a
    // change from null.
    Equip(kSlotRightWeapon, Item(kItemRightWeapon, 1, 0));
    Equip(kSlotShoulderWeapon, Item(kItemShoulderWeapon, 1, 0));
    delete context_.equippedParts[kSlotSpecialWeapon];
    context_.equippedParts[kSlotSpecialWeapon] = nullptr;
    context_.selectedWeaponSlot = kWeaponSlotRight;
    context_.dialogActive = 0;
    // The weapons weigh nothing and need no generator power, so the weight checks cannot hide a
    // key that acts.
    for (int i = 0; i < 2; ++i) n_->box[i] = Item(kItemSpecialWeapon, static_cast<WORD>(1 + i), 0);
    RestartView(c.variant);
    Frame(600);  // past the spacing of item uses
    std::vector<int> acting;
    for (int key : keys) {
      // Taken again before every key, since the effects of earlier keys stay in place.
      const KeyEffects before = effects();
      view_->ChattingKeyDown(static_cast<WPARAM>(key));
      if (!(effects() == before)) acting.push_back(key);
    }
    EXPECT_THAT(acting, ElementsAreArray(c.acting));
  }
}

// ---- The private-combat view: three cells appending to the box ----------------------------

class HudPrivateCombatBoxTest : public HudItemBoxTest {
 protected:
  void SetUp() override {
    HudItemBoxTest::SetUp();
    variant_ = hudview::PrivateCombatVariant();
  }
  // Moving the pointer alone is not enough: the selection is checked after a frame has run with
  // the pointer on the cell.
  void Hover(int c) {
    const POINT p = Cell(c);
    Point(p.x, p.y);
    Frame();
  }
};

TEST_F(HudPrivateCombatBoxTest, OnlyUsedCellsAreSelectedAndTheKeysUseNothing) {
  StartRobot();
  OpenBox();
  n_->box[0] = Item(kItemRightWeapon, 4, 5);
  n_->box[2] = Item(kItemHead, 6, 5);
  ASSERT_EQ(view_->Layout().cells, 3);
  Hover(2);
  EXPECT_EQ(view_->Items().selected, 2);
  Hover(1);
  EXPECT_EQ(view_->Items().selected, 2) << "a free cell keeps the selection";
  // Entries 1 to 9 have no keys here, and the strip scrolls to its last three.
  plat::test::AdvanceClock(501);
  view_->ChattingKeyDown(kKey1);
  EXPECT_EQ(context_.equippedParts[kSlotRightWeapon], nullptr);
  EXPECT_EQ(n_->box[0].itemId, 4);
  for (int i = 0; i < 120; ++i) view_->ScrollItemBoxDown();
  // Three cells at offset 97 show entries 97 to 99, and the remaining steps of the 120 change
  // nothing.
  EXPECT_EQ(view_->Items().scroll, 97);
  EXPECT_THAT(g_sent, IsEmpty());
}

TEST_F(HudPrivateCombatBoxTest, AReplacedPartGoesIntoTheFirstFreeSlotOnce) {
  StartRobot();
  OpenBox();
  Equip(kSlotRightWeapon, Item(kItemRightWeapon, 1, 40));
  n_->box[5] = Item(kItemRightWeapon, 3, 40);
  // Here the 40 is added to the full load without taking off what leaves the box, so 140 exceeds
  // 100. At a load of 20 the same use makes 60 and goes through.
  context_.bagWeight = 100;  // a full bag: the plain check counts the whole load
  view_->UseBoxItem(5);
  EXPECT_EQ(context_.equippedParts[kSlotRightWeapon]->itemId, 1) << "refused by the bag";
  EXPECT_EQ(n_->box[5].itemId, 3);

  context_.bagWeight = 20;
  view_->UseBoxItem(5);  // no use gate: straight after the refusal
  ASSERT_NE(context_.equippedParts[kSlotRightWeapon], nullptr);
  EXPECT_EQ(context_.equippedParts[kSlotRightWeapon]->itemId, 3);
  EXPECT_EQ(n_->box[0].kind, kItemRightWeapon);
  EXPECT_EQ(n_->box[0].itemId, 1) << "the old weapon goes into the first free slot";
  // The old weapon does not take the place of the new one, as it does in the normal view: it is
  // appended at entry 0 and entry 5 is left empty.
  EXPECT_EQ(n_->box[5].kind, kItemNone);
  EXPECT_EQ(x_->appendCalls, 1);
  EXPECT_EQ(x_->trunkCalls, 0);
  // A single frame shows that the refused use sent nothing. The value is 0 because the item was
  // made without an instance id.
  EXPECT_THAT(g_sent, ElementsAre(EquipFrame(kItemRightWeapon, 3, 0)));
}

// The weight checks: legs never refuse, the generator only wants a body, the
// bag counts its whole load; only the bag says why.
TEST_F(HudPrivateCombatBoxTest, OnlyTheBagCheckWeighsAndSaysWhy) {
  StartRobot(false);
  const std::size_t lines = LogLines().size();
  // Both figures are far above what the robot has, legs for 1000 and a generator of 100, so a
  // check that compared them would refuse.
  ItemRecord heavy = Item(kItemRightWeapon, 2, 5000, 0, 5000);
  EXPECT_TRUE(view_->CheckLegWeight(&heavy));
  EXPECT_TRUE(view_->CheckGenerator(&heavy)) << "no reserve is computed";
  EXPECT_EQ(view_->CheckBagWeight(&heavy), 0) << "no bag";
  delete context_.equippedParts[kSlotBody];
  // The slot must be null after the delete, or the check would read a freed record and TearDown
  // would delete it again.
  context_.equippedParts[kSlotBody] = nullptr;
  EXPECT_FALSE(view_->CheckGenerator(&heavy));
  EXPECT_EQ(LogLines().size(), lines);

  ItemRecord bag = Item(kItemBag, 1, 0);
  bag.part.SetU32(part_field::kBagCapacity, 100);
  Equip(kSlotBag, bag);
  Equip(kSlotRightWeapon, Item(kItemRightWeapon, 1, 50));
  context_.bagWeight = 90;
  for (const auto& [weight, taken] : {std::pair{10, 1}, std::pair{11, 0}}) {
    ItemRecord item = Item(kItemRightWeapon, 2, weight);
    EXPECT_EQ(view_->CheckBagWeight(&item), taken) << weight;
  }
  EXPECT_EQ(LastLogLine(), "#트렁크의 무게용량이 부족합니다.(90/100 , 11)");
}

TEST_F(HudPrivateCombatBoxTest, ADroppedItemIsAppendedAndAFullBoxKeepsItHeld) {
  StartRobot();
  OpenBox();
  n_->box[0] = Item(kItemHead, 4, 5);
  n_->box[1] = Item(kItemHead, 5, 5);
  // Selects entry 1 first, so that an exchange with the selected entry would show in box[1].
  Hover(1);
  view_->Items().held = std::make_unique<ItemRecord>(Item(kItemShield, 8, 5));
  EXPECT_EQ(view_->ClickItemBox(Cell(1)), 1);
  EXPECT_FALSE(view_->Items().held);
  EXPECT_EQ(n_->box[1].itemId, 5) << "no exchange with the selected entry";
  // Entries 0 and 1 are taken, so the first free one is 2, whichever cell was clicked.
  EXPECT_EQ(n_->box[2].itemId, 8);
  EXPECT_EQ(x_->bagWeightCalls, 1);

  for (ItemRecord& slot : n_->box) slot = Item(kItemHead, 9, 0);
  view_->Items().held = std::make_unique<ItemRecord>(Item(kItemShield, 8, 5));
  EXPECT_EQ(view_->ClickItemBox(Cell(0)), 1);
  // An assertion that stops the test, because the next line reads through the pointer.
  ASSERT_TRUE(view_->Items().held) << "a full box leaves the item held";
  EXPECT_EQ(view_->Items().held->itemId, 8);
}

}  // namespace
}  // namespace hud_panels_test
