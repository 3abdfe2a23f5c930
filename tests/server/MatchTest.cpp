// The match rooms of the mission room and the match between their two
// players, driven through the frames the clients send (login, the mission
// room, a room made and joined, the start, the match host's entry) over a
// store in memory: who hears what, the refusals, the match's relays, its
// end, and the stake the store keeps.
#include <algorithm>

#include "ServerTestKit.h"
#include "economy/Rules.h"
#include "game/modes/MatchRules.h"
#include "protocol/Economy.h"
#include "protocol/Field.h"
#include "protocol/Match.h"

namespace servertest {
namespace {

namespace pf = protocol::field;
namespace pm = protocol::match;
namespace location = protocol::location;
using server::economy::kStartingMoney;

std::vector<Sent> Only(const std::vector<Sent>& frames, std::uint8_t id) {
  std::vector<Sent> only;
  for (const Sent& s : frames)
    if (s.id == id) only.push_back(s);
  return only;
}

Bytes Create(std::uint8_t kind, std::int32_t stake, const std::string& title) {
  return pm::EncodeCreate({kind, stake, title});
}
Bytes Join(std::uint32_t number, std::uint8_t kind) { return pm::EncodeJoin({number, kind}); }
Bytes Location(std::uint8_t place) { return protocol::EncodeByte(protocol::id::kLocation, place); }
Bytes Empty(std::uint8_t id) { return protocol::EncodeEmpty(id); }
Bytes Action(std::uint8_t action, int x, int y, std::uint8_t weapon = 0, std::uint16_t part = 0) {
  protocol::FrameWriter w(pm::id::kAction);
  w.U16(static_cast<std::uint16_t>(x)).U16(static_cast<std::uint16_t>(y)).U8(0).U8(action);
  if (action == pf::action::kFire) w.U8(weapon).U16(part);
  return w.Finish();
}
Bytes DefeatReport(std::uint32_t attacker) {
  return protocol::FrameWriter(pm::id::kDefeat)
      .U32(attacker)
      .U32(10)
      .U32(static_cast<std::uint32_t>(-50))
      .Finish();
}

class MatchTest : public GameTest {
 protected:
  // A player in the mission room, as its screen enters it.
  Player& InMissionRoom(const std::string& name) {
    Player& player = LoggedIn(name);
    player.SendFrame(Location(location::kScreens));
    player.SendFrame(Empty(protocol::id::kMissionRoomEnter));
    player.SendFrame(Empty(pm::id::kRoomList));
    player.Take();
    return player;
  }

  // The only answer of `id` to `request`.
  Bytes Answer(Player& player, const Bytes& request, std::uint8_t id) {
    player.SendFrame(request);
    auto answers = Only(player.Take(), id);
    EXPECT_EQ(answers.size(), 1u);
    return answers.empty() ? Bytes{} : answers[0].payload;
  }

  // The client's side of a confirmed room.
  void Confirmed(Player& player) {
    player.SendFrame(Empty(pm::id::kRoomConfirmed));
    player.SendFrame(Location(location::kMatchRoom));
  }

  // `owner` makes a room that `challenger` joins and `owner` starts; both enter the match.
  void Started(Player& owner, Player& challenger, std::int32_t stake, std::uint8_t kind = pm::kFree) {
    ASSERT_EQ(Answer(owner, Create(kind, stake, "duel"), pm::id::kCreate), Bytes{1});
    Confirmed(owner);
    ASSERT_EQ(Answer(challenger, Join(0, kind), pm::id::kJoin), Bytes{1});
    Confirmed(challenger);
    owner.SendFrame(Empty(pm::id::kStart));
    Drain();
    ASSERT_TRUE(owner.out.sent.empty());
  }

  void Enter(Player& player) { player.SendFrame(protocol::EncodeByte(pm::id::kPosition, 1)); }

  std::int64_t Money(const std::string& name) {
    std::int64_t money = -1;
    store_->Transact([&](server::Transaction& t) {
      money = t.LoadCharacter(t.FindAccount(name)->id)->money;
      return true;
    });
    return money;
  }
  void SetMoney(const std::string& name, std::int64_t money) {
    ASSERT_TRUE(store_->Transact([&](server::Transaction& t) {
      auto id = t.FindAccount(name)->id;
      return t.AddMoney(id, server::Money::kMoney, money - t.LoadCharacter(id)->money);
    }));
  }
};

TEST(MatchRules, StakesAndRoomNumbers) {
  using namespace server::modes;
  struct Case {
    std::int64_t stake, loser, winner, paid;
  } cases[] = {
      {100, 5000, 5000, 100},                            // the stake
      {100, 40, 5000, 40},                               // as far as the loser's money goes
      {100, 5000, server::economy::kMaxMoney - 30, 30},  // as far as the winner's can hold
      {100, -5, 5000, 0},                                // never from a debt
  };
  for (const Case& c : cases)
    EXPECT_EQ(StakePaid(c.stake, c.loser, c.winner), c.paid) << c.stake << " " << c.loser;
  EXPECT_TRUE(CanStake(1, 1));
  EXPECT_FALSE(CanStake(0, 100));
  EXPECT_FALSE(CanStake(-1, 100));
  EXPECT_FALSE(CanStake(101, 100));
  EXPECT_EQ(FreeRoomNumber({0, 2}), 1u);
  std::vector<std::uint32_t> full;
  for (std::uint32_t n = 0; n < kMaxMatchRooms; ++n) full.push_back(n);
  EXPECT_EQ(FreeRoomNumber(full), std::nullopt);
}

TEST_F(MatchTest, ARoomIsListedJoinedAndStartedAndAFullOrStartedOneRefused) {
  Player& pilot = InMissionRoom("pilot");
  Player& rival = InMissionRoom("rival");
  Player& third = InMissionRoom("third");
  Drain();
  EXPECT_EQ(Answer(pilot, Create(pm::kStandard, 300, "duel"), pm::id::kCreate), Bytes{1});
  Confirmed(pilot);

  rival.SendFrame(Empty(pm::id::kRoomList));
  auto list = rival.Take();
  ASSERT_EQ(IdsOf(list), std::vector<std::uint8_t>{pm::id::kRoomList});
  EXPECT_EQ(list[0].payload, (Bytes{0,   0,   0,   0, pm::kStandard, 0x2C, 0x01, 0,   0, 'p', 'i',
                                    'l', 'o', 't', 0, 'd',           'u',  'e',  'l', 0}));

  // A room of another kind, or one that is not there, is refused; the right one taken.
  EXPECT_EQ(Answer(rival, Join(0, pm::kFree), pm::id::kJoin), Bytes{0});
  EXPECT_EQ(Answer(rival, Join(7, pm::kStandard), pm::id::kJoin), Bytes{0});
  EXPECT_EQ(Answer(rival, Join(0, pm::kStandard), pm::id::kJoin), Bytes{1});
  EXPECT_EQ(pilot.TakeTexts(pm::id::kJoin), std::vector<std::string>{"rival"});
  // Full.
  EXPECT_EQ(Answer(third, Join(0, pm::kStandard), pm::id::kJoin), Bytes{0});
  // Only the owner starts it.
  rival.SendFrame(Empty(pm::id::kStart));
  EXPECT_TRUE(rival.Take().empty());
  pilot.SendFrame(Empty(pm::id::kStart));
  EXPECT_EQ(IdsOf(pilot.Take()), std::vector<std::uint8_t>{pm::id::kStart});
  EXPECT_EQ(IdsOf(rival.Take()), std::vector<std::uint8_t>{pm::id::kStart});
  // Started: no longer listed, and refused.
  third.SendFrame(Empty(pm::id::kRoomList));
  EXPECT_TRUE(third.Take().empty());
  EXPECT_EQ(Answer(third, Join(0, pm::kStandard), pm::id::kJoin), Bytes{0});
}

TEST_F(MatchTest, AStakeBeyondTheMoneyOrNoneIsRefused) {
  Player& pilot = InMissionRoom("pilot");
  Player& rival = InMissionRoom("rival");
  EXPECT_EQ(Answer(pilot, Create(pm::kFree, 0, "none"), pm::id::kCreate), Bytes{0});
  EXPECT_EQ(Answer(pilot, Create(pm::kFree, kStartingMoney + 1, "rich"), pm::id::kCreate), Bytes{0});
  EXPECT_EQ(Answer(pilot, Create(3, 10, "odd"), pm::id::kCreate), Bytes{0});
  EXPECT_EQ(Answer(pilot, Create(pm::kFree, kStartingMoney, "all in"), pm::id::kCreate), Bytes{1});
  // A second room of the same player.
  EXPECT_EQ(Answer(pilot, Create(pm::kFree, 1, "again"), pm::id::kCreate), Bytes{0});
  SetMoney("rival", kStartingMoney - 1);
  EXPECT_EQ(Answer(rival, Join(0, pm::kFree), pm::id::kJoin), Bytes{0});
}

TEST_F(MatchTest, LeavingTheWaitingRoomTellsTheOther) {
  Player& pilot = InMissionRoom("pilot");
  Player& rival = InMissionRoom("rival");
  Player& third = InMissionRoom("third");
  ASSERT_EQ(Answer(pilot, Create(pm::kFree, 10, "duel"), pm::id::kCreate), Bytes{1});
  ASSERT_EQ(Answer(rival, Join(0, pm::kFree), pm::id::kJoin), Bytes{1});
  pilot.Take();
  // The challenger leaves as its screen does: the owner loses it, the room opens again.
  for (const Bytes& frame :
       {Empty(pm::id::kLeave), Location(location::kScreens), Location(location::kLeaving)})
    rival.SendFrame(frame);
  EXPECT_EQ(IdsOf(pilot.Take()), std::vector<std::uint8_t>{pm::id::kLeave});
  EXPECT_EQ(Answer(third, Join(0, pm::kFree), pm::id::kJoin), Bytes{1});
  pilot.Take();
  // The owner leaves: the challenger sees the room closed, and it is gone.
  pilot.SendFrame(Empty(pm::id::kLeave));
  EXPECT_EQ(IdsOf(Only(third.Take(), pm::id::kLeave)), std::vector<std::uint8_t>{pm::id::kLeave});
  rival.SendFrame(Empty(pm::id::kRoomList));
  EXPECT_TRUE(rival.Take().empty());
  EXPECT_EQ(world_.matches().RoomCount(), 0u);
}

TEST_F(MatchTest, TheRoomsChatStaysInTheRoom) {
  Player& pilot = InMissionRoom("pilot");
  Player& rival = InMissionRoom("rival");
  Player& third = InMissionRoom("third");
  ASSERT_EQ(Answer(pilot, Create(pm::kFree, 10, "duel"), pm::id::kCreate), Bytes{1});
  ASSERT_EQ(Answer(rival, Join(0, pm::kFree), pm::id::kJoin), Bytes{1});
  Drain();
  rival.SendFrame(protocol::EncodeText(pm::id::kRoomChat, "ready"));
  for (Player* p : {&pilot, &rival}) {
    auto lines = Only(p->Take(), pm::id::kRoomChat);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Texts(), (std::vector<std::string>{"rival", "ready"}));
  }
  EXPECT_TRUE(third.Take().empty());
}

TEST_F(MatchTest, TheMatchIsPlayedAndTheDefeatedPlayerPaysTheStake) {
  Player& pilot = InMissionRoom("pilot");
  Player& rival = InMissionRoom("rival");
  Started(pilot, rival, 250);
  const std::uint32_t pilotId = UserIdOf("pilot"), rivalId = UserIdOf("rival");

  Enter(pilot);
  auto entry = pilot.Take();
  ASSERT_FALSE(entry.empty());
  EXPECT_EQ(entry[0].id, pm::id::kPosition);
  EXPECT_EQ(PayloadU32(entry[0].payload, 0), pilotId);
  EXPECT_FALSE(Only(entry, pf::id::kRobotData).empty());
  EXPECT_TRUE(Only(entry, pf::id::kUserEnter).empty());  // alone so far

  Enter(rival);
  auto rivalEntry = rival.Take();
  auto seen = Only(rivalEntry, pf::id::kUserEnter);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Text(), "pilot");
  EXPECT_EQ(PayloadU32(seen[0].payload, 6), pilotId);
  EXPECT_EQ(seen[0].payload.size(), 6u + 4 + 6 + 24 + 1);  // the match's layout: no head
  EXPECT_EQ(IdsOf(pilot.Take()), (std::vector<std::uint8_t>{pf::id::kUserEnter, pm::id::kAction}));

  // Moves go to the other; shots to both, with the shooter's damage.
  pilot.SendFrame(Action(pf::action::kMove, 3000, 4000));
  auto moved = rival.Take();
  ASSERT_EQ(IdsOf(moved), std::vector<std::uint8_t>{pm::id::kAction});
  EXPECT_EQ(PayloadU32(moved[0].payload, 0), pilotId);
  EXPECT_TRUE(pilot.Take().empty());
  pilot.SendFrame(Action(pf::action::kFire, 3000, 4000, pf::action::kRightWeapon, 5));
  for (Player* p : {&pilot, &rival}) {
    auto shots = p->Take();
    ASSERT_EQ(IdsOf(shots), std::vector<std::uint8_t>{pm::id::kAction}) << p->session.name();
    EXPECT_EQ(shots[0].payload.size(), 25u);  // the 29-byte shot
  }
  // Chat goes to both under the speaker's name.
  rival.SendFrame(protocol::EncodeText(pm::id::kChat, "gg"));
  EXPECT_EQ(Only(pilot.Take(), pm::id::kChat).at(0).Texts(), (std::vector<std::string>{"rival", "gg"}));
  rival.Take();

  // A shot into one of the arena's blocks breaks nothing anywhere, and is no fault.
  {
    LogCapture log;
    pilot.SendFrame(protocol::FrameWriter(pf::id::kBlockDestroy).U8(1).U16(60).U16(100).Finish());
    EXPECT_TRUE(pilot.Take().empty());
    EXPECT_TRUE(rival.Take().empty());
    EXPECT_FALSE(log.Contains("refused"));
  }

  // The rival reports its defeat: both hear it, the pilot won.
  rival.SendFrame(DefeatReport(pilotId));
  for (Player* p : {&pilot, &rival}) {
    auto defeat = Only(p->Take(), pm::id::kDefeat);
    ASSERT_EQ(defeat.size(), 1u);
    EXPECT_EQ(PayloadU32(defeat[0].payload, 0), rivalId);
    EXPECT_EQ(PayloadU32(defeat[0].payload, 4), pilotId);
  }
  EXPECT_EQ(Money("pilot"), kStartingMoney + 250);
  EXPECT_EQ(Money("rival"), kStartingMoney - 250);
  // A second report, and the moves of the robots as their clients leave, change nothing.
  LogCapture log;
  pilot.SendFrame(DefeatReport(rivalId));
  pilot.SendFrame(Action(pf::action::kMove, 3010, 4000));
  EXPECT_TRUE(rival.Take().empty());
  EXPECT_FALSE(log.Contains("refused"));
  EXPECT_EQ(Money("pilot"), kStartingMoney + 250);

  // Both unload back to the mission room: the room is gone, and each chat
  // box is told of each player once (the unload asks for the list before
  // and after it is back in the screens).
  Drain();
  for (Player* p : {&pilot, &rival})
    for (const Bytes& frame :
         {Empty(pm::id::kOver), Empty(protocol::id::kUserList), Location(location::kLeaving),
          Empty(protocol::id::kUserList), Location(location::kScreens)})
      p->SendFrame(frame);
  EXPECT_EQ(world_.matches().RoomCount(), 0u);
  EXPECT_TRUE(world_.interface().Contains(pilot.session));
  for (Player* p : {&pilot, &rival}) {
    std::vector<std::string> told;
    for (const auto& s : p->Take())
      if (s.id == protocol::id::kUserList || s.id == protocol::id::kUserEnter) told.push_back(s.Text());
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<std::string>{"pilot", "rival"})) << p->session.name();
  }
}

TEST_F(MatchTest, APlayerWhoLeavesARunningMatchLosesIt) {
  Player& pilot = InMissionRoom("pilot");
  Player& rival = InMissionRoom("rival");
  Started(pilot, rival, 100);
  Enter(pilot);
  Enter(rival);
  Drain();
  rival.session.OnClosed();
  EXPECT_EQ(IdsOf(pilot.Take()), std::vector<std::uint8_t>{pm::id::kEnd});
  EXPECT_EQ(Money("pilot"), kStartingMoney + 100);
  EXPECT_EQ(Money("rival"), kStartingMoney - 100);
  // Its seat stays closed to others.
  Player& third = InMissionRoom("third");
  EXPECT_EQ(Answer(third, Join(0, pm::kFree), pm::id::kJoin), Bytes{0});
  // The one left sees the opponent gone, answers and leaves.
  pilot.SendFrame(Empty(pm::id::kEnd));
  pilot.SendFrame(Location(location::kLeaving));
  EXPECT_EQ(world_.matches().RoomCount(), 0u);
}

TEST_F(MatchTest, TheMatchFramesOfAPlayerInNoMatchAreRefused) {
  Player& pilot = InMissionRoom("pilot");
  LogCapture log;
  Enter(pilot);
  pilot.SendFrame(DefeatReport(1));
  EXPECT_TRUE(pilot.Take().empty());
  EXPECT_TRUE(log.Contains("a match entry without a started match room"));
  EXPECT_EQ(Money("pilot"), kStartingMoney);
}

}  // namespace
}  // namespace servertest
