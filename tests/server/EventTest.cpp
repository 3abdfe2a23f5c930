// The events, driven through the frames their hosts send (location 7, the
// entry, the robots' frames) over a store in memory on a clock of the
// test's own: the forms each robot is told, who sees whom, relays and
// defeats, the August-15 contest, the Velka rooms, and the round's end on
// the server's clock.
#include "ServerTestKit.h"
#include "game/modes/EventRules.h"
#include "protocol/Event.h"
#include "protocol/Field.h"

namespace servertest {
namespace {

namespace pe = protocol::event;
namespace pf = protocol::field;
namespace location = protocol::location;
using server::modes::kContestLeadMs;
using server::modes::kEventSeconds;

constexpr std::int64_t kRoundMs = kEventSeconds * 1000LL;

Bytes Move(int x, int y) {
  return protocol::FrameWriter(pf::id::kUserAction)
      .U16(static_cast<std::uint16_t>(x))
      .U16(static_cast<std::uint16_t>(y))
      .U8(0)
      .U8(pf::action::kMove)
      .Finish();
}
Bytes DefeatReport(std::uint32_t attacker) {
  return protocol::FrameWriter(pf::id::kDefeat).U32(attacker).U32(10).U32(0).Finish();
}

class EventTest : public GameTest {
 protected:
  // A player in an event, as its host enters it.
  Player& InEvent(const std::string& name, pe::Entry entry) {
    Player& player = LoggedIn(name);
    player.SendFrame(protocol::EncodeByte(protocol::id::kLocation, location::kEventField));
    player.SendFrame(pe::EncodeEntry(entry));
    return player;
  }
};

TEST(EventRules, TeamsContestsAndAdmission) {
  using namespace server::modes;
  EXPECT_EQ(TeamFor(0, 0), pe::kTeam2);
  EXPECT_EQ(TeamFor(1, 0), pe::kTeam3);
  EXPECT_EQ(TeamFor(1, 1), pe::kTeam2);
  EXPECT_EQ(TeamFor(1, 3), pe::kTeam2);
  struct Case {
    int kills2, kills3;
    std::uint8_t flag;
    std::int32_t amount;
  } cases[] = {{3, 1, pe::kTeam2, 20}, {0, 2, pe::kTeam3, 20}, {4, 4, pe::kNoResult, 0}};
  for (const Case& c : cases) {
    const ContestResult r = ContestOf(c.kills2, c.kills3);
    EXPECT_EQ(r.flag, c.flag) << c.kills2 << ":" << c.kills3;
    EXPECT_EQ(r.amount, c.amount) << c.kills2 << ":" << c.kills3;
  }
  EXPECT_TRUE(Admitted(kPrivateCombatants - 1, kPrivateCombatants));
  EXPECT_FALSE(Admitted(kPrivateCombatants, kPrivateCombatants));
}

TEST_F(EventTest, TheAugustTeamsFightTheirContestAndTheEventEndsOnTheClock) {
  Player& alpha = InEvent("alpha", {pe::Kind::kAugust, 0, 71, 233});
  auto own = alpha.Take();
  ASSERT_EQ(IdsOf(own), std::vector<std::uint8_t>{pf::id::kRobotData});
  EXPECT_EQ(own[0].payload,
            (Bytes{static_cast<std::uint8_t>(UserIdOf("alpha")), 0, 0, 0, pe::kTeam2, 0, 0, 0, 0}));
  alpha.SendFrame(Move(2272, 7456));

  clock_.Advance(kRoundMs / 2);
  Player& bravo = InEvent("bravo", {pe::Kind::kAugust, 0, 249, 64});
  auto seen = bravo.Take();
  ASSERT_EQ(IdsOf(seen),
            (std::vector<std::uint8_t>{pf::id::kRobotData, pf::id::kUserEnter, pf::id::kUserAction}));
  EXPECT_EQ(seen[0].payload.at(4), pe::kTeam3);
  EXPECT_EQ(seen[1].Text(), "alpha");
  EXPECT_EQ(seen[1].payload.at(6 + 4), pe::kTeam2);  // after the name and id: the team
  EXPECT_EQ(IdsOf(alpha.Take()), std::vector<std::uint8_t>{pf::id::kUserEnter});

  bravo.SendFrame(Move(7968, 2048));
  EXPECT_EQ(IdsOf(alpha.Take()), std::vector<std::uint8_t>{pf::id::kUserAction});
  // bravo falls to alpha: a kill of team 2.
  bravo.SendFrame(DefeatReport(UserIdOf("alpha")));
  for (Player* p : {&alpha, &bravo}) {
    auto defeat = p->Take();
    ASSERT_EQ(IdsOf(defeat), std::vector<std::uint8_t>{pf::id::kDefeat});
    EXPECT_EQ(PayloadU32(defeat[0].payload, 0), UserIdOf("bravo"));
    EXPECT_EQ(PayloadU32(defeat[0].payload, 4), UserIdOf("alpha"));
  }

  // The round began with alpha: its contest is decided shortly before its end, then it ends.
  clock_.Advance(kRoundMs / 2 - kContestLeadMs);
  for (Player* p : {&alpha, &bravo}) {
    auto result = p->Take();
    ASSERT_EQ(IdsOf(result), std::vector<std::uint8_t>{pe::id::kTeamPoints});
    EXPECT_EQ(result[0].payload, (Bytes{pe::kTeam2, 10, 0, 0, 0}));
  }
  clock_.Advance(kContestLeadMs);
  for (Player* p : {&alpha, &bravo}) EXPECT_EQ(IdsOf(p->Take()), std::vector<std::uint8_t>{pe::id::kEnd});

  // Until they leave, their robots' frames go nowhere, unrefused.
  LogCapture log;
  alpha.SendFrame(Move(2300, 7456));
  EXPECT_TRUE(bravo.Take().empty());
  EXPECT_FALSE(log.Contains("refused"));
  for (Player* p : {&alpha, &bravo}) {
    p->SendFrame(protocol::EncodeEmpty(pf::id::kLeave));
    p->SendFrame(protocol::EncodeByte(protocol::id::kLocation, location::kLeaving));
    EXPECT_FALSE(world_.events().Contains(p->session));
  }
  // A new entry begins a new round.
  alpha.SendFrame(protocol::EncodeByte(protocol::id::kLocation, location::kEventField));
  alpha.SendFrame(pe::EncodeEntry({pe::Kind::kAugust, 0, 71, 233}));
  EXPECT_EQ(world_.events().Players(pe::Kind::kAugust), 1);
  EXPECT_TRUE(log.Contains("a round of 600 s begins"));
}

TEST_F(EventTest, ThePrivateCombatAdmitsAndTellsTheOthersOfAnyoneWhoLeaves) {
  Player& alpha = InEvent("alpha", {pe::Kind::kPrivate, 0, 50, 50});
  auto own = alpha.Take();
  ASSERT_EQ(IdsOf(own), std::vector<std::uint8_t>{pf::id::kRobotData});
  EXPECT_EQ(own[0].payload.back(), 1);  // admitted
  Player& bravo = InEvent("bravo", {pe::Kind::kPrivate, 0, 60, 50});
  auto seen = bravo.Take();
  ASSERT_EQ(IdsOf(seen),
            (std::vector<std::uint8_t>{pf::id::kRobotData, pf::id::kUserEnter, pf::id::kUserAction}));
  // The private form: after the name, id, points, attack, defence, the weapons.
  EXPECT_EQ(seen[1].payload.size(), 6u + 4 + 12 + 4 + 4);
  EXPECT_GT(PayloadU32(seen[1].payload, 6 + 8), 0u);  // the preset's attack
  alpha.Take();
  bravo.session.OnClosed();
  auto left = alpha.Take();
  ASSERT_EQ(IdsOf(left), std::vector<std::uint8_t>{pf::id::kUserLeave});
  EXPECT_EQ(PayloadU32(left[0].payload, 0), UserIdOf("bravo"));
  EXPECT_EQ(world_.events().Players(pe::Kind::kPrivate), 1);
}

TEST_F(EventTest, TheVelkaRoomsAreListedWithTheirPlayersAndStartWithTheirFirst) {
  Player& alpha = InEvent("alpha", {pe::Kind::kVelka, 1, 56, 98});
  auto own = alpha.Take();
  ASSERT_EQ(IdsOf(own), (std::vector<std::uint8_t>{pf::id::kZoneEnter, pf::id::kRobotData, pe::id::kStart}));
  EXPECT_EQ(PayloadU32(own[0].payload, 0), UserIdOf("alpha"));
  Player& bravo = LoggedIn("bravo");
  bravo.SendFrame(protocol::EncodeByte(protocol::id::kLocation, location::kEventField));
  bravo.SendFrame(protocol::EncodeEmpty(pe::id::kRoomList));
  auto rooms = bravo.Take();
  ASSERT_EQ(rooms.size(), server::modes::kVelkaRooms);
  EXPECT_EQ(PayloadU32(rooms[0].payload, 0), 0u);  // a new list
  const std::string name(reinterpret_cast<const char*>(rooms[1].payload.data()) + 4);
  EXPECT_EQ(name, "Velka 2");
  const std::size_t playersAt = 4 + name.size() + 1;
  EXPECT_EQ(PayloadU32(rooms[1].payload, playersAt), 1u);
  EXPECT_EQ(PayloadU32(rooms[0].payload, playersAt), 0u);
  EXPECT_EQ(PayloadU32(rooms[1].payload, playersAt + 4),
            static_cast<std::uint32_t>(server::modes::kVelkaCapacity));
  // A room that is not there; then the running round, which bravo joins as it starts.
  bravo.SendFrame(pe::EncodeEntry({pe::Kind::kVelka, 9, 56, 98}));
  EXPECT_TRUE(bravo.Take().empty());
  // The list says it leaves as the host starts, whose entry says no location.
  bravo.SendFrame(protocol::EncodeByte(protocol::id::kLocation, location::kLeaving));
  bravo.SendFrame(pe::EncodeEntry({pe::Kind::kVelka, 1, 56, 98}));
  auto joined = bravo.Take();
  EXPECT_EQ(IdsOf(joined),
            (std::vector<std::uint8_t>{pf::id::kZoneEnter, pf::id::kRobotData, pf::id::kUserEnter,
                                       pf::id::kUserAction, pe::id::kStart}));
  EXPECT_EQ(IdsOf(alpha.Take()), std::vector<std::uint8_t>{pf::id::kUserEnter});
  bravo.SendFrame(Move(1800, 3100));
  EXPECT_EQ(IdsOf(alpha.Take()), std::vector<std::uint8_t>{pf::id::kUserAction});
  clock_.Advance(kRoundMs);
  for (Player* p : {&alpha, &bravo}) EXPECT_EQ(IdsOf(p->Take()), std::vector<std::uint8_t>{pe::id::kEnd});
  // Its result, then its way out.
  bravo.SendFrame(protocol::FrameWriter(pe::id::kResult).U32(3000).U32(7).Finish());
  bravo.SendFrame(protocol::EncodeEmpty(pf::id::kLeave));
  bravo.SendFrame(protocol::EncodeByte(protocol::id::kLocation, location::kLeaving));
  EXPECT_FALSE(world_.events().Contains(bravo.session));
}

}  // namespace
}  // namespace servertest
