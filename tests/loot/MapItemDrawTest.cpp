// Drawing the map items: which are on screen, the animation, the outline and
// label under the mouse.
#include "LootFixture.h"

namespace loot_test {
namespace {

constexpr int kPictureSize = 28;  // the sample pictures
// Indexes into uploads_ where a run of 20 pictures begins: gun 60 to 79, money 200 to 219, sword
// 220 to 239.
constexpr int kMoneyPictures = 10 * 20, kSwordPictures = 11 * 20, kGunPictures = 3 * 20;

class MapItemDrawTest : public LootTest {
 protected:
  void SetUp() override {
    LootTest::SetUp();
    LoadBuild(kServerBuild);
    // 13 runs of 20 pictures. The offsets above rely on this count, and a fatal failure here keeps
    // the test bodies from indexing past the end.
    ASSERT_EQ(uploads_.size(), 260u);
    // Keeps the mouse off the items, since an outlined item is missing from Draws(). Even the
    // picture drawn at (799, 599) begins to the right of and below this point.
    plat::test::InjectMouseMove(790, 590);
  }
  std::vector<Draw> DrawOnce() {
    ClearLog();
    LOOT_ENTRY(LootDllDraw)();
    return Draws();
  }
};

// An item's screen position is its map position minus the scroll, so 104 - 200 gives -96, the last
// value still drawn, while -97, 800 and 600 fall outside. The item of kind 13 would land at (100,
// 100), well in view, so only its kind keeps it out.
TEST_F(MapItemDrawTest, OnlyItemsInTheVisibleRectangleAreDrawn) {
  BIND_EXPORT(neighbours_, LootNeighboursPlace)(POINT{200, 200});  // scroll (200, 200)
  Deliver(Dropped(104, 104, kItemMoney, 1));                       // (-96, -96): drawn
  Deliver(Dropped(103, 200, kItemMoney, 1));                       // (-97, 0)
  Deliver(Dropped(1000, 200, kItemMoney, 1));                      // (800, 0)
  Deliver(Dropped(200, 800, kItemMoney, 1));                       // (0, 600)
  Deliver(Dropped(999, 799, kItemMoney, 1));                       // (799, 599): drawn
  Deliver(Dropped(300, 300, 13, 1));                               // no such kind: never drawn
  const std::vector<Draw> draws = DrawOnce();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].x, -96);
  EXPECT_EQ(draws[0].y, -96);
  EXPECT_EQ(draws[1].x, 799);
  EXPECT_EQ(draws[1].y, 599);
  EXPECT_EQ(draws[0].surface, draws[1].surface) << "every item shows the same frame number";
}

// The step needs more than 100 ms: a draw at exactly 100 keeps the picture, and one at 101 shows
// the next. The draw in between must not restart the wait, or the last check would fail.
TEST_F(MapItemDrawTest, PicturesStepAtMostOnceIn100Ms) {
  Deliver(Dropped(10, 10, kItemMoney, 1));
  const int first = DrawOnce().at(0).surface;
  const auto money = uploads_.begin() + kMoneyPictures;
  // The starting picture is looked up instead of assumed. The modulo below covers a start at the
  // last one, where index 19 is followed by 0.
  const auto at = std::find(money, money + 20, first);
  ASSERT_NE(at, money + 20);
  plat::test::AdvanceClock(100);
  EXPECT_EQ(DrawOnce().at(0).surface, first);
  plat::test::AdvanceClock(1);
  EXPECT_EQ(DrawOnce().at(0).surface, money[((at - money) + 1) % 20]);
}

TEST_F(MapItemDrawTest, TheItemUnderTheMouseIsOutlinedAndLabelled) {
  RWPartRecord sword, gun;
  sword.SetU8(part_field::kFireKind, kFireOncePerSecond);
  gun.SetU8(part_field::kFireKind, kFireBurst);
  ASSERT_GT(context_.characterData.GetCapacity(kPartRW), 2);
  // A weapon item's value is the index of its part record, so the cases with values 1 and 2 read
  // these two, and the fire kind decides between the labels "Sword" and "Gun".
  context_.characterData.SetRWData(1, &sword, nullptr);
  context_.characterData.SetRWData(2, &gun, nullptr);
  std::strcpy(context_.gadgets.GetEntry(kGadgetNuke)->name, "Nuke");
  struct Case {
    BYTE kind;
    DWORD value;
    const char* label;
  };
  const Case cases[] = {
      {kItemMoney, 50, "Money(50)"},
      {kItemMinerals, 7, "Mineral(7)"},
      {kItemRightWeapon, 1, "Sword"},
      {kItemRightWeapon, 2, "Gun"},
      {kItemHead, 0, "Head"},
      {kItemShoulderWeapon, 0, "Back weapon"},
      {kItemBag, 0, "Trunk"},
      {kItemLegs, 0, "Leg"},
      {kItemSpecialWeapon, kGadgetNuke, "Nuke"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    states_.assign(states_.size(), MapCellState{});  // a map loaded afresh, without the last case's item
    BIND_EXPORT(loot_, LootDllSetMapInfo)(&header_, nullptr, states_.data());
    Deliver(Dropped(100, 100, c.kind, c.value));
    // The last pixel inside the picture: it covers 100 to 127 on both axes, so 127 still hits and
    // 128, tried at the end of the loop, does not.
    plat::test::InjectMouseMove(100 + kPictureSize - 1, 100 + kPictureSize - 1);
    EXPECT_TRUE(DrawOnce().empty());
    EXPECT_EQ(Calls("BlitDllInitOutLine"), std::vector<std::string>{"28,28"});
    EXPECT_EQ(Calls("BlitDllDrawOutLineObjects"), std::vector<std::string>{"100,100,19"});
    // The label's box is centred under the picture: the middle of 40 and 188 is 114, which is 100
    // + 14, and its top at 134 lies 6 below the picture's lower edge at 128.
    EXPECT_EQ(Calls("BlitDllDrawTextEx"),
              std::vector<std::string>{std::string("40,134,188,154,") + c.label + ",0x91F3FF,1,1"});
    const int outlined = std::stoi(Calls("BlitDllGetOutLineObjects").at(0));
    // Both weapons share one item kind, so the value picks the run. For the other kinds -1 skips
    // the check of which picture was outlined.
    const int base = c.kind == kItemMoney         ? kMoneyPictures
                     : c.kind == kItemRightWeapon ? (c.value == 1 ? kSwordPictures : kGunPictures)
                                                  : -1;
    if (base >= 0) {
      EXPECT_NE(std::find(uploads_.begin() + base, uploads_.begin() + base + 20, outlined),
                uploads_.begin() + base + 20);
    }
    // Just outside the picture: drawn plainly.
    plat::test::InjectMouseMove(100 + kPictureSize, 100);
    EXPECT_EQ(DrawOnce().size(), 1u);
    EXPECT_TRUE(Calls("BlitDllDrawTextEx").empty());
  }
}

}  // namespace
}  // namespace loot_test
