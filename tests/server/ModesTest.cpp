// The modes besides the normal field, through the frames their clients
// send: the solo missions' rewards and their pace, the multi mission's
// monsters (their rules alone, then several players fighting the same
// ones), and the beginner zone.
#include "FieldFrames.h"
#include "ServerTestKit.h"
#include "game/modes/Monsters.h"
#include "game/modes/SoloMissions.h"
#include "protocol/Field.h"
#include "protocol/Missions.h"

namespace servertest {
namespace {

namespace fid = protocol::field::id;
namespace pm = protocol::monster;
using server::modes::Monster;
using server::modes::MultiMission;
using server::modes::Point;
using server::modes::Quarry;

Bytes ActionFrame(int x, int y, std::uint8_t action) {
  protocol::FrameWriter w(fid::kUserAction);
  w.U16(static_cast<std::uint16_t>(x)).U16(static_cast<std::uint16_t>(y)).U8(0).U8(action);
  // A shot of the kit's gun (right weapon 5).
  if (action == protocol::field::action::kFire) w.U8(protocol::field::action::kRightWeapon).U16(5);
  return w.Finish();
}
Bytes HitFrame(std::uint32_t monster, std::uint32_t damage) {
  return protocol::FrameWriter(pm::id::kHit).U32(monster).U32(damage).Finish();
}
Bytes Location(std::uint8_t place) { return protocol::EncodeByte(protocol::id::kLocation, place); }
std::vector<Sent> Only(std::uint8_t id, const std::vector<Sent>& sent) {
  std::vector<Sent> only;
  for (const Sent& s : sent)
    if (s.id == id) only.push_back(s);
  return only;
}

// ---- The rules ----------------------------------------------------------------------

TEST(SoloRewardTest, PaysWhatTheClientCountedWithinTheCapAndThePace) {
  struct Case {
    std::uint32_t claimed;
    std::int64_t sinceLastMs;
    std::int64_t paid;
  } cases[] = {
      {300, 10 * 60000, 300},        // the goal of mission 2 after ten minutes
      {0, 10 * 60000, 0},            // a score below 50
      {4000000000u, 3600000, 3000},  // no more than a mission can pay
      {300, 4000, 200},              // four seconds after the last: 3000 a minute
      {300, -5, 0},                  // a clock that seems to go back pays nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(server::modes::SoloReward(c.claimed, c.sinceLastMs), c.paid)
        << c.claimed << " " << c.sinceLastMs;
}

TEST(MonsterRulesTest, TargetStepDirectionAndDamage) {
  Monster pump;  // a Pump: sight 400 along each axis from its centre
  pump.at = {1000, 1000};
  const Point centre = pump.Centre();
  const Quarry near{7, {centre.x + 300, centre.y}}, nearer{8, {centre.x, centre.y - 100}},
      far{9, {centre.x + 401, centre.y}};
  EXPECT_EQ(ChooseTarget(pump, std::vector<Quarry>{far}), 0u);
  EXPECT_EQ(ChooseTarget(pump, std::vector<Quarry>{far, near, nearer}), 8u);
  // It keeps to the robot it chases while that one stays in sight.
  pump.target = 7;
  EXPECT_EQ(ChooseTarget(pump, std::vector<Quarry>{nearer, near}), 7u);
  pump.target = 9;
  EXPECT_EQ(ChooseTarget(pump, std::vector<Quarry>{far, near}), 7u);

  EXPECT_EQ(server::modes::StepToward({0, 0}, {200, -30}, 70), (Point{70, -30}));
  EXPECT_EQ(server::modes::StepToward({0, 0}, {-5, 0}, 70), (Point{-5, 0}));
  // The clients' directions: 0 right, 9 down, 18 left, 27 up; nothing to face: down.
  EXPECT_EQ(server::modes::DirectionOf(10, 0), 0);
  EXPECT_EQ(server::modes::DirectionOf(0, 10), 9);
  EXPECT_EQ(server::modes::DirectionOf(-10, 0), 18);
  EXPECT_EQ(server::modes::DirectionOf(0, -10), 27);
  EXPECT_EQ(server::modes::DirectionOf(10, -1), 35);
  EXPECT_EQ(server::modes::DirectionOf(0, 0), 9);
  // A hit deals what its client reported, no more than the robot's attack.
  EXPECT_EQ(server::modes::HitDamage(40, 55), 40);
  EXPECT_EQ(server::modes::HitDamage(4000000000u, 55), 55);
  EXPECT_EQ(server::modes::HitDamage(40, -1), 0);
}

// ---- The rooms ----------------------------------------------------------------------

class ModesTest : public GameTest {
 protected:
  server::Character CharacterOf(const Player& player) {
    server::Character character;
    store_->Transact([&](server::Transaction& t) {
      character = *t.LoadCharacter(player.session.account());
      return true;
    });
    return character;
  }
  // A player logged in and entered as its client does it; what it was sent.
  std::vector<Sent> Enter(Player& player, int zoneX, int zoneY, int cellX, int cellY) {
    player.Take();
    player.SendFrame(Location(protocol::location::kField));
    player.SendFrame(EnterFrame(zoneX, zoneY, cellX, cellY));
    return player.Take();
  }
  MultiMission& mission() { return world_.modes().multiMission(); }
};

TEST_F(ModesTest, ASoloMissionsRewardIsPaidOnceAMissionAtItsPaceAndKept) {
  Player& kim = LoggedIn("kim");
  const std::int64_t before = CharacterOf(kim).money;
  // The mission room, then a mission played for ten minutes: its reward is paid.
  kim.SendFrame(Location(protocol::location::kScreens));
  clock_.Advance(10 * 60000);
  kim.SendFrame(protocol::mission::EncodeSoloReward(300));
  EXPECT_EQ(CharacterOf(kim).money, before + 300);
  // A second reward before the mission's leave frame pays nothing.
  LogCapture log;
  kim.SendFrame(protocol::mission::EncodeSoloReward(300));
  EXPECT_EQ(CharacterOf(kim).money, before + 300);
  EXPECT_TRUE(log.Contains("refused a second reward in one solo mission"));
  // The next mission, two seconds later: 3000 a minute since the last reward.
  kim.SendFrame(protocol::EncodeEmpty(protocol::mission::id::kSoloLeave));
  clock_.Advance(2000);
  kim.SendFrame(protocol::mission::EncodeSoloReward(300));
  EXPECT_EQ(CharacterOf(kim).money, before + 400);
  // The mission room then shows it.
  kim.Take();
  kim.SendFrame(protocol::EncodeEmpty(protocol::id::kAccountStatus));
  auto status = Only(protocol::id::kAccountStatus, kim.Take());
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(U32(status[0].payload, 4), static_cast<std::uint32_t>(before + 400)) << "the money on hand";
}

TEST_F(ModesTest, TheMultiMissionsMonstersAreTheSameForEveryPlayerAndDieForAllAtOnce) {
  Player& kim = LoggedIn("kim");
  Player& lee = LoggedIn("lee");
  // Entered at the gateway, where the client stands: no zone move; the
  // monsters with their shots' values.
  auto sent = Enter(kim, 0, 0, 59, 99);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].id, fid::kZoneEnter);
  EXPECT_TRUE(Only(fid::kZoneMove, sent).empty());
  auto spawns = Only(pm::id::kSpawn, sent);
  ASSERT_EQ(spawns.size(), mission().monsters().size());
  EXPECT_EQ(Only(pm::id::kUpdate, sent).size(), spawns.size());
  const Monster slime = mission().monsters()[0];
  EXPECT_EQ(U32(spawns[0].payload, 0), slime.id);
  EXPECT_EQ(spawns[0].payload[4], pm::kind::kSlime);
  EXPECT_EQ(U16(spawns[0].payload, 5), slime.home.x);
  Enter(lee, 0, 0, 59, 99);
  kim.Take();

  // The Slime in front of the gateway has both robots within reach: it
  // turns to them and fires, on both screens.
  clock_.Advance(MultiMission::kTurnMs);
  for (Player* p : {&kim, &lee}) {
    auto attacks = Only(pm::id::kAttack, p->Take());
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(U32(attacks[0].payload, 0), slime.id);
    EXPECT_EQ(U16(attacks[0].payload, 8), server::modes::KindOf(pm::kind::kSlime).power);
  }

  // A hit needs a shot of the player's that could make it.
  LogCapture log;
  kim.SendFrame(HitFrame(slime.id, 50));
  EXPECT_TRUE(log.Contains("refused a monster hit without a shot"));
  EXPECT_EQ(mission().monsters()[0].energy, slime.energy);
  // Both fire and hit it; a reported damage counts no more than the robot's attack.
  const int y = 99 * 32;
  kim.SendFrame(ActionFrame(59 * 32, y, protocol::field::action::kFire));
  lee.SendFrame(ActionFrame(59 * 32, y, protocol::field::action::kFire));
  kim.SendFrame(HitFrame(slime.id, 4000000000u));
  const int afterKim = mission().monsters()[0].energy;
  EXPECT_GT(afterKim, 0);
  EXPECT_LT(afterKim, slime.energy);
  int hits = 0;
  while (mission().monsters()[0].alive && hits < 100) {
    lee.SendFrame(HitFrame(slime.id, 4000000000u));
    kim.SendFrame(HitFrame(slime.id, 4000000000u));
    ++hits;
  }
  // Its removal and the money it left, for both.
  for (Player* p : {&kim, &lee}) {
    auto seen = p->Take();
    auto removed = Only(pm::id::kRemove, seen);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(U32(removed[0].payload, 0), slime.id);
    auto money = Only(fid::kItemDropped, seen);
    ASSERT_EQ(money.size(), 1u);
    EXPECT_EQ(money[0].payload[4], protocol::field::kind::kMoney);
  }
  // Late hits of the fallen one are no fault; it comes back, for both.
  lee.SendFrame(HitFrame(slime.id, 10));
  clock_.Advance(MultiMission::kRespawnMs);
  for (Player* p : {&kim, &lee}) {
    auto back = Only(pm::id::kSpawn, p->Take());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(U32(back[0].payload, 0), slime.id);
  }
  EXPECT_EQ(log.lines.size(), 2u) << "the hit without a shot and the defeat only";
}

TEST_F(ModesTest, APumpWalksUpToTheRobotInItsSightAndStrikesIt) {
  Player& kim = LoggedIn("kim");
  Enter(kim, 0, 0, 59, 99);
  // kim walks west, level with the Pump beyond the Slime and in its sight.
  const Monster pump = mission().monsters()[1];
  ASSERT_EQ(pump.kind, pm::kind::kPump);
  clock_.Advance(3000);
  const Point from = mission().monsters()[1].at;
  const Point kimAt{from.x + 200, from.y + server::modes::kMonsterSize / 2 - server::modes::kRobotSize / 2};
  kim.SendFrame(ActionFrame(kimAt.x, kimAt.y, protocol::field::action::kMove));
  kim.Take();
  // It comes closer a step at a time, facing kim, and strikes where kim stands.
  std::vector<Sent> seen;
  for (int turn = 0; turn < 6; ++turn) {
    clock_.Advance(MultiMission::kTurnMs);
    for (Sent& s : kim.Take())
      if (U32(s.payload, 0) == pump.id) seen.push_back(s);
  }
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0].id, pm::id::kTarget);
  EXPECT_EQ(U16(seen[0].payload, 4), from.x + server::modes::KindOf(pm::kind::kPump).step);
  EXPECT_EQ(seen[0].payload[8], 0) << "facing right, at kim";
  auto strikes = Only(pm::id::kAttack, seen);
  ASSERT_FALSE(strikes.empty());
  const int kimCentre = kimAt.x + server::modes::kRobotSize / 2;
  EXPECT_EQ(U16(strikes[0].payload, 4), kimCentre - server::modes::kMonsterSize / 2);
  EXPECT_EQ(U16(strikes[0].payload, 8), server::modes::KindOf(pm::kind::kPump).power);
}

TEST_F(ModesTest, TheMultiMissionStartsAfreshOnceItsLastPlayerHasLeft) {
  Player& kim = LoggedIn("kim");
  Enter(kim, 0, 0, 59, 99);
  const std::uint32_t slime = mission().monsters()[0].id;
  kim.SendFrame(ActionFrame(59 * 32, 99 * 32, protocol::field::action::kFire));
  while (mission().monsters()[0].alive) kim.SendFrame(HitFrame(slime, 1000));
  // Its way out: the leave frame and the location; the mission is empty.
  kim.SendFrame(protocol::EncodeEmpty(protocol::field::id::kLeave));
  kim.SendFrame(Location(protocol::location::kLeaving));
  EXPECT_EQ(world_.modes().FieldOf(kim.session), nullptr);
  clock_.Advance(MultiMission::kTurnMs);
  EXPECT_EQ(clock_.Waiting(), 0u) << "no turns while nobody plays";
  EXPECT_TRUE(mission().monsters()[0].alive);
  // The next one finds every monster at home.
  auto sent = Enter(kim, 0, 0, 59, 99);
  EXPECT_EQ(Only(pm::id::kSpawn, sent).size(), mission().monsters().size());
}

TEST_F(ModesTest, TheBeginnerZoneIsAFieldOfItsOwnWithNoWayToOtherZones) {
  Player& kim = LoggedIn("kim");
  Player& lee = LoggedIn("lee");
  LogCapture log;
  // Entered at its start cell: placed there, no zone move, the others seen.
  auto sent = Enter(kim, 0, 1, 104, 143);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].id, fid::kZoneEnter);
  EXPECT_TRUE(Only(fid::kZoneMove, sent).empty());
  EXPECT_TRUE(log.Contains("(kim): entered zone 0,1 at 104,143"));
  sent = Enter(lee, 0, 1, 104, 143);
  ASSERT_EQ(Only(fid::kUserEnter, sent).size(), 1u);
  EXPECT_EQ(Only(fid::kUserEnter, sent)[0].Text(), "kim");
  EXPECT_EQ(Only(fid::kUserEnter, kim.Take()).size(), 1u);
  // Not the normal field's zone (0, 0), nor anyone there.
  EXPECT_FALSE(world_.field().Contains(kim.session));
  // No gate leads out of it: a zone change is refused.
  kim.SendFrame(protocol::FrameWriter(fid::kZoneChange).U16(0).U16(0).Finish());
  EXPECT_EQ(Only(fid::kZoneChange, kim.Take()).size(), 1u);
  EXPECT_TRUE(log.Contains("refused a zone change to 0,0 away from a gate there"));
  // Its way out: the gateway's unload; lee sees kim go.
  kim.SendFrame(protocol::EncodeEmpty(protocol::field::id::kLeave));
  kim.SendFrame(Location(protocol::location::kLeaving));
  auto gone = Only(fid::kUserLeave, lee.Take());
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(world_.modes().FieldOf(kim.session), nullptr);
}

}  // namespace
}  // namespace servertest
