// The state panel: part energy thresholds, the booster gauge, the weapon
// slot numbers and pictures, the counters and the low-energy warning.
#include "BlitRecorder.h"
#include "BuildPaths.h"
#include "GoldenImage.h"
#include "HudViewFixture.h"

namespace hudview_test {
namespace {

constexpr int W = 800, H = 600;

struct EnergyCase {
  std::int32_t energy, maximum;
  int status;          // the part picture drawn: -1 none, 0 warning, 1 emergency
  const char* bar;     // "normal", "warn" or "emergency"
  int barFrames;       // of two frames, those with a bar (the emergency bar blinks; 0 % has none)
  const char* colour;  // the number's colour
};

class HudStateTest : public HudViewTest {
 protected:
  // Builds a weapon or shield with only the fields the slots read. Which of the three amounts is
  // shown depends on the kind of item and its fire kind, so a test can fill the others with values
  // that must not appear. For a weapon fired from the booster, kBoosterValue is the cost of one
  // shot.
  ItemRecord Weapon(BYTE kind, WORD id, BYTE fireKind, std::int32_t energy, std::int32_t ammunition,
                    std::int32_t shotCost = 0) {
    ItemRecord item{};
    item.kind = kind;
    item.itemId = id;
    item.part.SetU8(part_field::kFireKind, fireKind);
    item.part.SetU32(part_field::kEnergy, static_cast<DWORD>(energy));
    item.part.SetU32(part_field::kAmmunition, static_cast<DWORD>(ammunition));
    item.part.SetU32(part_field::kBoosterValue, static_cast<DWORD>(shotCost));
    return item;
  }
  // Counts one sound id among the recorded ones. The record holds 64 sounds at most and runs on
  // until the state is reset, so results add up over a test.
  int Sounds(int id) const {
    int count = 0;
    for (int i = 0; i < n_->soundCount; ++i) count += n_->sounds[i] == id;
    return count;
  }
};

// The limits are in percent of the maximum: above 60 is normal, 60 down to 21 is a warning, 20 and
// below is an emergency. A maximum of 0 counts as 0 %, which gives the emergency picture and
// colour but no bar. The number written is the raw energy, so 150 of 100 appears as 150.
TEST_F(HudStateTest, PartEnergyThresholdsPickThePicturesAndColours) {
  const EnergyCase cases[] = {
      {61, 100, -1, "normal", 2, "0x102B60"}, {60, 100, 0, "warn", 2, "0x68DAFC"},
      {21, 100, 0, "warn", 2, "0x68DAFC"},    {20, 100, 1, "emergency", 1, "0x91F3FF"},
      {5, 0, 1, "emergency", 0, "0x91F3FF"},  {150, 100, -1, "normal", 2, "0x102B60"},
  };
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  // Sets the mode directly, so the panel is open at once and no frames are spent on its opening.
  view_->statePanelMode_ = hudview::kPanelOpen;
  hudview::HudPictures& p = Pictures();
  for (const EnergyCase& c : cases) {
    context_.headEnergy = c.energy;
    context_.headEnergyMax = c.maximum;
    // Two frames: the emergency bar blinks every frame.
    int bars[2] = {0, 0};
    for (int frame = 0; frame < 2; ++frame) {
      ClearLog();
      Frame();
      const SpriteRecord* expected = std::string(c.bar) == "normal" ? &p.energyBarNormal
                                     : std::string(c.bar) == "warn" ? &p.energyBarWarn
                                                                    : &p.energyBarEmergency;
      const std::string headBar = "4," + std::to_string(H - 155) + ",";
      // The parts share the bar pictures, so only copies whose destination starts at the head
      // bar's corner, 4,445 for H = 600, are counted.
      for (const std::string& copy : CopiesFrom(*expected)) bars[frame] += copy.rfind(headBar, 0) == 0;
      EXPECT_EQ(DrawCount(p.partStatus[0][0]), c.status == 0 ? 1 : 0) << c.energy << "/" << c.maximum;
      EXPECT_EQ(DrawCount(p.partStatus[0][1]), c.status == 1 ? 1 : 0) << c.energy << "/" << c.maximum;
      EXPECT_THAT(Calls("BlitDllDrawTextEx"),
                  ::testing::Contains("4," + std::to_string(H - 155) + ",34," + std::to_string(H - 143) +
                                      "," + std::to_string(c.energy) + "," + c.colour + ",0,1"))
          << c.energy << "/" << c.maximum;
    }
    // Only the sum is checked, because which of the two frames shows the blinking bar depends on
    // the frames drawn before.
    EXPECT_EQ(bars[0] + bars[1], c.barFrames) << c.energy << "/" << c.maximum;
  }
}

// The width follows the energy, 50 giving 15 pixels and 100 giving 30. It stops at 30 for 250, and
// -40 gives 0 rather than a rectangle with its right edge left of its left one.
TEST_F(HudStateTest, TheBarIsAtMostThirtyPixelsAndNeverNegative) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  view_->statePanelMode_ = hudview::kPanelOpen;
  const int cases[][2] = {{50, 15}, {100, 30}, {250, 30}, {-40, 0}};
  for (const auto& c : cases) {
    context_.bodyEnergy = c[0];
    Frame();
    // The layout is read after the frame, so that it reflects the energy just set. Index 1 is the
    // body's bar.
    EXPECT_EQ(view_->Layout().partBars[1].right - view_->Layout().partBars[1].left, c[1]) << c[0];
  }
}

// The limit lies between the first two cases: 29 of 100 blinks and has the warning colour, 30 of
// 100 does neither. With a capacity of 0 the number takes the warning colour, but the gauge does
// not blink.
TEST_F(HudStateTest, TheBoosterGaugeBlinksAtThirtyPercentAndBelow) {
  ItemRecord booster{};
  booster.kind = kItemBooster;
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  hudview::HudPictures& p = Pictures();
  Frame();
  EXPECT_TRUE(CopiesFrom(p.boosterBar[0]).empty()) << "no booster, no gauge";
  // The booster's number is the text that starts at x = 5, so without a booster no text may begin
  // there.
  for (const std::string& text : Calls("BlitDllDrawText")) EXPECT_NE(text.rfind("5,", 0), 0u) << text;

  context_.equippedParts[kSlotBooster] = &booster;
  struct Case {
    std::int32_t energy, capacity;
    bool blinks;
    const char* text;
  } cases[] = {{29, 100, true, "0x0000FF"},
               {30, 100, false, "0xFFEA96"},
               {100, 100, false, "0xFFEA96"},
               {40, 0, false, "0x0000FF"}};  // no capacity: an empty gauge, no division by zero
  for (const Case& c : cases) {
    context_.boosterEnergy = c.energy;
    context_.boosterCapacity = c.capacity;
    int blinkFrames = 0;
    // Two frames cover one whole blink: the second gauge picture shows in exactly one of them when
    // the gauge blinks and in neither when it is steady.
    for (int frame = 0; frame < 2; ++frame) {
      ClearLog();
      Frame();
      blinkFrames += !CopiesFrom(p.boosterBar[1]).empty();
      EXPECT_THAT(Calls("BlitDllDrawText"), ::testing::Contains(::testing::HasSubstr(
                                                std::string(",") + std::to_string(c.energy) + "," + c.text)))
          << c.energy << "/" << c.capacity;
    }
    EXPECT_EQ(blinkFrames, c.blinks ? 1 : 0) << c.energy << "/" << c.capacity;
  }
  // A full gauge is 97 pixels high.
  context_.boosterEnergy = context_.boosterCapacity = 100;
  ClearLog();
  Frame();
  // For H = 600 the full gauge runs from row 259 to row 356.
  EXPECT_THAT(CopiesFrom(p.boosterBar[0]),
              ::testing::ElementsAre(
                  ::testing::StartsWith("1," + std::to_string(H - 341) + ",5," + std::to_string(H - 244))));
}

// The number depends on how the weapon fires. kFireOncePerSecond shows the weapon's energy, 40,
// and kFireBurst its ammunition, 75. kFireBoosterEnergy shows the shots left in the booster,
// rounded down: 250 / 20 = 12. The second argument is the booster energy and matters only for that
// last kind.
TEST(WeaponSlotNumbers, FollowTheFireKind) {
  ItemRecord sword{}, beam{}, broken{}, gun{};
  sword.part.SetU8(part_field::kFireKind, kFireOncePerSecond);
  sword.part.SetU32(part_field::kEnergy, 40);
  beam.part.SetU8(part_field::kFireKind, kFireBoosterEnergy);
  beam.part.SetU32(part_field::kBoosterValue, 20);
  broken.part.SetU8(part_field::kFireKind, kFireBoosterEnergy);
  gun.part.SetU8(part_field::kFireKind, kFireBurst);
  gun.part.SetU32(part_field::kAmmunition, 75);
  EXPECT_EQ(hudview::HandWeaponCount(sword, 250), 40);
  EXPECT_EQ(hudview::HandWeaponCount(beam, 250), 12);
  EXPECT_EQ(hudview::HandWeaponCount(broken, 250), 0);  // no shot cost: no division by zero
  EXPECT_EQ(hudview::HandWeaponCount(gun, 250), 75);
}

// Each slot takes its number from a different source: the beam shows 250 / 20 = 12 shots, the
// shield its energy of 55, the shoulder weapon its ammunition of 8. The beam's own energy and
// ammunition are both 9, so reading the wrong field would show. While the panel is opening, the
// number is left out.
TEST_F(HudStateTest, TheSlotsShowTheirNumbersOnlyWhileThePanelRests) {
  ItemRecord beam = Weapon(kItemRightWeapon, 1, kFireBoosterEnergy, 9, 9, 20);
  ItemRecord shield = Weapon(kItemShield, 2, 0, 55, 0);
  ItemRecord back = Weapon(kItemShoulderWeapon, 3, kFireBurst, 0, 8);
  context_.equippedParts[kSlotRightWeapon] = &beam;
  context_.equippedParts[kSlotLeftWeapon] = &shield;
  context_.equippedParts[kSlotShoulderWeapon] = &back;
  context_.boosterEnergy = 250;
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  Frame();
  // Builds the recorded text of one slot number: a box 48 pixels wide, with rows counted from the
  // panel's top at H - 212. For H = 600, row 68 becomes 456.
  const auto slot = [](int x, int y0, int y1, const char* text) {
    return std::to_string(x) + "," + std::to_string(H - 212 + y0) + "," + std::to_string(x + 48) + "," +
           std::to_string(H - 212 + y1) + "," + text + ",0x64FFC8,0,2";
  };
  EXPECT_THAT(
      Calls("BlitDllDrawTextEx"),
      ::testing::IsSupersetOf({slot(9, 68, 95, "12"), slot(9, 105, 132, "55"), slot(9, 142, 169, "8")}));
  view_->statePanelMode_ = hudview::kPanelOpening;
  ClearLog();
  Frame();
  EXPECT_THAT(Calls("BlitDllDrawTextEx"), ::testing::Not(::testing::Contains(slot(9, 68, 95, "12"))));
}

// Selecting 5 frames the slot that holds the gun; 6 and 255 must frame nothing. The slots are
// painted on the panel's own surface, so the positions are relative to the panel and not to the
// screen.
TEST_F(HudStateTest, TheSelectedSlotIsFramedButTheShieldNever) {
  ItemRecord gun = Weapon(kItemRightWeapon, 1, kFireBurst, 0, 5);
  ItemRecord shield = Weapon(kItemShield, 2, 0, 10, 0);
  context_.equippedParts[kSlotRightWeapon] = &gun;
  context_.equippedParts[kSlotLeftWeapon] = &shield;
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const std::string panel = std::to_string(Pictures().userState.surface);
  // Destination surface and then source surface begin each recorded copy, so this prefix finds the
  // copies of the frame picture onto the panel.
  const std::string frame = panel + "," + std::to_string(Pictures().itemSelected.surface) + ",";
  for (BYTE selected : {BYTE{5}, BYTE{6}, BYTE{255}}) {
    context_.selectedWeaponSlot = selected;
    ClearLog();
    // Repaints directly instead of drawing a whole frame, so the log holds only the copies made
    // for the slots.
    view_->RepaintWeaponSlots();
    std::vector<std::string> framed;
    // Eight characters after the prefix are the frame's left, top and right, as in 3,68,51 with
    // its closing comma.
    for (const std::string& copy : Calls("BlitDllSpriteToSpriteCopy"))
      if (copy.rfind(frame, 0) == 0) framed.push_back(copy.substr(frame.size(), 8));
    if (selected == 5) EXPECT_THAT(framed, ::testing::ElementsAre("3,68,51,")) << int(selected);
    else EXPECT_TRUE(framed.empty()) << int(selected);
  }
  // Each equipped slot gets the kind's picture of its item id.
  ClearLog();
  view_->RepaintWeaponSlots();
  const SpriteRecord* gunPicture = view_->ItemPictureOf(kItemRightWeapon, 1);
  // Stops the test here if the item has no picture, as the next check reads its surface.
  ASSERT_NE(gunPicture, nullptr);
  EXPECT_THAT(Calls("BlitDllSpriteToSpriteCopy"),
              ::testing::Contains(panel + "," + std::to_string(gunPicture->surface) +
                                  ",3,68,51,95,0,0,49,28,0x1008000"));
}

// Digits run from left to right, starting at x = 734: 1200 puts 1, 2, 0 and 0 at 734, 743, 752 and
// 761. Zero minerals still show one 0, and nothing follows it nine pixels on.
TEST_F(HudStateTest, CountersDrawOneDigitPictureEveryNinePixels) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  context_.money = 1200;
  context_.minerals = 0;
  Frame();
  hudview::HudPictures& p = Pictures();
  const int x = W - 66, y = H - 24;
  EXPECT_TRUE(Drawn(p.digits[1], x, y));
  EXPECT_TRUE(Drawn(p.digits[2], x + 9, y));
  EXPECT_TRUE(Drawn(p.digits[0], x + 18, y));
  EXPECT_TRUE(Drawn(p.digits[0], x + 27, y));
  EXPECT_TRUE(Drawn(p.digits[0], x, H - 43));
  EXPECT_FALSE(Drawn(p.digits[0], x + 9, H - 43));
}

// The first frame makes a check and starts the two seconds even though it finds nothing wrong, so
// parts that fail right after it stay silent until the next check. Two parts are low at once here,
// yet each check adds one sound only.
TEST_F(HudStateTest, TheWarningSoundsAtMostOnceEveryTwoSeconds) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  Frame();
  EXPECT_EQ(Sounds(hudview::kSoundEnergyWarning), 0) << "all parts well";
  context_.armsEnergy = 10;
  context_.legsEnergyMax = 0;            // counts as 0 %
  for (int i = 0; i < 58; ++i) Frame();  // 1972 ms: the next check is not due yet
  EXPECT_EQ(Sounds(hudview::kSoundEnergyWarning), 0);
  Frame(28);  // 2000 ms since the first check
  EXPECT_EQ(Sounds(hudview::kSoundEnergyWarning), 1);
  // A plain frame takes 34 ms, so 59 of them make 2006 ms, enough for one more check but not for
  // two.
  for (int i = 0; i < 59; ++i) Frame();
  EXPECT_EQ(Sounds(hudview::kSoundEnergyWarning), 2);
}

// Without a bag the box says so instead of showing a load; with one it shows weight and capacity
// as 120/300. The abilities come from the context, but the beginner mark, which replaces them, is
// read from the own robot's record.
TEST_F(HudStateTest, TheBagLoadAndTheAbilitiesAreWrittenInTheirBoxes) {
  ItemRecord bag{};
  bag.kind = kItemBag;
  bag.part.SetU32(part_field::kBagCapacity, 300);
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  view_->rightPanelMode_ = hudview::kPanelOpen;
  view_->statePanelMode_ = hudview::kPanelOpen;
  context_.attackAbility = 31;
  context_.defenceAbility = 17;
  Frame();
  EXPECT_THAT(Calls("BlitDllDrawTextEx"), ::testing::IsSupersetOf({"733,87,784,99,Not Install,0x28FA14,0,2",
                                                                   "1,426,68,438,A:31 D:17,0x28FA14,0,0"}));
  context_.equippedParts[kSlotBag] = &bag;
  context_.bagWeight = 120;
  // This is the record that RobotDllGetMytypeData hands out, so the view sees the change in the
  // next frame.
  n_->own.beginner = 1;
  ClearLog();
  Frame();
  EXPECT_THAT(Calls("BlitDllDrawTextEx"), ::testing::IsSupersetOf({"733,87,784,99,120/300,0x28FA14,0,2",
                                                                   "1,426,68,438,Beginner,0x28FA14,0,0"}));
}

// The panels' text as the screen shows it, held by golden pictures: the part
// energies whole on their normal, warning and emergency bars, the abilities,
// the booster's value and the slot numbers; the bag load whole on the
// right-hand panel's frame above the item box.
TEST_F(HudStateTest, StatePanelAndBagLoadMatchTheirGoldenPictures) {
  ItemRecord booster{}, bag{};
  booster.kind = kItemBooster;
  bag.kind = kItemBag;
  bag.part.SetU32(part_field::kBagCapacity, 3000);
  ItemRecord gun = Weapon(kItemRightWeapon, 1, kFireBurst, 0, 75);
  ItemRecord shield = Weapon(kItemShield, 2, 0, 480, 0);
  context_.equippedParts[kSlotBooster] = &booster;
  context_.equippedParts[kSlotBag] = &bag;
  context_.equippedParts[kSlotRightWeapon] = &gun;
  context_.equippedParts[kSlotLeftWeapon] = &shield;
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  // 180 of 250 is 72 %, so the gauge is steady and the picture does not depend on the blink.
  context_.boosterEnergy = 180;
  context_.boosterCapacity = 250;
  context_.headEnergy = 300;  // 60 %: the warning bar
  context_.headEnergyMax = 500;
  context_.bodyEnergy = context_.bodyEnergyMax = 500;
  context_.armsEnergy = 40;  // 10 %: the emergency bar, shown in odd frames
  context_.armsEnergyMax = 400;
  context_.legsEnergy = 900;
  context_.legsEnergyMax = 1000;
  context_.attackAbility = 31;
  context_.defenceAbility = 17;
  context_.bagWeight = 1250;
  view_->statePanelMode_ = hudview::kPanelOpen;
  view_->rightPanelMode_ = hudview::kPanelOpen;
  // Cuts out the left 170 pixels from the top of the full booster gauge, row 259, down to the
  // bottom of the screen.
  golden::ExpectMatchesGolden(Shown(RECT{0, H - 341, 170, H}), build_paths::kGoldenDir, "state_panel.png");
  // The second cut, 117 by 110 pixels, starts at x = 683 in the upper right corner and takes in
  // the load's text box at 733,87.
  golden::ExpectMatchesGolden(Shown(RECT{W - 117, 0, W, 110}), build_paths::kGoldenDir, "bag_load.png");
}

}  // namespace
}  // namespace hudview_test
