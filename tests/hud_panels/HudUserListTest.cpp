// The user list board and the alliances: the pages drawn on the board, the
// server's alliance answers, the ally file and the alliance nodes' lives.
#include <fstream>

#include "HudPanelsFixture.h"

namespace hud_panels_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HudUserListTest : public HudPanelsTest {
 protected:
  // The labels written on the board since the log was cleared (left-aligned
  // texts), in order.
  std::vector<std::string> BoardLabels() const {
    std::vector<std::string> labels;
    for (const std::string& call : Calls("BlitDllSpriteDrawText")) {
      // "surface,l,t,r,b,text,colour,size,alignment"
      const std::size_t end = call.rfind(',');
      if (call.substr(end + 1) != "0") continue;
      std::size_t at = 0;
      for (int comma = 0; comma < 5; ++comma) at = call.find(',', at) + 1;
      const std::size_t colour = call.rfind(',', call.rfind(',', end - 1) - 1);
      labels.push_back(call.substr(at, colour - at));
    }
    return labels;
  }
  void ShowTab(BYTE mode, BYTE tab) {
    view_->Users().mode = mode;
    view_->Users().tab = tab;
    ClearLog();
    view_->RebuildUserListPages();
  }
  std::size_t AllianceCount(const UserRecord& holder, const UserRecord* ally) const {
    std::size_t n = 0;
    for (const AllianceNode* a = holder.allies.next; a; a = a->next) n += a->ally == ally;
    return n;
  }
  std::string AllyFile() const {
    std::ifstream in(root_ / "Data" / "7.aly", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(HudUserListTest, TabsRankTheRobotsWithTheOwnRow) {
  Start();
  n_->own.statS = 50;
  n_->own.statS1 = 2;
  AddRival(1001, "alpha", 80, 0, 1);
  AddRival(1002, "bravo", 50, 0, 5);
  AddRival(1003, "zulu", 10, 0, 2);
  ShowTab(1, 1);
  EXPECT_THAT(BoardLabels(), ElementsAre("1.me", "2.alpha", "3.bravo", "4.zulu"));
  ShowTab(1, 2);
  EXPECT_THAT(BoardLabels(), ElementsAre("1.alpha", "2.bravo", "3.me", "4.zulu"))
      << "an equal score ranks above the own robot";
  ShowTab(1, 3);
  EXPECT_THAT(BoardLabels(), ElementsAre("1.zulu", "2.me", "3.bravo", "4.alpha"));
  ShowTab(1, 4);
  EXPECT_THAT(BoardLabels(), ElementsAre("1.bravo", "2.zulu", "3.me", "4.alpha"));

  // A kill moves the killer up the score and kill lists.
  Receive(Packet(kMsgUserDefeat, U32(1002) + U32(1003) + U32(100)));
  ShowTab(1, 2);
  EXPECT_THAT(BoardLabels(), ElementsAre("1.zulu", "2.alpha", "3.bravo", "4.me"));
  Receive(Packet(kMsgUserDefeat, U32(1003) + U32(kOwnId) + U32(5)));
  EXPECT_EQ(n_->own.statS, 55);
  EXPECT_EQ(n_->own.statS1, 3);

  // With four users the down button leaves the first rank where it is.
  view_->Users().mode = 1;
  view_->Users().tab = 1;
  EXPECT_EQ(view_->ClickUserListScroll(POINT{112, 118}), 1);
  EXPECT_EQ(view_->Users().scroll, 0);
}

// A hostile server's kill scores stop at the limits of the score instead of
// wrapping round to the other sign.
TEST_F(HudUserListTest, KillScoresStopAtTheirLimits) {
  Start();
  const Bytes own{0xF1, 0x10, 0x0B, 7, 0, 0, 0, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0xF2};
  Receive(own);
  Receive(own);
  EXPECT_EQ(n_->own.statS, INT32_MAX);
  EXPECT_EQ(n_->own.statS1, 2);
  UserRecord& alpha = AddRival(1001, "alpha", INT32_MIN + 1, 0, INT32_MAX);
  Receive(Packet(kMsgUserDefeat, U32(1002) + U32(1001) + U32(0x80000000u)));
  EXPECT_EQ(alpha.statS, INT32_MIN);
  EXPECT_EQ(alpha.statS1, INT32_MAX);
}

TEST_F(HudUserListTest, PlayerAndTeamButtonsCycleTheBoard) {
  Start();
  const POINT player{3, 10}, team{55, 10};
  struct Step {
    POINT at;
    BYTE mode, tab;
  };
  const Step steps[] = {{player, 1, 1}, {player, 1, 2}, {player, 1, 3}, {player, 1, 4}, {player, 0, 1},
                        {team, 2, 1},   {team, 0, 1},   {team, 2, 1},   {player, 1, 1}};
  for (const Step& s : steps) {
    view_->ClickUserListTabs(s.at);
    EXPECT_EQ(view_->Users().mode, s.mode);
    EXPECT_EQ(view_->Users().tab, s.tab);
  }
}

// The private-combat board: the Player button (a click or F4) opens and
// closes the arrival tab, nothing reaches another tab or the ally page; its
// rows show points, the other players coloured by their side's body picture.
TEST_F(HudUserListTest, ThePrivateCombatBoardOpensOnlyItsArrivalTabColouredBySide) {
  variant_ = hudview::PrivateCombatVariant();
  Start();
  const POINT player{3, 10}, team{55, 10};
  struct Step {
    POINT at;
    BYTE mode;
  };
  for (const Step& s :
       {Step{player, 1}, Step{player, 0}, Step{player, 1}, Step{team, 1}, Step{{100, 60}, 1}}) {
    view_->ClickUserListTabs(s.at);
    EXPECT_EQ(view_->Users().mode, s.mode);
    EXPECT_EQ(view_->Users().tab, 1);
  }
  view_->ChattingKeyDown(115);  // F4
  EXPECT_EQ(view_->Users().mode, 0);
  view_->ChattingKeyDown(116);  // F5
  EXPECT_EQ(view_->Users().mode, 0);

  n_->own.points = 12;
  n_->own.statS = 99;
  AddRival(1001, "alpha", 80, 30).bodyPicture = 2;
  AddRival(1002, "bravo", 50, -4).bodyPicture = 1;
  ShowTab(1, 1);
  std::vector<std::string> rows;  // "text,colour" of every label and value
  for (const std::string& call : Calls("BlitDllSpriteDrawText")) {
    std::size_t at = 0;
    for (int comma = 0; comma < 5; ++comma) at = call.find(',', at) + 1;
    rows.push_back(call.substr(at, call.rfind(',', call.rfind(',') - 1) - at));
  }
  EXPECT_THAT(rows, ElementsAre("1.me,0x0AFAFA", "12,0x32C832", "2.alpha,0xFFFFFF", "30,0x32C832",
                                "3.bravo,0x0000FF", "-4,0x32C832"));
}

TEST_F(HudUserListTest, AllySetAndUnsetKeepOneAlliancePerPair) {
  Start();
  UserRecord& a = AddRival(1001, "alpha");
  UserRecord& b = AddRival(1002, "bravo");
  Receive(Packet(kMsgAllySet, U32(1001) + U32(kOwnId)));
  Receive(Packet(kMsgAllySet, U32(1001) + U32(kOwnId)));
  EXPECT_EQ(AllianceCount(a, &n_->own), 1u);
  EXPECT_EQ(a.allyMark, 1);
  EXPECT_EQ(LastLogLine(), "#alpha : me님과 동맹관계를 설정하였습니다.");

  const std::size_t lines = LogLines().size();
  Receive(Packet(kMsgAllySet, U32(1001) + U32(1002)));
  EXPECT_EQ(AllianceCount(a, &b), 1u);
  EXPECT_EQ(LogLines().size(), lines) << "an alliance of two others shows nothing";
  Receive(Packet(kMsgAllySet, U32(1001) + U32(4242)));
  Receive(Packet(kMsgAllySet, U32(kOwnId) + U32(1002)));
  EXPECT_EQ(AllianceCount(n_->own, &b), 1u);

  Receive(Packet(kMsgAllyUnset, U32(1001) + U32(kOwnId)));
  EXPECT_EQ(AllianceCount(a, &n_->own), 0u);
  EXPECT_EQ(AllianceCount(a, &b), 1u);
  EXPECT_EQ(a.allyMark, 0);
  EXPECT_EQ(LastLogLine(), "#alpha : me님과 동맹을 해지하였습니다.");
  Receive(Packet(kMsgAllyUnset, U32(1001) + U32(kOwnId)));  // nothing left to end
  EXPECT_EQ(AllianceCount(a, &b), 1u);
}

TEST_F(HudUserListTest, LeavingAndZoneChangesLeaveNoAllianceBehind) {
  Start();
  UserRecord& a = AddRival(1001, "alpha");
  UserRecord& b = AddRival(1002, "bravo");
  Receive(Packet(kMsgAllySet, U32(kOwnId) + U32(1001)));
  Receive(Packet(kMsgAllySet, U32(1001) + U32(kOwnId)));
  Receive(Packet(kMsgAllySet, U32(1002) + U32(1001)));
  Receive(Packet(kMsgAllySet, U32(1001) + U32(1002)));
  view_->ReleaseUser(&a);
  EXPECT_EQ(n_->own.allies.next, nullptr);
  EXPECT_EQ(a.allies.next, nullptr);
  EXPECT_EQ(b.allies.next, nullptr);
  EXPECT_EQ(view_->Users().userCount, 2);

  Receive(Packet(kMsgAllySet, U32(kOwnId) + U32(1002)));
  Receive(Packet(kMsgAllySet, U32(1002) + U32(kOwnId)));
  view_->DeleteUserListData();
  EXPECT_EQ(n_->own.allies.next, nullptr);
  EXPECT_EQ(b.allies.next, nullptr);
  EXPECT_THAT(view_->Users().allianceNodes, IsEmpty());
  EXPECT_EQ(view_->Users().userCount, 1);
  EXPECT_THAT(view_->Users().arrival, IsEmpty());
}

TEST_F(HudUserListTest, AllyPageBoxesAskTheServerAndTheFileFollows) {
  Write("Data/7.aly", "1\n1002");
  Start();
  UserRecord& a = AddRival(1001, "alpha");
  AddRival(1002, "bravo");
  EXPECT_THAT(g_sent, IsEmpty()) << "robots handed over by the other players are not announced here";
  Receive(Packet(kMsgUserEnter, Z("bravo") + U32(1002)));
  EXPECT_THAT(g_sent, ElementsAre(Packet(37, U32(1002))));

  // Ally page: row k's box lies at (94, 38 + 14k); alpha is row 0.
  g_sent.clear();
  view_->Users().mode = 2;
  view_->ClickUserListTabs(POINT{100, 40});
  EXPECT_THAT(g_sent, ElementsAre(Packet(37, U32(1001))));
  Receive(Packet(kMsgAllySet, U32(kOwnId) + U32(1001)));
  g_sent.clear();
  view_->ClickUserListTabs(POINT{100, 40});
  EXPECT_THAT(g_sent, ElementsAre(Packet(38, U32(1001))));
  EXPECT_EQ(AllianceCount(n_->own, &a), 1u) << "the box changes when the server answers";

  view_->Destroy();
  EXPECT_EQ(AllyFile(), "1\n1002");
}

TEST_F(HudUserListTest, AllRowAlliesTheSameSideAndKeepsTheFile) {
  Write("Data/7.aly", "1\n55");
  Start();
  n_->own.points = 10;
  AddRival(1001, "alpha", 0, 5);
  AddRival(1002, "bravo", 0, -5);
  AddRival(1003, "charlie", 0, 0);
  view_->Users().mode = 2;
  view_->ClickUserListTabs(POINT{60, 30});
  EXPECT_THAT(g_sent, ElementsAre(Packet(37, U32(1001)), Packet(37, U32(1003))));
  view_->Destroy();
  EXPECT_EQ(AllyFile(), "1\n55") << "a mass alliance is not stored";
}

TEST_F(HudUserListTest, DestroyStoresTheAlliesOnce) {
  Start();
  AddRival(1001, "alpha");
  view_->Users().allies.AddAlly(1001);
  view_->Destroy();
  EXPECT_EQ(AllyFile(), "1\n1001");
  std::filesystem::remove(root_ / "Data" / "7.aly");
  view_.reset();  // the destructor's destroy writes nothing more
  EXPECT_FALSE(std::filesystem::exists(root_ / "Data" / "7.aly"));
}

TEST_F(HudUserListTest, AlliesWaitForTheUserIdAndKeepTheirChangesWhenItIsNamedAgain) {
  // As in the game: the view starts before the server has named the user.
  context_.ownUserId = 0;
  Write("Data/0.aly", "1\n55");
  Write("Data/7.aly", "1\n1002");
  Start();
  EXPECT_THAT(view_->Users().allies.Ids(), IsEmpty()) << "no file is read for an unnamed user";

  context_.ownUserId = kOwnId;
  view_->Initialize_AllyData();  // the own robot, once the server has named the user
  EXPECT_THAT(view_->Users().allies.Ids(), ElementsAre(1002u));
  AddRival(1001, "alpha");
  view_->Users().allies.AddAlly(1001);
  view_->Initialize_AllyData();  // named again: the list keeps what changed since
  EXPECT_THAT(view_->Users().allies.Ids(), ElementsAre(1001u, 1002u));

  view_->Destroy();
  EXPECT_EQ(AllyFile(), "2\n1001\n1002");
  std::ifstream zero(root_ / "Data" / "0.aly", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(zero), {}), "1\n55");
}

}  // namespace
}  // namespace hud_panels_test
