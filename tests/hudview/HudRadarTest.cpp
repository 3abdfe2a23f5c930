// The radar: its window clipped at the map's edges and doubled by the wide
// radar head, the dots of the players and monsters, the overlays, the
// information board, the total map and the gateway arrow.
#include "HudViewFixture.h"

namespace hudview_test {
namespace {

constexpr int W = 800, H = 600;
// The radar's place on the screen for W = 800: from 705,10 to 785,80, that is 80 by 70 pixels.
constexpr int kScreenLeft = W - 95, kScreenTop = 10, kScreenRight = W - 15, kScreenBottom = 80;

// One call of RadarWindowCopy and its result: source is the wanted part of the map and may reach
// past the edges, expectSource is what remains of it, and expectDest is the screen part that
// remains with it.
struct WindowCase {
  const char* name;
  RECT source;
  int mapSize;
  bool doubled;
  RECT expectSource, expectDest;
};

std::string Show(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What is cut from the source is cut from the same side of the screen part, so the remaining map
// keeps its place and scale. At single size the cut is equal: a source right edge of 430 on a map
// of 384 loses 46 on both sides of the copy. Doubled, two map pixels share one screen pixel, so
// the cut is halved: -40 on the left moves the screen edge by 20, and 460 - 384 = 76 moves it by
// 38.
TEST(RadarWindow, ClipsEachEdgeAtTheMapAndShrinksTheScreenPartInward) {
  const RECT screen{kScreenLeft, kScreenTop, kScreenRight, kScreenBottom};
  const WindowCase cases[] = {
      {"inside", {160, 165, 240, 235}, 384, false, {160, 165, 240, 235}, screen},
      {"left edge",
       {-30, 165, 50, 235},
       384,
       false,
       {0, 165, 50, 235},
       {kScreenLeft + 30, 10, kScreenRight, 80}},
      {"top edge", {160, -5, 240, 65}, 384, false, {160, 0, 240, 65}, {kScreenLeft, 15, kScreenRight, 80}},
      {"right and bottom edges",
       {350, 340, 430, 410},
       384,
       false,
       {350, 340, 384, 384},
       {kScreenLeft, 10, kScreenRight - 46, 80 - 26}},
      {"doubled at the left edge",
       {-40, 130, 120, 270},
       384,
       true,
       {0, 130, 120, 270},
       {kScreenLeft + 20, 10, kScreenRight, 80}},
      {"doubled at the right edge",
       {300, 130, 460, 270},
       384,
       true,
       {300, 130, 384, 270},
       {kScreenLeft, 10, kScreenRight - 38, 80}},
  };
  for (const WindowCase& c : cases) {
    const hudview::RadarCopy copy =
        hudview::RadarWindowCopy(c.source, screen, c.mapSize, c.mapSize, c.doubled);
    EXPECT_TRUE(Same(copy.source, c.expectSource)) << c.name << ": " << Show(copy.source);
    EXPECT_TRUE(Same(copy.dest, c.expectDest)) << c.name << ": " << Show(copy.dest);
  }
}

// The division drops the remainder, so three neighbouring directions share a picture: 33 and 35
// both give 11, and 2 still gives 0.
TEST(GatewayArrow, IsTheDirectionDividedByThree) {
  const int cases[][2] = {{0, 0}, {2, 0}, {3, 1}, {17, 5}, {33, 11}, {35, 11}};
  for (const auto& c : cases) EXPECT_EQ(hudview::GatewayArrowIndex(c[0]), c[1]) << c[0];
}

class HudRadarTest : public HudViewTest {
 protected:
  // Makes a record standing still on its cell: the target is in pixels, 32 to a cell, so cell 210
  // gives 6720.
  UserRecord Player(std::uint32_t id, int cx, int cy, BYTE ally = 0) {
    UserRecord r{};
    r.id = id;
    r.cellX = cx;
    r.cellY = cy;
    r.targetX = cx * 32;
    r.targetY = cy * 32;
    r.allyMark = ally;
    return r;
  }
  // Chains the records in vector order behind head. It walks backwards because each record needs
  // the address of the one after it. The list points into the vector, which must therefore neither
  // grow nor go away while frames are drawn.
  void Link(std::vector<UserRecord>& players) {
    UserRecord* next = nullptr;
    for (auto it = players.rbegin(); it != players.rend(); ++it) {
      it->next = next;
      next = &*it;
    }
    n_->head.next = next;
  }
};

// The window is centred on the own cell 200,200. At single size it reaches 40 and 35 cells each
// way, 160 to 240 and 165 to 235; with head item 2 it reaches 80 and 70, 120 to 280 and 130 to
// 270. The screen rectangle stays the same in both.
TEST_F(HudRadarTest, TheWideRadarHeadDoublesTheWindow) {
  StartView(W, H, 200, 200);
  ASSERT_FALSE(HasFatalFailure());
  Frame();
  EXPECT_THAT(CopiesFrom(Pictures().minimap),
              ::testing::ElementsAre("705,10,785,80,160,165,240,235,0x1008000"));
  ItemRecord head{};
  head.kind = kItemHead;
  head.itemId = 2;
  context_.equippedParts[kSlotHead] = &head;
  ClearLog();
  Frame();
  EXPECT_THAT(CopiesFrom(Pictures().minimap),
              ::testing::ElementsAre("705,10,785,80,120,130,280,270,0x1008000"));
}

// With the own cell at 200,200 the window ends at column 240, so the players at 245 and 300 get no
// dot. Of the three inside it, the one under a special weapon gets none either, and the ally's dot
// has its own colour.
TEST_F(HudRadarTest, DotsShowThePlayersInTheWindowAndLeaveTheFarOnesAlone) {
  std::vector<UserRecord> players = {Player(1, 210, 205), Player(2, 190, 195, 1), Player(3, 201, 201),
                                     Player(4, 245, 200), Player(5, 300, 300)};
  // The record's own address only serves as a pointer that is not null; no effect object lies
  // behind it.
  players[2].specialWeapon = reinterpret_cast<SpecialWeaponEffect*>(&players[2]);  // under a special weapon
  Link(players);
  StartView(W, H, 200, 200);
  ASSERT_FALSE(HasFatalFailure());
  Frame(301);  // the radar refresh fires
  EXPECT_THAT(Dots(), ::testing::ElementsAre("210,205,214,209,0x6464FF", "190,195,194,199,0xF0FBFF"));
  EXPECT_EQ(n_->mobRequests, 1);
  // Players outside the window keep their reported positions.
  EXPECT_EQ(players[3].targetX, 245 * 32);
  EXPECT_EQ(players[4].targetX, 300 * 32);
  EXPECT_EQ(players[4].targetY, 300 * 32);
  ClearLog();
  Frame(100);  // no refresh before 300 ms
  EXPECT_TRUE(Dots().empty());
}

// Positions come as x, y pairs in pixels, so a count of 2 reads four numbers. They are divided by
// 32 without rounding up: 32 * 300 + 31 still gives cell 300. Both cells lie outside the window
// around 200,200 and are drawn all the same. A negative count or a null array adds no dot.
TEST_F(HudRadarTest, MonsterDotsGoOnTheBackgroundWithoutAWindowTest) {
  StartView(W, H, 200, 200);
  ASSERT_FALSE(HasFatalFailure());
  const std::int32_t positions[] = {32 * 10, 32 * 12, 32 * 300 + 31, 32 * 5};
  view_->DrawRadarDataMob(2, positions);
  view_->DrawRadarDataMob(-1, positions);
  view_->DrawRadarDataMob(3, nullptr);
  EXPECT_THAT(Dots(), ::testing::ElementsAre("10,12,12,14,0xF0CAA6", "300,5,302,7,0xF0CAA6"));
}

TEST_F(HudRadarTest, AMonsterManagerWithoutTheRequestIsNotAsked) {
  n_->mobsMissing = 1;
  StartView();
  ASSERT_FALSE(HasFatalFailure());
  // 301 ms is long enough for the refresh that sends the request in the dots test, so the zero
  // comes from the null handle.
  Frame(301);
  EXPECT_EQ(n_->mobRequests, 0);
}

// The first frame already moves the animation on to picture 1. After that two frames of 41 ms make
// 82 ms, enough for one step, and picture 2 is followed by 0.
TEST_F(HudRadarTest, ADestroyedHeadShowsOnlyTheDestroyedAnimation) {
  StartView(W, H, 200, 200);
  ASSERT_FALSE(HasFatalFailure());
  context_.headEnergy = 0;
  std::vector<int> shown;
  for (int i = 0; i < 8; ++i) {
    ClearLog();
    Frame(41);  // two frames per step of more than 80 ms
    // Each picture that was drawn exactly once is noted, so a frame with two pictures or with none
    // would also break the expected sequence.
    for (int f = 0; f < 3; ++f)
      if (DrawCount(Pictures().radarDestroyed[f]) == 1) shown.push_back(f);
    EXPECT_TRUE(CopiesFrom(Pictures().minimap).empty());
    EXPECT_TRUE(CopiesFrom(Pictures().radarSearch, "BlitDllSpriteToSpriteCopy_PaletteEffect").empty());
  }
  EXPECT_THAT(shown, ::testing::ElementsAre(1, 1, 2, 2, 0, 0, 1, 1));
}

TEST_F(HudRadarTest, TheScreenShakeDisturbsTheRadarWithNoise) {
  StartView();
  ASSERT_FALSE(HasFatalFailure());
  Frame();
  EXPECT_EQ(DrawCount(Pictures().radarNoise[0]) + DrawCount(Pictures().radarNoise[1]), 0);
  n_->shake = 3;
  ClearLog();
  // 81 ms passes the animation's step of 80 ms, so the second noise picture is due.
  Frame(81);
  EXPECT_EQ(DrawCount(Pictures().radarNoise[1]), 1);
}

// DrawOtherUserInfo holds for the next frame only and has to be called again for each further one.
// The text lines are 14 pixels apart, at 5, 19 and 33. For a beginner a single word replaces all
// three.
TEST_F(HudRadarTest, TheBoardShowsThePointedPlayerForOneFrame) {
  StartView();
  ASSERT_FALSE(HasFatalFailure());
  UserRecord pointed = Player(9, 10, 10);
  pointed.attack = 12;
  pointed.defence = 34;
  pointed.statS = 5;
  pointed.statS1 = 6;
  pointed.statS2 = 7;
  view_->DrawOtherUserInfo(&pointed);
  Frame();
  const std::string board = std::to_string(Pictures().explainBoard.surface);
  EXPECT_THAT(
      Calls("BlitDllSpriteDrawText"),
      ::testing::ElementsAre(board + ",5,5,80,70,A:12,0xFFEA96,1,0", board + ",5,19,80,84,D:34,0xFFEA96,1,0",
                             board + ",5,33,80,98,S:5(6/7),0xFFEA96,1,0"));
  EXPECT_THAT(Calls("BlitDllPreviousPrintPalettEffect"), ::testing::ElementsAre(board + ",705,10"));
  pointed.beginner = 1;
  view_->DrawOtherUserInfo(&pointed);
  ClearLog();
  Frame();
  EXPECT_THAT(Calls("BlitDllSpriteDrawText"),
              ::testing::ElementsAre(board + ",5,5,80,70,Beginner,0xFFEA96,1,0"));
  ClearLog();
  Frame();
  EXPECT_TRUE(Calls("BlitDllPreviousPrintPalettEffect").empty());
}

// The map is drawn at one pixel per cell and shifted by the own cell: with the anchor at 352,252
// and cell 120,90 its corner lands at 232,162, which puts that cell exactly on the anchor. Key 9
// switches the map on and, pressed again, off.
TEST_F(HudRadarTest, TheTotalMapPutsTheOwnCellAtTheRobotsAnchor) {
  StartView(W, H, 120, 90);
  ASSERT_FALSE(HasFatalFailure());
  view_->ChattingKeyDown(9);
  Frame();
  EXPECT_TRUE(Drawn(Pictures().wholeMap, 352 - 120, 252 - 90));
  view_->ChattingKeyDown(9);
  ClearLog();
  Frame();
  EXPECT_EQ(DrawCount(Pictures().wholeMap), 0);
}

TEST_F(HudRadarTest, TheArrowPointsFromTheOwnCellTowardTheGateway) {
  n_->gateway = GatewayCell{250, 180};
  n_->angle = 34;
  StartView(W, H, 200, 200);
  ASSERT_FALSE(HasFatalFailure());
  Frame();
  EXPECT_EQ(n_->lastAngleDx, 50);
  EXPECT_EQ(n_->lastAngleDy, -20);
  EXPECT_TRUE(Drawn(Pictures().gatewayArrows[11], 352 + 83, 252 + 51));
  view_->ChattingKeyDown(32);  // Space hides it
  ClearLog();
  Frame();
  EXPECT_EQ(DrawCount(Pictures().gatewayArrows[11]), 0);
}

}  // namespace
}  // namespace hudview_test
