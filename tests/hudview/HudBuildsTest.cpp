// The builds of the screen view side by side: what each plug-in exports and
// what its record makes the one core do (message ids, drawing steps, keys,
// caps, texts), the solo builds' checks and radar, and the solo item box
// through the real solo map items' chain, with the solo view's picture.
#include "BlitRecorder.h"
#include "GoldenImage.h"
#include "HudViewDll/HudViewEntries.h"
#include "HudViewFixture.h"
#include "LootDll/LootEntries.h"
#include "common/PartRecords.h"
#include "tervalune/Messages.h"

namespace hudview_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr int W = 800, H = 600;

// The entries every build exports.
const char* const kCommonEntries[] = {"ScrDllInitialize",
                                      "ScrDllInitializeAfter",
                                      "ScrDllDestroy",
                                      "ScrDllSCProtocol",
                                      "ScrDllSetOtherUserInfoView",
                                      "ScrDllDraw",
                                      "ScrDllLButtonDown",
                                      "ScrDllLButtonUp",
                                      "ScrDllRButtonDown",
                                      "ScrDllRButtonUp",
                                      "ScrDllChattingKeyDown",
                                      "ScrDllChattingKeyUp",
                                      "ScrDllItemBoxRepaint",
                                      "ScrDllSetNewUser",
                                      "ScrDllReleaseUser",
                                      "ScrDllDeleteUserListData",
                                      "ScrDllSetMapInfo",
                                      "ScrDllLoadMinimapSprite",
                                      "ScrDllInitialize_AllyData",
                                      "ScrDllDrawRadarDataMob",
                                      "ScrDllCheckBagWeight"};

struct BuildCase {
  const char* name;
  const char* path;
  bool otherUserInfo;  // exports ScrDllDrawOtherUserInfo
  const char* secondInitBox;
  bool spaceHidesArrow;
  bool entryLine;  // MsgUserEnter writes a line into the chat log
};

const BuildCase kBuilds[] = {
    {"HudViewDll", ".\\Dlls\\GamePlugins\\HudViewDll.dll", true, "scrview가 해지 되지 않았습니다", true,
     true},
    {"MissionSolo1_HudViewDll", ".\\Dlls\\MissionPlugins_Solo1\\MissionSolo1_HudViewDll.dll", false,
     "ms1_scrview가 해지 되지 않았습니다", true, false},
    {"MissionSolo2_HudViewDll", ".\\Dlls\\MissionPlugins_Solo2\\MissionSolo2_HudViewDll.dll", false,
     "ms1_scrview가 해지 되지 않았습니다", false, false},
    {"MissionMatch_ST_HudViewDll",
     ".\\Dlls\\MissionPlugins_Match\\MissionPlugins_Match_Standard\\MissionMatch_ST_HudViewDll.dll", false,
     "scrview가 해지 되지 않았습니다", true, false},
    {"Beginner_HudViewDll", ".\\Dlls\\GamePlugins\\Beginner_HudViewDll.dll", true,
     "scrview가 해지 되지 않았습니다", true, true},
    {"Eve_Priv_Combat_HudViewDll", ".\\Dlls\\GamePlugins\\Eve_Priv_Combat_HudViewDll.dll", false,
     "scrview가 해지 되지 않았습니다", true, true},
    {"Eve_Velka_HudViewDll", ".\\Dlls\\GamePlugins\\Eve_Velka_HudViewDll.dll", true,
     "scrview가 해지 되지 않았습니다", true, true},
    {"Eve8_15HudViewDll", ".\\Dlls\\GamePlugins\\Eve8_15HudViewDll.dll", false,
     "scrview가 해지 되지 않았습니다", true, true},
};

int g_sent = 0;
LRESULT CountSends(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PACKET_SEND) ++g_sent;
  return plat::DefWindowProc(hwnd, msg, wParam, lParam);
}

ItemRecord Part(BYTE kind, WORD id, std::int32_t weight) {
  ItemRecord item{};
  item.kind = kind;
  item.itemId = id;
  item.part.SetU32(part_field::kWeight, static_cast<DWORD>(weight));
  return item;
}

class HudBuildsTest : public HudViewTest {
 protected:
  void SetUp() override {
    HudViewTest::SetUp();
    // The solo builds' minimaps lie in the map folder.
    fs::create_directory_symlink(fs::path(TERVALUNE_GAME_DIR) / "map", root_ / "map");
  }
  void TearDown() override {
    if (plugin_) {
      BIND_EXPORT(plugin_, ScrDllDestroy)();
      plat::FreeLibrary(plugin_);
    }
    HudViewTest::TearDown();
  }
  void DrawPlugin() {
    plat::test::AdvanceClock(34);
    BIND_EXPORT(plugin_, ScrDllDraw)();
  }
  // The gateway arrow at the own robot's anchor (352, 252) + (83, 51).
  bool ArrowShown() const {
    for (const Draw& d : Draws())
      if (d.x == 435 && d.y == 303) return true;
    return false;
  }
  int ChatLogLines() const {
    int n = 0;
    for (const std::string& args : Calls("BlitDllDrawText")) n += args.rfind("200,", 0) == 0;
    return n;
  }
  void CaptureSends() {
    g_sent = 0;
    plat::SetWindowProc(main_, &CountSends);
  }
  int Sounds(int id) const {
    int count = 0;
    for (int i = 0; i < n_->soundCount; ++i) count += n_->sounds[i] == id;
    return count;
  }

  HMODULE plugin_ = nullptr;
};

TEST_F(HudBuildsTest, EachBuildExportsItsEntriesAndRunsItsOwnRecord) {
  LinkPictures();
  StartScreen(W, H);
  ASSERT_FALSE(HasFatalFailure());
  n_->own.x = n_->own.y = 200 * 32;
  const BYTE userEnter[] = {0xF1, 11, 0x03, 'B', 'o', 0, 9, 0, 0, 0, 0xF2};
  for (const BuildCase& b : kBuilds) {
    SCOPED_TRACE(b.name);
    boxes_.clear();
    plugin_ = plat::LoadLibrary(b.path);
    ASSERT_NE(plugin_, nullptr);
    for (const char* entry : kCommonEntries)
      EXPECT_NE(plat::GetProc<void (*)()>(plugin_, entry), nullptr) << entry;
    EXPECT_EQ(plat::GetProc<void (*)()>(plugin_, "ScrDllDrawOtherUserInfo") != nullptr, b.otherUserInfo);

    auto initialize = BIND_EXPORT(plugin_, ScrDllInitialize);
    initialize(&context_, main_, neighbours_);
    initialize(&context_, main_, neighbours_);
    EXPECT_EQ(std::count(boxes_.begin(), boxes_.end(), std::string(b.secondInitBox)), 1);
    BIND_EXPORT(plugin_, ScrDllInitializeAfter)();
    BIND_EXPORT(plugin_, ScrDllSCProtocol)(userEnter);
    ClearLog();
    DrawPlugin();
    EXPECT_EQ(ChatLogLines(), b.entryLine ? 1 : 0);
    EXPECT_TRUE(ArrowShown()) << "the arrow shows from the start";
    BIND_EXPORT(plugin_, ScrDllChattingKeyDown)(32);
    ClearLog();
    DrawPlugin();
    EXPECT_EQ(ArrowShown(), !b.spaceHidesArrow);

    BIND_EXPORT(plugin_, ScrDllDestroy)();
    plat::FreeLibrary(plugin_);
    plugin_ = nullptr;
  }
}

class HudSoloTest : public HudBuildsTest {
 protected:
  void SetUp() override {
    HudBuildsTest::SetUp();
    variant_ = hudview::SoloMissionVariant();
  }
};

TEST_F(HudSoloTest, TheSoloViewReadsNoFrameSendsNoneAndKeepsNoUserList) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  CaptureSends();
  for (const auto& frame : kNormalFrames) view_->SCProtocol(frame);
  UserRecord other{};
  other.id = 9;
  view_->SetNewUser(&other);
  Point(10, 10);  // where the normal build's user list menu lies: no hover there
  Frame();
  EXPECT_EQ(Sounds(118), 0);
  EXPECT_EQ(ChatLogLines(), 0);
  EXPECT_EQ(view_->Chat().next, 0);
  EXPECT_THAT(view_->Users().arrival, IsEmpty());

  // An equipment change sounds once and sends nothing: a part put on from
  // the hand, and taken off again.
  n_->soundCount = 0;
  ItemRecord legs = Part(kItemLegs, 1, 1000), body = Part(kItemBody, 1, 0);
  context_.equippedParts[kSlotLegs] = &legs;
  context_.equippedParts[kSlotBody] = &body;
  context_.generatorReserve = 100;
  view_->Items().held = std::make_unique<ItemRecord>(Part(kItemRightWeapon, 2, 10));
  const RECT hand = view_->Layout().slotsCollapsed[0];
  EXPECT_EQ(view_->ClickEquipmentPanel(POINT{hand.left + 1, hand.top + 1}), 1);
  ASSERT_NE(context_.equippedParts[kSlotRightWeapon], nullptr);
  EXPECT_EQ(context_.equippedParts[kSlotRightWeapon]->itemId, 2);
  EXPECT_EQ(context_.selectedWeaponSlot, kWeaponSlotRight);
  EXPECT_EQ(Sounds(hudview::kSoundItem), 1);
  EXPECT_EQ(view_->ClickEquipmentPanel(POINT{hand.left + 1, hand.top + 1}), 1);
  EXPECT_EQ(context_.equippedParts[kSlotRightWeapon], nullptr);
  EXPECT_EQ(Sounds(hudview::kSoundItem), 2);
  EXPECT_EQ(g_sent, 0);
}

// A robot without RobotDllSet_Attack_DefenseAblity (or any robot entry):
// the view changes weapons all the same and calls nothing it did not find.
TEST_F(HudSoloTest, ARobotWithoutTheAbilityEntryStillChangesWeapons) {
  n_->robot = blit_;
  ItemRecord legs = Part(kItemLegs, 1, 1000), body = Part(kItemBody, 1, 0),
             special = Part(kItemSpecialWeapon, 1, 0);
  context_.equippedParts[kSlotLegs] = &legs;
  context_.equippedParts[kSlotBody] = &body;
  context_.equippedParts[kSlotSpecialWeapon] = &special;
  context_.generatorReserve = 100;
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  view_->Items().held = std::make_unique<ItemRecord>(Part(kItemRightWeapon, 2, 10));
  const RECT hand = view_->Layout().slotsCollapsed[0];
  EXPECT_EQ(view_->ClickEquipmentPanel(POINT{hand.left + 1, hand.top + 1}), 1);
  EXPECT_EQ(context_.selectedWeaponSlot, kWeaponSlotRight);
  view_->ChattingKeyDown(16);  // Shift
  EXPECT_EQ(context_.selectedWeaponSlot, kWeaponSlotSpecial);
  EXPECT_EQ(n_->abilityUpdates, 0);
  Frame();  // nor does a frame call the direction or the location it did not find
  delete context_.equippedParts[kSlotRightWeapon];
  context_.equippedParts[kSlotRightWeapon] = nullptr;
}

// The leg load leaves the special weapon out; the bag counts its whole load;
// the refusals are the build's own lines.
TEST_F(HudSoloTest, TheSoloChecksCountTheirOwnLoadsAndSayWhyInTheirOwnWords) {
  ItemRecord legs = Part(kItemLegs, 1, 100), body = Part(kItemBody, 1, 20), shield = Part(kItemShield, 1, 30),
             special = Part(kItemSpecialWeapon, 1, 40), bag = Part(kItemBag, 1, 0);
  body.part.SetU32(part_field::kBoosterValue, 20);  // the generator it supplies
  bag.part.SetU32(part_field::kBagCapacity, 100);
  context_.equippedParts[kSlotLegs] = &legs;
  context_.equippedParts[kSlotBody] = &body;
  context_.equippedParts[kSlotLeftWeapon] = &shield;
  context_.equippedParts[kSlotSpecialWeapon] = &special;
  context_.equippedParts[kSlotBag] = &bag;
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const auto lastLine = [this] {
    const hudview::HudChatState& c = view_->Chat();
    return std::string(c.log[(c.next + hudview::kChatLogLines - 1) % hudview::kChatLogLines].text);
  };
  ItemRecord gun = Part(kItemRightWeapon, 2, 50);
  EXPECT_TRUE(view_->CheckLegWeight(&gun)) << "20 + 30 + 50 = 100 without the special weapon";
  gun = Part(kItemRightWeapon, 2, 51);
  EXPECT_FALSE(view_->CheckLegWeight(&gun));
  EXPECT_EQ(lastLine(), "#다리의 무게용량이 부족합니다.(50/100 ,51)");

  context_.bagWeight = 90;
  ItemRecord fits = Part(kItemShield, 3, 10), heavy = Part(kItemShield, 3, 11);
  EXPECT_EQ(view_->CheckBagWeight(&fits), 1) << "the equipped shield is not taken off the load";
  EXPECT_EQ(view_->CheckBagWeight(&heavy), 0);
  EXPECT_EQ(lastLine(), "#트렁크의 무게용량이 부족합니다.(90/100 , 11)");

  context_.generatorReserve = 5;
  ItemRecord hungry = Part(kItemRightWeapon, 4, 0);
  hungry.part.SetU32(part_field::kBoosterValue, 6);
  EXPECT_FALSE(view_->CheckGenerator(&hungry));
  EXPECT_EQ(lastLine(), "#제너레이터 용량이 부족합니다.(21/20 ,6)");
}

// The August-15 checks: the legs carry anything, a body is all the generator
// asks, and the bag counts its whole load, refusing without a bag in silence.
TEST_F(HudBuildsTest, TheAugust15ChecksPassLegsAndGeneratorAndCountTheWholeBag) {
  ItemRecord legs = Part(kItemLegs, 1, 10), body = Part(kItemBody, 1, 20), shield = Part(kItemShield, 1, 30),
             bag = Part(kItemBag, 1, 0);
  bag.part.SetU32(part_field::kBagCapacity, 100);
  context_.equippedParts[kSlotLegs] = &legs;
  context_.equippedParts[kSlotLeftWeapon] = &shield;
  context_.generatorReserve = -50;
  variant_ = hudview::Event815Variant();
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const hudview::HudChatState& chat = view_->Chat();
  ItemRecord heavy = Part(kItemRightWeapon, 2, 5000);
  heavy.part.SetU32(part_field::kBoosterValue, 90);
  EXPECT_TRUE(view_->CheckLegWeight(&heavy));
  EXPECT_FALSE(view_->CheckGenerator(&heavy)) << "no body";
  context_.equippedParts[kSlotBody] = &body;
  EXPECT_TRUE(view_->CheckGenerator(&heavy)) << "a body, whatever the reserve";
  ItemRecord fits = Part(kItemShield, 3, 10), over = Part(kItemShield, 3, 11);
  context_.bagWeight = 90;
  EXPECT_EQ(view_->CheckBagWeight(&fits), 0) << "no bag";
  EXPECT_EQ(chat.next, 0) << "the refusals so far say nothing";
  context_.equippedParts[kSlotBag] = &bag;
  EXPECT_EQ(view_->CheckBagWeight(&fits), 1) << "the equipped shield is not taken off the load";
  EXPECT_EQ(view_->CheckBagWeight(&over), 0);
  ASSERT_EQ(chat.next, 1);
  EXPECT_STREQ(chat.log[0].text, "#트렁크의 무게용량이 부족합니다.(90/100 , 11)");
}

TEST_F(HudSoloTest, TheRadarShowsEveryPlayerAndTheMonstersInTheSoloColours) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  UserRecord near{}, far{}, hidden{};
  near.cellX = near.cellY = 210;
  far.cellX = far.cellY = 20;
  far.targetX = far.targetY = 700;
  hidden.cellX = hidden.cellY = 205;
  SpecialWeaponEffect* const active = reinterpret_cast<SpecialWeaponEffect*>(&far);  // any non-null link
  hidden.specialWeapon = active;
  n_->head.next = &near;
  near.next = &far;
  far.next = &hidden;
  view_->InitializeAfter();
  ClearLog();
  Frame(400);  // the radar refresh
  const std::int32_t monsters[] = {320, 384};
  view_->DrawRadarDataMob(1, monsters);
  std::vector<std::string> dots;
  for (const std::string& args : Calls("BlitDllDrawRectSurface"))
    dots.push_back(args.substr(args.find(',') + 1));
  EXPECT_THAT(dots, ElementsAre("210,210,212,212,0x6464FF", "20,20,22,22,0x6464FF", "10,12,12,14,0x0000CF"));
  EXPECT_EQ(far.targetX, 700) << "a far player keeps its target";
  EXPECT_EQ(n_->mobRequests, 1);
}

// The solo minimap is cut at cell 400 or at the map's edge, whichever comes
// first, never doubled; the radar background at the map's edge.
TEST_F(HudSoloTest, TheMinimapWindowEndsAtTheMapsEdgeAndIsNeverDoubled) {
  ItemRecord wideHead = Part(kItemHead, 2, 0);
  context_.equippedParts[kSlotHead] = &wideHead;
  StartView(W, H, 150, 150);
  ASSERT_FALSE(HasFatalFailure());
  layers_ = {MapLayerSize{160, 160}};
  view_->SetMapInfo(&header_, nullptr, nullptr);
  ClearLog();
  Frame(400);
  // The 80 x 70 window around (150, 150) ends at cell 160: 30 and 25 cells cut.
  EXPECT_THAT(CopiesFrom(Pictures().minimap), ElementsAre("705,10,755,55,110,115,160,160,0x1008000"));
  EXPECT_THAT(CopiesFrom(Pictures().radarScreenBack), ElementsAre("705,10,755,55,110,115,160,160,0x1008000"));
}

// ---- The solo item box through the real solo map items ------------------------------------

class HudSoloChainTest : public HudBuildsTest {
 protected:
  void TearDown() override {
    if (plugin_) BIND_EXPORT(plugin_, ScrDllDestroy)();
    if (loot_) {
      BIND_EXPORT(loot_, LootDllDestroy)();
      plat::FreeLibrary(loot_);
    }
    for (int slot = kSlotRightWeapon; slot <= kSlotSpecialWeapon; ++slot) delete context_.equippedParts[slot];
    HudBuildsTest::TearDown();
  }
  // The view and the map items of solo mission 1 started as the host starts
  // them, on a 160 x 160 map with the robot at the cell (100, 100).
  void StartMission() {
    LinkPictures();
    StartScreen(W, H);
    if (HasFatalFailure()) return;
    loot_ = plat::LoadLibrary(".\\Dlls\\MissionPlugins_Solo1\\MissionSolo1_LootDll.dll");
    plugin_ = plat::LoadLibrary(".\\Dlls\\MissionPlugins_Solo1\\MissionSolo1_HudViewDll.dll");
    ASSERT_NE(loot_, nullptr);
    ASSERT_NE(plugin_, nullptr);
    n_->items = loot_;
    n_->screenView = plugin_;
    n_->own.x = n_->own.y = 100 * 32;
    CaptureSends();
    BIND_EXPORT(loot_, LootDllInitialize)(&context_, main_, neighbours_);
    BIND_EXPORT(plugin_, ScrDllInitialize)(&context_, main_, neighbours_);
    layers_ = {MapLayerSize{160, 160}};
    header_ = MapHeader{"MS_01", 0, 1, layers_.data(), 0};
    BIND_EXPORT(plugin_, ScrDllSetMapInfo)(&header_, nullptr, nullptr);
    BIND_EXPORT(loot_, LootDllInitializeAfter)();
    BIND_EXPORT(plugin_, ScrDllInitializeAfter)();
  }
  void Add(BYTE kind, WORD id, std::int32_t weight) {
    BIND_EXPORT(loot_, LootDllAddItemBoxList)(new ItemRecord(Part(kind, id, weight)));
  }
  // The chain's item ids in order.
  std::vector<int> Chain() {
    std::vector<int> ids;
    auto search = BIND_EXPORT(loot_, LootDllSerchBoxItem);
    for (int i = 0; const ItemRecord* r = search(i); ++i) ids.push_back(r->kind * 100 + r->itemId);
    return ids;
  }
  POINT Cell(int c) const { return POINT{W - 71 + 14 + 5, 101 + 4 + 37 * c + 5}; }
  void Click(POINT p) {
    Point(p.x, p.y);
    DrawPlugin();  // the hover selects the cell under the cursor
    BIND_EXPORT(plugin_, ScrDllLButtonDown)();
    BIND_EXPORT(plugin_, ScrDllLButtonUp)();
  }

  HMODULE loot_ = nullptr;
  ItemRecord legs_ = Part(kItemLegs, 1, 10000), body_ = Part(kItemBody, 1, 0), bag_ = Part(kItemBag, 1, 0);
};

TEST_F(HudSoloChainTest, TheItemBoxGoesThroughTheChainAndNeverFreesWhatItHandedOver) {
  bag_.part.SetU32(part_field::kBagCapacity, 1000);
  context_.equippedParts[kSlotLegs] = &legs_;
  context_.equippedParts[kSlotBody] = &body_;
  context_.equippedParts[kSlotBag] = &bag_;
  context_.generatorReserve = 100;
  context_.equippedParts[kSlotRightWeapon] = new ItemRecord(Part(kItemRightWeapon, 9, 10));
  StartMission();
  ASSERT_FALSE(HasFatalFailure());
  Add(kItemRightWeapon, 1, 10);
  Add(kItemShield, 2, 10);
  Add(kItemRightWeapon, 3, 10);
  BIND_EXPORT(plugin_, ScrDllChattingKeyDown)(114);  // F3 opens the item box
  for (int i = 0; i < 10; ++i) DrawPlugin();

  // A right click on the first cell equips it, with one sound; the old
  // weapon goes to the chain's end.
  Point(Cell(0).x, Cell(0).y);
  n_->soundCount = 0;
  EXPECT_EQ(BIND_EXPORT(plugin_, ScrDllRButtonDown)(), 1);
  EXPECT_EQ(BIND_EXPORT(plugin_, ScrDllRButtonUp)(), 1);
  EXPECT_EQ(Sounds(hudview::kSoundItem), 1);
  ASSERT_NE(context_.equippedParts[kSlotRightWeapon], nullptr);
  EXPECT_EQ(context_.equippedParts[kSlotRightWeapon]->itemId, 1);
  EXPECT_THAT(Chain(), ElementsAre(602, 503, 509));

  // Lifted from the second cell and dropped back: it joins the chain's end
  // whole, and the chain still holds it after the view's repaints.
  Click(Cell(1));
  EXPECT_THAT(Chain(), ElementsAre(602, 509));
  Click(Cell(0));
  EXPECT_THAT(Chain(), ElementsAre(602, 509, 503));
  for (int i = 0; i < 3; ++i) DrawPlugin();
  EXPECT_THAT(Chain(), ElementsAre(602, 509, 503));

  // Lifted again and thrown on the battle: the map items take it over.
  Click(Cell(1));
  EXPECT_THAT(Chain(), ElementsAre(602, 503));
  Point(400, 300);
  EXPECT_EQ(BIND_EXPORT(plugin_, ScrDllLButtonDown)(), 1);
  BIND_EXPORT(plugin_, ScrDllLButtonUp)();
  EXPECT_THAT(Chain(), ElementsAre(602, 503));
  BIND_EXPORT(loot_, LootDllDraw)();
  EXPECT_EQ(g_sent, 0);

  // The solo view as it shows: the three-cell item box over the mission's
  // minimap, the weapon slots and the counters.
  BIND_EXPORT(blit_, BlitDllClearPreviousAll)();
  DrawPlugin();
  BIND_EXPORT(blit_, BlitDllCurrentPrintAll)();
  int width = 0;
  const std::vector<std::uint32_t> frame = interface_test::LastFrame(blit_, &width);
  golden::ExpectMatchesGolden(golden::Crop(frame, width, 0, 0, W, H), TERVALUNE_GOLDEN_DIR, "solo_view.png");
}

}  // namespace
}  // namespace hudview_test
