// What the match hosts share: the match folders' other players, weapons and
// screen view, one arena map with seven start cells, the combat music, the
// match ids of the players' frames, and the three ways out of a match with
// their result screens (won, lost, the opponent gone).
#include <vector>

#include "FieldHost.h"
#include "HostVariant.h"
#include "MissionResult.h"
#include "MunitionsDll/MunitionsEntries.h"
#include "common/ByteOrder.h"
#include "gamehost/SpriteFrames.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace fieldhost {
namespace {

constexpr BYTE kMsgMatchChat = 0x37;
constexpr BYTE kMsgMatchPartChange = 0x39;
constexpr BYTE kMsgMatchUserDefeat = 0x3A;
constexpr BYTE kMsgMatchUserLeave = 0x3D;
// MsgUserDefeat: [3..6] the defeated player's id.
constexpr int kDefeatedAt = 3;

constexpr int kCombatLoop = 700;
constexpr const char* kCombatMusic = ".\\Sound\\Background\\BG_Combat.wav";

constexpr DWORD kResultMs = 2000;
// The result screens draw one picture every this many milliseconds: the
// loop sleeps between its frames instead of spinning.
constexpr DWORD kResultFrameMs = 20;

PacketRouteTable MakeMatchRoutes() {
  PacketRouteTable t = FieldRoutes();
  t[kMsgMatchPosition] = kRouteRobot;
  for (BYTE id : {kMsgMatchUserAction, kMsgMatchPartChange, kMsgMatchUserLeave}) t[id] = kRouteRivals;
  t[kMsgMatchUserDefeat] = kRouteMatchDefeat;
  t[kMsgMatchChat] = kRouteScreenView;
  t[kMsgMatchEnd] = kRouteMatchEnd;
  return t;
}

const PacketRouteTable& MatchRoutes() {
  static const PacketRouteTable routes = MakeMatchRoutes();
  return routes;
}

// The entry cells, one chosen by the tick count (the third and the last
// are the same cell).
constexpr POINT kMatchStartCells[] = {{79, 120},  {109, 98}, {158, 121}, {142, 176},
                                      {120, 176}, {99, 177}, {158, 121}};

constexpr LoadStep kMatchStartSteps[] = {
    {-1, kMap},      {10, kRobot},      {20, kRivals}, {30, kWeapons}, {40, kCursor},
    {50, kMonsters}, {60, kScreenView}, {80, kLoot},   {100, kPrompt}, {-1, kGadgets},
};
// The normal game's frame without the zone map, whose pictures are loaded
// but never drawn.
const std::vector<DrawStep>& MatchFrameOrder() {
  static const std::vector<DrawStep> order = [] {
    std::vector<DrawStep> steps;
    for (DrawStep step : FieldVariant().frameOrder)
      if (step != DrawStep::kZoneMap) steps.push_back(step);
    return steps;
  }();
  return order;
}
constexpr int kMatchEntryFrames[] = {CFieldHost::kSendMatchPosition};
constexpr int kMatchShutdownFrames[] = {CFieldHost::kSendUserListLeave, CFieldHost::kSendShutdownLocation};

// The normal game's list with the combat music as loop 700.
const std::vector<SoundFile>& MatchSounds() {
  static const std::vector<SoundFile> sounds = [] {
    std::vector<SoundFile> list(FieldSounds().begin(), FieldSounds().end());
    for (SoundFile& s : list)
      if (s.id == kCombatLoop) s.path = kCombatMusic;
    return list;
  }();
  return sounds;
}

}  // namespace

// The ways out of a match. The win or the lose screen shows once, and not
// after the interface has been asked for; the disconnect screen shows once,
// also after a lose screen of the same frame; the host asks for the
// interface once.
class CMatchPlay {
 public:
  enum class Result { kWin, kLose, kDisconnect };

  static void Route(CFieldHost& host, BYTE route, const BYTE* frame, int length) {
    if (route == kRouteMatchEnd) {
      host.matchOver_ = 1;
    } else if (route == kRouteMatchDefeat) {
      if (length >= kDefeatedAt + 5) host.lastDefeated_ = common::LoadU32(frame + kDefeatedAt);
      Call(Bound().rivals.SCProtocol, frame);
    }
  }

  // The other players ask to leave after every defeat, whoever lost: the
  // own robot destroyed, or named as the defeated one, has lost.
  static void Exit(CFieldHost& host) {
    const SharedGameContext& context = *host.context_;
    const bool lost =
        context.bodyEnergy <= 0 || (context.ownUserId != 0 && host.lastDefeated_ == context.ownUserId);
    Show(host, lost ? Result::kLose : Result::kWin);
  }

  static void EndMark(CFieldHost& host) {
    Show(host, Result::kLose);
    host.LeaveAfterEndMark();
  }

  static void AfterFrame(CFieldHost& host) {
    if (!host.matchOver_ || host.disconnectShown_) return;
    Show(host, Result::kDisconnect);
    host.ReturnToInterface();
  }

 private:
  static void Show(CFieldHost& host, Result result) {
    if (result == Result::kDisconnect) {
      if (host.disconnectShown_) return;
      host.disconnectShown_ = true;
    } else {
      if (host.outcomeShown_ || host.interfaceAsked_) return;
      host.outcomeShown_ = true;
    }
    const BoundEntries& e = Bound();
    const BlitEntries& blit = e.blit;
    host.SendProtocol(result == Result::kDisconnect ? CFieldHost::kSendMatchEnd : CFieldHost::kSendMatchOver);
    Call(e.sound.LoadSound, kEndSoundPath, kEndSound, 1);
    POINT p{};
    Call(e.robot.GetAbsoluteMytypeLoc, &p);

    const char* animation = result == Result::kWin    ? "Mission_Win"
                            : result == Result::kLose ? "Mission_Lose"
                                                      : "Mission_Disconnect";
    const POINT at = result == Result::kDisconnect ? POINT{p.x - 150, p.y - 40} : POINT{p.x - 80, p.y - 120};
    SpriteRecord picture;
    {
      CSpriteSet set;
      if (set.LoadSprite(kMissionMin, kMissionBit) && set.SetAnimation(animation))
        gamehost::LoadSpriteFrame(set, 0, picture, at.x, at.y, blit.BitToSurfaceGxBmp, kUploadSystemMemory);
    }
    Call(e.sound.PlaySetting, host.playBlock_, kEndSound);
    Call(e.sound.PlaySound, host.playBlock_);

    // Without its picture the screen still stays its time over the arena.
    const DWORD start = plat::GetTickCount();
    while (plat::GetTickCount() - start <= kResultMs) {
      Call(blit.ClearPreviousAll);
      Call(e.map.DrawMap);
      Call(e.loot.Draw);
      Call(e.rivals.Draw);
      if (result == Result::kWin) Call(e.robot.Draw);
      Call(e.weapons.DrawWeapon);
      Call(e.screenView.Draw);
      if (picture.surface) Call(blit.PreviousPrintSprite, &picture, 0);
      Call(blit.CurrentPrintExceptRect, &host.context_->presentExceptRect);
      plat::Sleep(kResultFrameMs);
    }
    gamehost::ReleaseSpriteFrame(picture, blit.ReleaseSprite);
  }
};

HostVariant MatchVariant(const char* robot, const char* robotMissing) {
  HostVariant v = FieldVariant();
  v.components[kRobot] = {robot, robotMissing};
  v.components[kWeapons] = {
      ".\\Dlls\\MissionPlugins_Match\\MissionPlugins_Match_Standard\\MissionMatch_ST_MunitionsDll.dll",
      "MissionMatch_ST_MunitionsDll.dll file이 발견되지 않습니다."};
  v.components[kRivals] = {
      ".\\Dlls\\MissionPlugins_Match\\MissionPlugins_Match_Standard\\MissionMatch_ST_RivalsDll.dll",
      "MissionMatch_ST_RivalsDll.dll file이 발견되지 않습니다."};
  v.components[kScreenView] = {
      ".\\Dlls\\MissionPlugins_Match\\MissionPlugins_Match_Standard\\MissionMatch_ST_HudViewDll.dll",
      "MissionMatch_ST_HudViewDll.dll file이 발견되지 않습니다."};
  v.startSteps = kMatchStartSteps;
  v.frameOrder = MatchFrameOrder();
  v.routes = &MatchRoutes();
  v.actionSplitId = kMsgMatchUserAction;
  // The gateways of the normal game's zones, also after a zone reload.
  static const std::vector<ZoneSpec> zones = FieldZonesStartingAt(kMatchStartCells);
  v.zones = zones;
  v.fixedMap = "Match";
  v.sounds = MatchSounds();
  v.startLoop = kCombatLoop;
  v.entryFrames = kMatchEntryFrames;
  v.shutdownFrames = kMatchShutdownFrames;
  v.returnScreen = ScreenMission;
  v.extraEntries = kBindPaletteEffect | kBindAbsoluteMytypeLoc;
  v.noticeClearedAtStart = false;
  v.reloadLoading = false;
  v.reloadStartsWeapons = false;
  v.zoneMusic = false;
  v.beginnerShield = false;
  v.hooks.onExit = CMatchPlay::Exit;
  v.hooks.afterFrame = CMatchPlay::AfterFrame;
  v.hooks.onEndMark = CMatchPlay::EndMark;
  v.hooks.route = CMatchPlay::Route;
  return v;
}

}  // namespace fieldhost
