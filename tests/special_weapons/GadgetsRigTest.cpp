// The special weapons in the game rig, with the real other players: relayed
// uses start effects, the frames of the test clock time and draw them, and
// what they do to the own robot shows in its calls and in the frames sent.
#include <algorithm>
#include <cstring>

#include "GadgetsDll/GadgetsEntries.h"
#include "ExportList.h"
#include "GameRig.h"
#include "RivalsDll/RivalsEntries.h"
#include "RobotDll/RobotEntries.h"
#include "gamehost/HostEntries.h"

namespace game_rig {
namespace {

using testing::ElementsAre;
using Lines = std::vector<std::string>;

constexpr std::uint32_t kOwnId = 77;
constexpr std::uint32_t kRivalId = 5;
// The own robot stands at map (1000, 1000); the robot stand-in gives no
// screen place, so it is drawn at the origin: a map point (x, y) is drawn at
// (x - 1000, y - 1000).
constexpr int kOwnX = 1000, kOwnY = 1000;
constexpr int kCameraX = kOwnX, kCameraY = kOwnY;

void Put16(Bytes& b, std::uint32_t v) {
  b.insert(b.end(), {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8)});
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// The server's relay of a special-weapon use (21 bytes).
Bytes Use(std::uint32_t user, std::uint16_t kind, int aimX = 0, int aimY = 0) {
  Bytes p;
  Put32(p, user);
  Put16(p, static_cast<std::uint16_t>(aimX));
  Put16(p, static_cast<std::uint16_t>(aimY));
  p.insert(p.end(), {0, kActionFire, kWeaponKindSpecial});
  Put16(p, kind);
  Put32(p, 0);
  return Frame(kMsgUserAction, p);
}

// A gun robot's entry (body 0, right weapon 1).
Bytes Enter(const std::string& name, std::uint32_t id, BYTE beginner = 0) {
  Bytes p(name.begin(), name.end());
  p.push_back(0);
  Put32(p, id);
  for (std::uint16_t part : {0, 0, 1, 0xFFFF}) Put16(p, part);
  for (int i = 0; i < 6; ++i) Put32(p, 10);
  p.insert(p.end(), {0, beginner});
  return Frame(kMsgUserEnter, p);
}
Bytes Move(std::uint32_t id, int x, int y) {
  Bytes p;
  Put32(p, id);
  Put16(p, static_cast<std::uint16_t>(x));
  Put16(p, static_cast<std::uint16_t>(y));
  p.insert(p.end(), {0, kActionMove});
  return Frame(kMsgUserAction, p);
}

class GadgetsRigTest : public GameRigTest {
 protected:
  static constexpr int kMapCells = 64;

  // `build`: a mode build of the built game folder in the normal one's place.
  void StartPlaying(const char* build = nullptr) {
    Options options;
    options.built = {"rivals", "gadgets"};
    if (build) options.builds = {{"gadgets", build}};
    Start(options);
    if (HasFatalFailure()) return;
    context_.characterData.Init(1);
    context_.characterData.LoadDefault();
    SetCatalogue();
    AnswerZoneEnter();
    Play();
    robot_ = ComponentModule("GamesDllGetMyTypeHandle");
    rivals_ = ComponentModule("GamesDllGetOtherUsersHandle");
    gadgets_ = ComponentModule("GamesDllGetSpecialWeaponMHandle");
    ASSERT_TRUE(robot_ && rivals_ && gadgets_);
    Own()->id = kOwnId;
    std::strcpy(Own()->name, "me");
    context_.ownUserId = kOwnId;
    Export<RivalsDllSetMapInfoFn>(rivals_, "RivalsDllSetMapInfo")(&header_, cells_, states_);
    PlaceOwn(kOwnX, kOwnY);
    ClearRecords();
    Sounds();
  }
  // Ends this game and starts another with `build`.
  void Restart(const char* build) {
    EndGame();
    for (MapCellState& state : states_) state.first = nullptr;
    StartPlaying(build);
  }
  // The catalogue values the effects read (Spw.chr's layout).
  void SetCatalogue() {
    context_.gadgets.CreateEntries();
    auto block = [this](int kind) { return context_.gadgets.GetEntry(kind)->params; };
    block(kSpwShieldFilm)->SetU32(12, 3);  // 3 s
    block(kSpwStealth)->SetU32(8, 2);      // 2 s
    block(kSpwNuclear)->SetU16(8, 500);    // power
    block(kSpwNuclear)->SetU16(10, 5);     // 5 cells
    block(kSpwFlash)->SetU16(8, 4);        // 4 cells
    block(kSpwFlash)->SetU32(12, 2);       // blinds 2 s
    block(kSpwTrap)->SetU8(8, 2);          // 2 s
    block(kSpwTrap)->SetU16(10, 3);        // 3 cells
    block(kSpwTurmz)->SetU8(8, 2);         // 2 s fuse
    block(kSpwYark)->SetU16(10, 100);      // 100 points
  }
  UserRecord* Own() { return Export<RobotDllGetMytypeDataFn>(robot_, "RobotDllGetMytypeData")(); }
  UserRecord* Find(std::uint32_t id) {
    return Export<RivalsDllSearchOtherUserInfoFn>(rivals_, "RivalsDllSearchOtherUserInfo")(id);
  }
  void PlaceOwn(int x, int y) { Export<RobotDllSetLocationFn>(robot_, "RobotDllSetLocation")(POINT{x, y}); }
  // A rival at map (x, y).
  UserRecord* Rival(std::uint32_t id, int x, int y, BYTE beginner = 0) {
    Deliver(Enter("rival" + std::to_string(id), id, beginner));
    Deliver(Move(id, x, y));
    // It glides from the entry place to the reported one.
    UserRecord* record = Find(id);
    for (int frame = 0; record && frame < 200 && (record->x != x || record->y != y); ++frame) Play();
    return record && record->x == x && record->y == y ? record : nullptr;
  }
  // `user` (a new rival standing `dx` right of the own robot, or the own
  // robot) uses `kind`, with the records cleared before.
  bool UseBeside(std::uint32_t user, int dx, std::uint16_t kind) {
    if (user != kOwnId && !Rival(user, kOwnX + dx, kOwnY)) return false;
    ClearRecords();
    Sounds();
    UseDirect(Use(user, kind));
    return true;
  }
  // The special weapons' own entries.
  void UseDirect(const Bytes& frame) {
    Export<GadgetsDllSCProtocolFn>(gadgets_, "GadgetsDllSCProtocol")(frame.data());
  }
  void Hit(UserRecord* robot) {
    Export<GadgetsDllGetDefeatUserFn>(gadgets_, "GadgetsDllGetDefeatUser")(robot);
  }

  // Draw calls of `name` since the last ClearRecords at screen (x, y).
  int DrawsAt(const std::string& name, int x, int y) {
    const std::string tail = "," + std::to_string(x) + "," + std::to_string(y) + ")";
    int n = 0;
    for (const std::string& line : BlitCallsOf(name + "("))
      if (line.size() > tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0) ++n;
    return n;
  }
  // Sounds started since the last call.
  std::vector<int> Sounds() {
    AudioDllStartedVoice voices[256];
    const int n = BIND_EXPORT(audio_, AudioDllTestTakeStarted)(voices, 256);
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) ids.push_back(voices[i].id);
    return ids;
  }
  int Count(const std::vector<int>& ids, int id) {
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
  }
  // Plays frames of `step` ms until `ms` have passed.
  void PlayFor(DWORD ms, DWORD step = 34) {
    for (DWORD t = 0; t < ms; t += step) Play(step);
  }
  Lines Calls(std::initializer_list<std::string> names) { return RigCallsOf(names); }

  HMODULE robot_ = nullptr, rivals_ = nullptr, gadgets_ = nullptr;
  MapLayerSize size_{kMapCells, kMapCells};
  MapHeader header_{"NuroMap", 0, 1, &size_, 0};
  MapCell cells_[kMapCells * kMapCells]{};
  MapCellState states_[kMapCells * kMapCells]{};
};

// ---- Shield film --------------------------------------------------------------

TEST_F(GadgetsRigTest, ShieldFilmRestartsOnASecondUseAndHumsOnlyForTheOwnRobot) {
  StartPlaying();
  UserRecord* rival = Rival(kRivalId, 1200, 1100);
  ASSERT_NE(rival, nullptr);
  ClearRecords();
  Sounds();
  Deliver(Use(kOwnId, kSpwShieldFilm));  // through the host and the weapons
  UseDirect(Use(kRivalId, kSpwShieldFilm));
  ASSERT_NE(Own()->specialWeapon, nullptr);
  ASSERT_NE(rival->specialWeapon, nullptr);
  Play();
  // The film is drawn over each robot: 4 px left of a gun robot of body 0.
  EXPECT_EQ(DrawsAt("BlitDllPreviousPrintSprite", kOwnX - 4 - kCameraX, kOwnY - kCameraY), 1);
  EXPECT_EQ(DrawsAt("BlitDllPreviousPrintSprite", 1200 - 4 - kCameraX, 1100 - kCameraY), 1);
  // The own robot hums in the first frame and then once a second.
  EXPECT_EQ(Count(Sounds(), 414), 1);
  PlayFor(1000);
  EXPECT_EQ(Count(Sounds(), 414), 1);

  // Two seconds in, a second use restarts the own film: it lasts 3 s from now.
  PlayFor(1000);
  const SpecialWeaponEffect* film = Own()->specialWeapon;
  UseDirect(Use(kOwnId, kSpwShieldFilm));
  EXPECT_EQ(Own()->specialWeapon, film);  // the same effect, restarted
  PlayFor(1500);
  EXPECT_EQ(Own()->specialWeapon, film);
  EXPECT_EQ(rival->specialWeapon, nullptr);  // the rival's, never restarted, is over
  PlayFor(1600);
  EXPECT_EQ(Own()->specialWeapon, nullptr);
  ClearRecords();
  Play();
  EXPECT_EQ(DrawsAt("BlitDllPreviousPrintSprite", kOwnX - 4 - kCameraX, kOwnY - kCameraY), 0);
}

TEST_F(GadgetsRigTest, AHitShowsTheFilmsHitAnimationForOneSecondAndIsNotExtended) {
  StartPlaying();
  UseDirect(Use(kOwnId, kSpwShieldFilm));
  Play();
  Hit(Own());
  ClearRecords();
  Play();
  // The hit form is drawn with the palette effect, at dx 0.
  EXPECT_EQ(DrawsAt("BlitDllPreviousPrintPalettEffect", kOwnX - kCameraX, kOwnY - kCameraY), 1);
  PlayFor(500);
  Hit(Own());  // during the animation: does not extend it
  PlayFor(500);
  ClearRecords();
  PlayFor(100);
  EXPECT_EQ(DrawsAt("BlitDllPreviousPrintPalettEffect", kOwnX - kCameraX, kOwnY - kCameraY), 0);
  EXPECT_GE(DrawsAt("BlitDllPreviousPrintSprite", kOwnX - 4 - kCameraX, kOwnY - kCameraY), 2);
  EXPECT_EQ(Own()->shieldHits, 0);  // the film took the hit
}

TEST_F(GadgetsRigTest, AHitOnABeginnerWithoutFilmStartsTheBeginnerShield) {
  StartPlaying();
  UserRecord* beginner = Rival(kRivalId, 1200, 1100, kBeginnerShieldActive);
  ASSERT_NE(beginner, nullptr);
  beginner->shieldHits = 0;
  Hit(beginner);
  EXPECT_EQ(beginner->shieldHits, 20);
  Hit(nullptr);  // nothing to react on
}

TEST_F(GadgetsRigTest, ACatalogueLengthPastTheTickCountKeepsTheEffectOn) {
  StartPlaying();
  // 4294968 s is 4294968000 ms: 704 ms once wrapped to 32 bits.
  context_.gadgets.GetEntry(kSpwShieldFilm)->params->SetU32(12, 4294968);
  context_.gadgets.GetEntry(kSpwStealth)->params->SetU32(8, 4294968);
  UseDirect(Use(kOwnId, kSpwShieldFilm));
  UseDirect(Use(kOwnId, kSpwStealth));
  PlayFor(2000);
  EXPECT_NE(Own()->specialWeapon, nullptr);
  EXPECT_EQ(Own()->active, 0);  // still hidden
}

// ---- Stealth --------------------------------------------------------------------

TEST_F(GadgetsRigTest, StealthHidesTheRobotUntilItsTimeEndsWhenItStandsStill) {
  StartPlaying();
  UseDirect(Use(kOwnId, kSpwStealth));
  EXPECT_EQ(Count(Sounds(), 416), 0);  // queued; plays with the next frame
  Play();
  EXPECT_EQ(Count(Sounds(), 416), 1);
  EXPECT_NE(Own()->stealthEffect, nullptr);
  PlayFor(400);
  EXPECT_EQ(Own()->active, 0);
  // The own shadow is drawn with the palette effect over the robot.
  ClearRecords();
  Play();
  EXPECT_EQ(DrawsAt("BlitDllPreviousPrintPalettEffect", kOwnX - kCameraX, kOwnY - kCameraY), 1);
  PlayFor(1400);  // 2 s in all: still hidden
  EXPECT_EQ(Own()->active, 0);
  PlayFor(300);  // time is up: the shadow plays backwards
  EXPECT_EQ(Own()->active, 1);
  EXPECT_NE(Own()->stealthEffect, nullptr);
  PlayFor(300);
  EXPECT_EQ(Own()->stealthEffect, nullptr);
  EXPECT_EQ(Own()->active, 1);
}

TEST_F(GadgetsRigTest, StealthEndsWhenTheRobotMoves) {
  StartPlaying();
  UseDirect(Use(kOwnId, kSpwStealth));
  PlayFor(400);
  ASSERT_EQ(Own()->active, 0);
  PlaceOwn(kOwnX + 10, kOwnY);
  Play();  // the move is seen: the reveal starts
  Play();
  EXPECT_EQ(Own()->active, 1);
  PlayFor(300);
  EXPECT_EQ(Own()->stealthEffect, nullptr);
}

// ---- Nuclear time bomb ----------------------------------------------------------

TEST_F(GadgetsRigTest, NuclearBombCountsDownAndDamagesTheOwnRobotByDistance) {
  struct Case {
    std::uint32_t user;
    int userDx;          // the user's place relative to the own robot
    const char* damage;  // the call, or null for none
  } cases[] = {
      {kOwnId, 0, "RobotDllCheckBombCrash_Nuclear 77 500 1000,1000"},  // its own user, at distance 0
      {6, 80, "RobotDllCheckBombCrash_Nuclear 6 438 1080,1000"},
      {7, -160, nullptr},  // the own robot on the square's right edge
  };
  StartPlaying();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userDx);
    ASSERT_TRUE(UseBeside(c.user, c.userDx, kSpwNuclear));
    Play();
    EXPECT_EQ(Count(Sounds(), 412), 1);  // the first second's tick in the first frame
    PlayFor(5916);
    EXPECT_THAT(Calls({"RobotDllCheckBombCrash_Nuclear"}), ElementsAre());
    PlayFor(102);
    const Lines hits = Calls({"RobotDllCheckBombCrash_Nuclear"});
    if (c.damage) {
      EXPECT_THAT(hits, ElementsAre(c.damage));
    } else {
      EXPECT_THAT(hits, ElementsAre());
    }
    const std::vector<int> sounds = Sounds();
    EXPECT_EQ(Count(sounds, 411), 1);
    EXPECT_EQ(Count(sounds, 412), 5);  // seconds 1 to 5
    // The explosion is stretched over 300 x 300 around the blast.
    const int sx = kOwnX + c.userDx - kCameraX, sy = kOwnY - kCameraY;
    ClearRecords();
    Play();
    const std::string stretched = "," + std::to_string(sx - 100) + "," + std::to_string(sy - 120) + "," +
                                  std::to_string(sx + 200) + "," + std::to_string(sy + 180) + ",";
    EXPECT_NE(BlitLog().find(stretched), std::string::npos);
    PlayFor(3000);  // the blast and its sub-explosions are over
  }
}

TEST_F(GadgetsRigTest, TwoNuclearBombsEachTickTheirOwnCountdown) {
  StartPlaying();
  ASSERT_NE(Rival(6, kOwnX + 80, kOwnY), nullptr);
  Sounds();
  UseDirect(Use(kOwnId, kSpwNuclear));
  PlayFor(510);
  UseDirect(Use(6, kSpwNuclear));
  PlayFor(1400);
  // Seconds 0 and 1 of each bomb, nothing more.
  EXPECT_EQ(Count(Sounds(), 412), 4);
}

// A slow frame: the clock runs on while the frame is drawn, so the blast
// starts a little after the frame's own time. Its explosion is drawn all the
// same, from that frame on, over 300 x 300 around the own robot.
TEST_F(GadgetsRigTest, TheNuclearExplosionIsDrawnWhenTheClockRunsOnDuringTheFrame) {
  StartPlaying();
  Export<void (*)(DWORD)>(robot_, "RigSetClockStepOnLocation")(1);
  UseDirect(Use(kOwnId, kSpwNuclear));
  PlayFor(5500);
  // The own robot stands at the camera: the blast is at screen (0, 0).
  const std::string stretched = ",-100,-120,200,180,";
  int frame = 0;
  for (; frame < 100 && Calls({"RobotDllCheckBombCrash_Nuclear"}).empty(); ++frame) {
    ClearRecords();
    Play();
  }
  ASSERT_LT(frame, 100) << "the bomb never went off";
  // The blast's frame and the nine after it.
  int drawn = 0;
  for (int next = 0; next < 10; ++next) {
    const Lines copies = BlitCallsOf("BlitDllSpriteToSpriteCopy_Clipping(");
    drawn += std::any_of(copies.begin(), copies.end(),
                         [&](const std::string& line) { return line.find(stretched) != std::string::npos; });
    ClearRecords();
    Play();
  }
  EXPECT_EQ(drawn, 10);
}

// ---- Flash bomb -------------------------------------------------------------------

TEST_F(GadgetsRigTest, AFlashBlindsTheOwnRobotOnlyFromAnotherUserAndInsideItsArea) {
  struct Case {
    std::uint32_t user;
    int userDx;  // where the user stands
    bool blinds;
  } cases[] = {
      {kOwnId, 0, false},  // the own flash spares its user
      {6, 100, true},      // 4 cells reach 128 px
      {7, 200, false},     // too far
  };
  StartPlaying();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userDx);
    ASSERT_TRUE(UseBeside(c.user, c.userDx, kSpwFlash));
    Play();
    EXPECT_EQ(Count(Sounds(), 415), 1);
    PlayFor(1100);
    EXPECT_EQ(!BlitCallsOf("BlitDllFadeInOut(").empty(), c.blinds);
    // Blinded, the screen fades back and the palette is restored after 2 s.
    PlayFor(3500);
    EXPECT_EQ(BlitCallsOf("BlitDllSetPalette").size(), c.blinds ? 1u : 0u);
  }
}

TEST_F(GadgetsRigTest, TheBlindingEndsAfterAStallLongerThanItsCounter) {
  StartPlaying();
  ASSERT_NE(Rival(kRivalId, kOwnX + 50, kOwnY), nullptr);
  UseDirect(Use(kRivalId, kSpwFlash));
  PlayFor(1100);
  ClearRecords();
  Play(26000);  // 260 steps of 100 ms: past the 8-bit counter
  PlayFor(1200);
  EXPECT_EQ(BlitCallsOf("BlitDllSetPalette").size(), 1u);
}

// ---- Electronic trap ---------------------------------------------------------------

TEST_F(GadgetsRigTest, TheTrapHoldsTheOwnRobotWhileItStandsInsideAndRefillsItsBoosterAtTheEnd) {
  StartPlaying();
  // Laid by the own robot at its own centre: 3 cells around (1045, 1045).
  UseDirect(Use(kOwnId, kSpwTrap, kOwnX + 45, kOwnY + 45));
  PlayFor(340);
  EXPECT_EQ(Calls({"RobotDllSetEmptyBooster"}).size(), 10u);
  EXPECT_THAT(Calls({"RobotDllSetFullBooster"}), ElementsAre());
  // Stretched over the trap's area on screen.
  const std::string area = "," + std::to_string(kOwnX + 45 - 96 - kCameraX) + "," +
                           std::to_string(kOwnY + 45 - 96 - kCameraY) + "," +
                           std::to_string(kOwnX + 45 + 96 - kCameraX) + "," +
                           std::to_string(kOwnY + 45 + 96 - kCameraY) + ",";
  EXPECT_NE(BlitLog().find(area), std::string::npos);
  // Stepping out of the area frees it.
  PlaceOwn(kOwnX + 200, kOwnY);
  ClearRecords();
  PlayFor(340);
  EXPECT_THAT(Calls({"RobotDllSetEmptyBooster"}), ElementsAre());
  PlaceOwn(kOwnX, kOwnY);
  PlayFor(1000);
  ClearRecords();
  PlayFor(400);  // the trap's 2 s run out in these frames
  EXPECT_THAT(Calls({"RobotDllSetFullBooster"}), ElementsAre("RobotDllSetFullBooster"));
  ClearRecords();
  PlayFor(340);
  EXPECT_THAT(Calls({"RobotDllSetEmptyBooster", "RobotDllSetFullBooster"}), ElementsAre());
}

// ---- Turmz timed bomb -----------------------------------------------------------------

TEST_F(GadgetsRigTest, EachTurmzBombExplodesOnItsOwnFuse) {
  StartPlaying();
  // Each bomb is drawn three times just right of its aimed point (the
  // sample pattern's points lie 8 to 24 px to the right).
  auto bombsAt = [&](int x) {
    int n = 0;
    for (int dx = 0; dx <= 32; ++dx)
      n += DrawsAt("BlitDllPreviousPrintSprite", x - kCameraX + dx, 1000 - kCameraY);
    return n;
  };
  UseDirect(Use(kOwnId, kSpwTurmz, 1100, 1000));
  PlayFor(1020);
  UseDirect(Use(kOwnId, kSpwTurmz, 1300, 1000));
  ClearRecords();
  Play();
  EXPECT_EQ(bombsAt(1100), 3);
  EXPECT_EQ(bombsAt(1300), 3);
  PlayFor(1100);  // the first bomb's 2 s are over, the second's are not
  ClearRecords();
  Play();
  EXPECT_EQ(bombsAt(1100), 0);
  EXPECT_EQ(bombsAt(1300), 3);
  EXPECT_FALSE(BlitCallsOf("BlitDllPreviousPrintSprite(").empty());
  PlayFor(1000);
  ClearRecords();
  Play();
  EXPECT_EQ(bombsAt(1300), 0);
}

// ---- Yark repair --------------------------------------------------------------------------

TEST_F(GadgetsRigTest, TheOwnYarkRepairsThePartsInTurnAndReportsEachStep) {
  StartPlaying();
  context_.headEnergyMax = context_.bodyEnergyMax = context_.armsEnergyMax = context_.legsEnergyMax = 500;
  context_.headEnergy = context_.bodyEnergy = context_.armsEnergy = context_.legsEnergy = 100;
  context_.armsEnergy = 495;  // needs only 5
  UseDirect(Use(kOwnId, kSpwYark));
  PlayFor(6000);
  // Body 20, arms 5 (15 stay), legs 20, head 20, body 20, arms 0 (full), legs 15.
  EXPECT_THAT(
      sent_,
      ElementsAre(Bytes{0xF1, 9, 0x27, 2, 20, 0, 0, 0, 0xF2}, Bytes{0xF1, 9, 0x27, 3, 5, 0, 0, 0, 0xF2},
                  Bytes{0xF1, 9, 0x27, 4, 20, 0, 0, 0, 0xF2}, Bytes{0xF1, 9, 0x27, 1, 20, 0, 0, 0, 0xF2},
                  Bytes{0xF1, 9, 0x27, 2, 20, 0, 0, 0, 0xF2}, Bytes{0xF1, 9, 0x27, 4, 15, 0, 0, 0, 0xF2}));
  EXPECT_EQ(context_.bodyEnergy, 140);
  EXPECT_EQ(context_.armsEnergy, 500);
  EXPECT_EQ(context_.legsEnergy, 135);
  EXPECT_EQ(context_.headEnergy, 120);
  EXPECT_EQ(Count(Sounds(), 417), 12);
}

TEST_F(GadgetsRigTest, ARivalsYarkRepairsTheOwnRobotButNotWhenItIsDestroyed) {
  StartPlaying();
  context_.headEnergyMax = context_.bodyEnergyMax = context_.armsEnergyMax = context_.legsEnergyMax = 500;
  context_.headEnergy = context_.bodyEnergy = context_.armsEnergy = context_.legsEnergy = 100;
  ASSERT_NE(Rival(kRivalId, 1200, 1000), nullptr);
  ClearRecords();
  Sounds();
  UseDirect(Use(kRivalId, kSpwYark));
  PlayFor(6000);
  // The rival's repair reaches the own robot: 100 points in steps of 20,
  // the parts in turn from the body.
  EXPECT_THAT(
      sent_,
      ElementsAre(Bytes{0xF1, 9, 0x27, 2, 20, 0, 0, 0, 0xF2}, Bytes{0xF1, 9, 0x27, 3, 20, 0, 0, 0, 0xF2},
                  Bytes{0xF1, 9, 0x27, 4, 20, 0, 0, 0, 0xF2}, Bytes{0xF1, 9, 0x27, 1, 20, 0, 0, 0, 0xF2},
                  Bytes{0xF1, 9, 0x27, 2, 20, 0, 0, 0, 0xF2}));
  EXPECT_EQ(context_.bodyEnergy, 140);
  EXPECT_EQ(context_.headEnergy, 120);
  EXPECT_EQ(Count(Sounds(), 417), 12);

  ClearRecords();
  context_.bodyEnergy = -1;  // destroyed
  UseDirect(Use(kRivalId, kSpwYark));
  UseDirect(Use(kOwnId, kSpwYark));
  PlayFor(6000);
  EXPECT_THAT(sent_, ElementsAre());
  EXPECT_EQ(context_.bodyEnergy, -1);
  EXPECT_EQ(context_.headEnergy, 120);
}

// ---- Teleport -------------------------------------------------------------------------------

TEST_F(GadgetsRigTest, TeleportEmptiesTheBoosterThenMovesTheRobotToTheGateway) {
  StartPlaying();
  const GatewayCell gateway = Export<GamesDllGetGatewayLocFn>(host_, "GamesDllGetGatewayLoc")();
  UseDirect(Use(kOwnId, kSpwTeleport));
  Play();
  EXPECT_EQ(Count(Sounds(), 418), 1);
  EXPECT_EQ(Own()->active, 1);  // shown for 400 ms
  PlayFor(400);
  EXPECT_EQ(Own()->active, 0);
  PlayFor(1100);
  EXPECT_EQ(Own()->x, kOwnX);
  EXPECT_EQ(Calls({"RobotDllSetEmptyBooster"}).size(), 46u);  // every frame
  PlayFor(100);
  EXPECT_EQ(Own()->x, gateway.x * 32);
  EXPECT_EQ(Own()->y, gateway.y * 32);
  EXPECT_EQ(Own()->active, 1);
  EXPECT_EQ(Count(Sounds(), 419), 1);
}

// ---- Frames that start nothing, map hand-over, life ---------------------------------------------

TEST_F(GadgetsRigTest, FramesThatAreShortOrNameNoKindOrNoRobotStartNothing) {
  StartPlaying();
  Bytes shortFrame = Use(kOwnId, kSpwShieldFilm);
  shortFrame[1] = 16;  // ends before the kind word
  Bytes unknownKind = Use(kOwnId, 8);
  for (const Bytes& frame : {shortFrame, unknownKind, Use(4242, kSpwShieldFilm)}) UseDirect(frame);
  Play();
  EXPECT_EQ(Own()->specialWeapon, nullptr);
  EXPECT_EQ(DrawsAt("BlitDllPreviousPrintSprite", kOwnX - 4 - kCameraX, kOwnY - kCameraY), 0);
}

TEST_F(GadgetsRigTest, AZoneChangeDropsTheEffectsOfTheRecordsItDeletes) {
  StartPlaying();
  UserRecord* rival = Rival(kRivalId, 1200, 1100);
  ASSERT_NE(rival, nullptr);
  UseDirect(Use(kRivalId, kSpwShieldFilm));
  UseDirect(Use(kRivalId, kSpwYark));
  UseDirect(Use(kOwnId, kSpwStealth));
  PlayFor(400);
  ASSERT_EQ(Own()->active, 0);
  // The server moves the player to zone (1, 0): the host reloads the map
  // and the other players' list is emptied.
  Deliver(ZoneMoveFrame(1, 0, 31, 31, "A0100"));
  context_.zoneX = 1;
  PlayFor(1000);
  // The own robot is shown again and nothing points at a dropped effect.
  EXPECT_EQ(Own()->active, 1);
  EXPECT_EQ(Own()->stealthEffect, nullptr);
  // The same rival enters the new zone with a record of its own.
  UserRecord* again = Rival(kRivalId, 1200, 1100);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->specialWeapon, nullptr);
  Hit(again);
  ClearRecords();
  PlayFor(500);
  EXPECT_EQ(DrawsAt("BlitDllPreviousPrintSprite", 1200 - 4 - kCameraX, 1100 - kCameraY), 0);
  EXPECT_EQ(DrawsAt("BlitDllPreviousPrintPalettEffect", 1200 - kCameraX, 1100 - kCameraY), 0);
}

TEST_F(GadgetsRigTest, ASecondInitialisationReportsItOnceAndLeavesAWorkingManager) {
  StartPlaying();
  Export<GadgetsDllInitiailizeFn>(gadgets_, "GadgetsDllInitiailize")(&context_, main_, host_);
  EXPECT_THAT(boxes_, ElementsAre(testing::HasSubstr("Release")));
  UseDirect(Use(kOwnId, kSpwShieldFilm));
  Play();
  EXPECT_NE(Own()->specialWeapon, nullptr);
  EXPECT_EQ(DrawsAt("BlitDllPreviousPrintSprite", kOwnX - 4 - kCameraX, kOwnY - kCameraY), 1);
}

// ---- The builds --------------------------------------------------------------------------------

constexpr const char* kNormal = nullptr;
constexpr const char* kSolo = "Dlls/MissionPlugins_Solo1/MissionSolo1_GadgetsDll.so";
std::string BuildName(const char* build) { return build ? build : "normal"; }

TEST(GadgetsBuilds, EveryBuildExportsTheFiveEntries) {
  const std::set<std::string> five = {"GadgetsDllInitiailize", "GadgetsDllDestroy", "GadgetsDllSCProtocol",
                                      "GadgetsDllDraw", "GadgetsDllGetDefeatUser"};
  for (const char* file : {"Dlls/GamePlugins/GadgetsDll.so", kSolo})
    EXPECT_EQ(test_support::ExportedFunctions((kGameDir / file).string()), five) << file;
}

// The solo build: a Yark only shows, a teleport lands at the mission's
// fixed place in silence, a hidden robot shows no shadow and a beginner's
// hit starts no shield animation.
TEST_F(GadgetsRigTest, EachBuildRunsTheRobotWeaponsByItsRules) {
  for (const char* build : {kNormal, kSolo}) {
    const std::string name = BuildName(build);
    Restart(build);
    context_.headEnergyMax = context_.bodyEnergyMax = context_.armsEnergyMax = context_.legsEnergyMax = 500;
    context_.headEnergy = context_.bodyEnergy = context_.armsEnergy = context_.legsEnergy = 100;
    UseDirect(Use(kOwnId, kSpwYark));
    PlayFor(6000);
    const std::vector<int> yark = Sounds();
    EXPECT_EQ(sent_.size(), build ? 0u : 5u) << name;  // 100 points in steps of 20
    EXPECT_EQ(context_.bodyEnergy, build ? 100 : 140) << name;
    EXPECT_EQ(Count(yark, 417), build ? 0 : 12) << name;

    const GatewayCell gateway = Export<GamesDllGetGatewayLocFn>(host_, "GamesDllGetGatewayLoc")();
    UseDirect(Use(kOwnId, kSpwTeleport));
    PlayFor(1700);
    const std::vector<int> teleport = Sounds();
    EXPECT_EQ(Own()->x, build ? 3456 : gateway.x * 32) << name;
    EXPECT_EQ(Own()->y, build ? 4288 : gateway.y * 32) << name;
    EXPECT_EQ(Count(teleport, 418) + Count(teleport, 419), build ? 0 : 2) << name;
    PlaceOwn(kOwnX, kOwnY);

    UseDirect(Use(kOwnId, kSpwStealth));
    PlayFor(400);
    ASSERT_EQ(Own()->active, 0) << name;
    ClearRecords();
    Play();
    EXPECT_EQ(DrawsAt("BlitDllPreviousPrintPalettEffect", kOwnX - kCameraX, kOwnY - kCameraY), build ? 0 : 1)
        << name;

    UserRecord* beginner = Rival(kRivalId, 1200, 1100, kBeginnerShieldActive);
    ASSERT_NE(beginner, nullptr) << name;
    beginner->shieldHits = 0;
    Hit(beginner);
    EXPECT_EQ(beginner->shieldHits, build ? 0 : 20) << name;
  }
}

}  // namespace
}  // namespace game_rig
