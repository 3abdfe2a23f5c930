// The family manager's stand-in: it loads the five species and routes the
// hosts' and the components' calls to them by spawn word and monster id.
#include "MonsterFixture.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"

namespace monsters_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// StartFamily fills these members by position, so a new entry needs the same place in this list
// and in that one.
struct FamilyEntries {
  MSoloMobDllInitializeFn initialize;
  MSoloMobDllInitializeAfterFn initializeAfter;
  MSoloMobDllSetMapInfoFn setMapInfo;
  MSoloMobDllSetCrashBlockFn setCrashBlock;
  MSoloMobDllSetMobAIPlayModeFn setPlayMode;
  MSoloMobDllSCProtocolFn protocol;
  MSoloMobDllCheckBombCrashFn checkBombCrash;
  MSoloMobDllCreateMobFn createMob;
  MSoloMobDllPlayFn play;
  MSoloMobDllServerPlayFn serverPlay;
  MSoloMobDllGetScoreFn getScore;
  MSoloMobDllSetScoreFn setScore;
  MSoloMobDllRequestMobLocationFn requestLocation;
  MSoloMobDllSearchMobFn searchMob;
  MSoloMobDllMakeProtocol_MobDefeatFn defeat;
  MSoloMobDllDestroyFn destroy;
};

class FamilyManagerTest : public MonsterTest {
 protected:
  // Each test calls this itself because the play mode differs: 1 for the tests that create
  // monsters through createMob, 0 for the one fed by server frames. The log is cleared last, so a
  // test sees only the calls it causes.
  void StartFamily(int mode) {
    family_ = plat::LoadLibrary(".\\Dlls\\MissionPlugins_Solo1\\SoloCreep_CoyoteFamilyDll.dll");
    ASSERT_NE(family_, nullptr);
    HMODULE m = family_;
    f_ = FamilyEntries{BIND_EXPORT(m, MSoloMobDllInitialize),
                       BIND_EXPORT(m, MSoloMobDllInitializeAfter),
                       BIND_EXPORT(m, MSoloMobDllSetMapInfo),
                       BIND_EXPORT(m, MSoloMobDllSetCrashBlock),
                       BIND_EXPORT(m, MSoloMobDllSetMobAIPlayMode),
                       BIND_EXPORT(m, MSoloMobDllSCProtocol),
                       BIND_EXPORT(m, MSoloMobDllCheckBombCrash),
                       BIND_EXPORT(m, MSoloMobDllCreateMob),
                       BIND_EXPORT(m, MSoloMobDllPlay),
                       BIND_EXPORT(m, MSoloMobDllServerPlay),
                       BIND_EXPORT(m, MSoloMobDllGetScore),
                       BIND_EXPORT(m, MSoloMobDllSetScore),
                       BIND_EXPORT(m, MSoloMobDllRequestMobLocation),
                       BIND_EXPORT(m, MSoloMobDllSearchMob),
                       BIND_EXPORT(m, MSoloMobDllMakeProtocol_MobDefeat),
                       BIND_EXPORT(m, MSoloMobDllDestroy)};
    // The solo hosts' order: initialise, the map, the crash block, the
    // other components, the play mode.
    f_.initialize(&context_, main_, neighbours_);
    f_.setMapInfo(&header_, cells_, states_);
    f_.setCrashBlock(blocks_.data());
    f_.initializeAfter();
    f_.setPlayMode(mode);
    ClearLog();
  }
  // destroy runs while the library is still loaded, since its code lives there. A test that has
  // already destroyed the manager sets f_.destroy to null to keep this from calling it again.
  void TearDown() override {
    if (f_.destroy) f_.destroy();
    if (family_) plat::FreeLibrary(family_);
    MonsterTest::TearDown();
  }
  // requestLocation answers through ScrDllDrawRadarDataMob, which leaves its pairs in the
  // neighbours' state. Zeroing radarCalls first keeps an earlier answer from being read as the new
  // one: without exactly one fresh call the result is empty.
  std::vector<MobLocation> Radar() {
    n_->radarCalls = 0;
    f_.requestLocation();
    std::vector<MobLocation> out;
    for (int i = 0; n_->radarCalls == 1 && i < n_->radarCount; ++i)
      out.push_back({n_->radar[2 * i], n_->radar[2 * i + 1]});
    return out;
  }
  // Fires one own projectile without a sprite at pixel (x, y) and returns its hit flag, which
  // stays 0 on a miss.
  std::int32_t Hit(std::uint32_t id, std::int32_t x, std::int32_t y, std::int32_t damage) {
    ProjectileRecord p{};
    p.ownerId = kOwnId;
    p.x = x;
    p.y = y;
    p.damage = damage;
    f_.checkBombCrash(&p, id, own_);
    return p.hit;
  }

  HMODULE family_ = nullptr;
  FamilyEntries f_{};
  std::int32_t own_[2] = {2000, 2000};
};

// The low byte of the word is the species and the high byte the number: 0x0304 makes three of
// species 4.
TEST_F(FamilyManagerTest, TheSpawnWordChoosesTheSpeciesAndTheNumber) {
  StartFamily(1);
  struct Case {
    std::uint16_t word;
    int cellX;
    int made;
  };
  const Case cases[] = {
      {0x0304, 4, 3},   // three Coyotes
      {0x0002, 8, 1},   // one Licue: 0 makes one
      {0x0100, 12, 1},  // one Xauhqui
      {0x0005, 16, 0},  // no species 5
      {0x02FF, 20, 0},
  };
  std::vector<MobSpawnRequest> requests;
  // createMob receives the address of an element, so the vector must not grow and move the earlier
  // requests.
  requests.reserve(5);
  int expected = 0;
  for (const Case& c : cases) {
    requests.push_back(Request(c.cellX, 10, c.word));
    f_.createMob(&requests.back(), own_);
    expected += c.made;
    EXPECT_EQ(static_cast<int>(Radar().size()), expected) << std::hex << c.word;
  }
  // The list runs by species number, not by creation: the last one made, the Xauhqui of cell 12,
  // comes first at 12 * 32 = 384.
  EXPECT_THAT(Radar(), ElementsAre(MobLocation{384, 320}, MobLocation{256, 320}, MobLocation{128, 320},
                                   MobLocation{128, 320}, MobLocation{128, 320}));
  ASSERT_NE(f_.searchMob(MobIdOf(kMobLicue, 1)), nullptr);
  EXPECT_EQ(f_.searchMob(MobIdOf(kMobLicue, 1))->x, 256);
  // Monster numbers within a species start at 1, so number 0 finds nothing.
  EXPECT_EQ(f_.searchMob(MobIdOf(kMobLicue, 0)), nullptr);
  EXPECT_EQ(f_.searchMob(MobIdOf(5, 1)), nullptr);
}

TEST_F(FamilyManagerTest, KillsAddTheirPointsToTheScoreOnce) {
  StartFamily(1);
  MobSpawnRequest coyotes = Request(10, 10, 0x0204);
  MobSpawnRequest licue = Request(20, 10, 0x0002);
  f_.createMob(&coyotes, own_);
  f_.createMob(&licue, own_);
  // Cell 10 begins at pixel 320, so (330, 330) lies on the Coyote. 3999 damage leaves it alive and
  // unscored; one more point makes 4000 and brings its 2000.
  EXPECT_EQ(Hit(MobIdOf(kMobCoyote, 1), 330, 330, 3999), 1);
  EXPECT_EQ(f_.getScore(), 0);
  Hit(MobIdOf(kMobCoyote, 1), 330, 330, 1);
  Hit(MobIdOf(kMobCoyote, 1), 330, 330, 1);  // dying: no more points
  EXPECT_EQ(f_.getScore(), 2000);
  // The Licue's 80 points come on top: 2000 + 80 = 2080.
  Hit(MobIdOf(kMobLicue, 1), 650, 330, 500);
  EXPECT_EQ(f_.getScore(), 2080);
  // The second Coyote also stands at (320, 320), so a shot at (10, 10) misses however great its
  // damage.
  EXPECT_EQ(Hit(MobIdOf(kMobCoyote, 2), 10, 10, 5000), 0) << "a miss";
  f_.setScore(f_.getScore() + 15000);
  EXPECT_EQ(f_.getScore(), 17080);
}

TEST_F(FamilyManagerTest, ServerFramesReachTheSpeciesOfTheirId) {
  StartFamily(0);
  f_.protocol(Spawn(MobIdOf(kMobXauhqui, 3), 320, 320).data());
  f_.protocol(Spawn(MobIdOf(kMobRumany, 4), 640, 320).data());
  f_.protocol(Spawn(MobIdOf(5, 4), 640, 640).data());    // no such species
  f_.protocol(Framed(0x54, Bytes(30, 0)).data());        // updates are not the species'
  // Three payload bytes cannot hold the four of an id, so no monster may change.
  f_.protocol(Framed(0x50, {0x9E, 0xD9, 0x29}).data());  // too short for an id
  EXPECT_THAT(Radar(), ElementsAre(MobLocation{320, 320}, MobLocation{640, 320}));
  EXPECT_THAT(Cell(10, 10), ElementsAre(MobIdOf(kMobXauhqui, 3)));
  f_.protocol(Remove(MobIdOf(kMobXauhqui, 3)).data());
  EXPECT_THAT(Radar(), ElementsAre(MobLocation{640, 320}));
  for (int i = 0; i < 5; ++i) {
    plat::test::AdvanceClock(34);
    f_.serverPlay();
  }
  EXPECT_FALSE(Draws().empty());
  // No Coyote was spawned here: the report is built from the arguments alone. The id starts at
  // byte 3 of the frame, and the attack follows at byte 7.
  f_.defeat(150, MobIdOf(kMobCoyote, 5));
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(common::LoadU32(sent_[0].data() + 3), MobIdOf(kMobCoyote, 5));
  EXPECT_EQ(common::LoadU32(sent_[0].data() + 7), 150u);
}

TEST_F(FamilyManagerTest, TheManagerLeavesNoMonsterInTheCellsWhenDestroyed) {
  StartFamily(1);
  MobSpawnRequest request = Request(10, 10, 0x0504);
  f_.createMob(&request, own_);
  for (int i = 0; i < 20; ++i) {
    plat::test::AdvanceClock(34);
    f_.play();
  }
  // Five Coyotes hold 30 cell entries while alive, which gives the zero after destroy its meaning.
  EXPECT_EQ(Listed(), 30);
  f_.destroy();
  f_.destroy = nullptr;
  EXPECT_EQ(Listed(), 0);
  EXPECT_THAT(boxes_, IsEmpty());
}

}  // namespace
}  // namespace monsters_test
