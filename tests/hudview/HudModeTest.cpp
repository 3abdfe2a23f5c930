// The match, beginner and event records against the normal one in the core:
// the match's chat into the log, the boards without an ally page, the held
// item a click does not throw, the drop caps, the radar of every player and
// the fixed minimaps; the Velka top score and ally file, the event boards;
// and a host without the gateway entry.
#include <fstream>
#include <iterator>

#include "HudText.h"
#include "HudViewFixture.h"
#include "LootDll/ItemRecord.h"
#include "tervalune/Messages.h"

namespace hudview_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr int W = 800, H = 600;

std::vector<std::vector<BYTE>> g_frames;
LRESULT KeepSends(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PACKET_SEND) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(wParam);
    g_frames.emplace_back(bytes, bytes + lParam);
  }
  return plat::DefWindowProc(hwnd, msg, wParam, lParam);
}

class HudModeTest : public HudViewTest {
 protected:
  void SetUp() override {
    HudViewTest::SetUp();
    // The fixed minimaps lie in the map folder.
    fs::create_directory_symlink(fs::path(TERVALUNE_GAME_DIR) / "map", root_ / "map");
    context_.gameId = "pilot7";
    g_frames.clear();
  }
  void CaptureSends() { plat::SetWindowProc(main_, &KeepSends); }
};

// ---- Chat and the frames the match reads --------------------------------------------------

TEST_F(HudModeTest, MatchChatGoesIntoTheSixLineLogAndTheNormalIdsAreIgnored) {
  variant_ = hudview::MatchStandardVariant();
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  UserRecord bo{};
  bo.id = 9;
  std::strcpy(bo.name, "Bo");
  n_->head.next = &bo;
  view_->InitializeAfter();
  hudview::HudChatState& chat = view_->Chat();

  // The normal build's ids and the match's shout change nothing.
  const BYTE shout[] = {0xF1, 9, 0x38, 'B', 'o', 0, 'h', 0, 0xF2};
  for (const auto& frame : kNormalFrames) view_->SCProtocol(frame);
  view_->SCProtocol(shout);
  EXPECT_EQ(chat.next, 0);
  EXPECT_EQ(chat.listBox.GetCount(), 0);
  EXPECT_EQ(chat.lastKill.text[0], 0);
  EXPECT_EQ(bo.allyMark, 0);

  const BYTE own[] = {0xF1, 14, 0x37, 'p', 'i', 'l', 'o', 't', '7', 0, 'h', 'i', 0, 0xF2};
  const BYTE other[] = {0xF1, 10, 0x37, 'B', 'o', 0, 'y', 'o', 0, 0xF2};
  view_->SCProtocol(own);
  view_->SCProtocol(other);
  ASSERT_EQ(chat.next, 2);
  EXPECT_STREQ(chat.log[0].text, "[pilot7]hi");
  EXPECT_EQ(chat.log[0].kind, hudview::kChatOwn);
  EXPECT_STREQ(chat.log[1].text, "[Bo]yo");
  EXPECT_EQ(chat.log[1].kind, hudview::kChatOther);
  ASSERT_EQ(chat.listBox.GetCount(), 2);
  EXPECT_EQ(chat.listBox.GetColor(0), hudview::kChatOwn);
  EXPECT_EQ(chat.listBox.GetString(1), "[Bo]yo");
  EXPECT_EQ(chat.listBox.GetColor(1), hudview::kChatOther);
  EXPECT_EQ(chat.balloonNext, 0) << "no balloon over any robot";

  // A text longer than a log line is cut inside it.
  std::vector<BYTE> longChat = {0xF1, 0, 0x37, 'B', 'o', 0};
  longChat.insert(longChat.end(), 200, 'x');
  longChat.push_back(0);
  longChat.push_back(0xF2);
  longChat[1] = static_cast<BYTE>(longChat.size());
  view_->SCProtocol(longChat.data());
  EXPECT_LT(std::strlen(chat.log[2].text), sizeof chat.log[2].text);

  // The match's defeat and leave: a line each.
  const BYTE defeat[] = {0xF1, 16, 0x3A, 9, 0, 0, 0, 7, 0, 0, 0, 5, 0, 0, 0, 0xF2};
  const BYTE leave[] = {0xF1, 8, 0x3D, 9, 0, 0, 0, 0xF2};
  view_->SCProtocol(defeat);
  EXPECT_EQ(chat.next, 4);
  EXPECT_EQ(chat.log[3].kind, hudview::kChatSystem);
  view_->SCProtocol(leave);
  EXPECT_EQ(chat.next, 5);
}

// A kill writes its line into the log in every full build; the beginner
// build leaves the last-kill line empty.
TEST_F(HudModeTest, OnlyTheBeginnerBuildKeepsKillsOutOfTheLastKillLine) {
  UserRecord bo{};
  bo.id = 9;
  std::strcpy(bo.name, "Bo");
  n_->head.next = &bo;
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const BYTE defeat[] = {0xF1, 16, 0x0B, 9, 0, 0, 0, 7, 0, 0, 0, 5, 0, 0, 0, 0xF2};
  const struct {
    const char* name;
    hudview::HudVariant variant;
    bool lastKill;
  } cases[] = {{"normal", hudview::NormalVariant(), true}, {"beginner", hudview::BeginnerVariant(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.variant);
    view_->SCProtocol(defeat);
    const hudview::HudChatState& chat = view_->Chat();
    EXPECT_EQ(chat.next, 1);
    EXPECT_EQ(chat.log[0].kind, hudview::kChatSystem);
    EXPECT_EQ(chat.lastKill.fade > 0, c.lastKill);
  }
}

TEST_F(HudModeTest, MatchChatAndEquipmentGoOutWithTheMatchIds) {
  variant_ = hudview::MatchStandardVariant();
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  CaptureSends();
  view_->Chat().outgoing = "gg";
  view_->SendProtocol(kMsgChat);
  view_->SendProtocol(kMsgChatShout);
  view_->SendProtocol(kMsgEquipChange);
  view_->SendProtocol(0x0B);  // no such message goes out
  ASSERT_EQ(g_frames.size(), 3u);
  EXPECT_EQ(g_frames[0][2], 0x37);
  EXPECT_EQ(g_frames[1][2], 0x38);
  EXPECT_EQ(g_frames[2][2], 0x39);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&g_frames[0][3])), "gg");
}

// ---- User list board, held item, caps ------------------------------------------------------

TEST_F(HudModeTest, TheAllyPageIsOutOfReachWhereTheBoardHasNoTeamButton) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* name;
    hudview::HudVariant variant;
    BYTE teamMode;  // UserListMode after the Team button or F5
  } cases[] = {{"normal", hudview::NormalVariant(), 2},
               {"standard match", hudview::MatchStandardVariant(), 0},
               {"beginner", hudview::BeginnerVariant(), 0},
               {"private combat", hudview::PrivateCombatVariant(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.variant);
    view_->ClickUserListTabs(POINT{60, 12});  // the Team button
    EXPECT_EQ(view_->Users().mode, c.teamMode);
    Restart(c.variant);
    view_->ChattingKeyDown(116);  // F5
    EXPECT_EQ(view_->Users().mode, c.teamMode);
    Restart(c.variant);
    view_->ChattingKeyDown(115);  // F4: the Player button opens the board everywhere
    EXPECT_EQ(view_->Users().mode, 1);
    view_->ClickUserListTabs(POINT{100, 60});  // a row of the board
    EXPECT_EQ(view_->Users().mode, 1);
    EXPECT_EQ(view_->Users().allies.GetCount(), 0);
  }
}

TEST_F(HudModeTest, InTheMatchAClickOnTheBattleKeepsTheHeldItem) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* name;
    hudview::HudVariant variant;
    std::int32_t taken;
    bool kept;
  } cases[] = {{"normal", hudview::NormalVariant(), 1, false},
               {"standard match", hudview::MatchStandardVariant(), 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.variant);
    CaptureSends();
    g_frames.clear();
    ItemRecord shield{};
    shield.kind = kItemShield;
    shield.itemId = 3;
    view_->Items().held = std::make_unique<ItemRecord>(shield);
    Point(400, 300);
    EXPECT_EQ(view_->LButtonDown(), c.taken);
    EXPECT_EQ(view_->Items().held != nullptr, c.kept);
    EXPECT_TRUE(g_frames.empty());
    // The chat list box's close button takes the press with the item held.
    if (c.kept) {
      const RECT close = view_->Layout().chatListClose;
      Point(close.left + 1, close.top + 1);
      EXPECT_EQ(view_->LButtonDown(), 1);
      EXPECT_NE(view_->Items().held, nullptr);
    }
    view_->Items().held.reset();
  }
}

TEST_F(HudModeTest, MoneyAndMineralDropsAreCappedPerBuild) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* name;
    hudview::HudVariant variant;
    int amount;
    std::uint32_t dropped;
  } cases[] = {{"match, 700", hudview::MatchStandardVariant(), 700, 500},
               {"private combat, 800", hudview::PrivateCombatVariant(), 800, 500},
               {"match, 300", hudview::MatchStandardVariant(), 300, 300},
               {"normal, 700", hudview::NormalVariant(), 700, 700},
               {"normal, 5000", hudview::NormalVariant(), 5000, 3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.variant);
    context_.money = context_.minerals = 10000;
    view_->DropMoney(c.amount);
    view_->DropMinerals(c.amount);
    EXPECT_EQ(10000 - context_.money, c.dropped);
    EXPECT_EQ(10000 - context_.minerals, c.dropped);
  }
}

// ---- Radar and minimaps ----------------------------------------------------------------------

TEST_F(HudModeTest, TheMatchRadarShowsEveryPlayerInItsAllyColour) {
  UserRecord near{}, far{}, ally{}, hidden{};
  near.cellX = near.cellY = 210;
  far.cellX = far.cellY = 20;
  far.targetX = far.targetY = 700;
  ally.cellX = ally.cellY = 100;
  ally.allyMark = 1;
  hidden.cellX = hidden.cellY = 205;
  hidden.specialWeapon = reinterpret_cast<SpecialWeaponEffect*>(&far);  // any non-null link
  n_->head.next = &near;
  near.next = &far;
  far.next = &ally;
  ally.next = &hidden;
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  for (const auto& [name, variant] : {std::pair("standard match", hudview::MatchStandardVariant()),
                                      std::pair("August-15", hudview::Event815Variant())}) {
    SCOPED_TRACE(name);
    Restart(variant);
    Frame(400);  // the radar refresh
    EXPECT_THAT(Dots(),
                ElementsAre("210,210,212,212,0x6464FF", "20,20,22,22,0x6464FF", "100,100,102,102,0xF0FBFF"));
    EXPECT_EQ(far.targetX, 700) << "a far player keeps its target";
  }
}

// The event minimap near the east edge of a map of 512 cells: the August-15
// view cuts it at the event field's 400 cells and the radar screen part
// shrinks by the cells cut; the Velka view cuts only at the map's own size.
TEST_F(HudModeTest, TheEventMinimapsAreCutAtTheirOwnEdges) {
  StartView(W, H, 395, 200);
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* name;
    hudview::HudVariant variant;
    const char* copy;  // destination, then source
  } cases[] = {{"August-15", hudview::Event815Variant(), "705,10,750,80,355,165,400,235,"},
               {"Velka", hudview::VelkaEventVariant(), "705,10,785,80,355,165,435,235,"}};
  layers_[0] = MapLayerSize{512, 512};  // a map wider than the event field
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.variant);
    Frame(400);
    EXPECT_THAT(CopiesFrom(Pictures().minimap), ElementsAre(::testing::StartsWith(c.copy)));
  }
}

// The wide radar head (item id 2) doubles the radar background's window in
// every view but the solo ones; the minimap's window only where the
// minimap is the zone's (the event and match minimaps are never doubled).
TEST_F(HudModeTest, TheWideRadarHeadDoublesTheBackgroundAndTheMinimapByBuild) {
  ItemRecord wideHead{};
  wideHead.kind = kItemHead;
  wideHead.itemId = 2;
  context_.equippedParts[kSlotHead] = &wideHead;
  StartView(W, H, 200, 200);
  ASSERT_FALSE(HasFatalFailure());
  const char* normal = "705,10,785,80,160,165,240,235,0x1008000";
  const char* doubled = "705,10,785,80,120,130,280,270,0x1008000";
  const struct {
    const char* name;
    hudview::HudVariant variant;
    const char* minimap;
    const char* background;
  } cases[] = {
      {"normal", hudview::NormalVariant(), doubled, doubled},
      {"Velka", hudview::VelkaEventVariant(), doubled, doubled},
      {"beginner", hudview::BeginnerVariant(), doubled, doubled},
      {"private combat", hudview::PrivateCombatVariant(), normal, doubled},
      {"August-15", hudview::Event815Variant(), normal, doubled},
      {"standard match", hudview::MatchStandardVariant(), normal, doubled},
      {"solo mission", hudview::SoloMissionVariant(), normal, normal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.variant);
    Frame(400);
    EXPECT_THAT(CopiesFrom(Pictures().minimap), ElementsAre(c.minimap));
    EXPECT_THAT(CopiesFrom(Pictures().radarScreenBack), ElementsAre(c.background));
  }
  context_.equippedParts[kSlotHead] = nullptr;
}

// The private-combat radar: every player a dot in one colour, allies too;
// the event minimap cut at cell 400 even on a larger map, never doubled.
TEST_F(HudModeTest, ThePrivateCombatRadarDotsEveryoneAndCutsTheMinimapAtCell400) {
  UserRecord near{}, ally{};
  near.cellX = 390;
  near.cellY = 200;
  ally.cellX = ally.cellY = 20;
  ally.allyMark = 1;
  ally.targetX = 700;
  n_->head.next = &near;
  near.next = &ally;
  ItemRecord wideHead{};
  wideHead.kind = kItemHead;
  wideHead.itemId = 2;
  context_.equippedParts[kSlotHead] = &wideHead;
  variant_ = hudview::PrivateCombatVariant();
  StartView(W, H, 395, 200);
  ASSERT_FALSE(HasFatalFailure());
  layers_ = {MapLayerSize{500, 500}};
  view_->SetMapInfo(&header_, nullptr, nullptr);
  ClearLog();
  Frame(400);
  EXPECT_THAT(Dots(), ElementsAre("390,200,392,202,0x6464FF", "20,20,22,22,0x6464FF"));
  EXPECT_EQ(ally.targetX, 700);
  // The 80 x 70 window round (395, 200) loses 35 cells on its right.
  EXPECT_THAT(CopiesFrom(Pictures().minimap), ElementsAre("705,10,750,80,355,165,400,235,0x1008000"));
  context_.equippedParts[kSlotHead] = nullptr;
}

TEST_F(HudModeTest, TheFixedMinimapsIgnoreTheZone) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* name;
    hudview::HudVariant variant;
    int size;  // of the minimap and of the total map, in cells
  } cases[] = {{"standard match", hudview::MatchStandardVariant(), 192},
               {"beginner", hudview::BeginnerVariant(), 384},
               {"private combat", hudview::PrivateCombatVariant(), 400},
               {"Velka", hudview::VelkaEventVariant(), 400},
               {"August-15", hudview::Event815Variant(), 400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.variant);
    for (const POINT zone : {POINT{0, 0}, POINT{1, 1}, POINT{2, 0}, POINT{7, -3}}) {
      view_->LoadMinimapSprite(zone.x, zone.y);
      hudview::HudPictures& p = Pictures();
      EXPECT_NE(p.minimap.surface, 0);
      EXPECT_NE(p.radarScreenBack.surface, 0);
      EXPECT_NE(p.wholeMap.surface, 0);
      EXPECT_EQ(p.minimap.width, c.size);
      EXPECT_EQ(p.wholeMap.width, c.size);
    }
  }
}

// The beginner total map (Tab) is frame 1 of the beginner sheet, the
// brighter of its two pictures.
TEST_F(HudModeTest, TheBeginnerTotalMapIsTheSecondFrameOfItsSheet) {
  variant_ = hudview::BeginnerVariant();
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  view_->ChattingKeyDown(9);  // Tab
  // The map's cell (100, 100) with the own robot's cell (200, 200) at the
  // anchor (352, 252).
  const golden::RgbImage shown = Shown(RECT{252, 152, 253, 153});
  ASSERT_EQ(shown.pixels.size(), 1u);
  const int green = static_cast<int>((shown.pixels[0] >> 8) & 0xFF);
  EXPECT_NEAR(green, 100, 6) << std::hex << shown.pixels[0] << ": frame 0 is green 70";
}

// The match view as it shows: two chat lines in the log, every player on
// the match minimap, no counters.
TEST_F(HudModeTest, TheMatchViewMatchesItsGoldenPicture) {
  UserRecord bo{}, ally{};
  bo.id = 9;
  std::strcpy(bo.name, "Bo");
  bo.cellX = bo.cellY = 90;
  ally.cellX = 70;
  ally.cellY = 60;
  ally.allyMark = 1;
  n_->head.next = &bo;
  bo.next = &ally;
  variant_ = hudview::MatchStandardVariant();
  StartView(W, H, 64, 64);
  ASSERT_FALSE(HasFatalFailure());
  layers_ = {MapLayerSize{128, 128}};
  view_->SetMapInfo(&header_, nullptr, nullptr);
  const BYTE own[] = {0xF1, 14, 0x37, 'p', 'i', 'l', 'o', 't', '7', 0, 'h', 'i', 0, 0xF2};
  const BYTE other[] = {0xF1, 10, 0x37, 'B', 'o', 0, 'y', 'o', 0, 0xF2};
  view_->SCProtocol(own);
  view_->SCProtocol(other);
  Frame(400);  // the radar refresh
  golden::ExpectMatchesGolden(Shown(RECT{0, 0, W, H}), TERVALUNE_GOLDEN_DIR, "match_view.png");
}

// The private-combat view as it shows: the event minimap with every player
// on it, the three-cell item box open with its first and third entries, a
// system line of its own words.
TEST_F(HudModeTest, ThePrivateCombatViewMatchesItsGoldenPicture) {
  UserRecord bo{}, ally{};
  bo.id = 9;
  std::strcpy(bo.name, "Bo");
  bo.cellX = bo.cellY = 210;
  ally.cellX = 180;
  ally.cellY = 190;
  ally.allyMark = 1;
  n_->head.next = &bo;
  bo.next = &ally;
  for (int i : {0, 2}) {
    n_->box[i].kind = kItemRightWeapon;
    n_->box[i].itemId = static_cast<WORD>(1 + i);
  }
  variant_ = hudview::PrivateCombatVariant();
  StartView(W, H, 200, 200);
  ASSERT_FALSE(HasFatalFailure());
  layers_ = {MapLayerSize{400, 400}};
  view_->SetMapInfo(&header_, nullptr, nullptr);
  view_->SCProtocol(kNormalFrames[0]);  // "#Bo : " and the entry, without a full stop
  view_->ChattingKeyDown(114);          // F3 opens the item box
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_EQ(view_->RightPanelMode(), hudview::kPanelOpen);
  Frame(400);  // the radar refresh
  golden::ExpectMatchesGolden(Shown(RECT{0, 0, W, H}), TERVALUNE_GOLDEN_DIR, "private_combat_view.png");
}

// ---- A host without the gateway entry ------------------------------------------------------

class HudNoGatewayHostTest : public HudModeTest {
 protected:
  void SetUp() override {
    HudModeTest::SetUp();
    plat::FreeLibrary(neighbours_);
    fs::create_symlink(HUD_NEIGHBOURS_NO_GATEWAY, root_ / "HudNeighboursNoGateway.so");
    neighbours_ = plat::LoadLibrary(".\\HudNeighboursNoGateway.dll");
    ASSERT_NE(neighbours_, nullptr);
    ASSERT_EQ(plat::GetProc<void (*)()>(neighbours_, "GamesDllGetGatewayLoc"), nullptr);
    BIND_EXPORT(neighbours_, HudNeighboursReset)(neighbours_);
    n_ = BIND_EXPORT(neighbours_, HudNeighboursState)();
    n_->own.id = 7;
    n_->anchor = POINT{352, 252};
  }
};

// The multi mission's host exports no gateway: every frame runs without an
// arrow, through the core and through the plug-in.
TEST_F(HudNoGatewayHostTest, EveryFrameRunsWithoutTheArrowAndCallsNothingMissing) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  for (int i = 0; i < 3; ++i) Frame();
  for (const SpriteRecord& arrow : Pictures().gatewayArrows) EXPECT_EQ(DrawCount(arrow), 0);
  view_.reset();

  HMODULE plugin = plat::LoadLibrary(".\\Dlls\\GamePlugins\\HudViewDll.dll");
  ASSERT_NE(plugin, nullptr);
  BIND_EXPORT(plugin, ScrDllInitialize)(&context_, main_, neighbours_);
  BIND_EXPORT(plugin, ScrDllInitializeAfter)();
  for (int i = 0; i < 3; ++i) {
    plat::test::AdvanceClock(34);
    BIND_EXPORT(plugin, ScrDllDraw)();
  }
  BIND_EXPORT(plugin, ScrDllDestroy)();
  plat::FreeLibrary(plugin);
}

// ---- The event builds ------------------------------------------------------------------------

namespace events {

// The own robot 7 is "pilot7"; Bo (9) and Al (11) are on the map.
struct DefeatCase {
  const char* name;
  std::int32_t ownScore, boScore;
  std::vector<BYTE> frame;
  const char* topScore;  // "" while no top score shows
  int logLines;
};

std::vector<BYTE> Defeat(std::uint32_t victim, std::uint32_t killer, std::uint32_t points) {
  std::vector<BYTE> f = {0xF1, 16, 0x0B};
  for (std::uint32_t v : {victim, killer, points})
    for (int b = 0; b < 4; ++b) f.push_back(static_cast<BYTE>(v >> (8 * b)));
  f.push_back(0xF2);
  return f;
}

UserRecord Named(std::uint32_t id, const char* name) {
  UserRecord r{};
  r.id = id;
  std::strncpy(r.name, name, sizeof r.name - 1);
  return r;
}

std::vector<std::string> Fields(const std::string& args) {
  std::vector<std::string> fields;
  std::istringstream in(args);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

}  // namespace events

TEST_F(HudModeTest, TheVelkaTopScoreNamesTheBestPlayerAfterEachKill) {
  using events::Defeat;
  UserRecord bo = events::Named(9, "Bo"), al = events::Named(11, "Al");
  std::strcpy(n_->own.name, "pilot7");
  std::vector<BYTE> cut = Defeat(9, 7, 50);
  cut.erase(cut.end() - 3, cut.end() - 1);  // the points end past the frame
  cut[1] = static_cast<BYTE>(cut.size());
  const events::DefeatCase cases[] = {
      {"own kill", 0, 0, Defeat(9, 7, 5), "Top score : 5(pilot7)", 1},
      {"a tie goes to the own robot", 10, 5, Defeat(11, 9, 5), "Top score : 10(pilot7)", 1},
      {"a better player", 10, 5, Defeat(11, 9, 8), "Top score : 13(Bo)", 1},
      {"a monster's kill", 0, 0, Defeat(7, 0xFF000001u, 5), "", 0},
      {"a frame cut before its points", 0, 0, cut, "", 0},
  };
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const std::string at = std::to_string(40) + "," + std::to_string(H - 341 + 30) + ",";
  for (const events::DefeatCase& c : cases) {
    SCOPED_TRACE(c.name);
    n_->own.statS = c.ownScore;
    bo.statS = c.boScore;
    Restart(hudview::VelkaEventVariant());
    view_->SetNewUser(&bo);
    view_->SetNewUser(&al);
    view_->SCProtocol(c.frame.data());
    EXPECT_EQ(view_->Chat().next, c.logLines);
    EXPECT_STREQ(view_->Chat().topScore, c.topScore);
    Frame();
    const std::vector<std::string> texts = Calls("BlitDllDrawText");
    const bool shown = std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
      return t == at + c.topScore + ",0xFFEA96,1";
    });
    EXPECT_EQ(shown, c.topScore[0] != '\0') << ::testing::PrintToString(texts);
  }
}

TEST_F(HudModeTest, TheTopScoreStaysAfterTheKillLineFadesAndOnlyInTheVelkaView) {
  std::strcpy(n_->own.name, "pilot7");
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<BYTE> selfDestruction = events::Defeat(7, 7, 0);
  const struct {
    const char* name;
    hudview::HudVariant variant;
    bool topScore;
  } cases[] = {{"Velka", hudview::VelkaEventVariant(), true}, {"normal", hudview::NormalVariant(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    n_->own.statS = 3;
    Restart(c.variant);
    view_->SCProtocol(selfDestruction.data());
    ASSERT_GT(view_->Chat().lastKill.fade, 0);
    auto textsAt = [&](int y) {
      int n = 0;
      for (const std::string& t : Calls("BlitDllDrawText"))
        n += t.rfind("40," + std::to_string(y) + ",", 0) == 0;
      return n;
    };
    Frame();
    EXPECT_EQ(textsAt(H - 341), 1) << "the kill line shows";
    EXPECT_EQ(textsAt(H - 311), c.topScore ? 1 : 0);
    for (int i = 0; i < 200 && view_->Chat().lastKill.fade > 0; ++i) Frame(101);
    ClearLog();
    Frame();
    EXPECT_EQ(textsAt(H - 341), 0) << "the kill line has faded";
    EXPECT_EQ(textsAt(H - 311), c.topScore ? 1 : 0);
    if (c.topScore) {
      EXPECT_STREQ(view_->Chat().topScore, "Top score : 3(pilot7)");
    }
  }
}

// The Velka view neither reads nor writes the ally file, and so announces
// no ally of an earlier visit; the normal view does both.
TEST_F(HudModeTest, TheVelkaViewLeavesTheAllyFileAlone) {
  context_.ownUserId = 77;
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const fs::path file = root_ / "Data" / "77.aly";
  const struct {
    const char* name;
    hudview::HudVariant variant;
    int allies;
    std::size_t announced;
    const char* fileAfter;
  } cases[] = {{"normal", hudview::NormalVariant(), 1, 1, "1\n9"},
               {"Velka", hudview::VelkaEventVariant(), 0, 0, "1 9 "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view_.reset();  // the view before writes its own file as it goes
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << "1 9 ";
    }
    Restart(c.variant);
    view_->Initialize_AllyData();  // what ScrDllInitialize_AllyData runs
    EXPECT_EQ(view_->Users().allies.GetCount(), c.allies);
    CaptureSends();
    g_frames.clear();
    view_->SCProtocol(kNormalFrames[0]);  // Bo (9) enters
    EXPECT_EQ(g_frames.size(), c.announced);
    view_->Destroy();
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.fileAfter);
  }
}

// The Player button's cycle in the event views; the Team button and F5 do
// nothing; the August-15 arrival tab shows each side by its body picture
// and counts points.
TEST_F(HudModeTest, TheEventBoardsCycleThePlayerTabsWithoutTheAllyPage) {
  UserRecord white = events::Named(9, "Wo"), blue = events::Named(11, "Bu");
  white.bodyPicture = 2;
  white.points = 40;
  white.statS = 4;
  blue.bodyPicture = 1;
  blue.points = 30;
  blue.statS = 3;
  n_->own.points = 50;
  n_->own.statS = 5;
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* name;
    hudview::HudVariant variant;
    std::vector<std::string> arrivalRows;  // "label,colour,value"
  } cases[] = {
      {"August-15",
       hudview::Event815Variant(),
       {"1.pilot7,0x0AFAFA|50", "2.Wo,0xFFFFFF|40", "3.Bu,0x0000FF|30"}},
      {"Velka", hudview::VelkaEventVariant(), {"1.pilot7,0x0AFAFA|5", "2.Wo,0xFFFFFF|4", "3.Bu,0xFFFFFF|3"}}};
  const POINT player{10, 12}, team{60, 12};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.variant);
    view_->SetNewUser(&white);
    view_->SetNewUser(&blue);
    std::vector<std::pair<int, int>> seen;
    for (int click = 0; click < 6; ++click) {
      view_->ClickUserListTabs(player);
      seen.emplace_back(view_->Users().mode, view_->Users().tab);
    }
    EXPECT_THAT(seen, ElementsAre(std::pair(1, 1), std::pair(1, 2), std::pair(1, 3), std::pair(1, 4),
                                  std::pair(0, 1), std::pair(1, 1)));
    ClearLog();
    view_->RebuildUserListPages();
    // Each row is its label, then its value right-aligned in the same row:
    // "board,left,top,right,bottom,text,colour,size,align,0".
    std::vector<std::string> rows;
    const std::vector<std::string> texts = Calls("BlitDllSpriteDrawText");
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
      const std::vector<std::string> label = events::Fields(texts[i]), value = events::Fields(texts[i + 1]);
      rows.push_back(label[5] + "," + label[6] + "|" + value[5]);
    }
    EXPECT_THAT(rows, ElementsAreArray(c.arrivalRows));
    view_->ClickUserListTabs(team);
    view_->ChattingKeyDown(116);  // F5
    EXPECT_EQ(view_->Users().mode, 1);
    EXPECT_EQ(view_->Users().tab, 1);
  }
}

// The August-15 view writes its system lines from its own texts: no final
// full stop on entry and leave, no points after a kill; the other views take
// them from the string table.
TEST_F(HudModeTest, TheAugust15SystemLinesAreItsOwnTexts) {
  using events::Defeat;
  UserRecord bo = events::Named(9, "Bo");
  n_->head.next = &bo;
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<BYTE> kill = Defeat(9, 7, 5), self = Defeat(7, 7, 0);
  const struct {
    const char* name;
    hudview::HudVariant variant;
    std::vector<std::string> lines;
  } cases[] = {{"August-15",
                hudview::Event815Variant(),
                {"#Bo : 입장하셨습니다", "#Bo : 퇴장하셨습니다", "#pilot7 : Bo폭파시킴",
                 "#pilot7 : 자폭되었습니다.", "#초보보호 상태에서 돈을 버릴 수 없습니다."}},
               {"Velka",
                hudview::VelkaEventVariant(),
                {hudview::SystemText(hudview::kTextUserEnter, "Bo"),
                 hudview::SystemText(hudview::kTextUserLeave, "Bo"),
                 hudview::SystemText(hudview::kTextKill, "pilot7", "Bo", 5),
                 hudview::SystemText(hudview::kTextSelfDestruction, "pilot7"),
                 hudview::SystemText(hudview::kTextMoneyRefused)}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.variant);
    for (const BYTE* frame : {kNormalFrames[0], kNormalFrames[3], kill.data(), self.data()})
      view_->SCProtocol(frame);
    n_->own.beginner = 1;
    view_->DropMoney(10);
    n_->own.beginner = 0;
    const hudview::HudChatState& chat = view_->Chat();
    std::vector<std::string> lines;
    for (int i = 0; i < chat.next; ++i) lines.emplace_back(chat.log[static_cast<std::size_t>(i)].text);
    EXPECT_THAT(lines, ElementsAreArray(c.lines));
  }
}

// Enter alone opens a shout line in the August-15 view and Ctrl+Enter a chat
// line: the reverse of the other views.
TEST_F(HudModeTest, TheAugust15EnterOpensAShoutLine) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* name;
    hudview::HudVariant variant;
    bool ctrl;
    BYTE shout;
  } cases[] = {{"August-15, Enter", hudview::Event815Variant(), false, 1},
               {"August-15, Ctrl+Enter", hudview::Event815Variant(), true, 0},
               {"Velka, Enter", hudview::VelkaEventVariant(), false, 0},
               {"Velka, Ctrl+Enter", hudview::VelkaEventVariant(), true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.variant);
    if (c.ctrl) plat::test::InjectKey(VK_CONTROL, true);
    view_->ChattingKeyUp(VK_RETURN);
    if (c.ctrl) plat::test::InjectKey(VK_CONTROL, false);
    EXPECT_EQ(view_->Chat().openRequest, 1);
    EXPECT_EQ(view_->Chat().shout, c.shout);
  }
}

}  // namespace
}  // namespace hudview_test
