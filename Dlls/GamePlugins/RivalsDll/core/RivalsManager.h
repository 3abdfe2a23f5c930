// The other players: the list of the other robots on the map, built from the
// server's messages, moved smoothly toward their reported places, registered
// in the map cells, drawn from part sprites with their tags, and asked about
// by the other components. The own robot is drawn here too, from the same
// sprites.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "HudViewDll/HudViewEntries.h"
#include "MunitionsDll/MunitionsEntries.h"
#include "RivalsDll/RivalsEntries.h"
#include "RobotDll/RobotEntries.h"
#include "RivalsFrames.h"
#include "RivalsVariant.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"
#include "WorldSprites/CellNodePool.h"
#include "AudioDll/AudioDll.h"
#include "GadgetsDll/GadgetsEntries.h"
#include "common/IntervalGate.h"
#include "gamehost/HostEntries.h"

struct ProjectileRecord;
struct SharedGameContext;

namespace rivals {

constexpr int kBodyTypes = 5;
constexpr int kRobotBox = 96;
// SharedGameContext::bodyEnergy while the own robot's final explosion runs.
constexpr std::int32_t kBodyExploding = -3;

// The robot layer animations of a body type's sprite set.
enum Layer : int {
  kGunShield,
  kGun,
  kTurn,
  kSSTurn,
  kSSSword,
  kSSShield,
  kSALeftShield,
  kSALeftAttack,
  kSARightShield,
  kSARightAttack,
  kLayerCount
};

// Effect types of the other players' effect list.
enum EffectType : BYTE {
  kEffectExplosion = 1,
  kEffectPartExpire = 2,
  kEffectFlash = 4,
  kEffectSplinters = 5
};

struct EffectNode {
  BYTE type;
  BYTE kind;          // 1: the own robot's final explosion
  std::int32_t x, y;  // map pixels
  std::uint32_t frameCount;
  DWORD startTick;
  BYTE direction;  // splinters: carried, not drawn
  BYTE value;
};

// The map's per-cell object lists and the nodes this component put in them.
class CellRegistry {
 public:
  void SetMap(MapCellState* states, int width, int height);
  void Register(std::uint32_t id, int cx, int cy);
  void Unregister(std::uint32_t id, int cx, int cy);
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  template <class Fn>
  void ForEachCell(int cx, int cy, Fn fn);

  MapCellState* states_ = nullptr;
  int width_ = 0, height_ = 0;
  // Nodes belong to this pool; a new map drops them all at once.
  world::CellNodePool nodes_;
};

// One layer of a composed robot: animation, body type and frame.
struct LayerPick {
  enum Layer layer;
  int body;
  int frame;
  bool operator==(const LayerPick&) const = default;
};
// The layers of a robot in drawing order, from its weapons, facing, turn
// and sword frames; `own` takes the turn frame as it stands.
std::vector<LayerPick> RobotLayers(const UserRecord& record, bool own);

// One step of the smooth movement on one axis.
std::int32_t StepToward(std::int32_t position, std::int32_t target, std::int32_t step);
// Pixels one movement step moves after `elapsedMs`.
std::int32_t StepPixels(DWORD elapsedMs);

class COtherUserManager {
 public:
  explicit COtherUserManager(const RivalsVariant& variant) : variant_(variant) {}
  ~COtherUserManager();
  COtherUserManager(const COtherUserManager&) = delete;
  COtherUserManager& operator=(const COtherUserManager&) = delete;

  void Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
  void InitializeAfter();
  void SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states);
  void OnFrame(const BYTE* frame);
  void Draw();
  void DrawMytype();
  void DeleteAllUsers();

  UserRecord* Anchor() { return &anchor_; }
  UserRecord* Hovered() { return hovered_; }
  UserRecord* Search(std::uint32_t id);
  UserRecord* SearchByName(const char* name);
  BYTE AllyCheckMytype(const UserRecord* other) const;
  BYTE AllyCheckOtherWithMytype(const UserRecord* other) const;
  BYTE AllyCheck(std::uint32_t a, std::uint32_t b);
  void CheckBombCrash(ProjectileRecord* bomb, std::uint32_t targetId);
  void ProcessSwordAttack(ProjectileRecord* stroke);
  // The body picture of the part table.
  void SetBodyPicture(UserRecord* record);
  // The body picture entries: the part table's, or the team of the parts
  // (the own robot's from its equipped items).
  void SetOtherBodyPicture(UserRecord* record);
  void SetOwnBodyPicture();
  void MytypePartExpire();
  // The event score (statS) of every listed record and of the own one to 0.
  void ZeroScores();

 private:
  // Messages.
  void OnUserEnter(const BYTE* frame);
  void OnUserAction(const BYTE* frame);
  void OnUserLeave(const BYTE* frame);
  void OnUserDefeat(const BYTE* frame);
  void OnPartChange(const BYTE* frame);
  void OnTeamPoints(const BYTE* frame);
  void SetRightWeapon(UserRecord* record, std::uint16_t partId);
  void SetLeftWeapon(UserRecord* record, std::uint16_t partId);
  void Retire(UserRecord* record);
  std::int32_t LevelOf(std::int32_t points) const;
  std::uint32_t OwnId() const;

  // Movement and drawing.
  void MoveStep();
  POINT ViewOrigin() const;
  void DrawPlayers();
  void DrawTag(const UserRecord& record, int sx, int sy, const char* text);
  void DrawLevel(std::int32_t level, int sx, int sy);
  // The hovered robot's attack, defence and S values beside it.
  void DrawValueLines(const UserRecord& record, int sx, int sy);
  void DrawBeginnerShield(UserRecord& record, int sx, int sy, bool hitFired, bool shieldFired);
  // Composes the robot's layers at (sx, sy); `own` adds the own robot's turn.
  void DrawRobotLayers(UserRecord& record, int sx, int sy, bool own);
  void Layer(enum Layer layer, int body, int frame, int sx, int sy);
  void Picture(SpriteRecord* record, int sx, int sy);
  void SwordStep(UserRecord& record);
  void SwordHits(UserRecord& record, bool own);
  void SwordSwing(UserRecord& record, int sx, int sy);
  void DrawFlame(const UserRecord& own, bool gun);

  // Effects.
  void StartEffect(BYTE type, BYTE kind, std::int32_t x, std::int32_t y);
  void StartSplinters(std::int32_t x, std::int32_t y, BYTE direction, BYTE value);
  void DrawEffects();
  void LoadSprites();
  void LoadSplinters();
  void PlaySound(std::int32_t x, std::int32_t y, int id);

  const RivalsVariant& variant_;
  SharedGameContext* context_ = nullptr;
  HWND mainWindow_ = nullptr;
  HINSTANCE hostModule_ = nullptr;
  UserRecord anchor_{};
  UserRecord* own_ = nullptr;
  UserRecord* hovered_ = nullptr;
  // Records that left the list stay valid for the other components' pointers
  // until the component is unloaded.
  std::vector<std::unique_ptr<UserRecord>> retired_;
  std::vector<UserRecord*> toRetire_;
  CellRegistry cells_;
  POINT ownScreen_{0, 0};
  POINT ownDraw_{0, 0};
  RECT cull_{-kRobotBox, -kRobotBox, 0, 0};

  struct Blit {
    BlitDllReleaseSpriteFn release = nullptr;
    BlitDllPreviousPrintSpriteFn print = nullptr;
    BlitDllBitToSurfaceGxBmpFn upload = nullptr;
    BlitDllDrawTextFn text = nullptr;
    BlitDllInitOutLineFn initOutline = nullptr;
    BlitDllReleaseOutLineFn releaseOutline = nullptr;
    BlitDllGetOutLineObjectsFn addOutline = nullptr;
    BlitDllDrawOutLineObjectsFn drawOutline = nullptr;
    BlitDllPreviousPrintPalettEffectFn printEffect = nullptr;
  } blit_;
  struct Robot {
    RobotDllGetLocationFn location = nullptr;
    RobotDllGetAbsoluteMytypeLocFn screenLocation = nullptr;
    RobotDllGetMytypeDataFn data = nullptr;
    RobotDllGetAccelUsingFn accelUsing = nullptr;
    RobotDllCheckSwordCrashFn swordCrash = nullptr;
    RobotDllCheckSwordCrash_OtherUserFn swordCrashOthers = nullptr;
    RobotDllCalcul_Level_ValueFn level = nullptr;
    RobotDllSet_Attack_DefenseAblityFn setAbilities = nullptr;
  } robot_;
  ScrDllSCProtocolFn scrProtocol_ = nullptr;
  ScrDllSetNewUserFn scrNewUser_ = nullptr;
  ScrDllReleaseUserFn scrReleaseUser_ = nullptr;
  ScrDllDrawOtherUserInfoFn scrUserInfo_ = nullptr;
  MunitionsDllCrashCheckBombToMapFn bombToMap_ = nullptr;
  MSoloMobDllSearchMobFn searchMob_ = nullptr;
  MSoloMobDllMakeProtocol_MobDefeatFn mobDefeat_ = nullptr;
  MSoloMobDllCheckBombCrashFn mobBombCrash_ = nullptr;
  GadgetsDllGetDefeatUserFn defeatUser_ = nullptr;
  SoundMDllPlaySettingFn playSound_ = nullptr;
  GamesDllZoneMoveFn zoneMove_ = nullptr;

  std::array<std::array<std::vector<SpriteRecord>, kBodyTypes>, kLayerCount> layers_;
  std::vector<SpriteRecord> expire_, partExpire_, tagBack_, buster_, leftSwing_, rightSwing_, flash_, f4Left_,
      f4Right_, f5Left_, f5Right_, splinterBig_, splinterSmall_, gameEtc_, shieldHit_, shieldNormal_;
  std::array<std::vector<BYTE>, 8> splinterGroups_;  // 3 big, then 5 small
  std::uint32_t splinterCount_ = 0;
  std::vector<EffectNode> effects_;

  bool outlining_ = false;
  DWORD lastMoveTick_ = 0;
  CIntervalGate playersHit_, playersShield_, ownHit_, ownShield_;
  std::uint32_t flameCalls_ = 0, gunFlameCalls_ = 0;
};

}  // namespace rivals
