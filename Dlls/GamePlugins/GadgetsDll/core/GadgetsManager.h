// The special weapons: every use the server relays becomes an effect on the
// robot that used it, which this manager draws, times and ends frame by
// frame; what an effect does to the own robot (blast damage, blinding, the
// trap's hold, repair, teleport) is applied here, on other robots it is
// only shown. Explosions and screen fades outlive their effect in the blast
// list.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <variant>
#include <vector>

#include "AudioDll/AudioDll.h"
#include "BlitDll/BlitDll.h"
#include "GadgetsDll/GadgetsEntries.h"
#include "GadgetsVariant.h"
#include "MunitionsDll/MunitionsEntries.h"
#include "RivalsDll/RivalsEntries.h"
#include "RobotDll/RobotEntries.h"
#include "gamehost/HostEntries.h"

namespace gadgets {

// ---- Parameter blocks, one per kind ------------------------------------------
struct ShieldFilmState {
  DWORD startTick = 0, endTick = 0, hitStartTick = 0;
  DWORD hitEndTick = 0;  // 0 while no hit is shown
  BYTE hit = 0;          // 1 while the hit animation is wanted
};
struct StealthState {
  DWORD startTick = 0;  // restarted when the reveal begins
  DWORD endTick = 0;
  std::int32_t savedX = 0, savedY = 0;  // where the robot stood at the start
  BYTE reveal = 0;                      // 1 once the robot is becoming visible again
};
struct NuclearState {
  DWORD startTick = 0;
  std::uint16_t power = 0;
  std::int64_t reach2 = 0;       // 2 * (radius * 32)^2: the squared distance where the damage is 0
  std::int32_t radius = 0;       // cells
  std::int32_t lastSecond = -1;  // the countdown second last ticked; each bomb counts its own
};
struct FlashBombState {
  DWORD startTick = 0;
  DWORD seconds = 0;  // blinding seconds
  std::int32_t centreX = 0, centreY = 0;
  RECT area{};  // the user's position, +- radius * 32
};
struct ElectTrapState {
  DWORD startTick = 0, endTick = 0;
  RECT area{};  // the aimed point, +- radius * 32
};
struct TurmzState {
  DWORD startTick = 0;
  DWORD fuse = 0;  // ms from the start
  std::int32_t x = 0, y = 0;
};
struct YarkState {
  DWORD startTick = 0, lastStepTick = 0;
  std::uint16_t amountLeft = 0;
  std::int32_t sparkFrame = 0, place = 0, steps = 0;
};
struct TeleportState {
  DWORD startTick = 0;
  BYTE soundPlayed = 0;
};
// The alternative's index is the SpecialWeaponKind.
using EffectState = std::variant<ShieldFilmState, StealthState, NuclearState, FlashBombState, ElectTrapState,
                                 TurmzState, YarkState, TeleportState>;

// One active effect. `robotId` names the user apart from the record, so an
// effect whose record left the players' list is dropped without reading it.
struct ActiveEffect {
  SpecialWeaponEffect effect;
  std::uint32_t robotId = 0;
  EffectState state;
};

// ---- The blast list -----------------------------------------------------------
enum BlastType : BYTE {
  kBlastNuclear = 1,   // the stretched nuclear explosion, spawning sub-explosions
  kBlastBlinding = 2,  // fades the screen out and holds it
  kBlastSub = 3,       // one bomb-expiry animation
  kBlastFadeBack = 4,  // fades the screen back and restores the palette
  kBlastTurmz = 5,     // the three Turmz explosions
};
struct BlastNode {
  BYTE type = 0;
  std::int32_t x = 0, y = 0;
  BYTE frame = 0, frameCount = 0;
  DWORD startTick = 0;
};

// ---- Rules kept apart from the drawing ------------------------------------------
// A special-weapon use as the server relays it.
struct SpecialWeaponUse {
  std::uint32_t user = 0;
  std::int32_t aimX = 0, aimY = 0;
  int kind = 0;  // SpecialWeaponKind
};
// The use a relayed frame names, read by its length byte; none for a frame
// that ends before the kind word or names a kind above 7.
std::optional<SpecialWeaponUse> ReadSpecialWeaponUse(const BYTE* frame);
// The nuclear blast's damage to a robot at (ox, oy) from a bomb at (bx, by):
// inside the square of `radius` cells around the bomb (right and bottom
// edges outside) it falls from `power` at distance 0 to 0 at the corners.
std::int32_t NuclearDamage(std::uint16_t power, std::int32_t radius, std::int32_t bx, std::int32_t by,
                           std::int32_t ox, std::int32_t oy);
// The blinding's length in 100 ms steps for a flash of `seconds`: at least
// the ten steps of the fade, at most what the 8-bit counter holds.
BYTE BlindingSteps(DWORD seconds);
// A blast's frame from the time since its start: saturates instead of
// wrapping, so a node whose frames were skipped by a stall still ends.
BYTE BlastFrame(DWORD elapsedMs, DWORD stepMs, DWORD first = 0);
// One repair step on a part: gives at most min(amountLeft, 20) points and
// never more than the part lacks; what it does not give stays in
// `amountLeft`. A part above its maximum is set back to it. Returns the
// points given.
std::int32_t RepairPart(std::int32_t& energy, std::int32_t maximum, std::uint16_t& amountLeft);
// The tick `seconds` after `now`; a length past what the tick comparisons
// can tell apart (about 24 days) is held there instead of wrapping.
DWORD EndTick(DWORD now, DWORD seconds);
// The shield film's x offset from the robot's place by its body picture.
std::int32_t ShieldFilmOffset(const UserRecord& robot, bool hit);

// Values all effects of the plug-in share, for its whole time loaded.
struct ModuleCounters {
  DWORD humTick = 0;  // last shield-film hum of the own robot
  std::uint32_t subExplosions = 0;
  std::uint32_t repairParts = 0;
};
ModuleCounters& Counters();

class CSpecialWeaponManager {
 public:
  // Sprite arrays, in loading order.
  enum Sprites : int {
    kShieldFilm,
    kShieldFilmHit,
    kShadow,
    kNuclearExplosion,
    kNuclearCircle,
    kNuclearDigits,
    kFlash,
    kTrapOpening,
    kTrapLoop,
    kTurmzBomb,
    kTurmzExplosion,
    kYarkRobot,
    kYarkSpark,
    kTeleport,
    kSpriteArrays
  };

  explicit CSpecialWeaponManager(const GadgetsVariant& variant) : variant_(variant) {}
  ~CSpecialWeaponManager();
  CSpecialWeaponManager(const CSpecialWeaponManager&) = delete;
  CSpecialWeaponManager& operator=(const CSpecialWeaponManager&) = delete;

  void Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
  void ReleaseSprites();
  void OnFrame(const BYTE* frame);
  void Draw();
  void GetDefeatUser(UserRecord* robot);

 private:
  using EffectIt = std::list<ActiveEffect>::iterator;

  void Bind();
  void LoadSprites();
  void LoadPatterns();

  // Effects (shield film, stealth and the walk).
  UserRecord* FindRobot(std::uint32_t id) const;
  bool IsOwn(const UserRecord* robot) const;
  bool Alive(const ActiveEffect& e) const;
  EffectState StartState(const SpecialWeaponUse& use, const UserRecord& robot) const;
  EffectIt Remove(EffectIt it);
  // Drops every effect and blast when the map was handed over: records of
  // the other players are gone with it, the own robot is shown again.
  void ClearForNewMap();
  bool RunShieldFilm(ActiveEffect& e, ShieldFilmState& s, DWORD now);
  bool RunStealth(ActiveEffect& e, StealthState& s, DWORD now);

  // Bombs, flash, trap and the blast list.
  bool RunNuclear(ActiveEffect& e, NuclearState& s, DWORD now);
  bool RunFlash(ActiveEffect& e, FlashBombState& s, DWORD now);
  bool RunTrap(ActiveEffect& e, ElectTrapState& s, DWORD now);
  bool RunTurmz(ActiveEffect& e, TurmzState& s, DWORD now);
  void AddBlast(BlastType type, int index, std::int32_t x, std::int32_t y);
  void RunBlasts(DWORD now);
  void DrawBlast(BlastNode& node, DWORD now);

  // Repair and teleport.
  bool RunYark(ActiveEffect& e, YarkState& s, DWORD now);
  bool RunTeleport(ActiveEffect& e, TeleportState& s, DWORD now);
  void RepairStep(std::uint16_t& amountLeft);
  void SendRepair(int part, std::int32_t amount);

  // Drawing and sound.
  SpriteRecord* Record(Sprites array, std::int64_t index);
  void Print(SpriteRecord* record, std::int32_t x, std::int32_t y);
  void PrintEffect(SpriteRecord* record, std::int32_t x, std::int32_t y);
  void Stretch(SpriteRecord* record, const RECT& dest, const RECT* source = nullptr);
  void PlaySound(std::int32_t x, std::int32_t y, int id);
  POINT ToScreen(std::int32_t x, std::int32_t y) const { return {x - camera_.x, y - camera_.y}; }

  const GadgetsVariant& variant_;
  SharedGameContext* context_ = nullptr;
  BYTE outFrame_[32] = {};
  HWND mainWindow_ = nullptr;
  HINSTANCE hostModule_ = nullptr;
  HINSTANCE rivalsModule_ = nullptr, robotModule_ = nullptr, munitionsModule_ = nullptr;
  std::list<ActiveEffect> effects_;
  UserRecord* ownRecord_ = nullptr;
  POINT robotScreen_{0, 0};
  POINT camera_{0, 0};
  std::list<BlastNode> blasts_;
  std::array<std::vector<SpriteRecord>, kSpriteArrays> sprites_;
  SpriteRecord* bombExpire_ = nullptr;
  RECT nuclearRect_{};
  std::array<POINT, 16> nuclearPattern_{};
  std::array<POINT, 3> turmzPattern_{};
  std::array<POINT, 12> yarkPattern_{};
  std::int32_t zoneX_ = 0, zoneY_ = 0;

  struct Blit {
    BlitDllBitToSurfaceGxBmpFn upload = nullptr;
    BlitDllReleaseSpriteFn release = nullptr;
    BlitDllPreviousPrintSpriteFn print = nullptr;
    BlitDllPreviousPrintPalettEffectFn printEffect = nullptr;
    BlitDllSpriteToSpriteCopy_ClippingFn copy = nullptr;
    BlitDllFadeInOutFn fade = nullptr;
    BlitDllSetPaletteFn setPalette = nullptr;
  } blit_;
  struct Robot {
    RobotDllGetLocationFn location = nullptr;
    RobotDllGetAbsoluteMytypeLocFn screenLocation = nullptr;
    RobotDllGetMytypeDataFn data = nullptr;
    RobotDllCheckBombCrash_NuclearFn nuclearHit = nullptr;
    RobotDllSetStopMoveFn stopMove = nullptr;
    RobotDllSetEmptyBoosterFn emptyBooster = nullptr;
    RobotDllSetFullBoosterFn fullBooster = nullptr;
  } robot_;
  SoundMDllPlaySettingFn playSound_ = nullptr;
  GamesDllGetGatewayLocFn gateway_ = nullptr;
  RivalsDllSearchOtherUserInfoFn search_ = nullptr;
  MunitionsDllGetBombExpireSpriteFn bombExpireSprites_ = nullptr;
};

}  // namespace gadgets
