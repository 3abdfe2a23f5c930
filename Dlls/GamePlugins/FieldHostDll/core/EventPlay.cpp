// What the event hosts share: one map whatever the zone, a fixed gateway,
// the event's own entry frames, a new life in place of leaving the game
// when the robot is destroyed, the full-screen pictures of the event's end
// and of a team contest's result, and the return to the lobby.
#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "FieldHost.h"
#include "HostVariant.h"
#include "MissionResult.h"
#include "RivalsDll/UserRecord.h"
#include "common/CommonUtil.h"
#include "gamehost/SpriteFrames.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/SharedGameContext.h"

namespace fieldhost {
namespace {

// MsgTeamPoints: [3] the contest's result for the own team.
constexpr int kTeamResultAt = 3;
constexpr BYTE kTeamGains = 1, kTeamLoses = 0;

constexpr WPARAM kEventReturnWParam = 1;
constexpr BYTE kEventLocation = 7;
constexpr BYTE kEventZoneEnterByte = 1;

constexpr const char* kEventMin = ".\\Picdata\\GameData\\map\\Event_815.min";
constexpr const char* kEventBit = ".\\Picdata\\GameData\\map\\Event_815.bit";
constexpr int kPictureWidth = 203;
constexpr int kPictureTop = 50;
// Fifty frames of 100 ms: the picture stands for five seconds.
constexpr int kResultFrames = 50;
constexpr DWORD kResultFrameMs = 100;

// The normal game's sounds without the twelve added last.
constexpr std::size_t kEventSoundCount = 29;

// The event field's start cells, whatever the room: one is chosen by the
// tick count at entry and for every new life.
constexpr POINT kEventStartCells[] = {{68, 56},   {84, 74},   {129, 58},  {159, 64},  {179, 67},  {236, 63},
                                      {234, 88},  {258, 87},  {238, 105}, {204, 115}, {223, 132}, {226, 169},
                                      {225, 214}, {200, 231}, {168, 231}, {136, 219}, {91, 223},  {71, 197},
                                      {67, 174},  {62, 145},  {60, 117}};

constexpr GatewayCell kEventGateway{56, 94};
constexpr ZoneSpec kEventZones[] = {{0, 0, "MS_02", kEventGateway, {153, 14}, {}}};

PacketRouteTable MakeEventRoutes() {
  PacketRouteTable t = FieldRoutes();
  t[kMsgEventEnd] = kRouteEventEnd;
  t[kMsgTeamPoints] = kRouteTeamPoints;
  return t;
}

const PacketRouteTable& EventRoutes() {
  static const PacketRouteTable routes = MakeEventRoutes();
  return routes;
}

constexpr int kEventShutdownFrames[] = {CFieldHost::kSendDropAck, CFieldHost::kSendShutdownLocation};

}  // namespace

class CEventPlay {
 public:
  static void NewLife(CFieldHost& host, const POINT* cell) {
    const BoundEntries& e = Bound();
    if (!e.robot.SetNewUser) {
      // Only the robot can give itself the event equipment again: without
      // its entry the player leaves for the lobby once, as from a defeat in
      // the normal game, rather than play on with the mark and the appear
      // animation in every frame.
      host.LeaveAfterEndMark();
      return;
    }
    e.robot.SetNewUser();
    if (cell) {
      host.targetCellX_ = cell->x;
      host.targetCellY_ = cell->y;
      if (host.own_) {
        host.own_->x = cell->x * 32;
        host.own_->y = cell->y * 32;
      }
    }
    host.PlayAppearAnimation();
  }

  // The event's end, in every event host: its picture, then the lobby.
  static void ShowEventEnd(CFieldHost& host) {
    if (host.interfaceAsked_) return;
    ShowPicture(host, kEventMin, kEventBit, "EventEnd", 0);
    host.ReturnToInterface();
  }

  // A team contest's result: its picture, then the next contest with new
  // equipment, and the robot appears. Another result byte shows nothing.
  static void ShowVictory(CFieldHost& host, const BYTE* frame, int length) {
    if (length <= kTeamResultAt + 1) return;
    const BYTE result = frame[kTeamResultAt];
    if (result != kTeamGains && result != kTeamLoses) return;
    if (!ShowPicture(host, kEventMin, kEventBit, "Victory", result == kTeamGains ? 0 : 1)) return;
    Call(Bound().robot.SetNewUser);
    host.PlayAppearAnimation();
  }

  // The picture over the live field for fifty paced frames, with the sound
  // of the result. Without its picture the screen still stands its time; a
  // close asked for meanwhile ends it. False, with nothing shown, for a
  // repeat: the same picture asked for again while it shows (or before the
  // game has drawn a frame of its own since, the server's repeats having
  // waited in the receive ring).
  static bool ShowPicture(CFieldHost& host, const char* min, const char* bit, const char* animation,
                          DWORD index) {
    if (host.pictureUntilFrame_ == animation) return false;
    host.pictureUntilFrame_ = animation;
    const BoundEntries& e = Bound();
    const BlitEntries& blit = e.blit;
    SharedGameContext& context = *host.context_;
    Call(e.sound.LoadSound, kEndSoundPath, kEndSound, 1);
    Call(e.sound.PlaySetting, host.playBlock_, kEndSound);
    Call(e.sound.PlaySound, host.playBlock_);

    SpriteRecord picture;
    {
      CSpriteSet set;
      if (set.LoadSprite(min, bit) && set.SetAnimation(animation))
        gamehost::LoadSpriteFrame(set, index, picture, (context.screenWidth - kPictureWidth) / 2, kPictureTop,
                                  blit.BitToSurfaceGxBmp, kUploadSystemMemory);
    }
    const auto& order = host.variant_.frameOrder;
    const bool zoneMap = std::find(order.begin(), order.end(), DrawStep::kZoneMap) != order.end();
    CCommonUtil pacing;
    for (int f = 0; f < kResultFrames && !plat::CloseRequested(); ++f) {
      pacing.StartPacing();
      Call(blit.ClearPreviousAll);
      POINT unused{};
      Call(e.robot.GetLocation, &unused);
      Call(e.map.DrawMap);
      Call(e.loot.Draw);
      Call(e.monsters.ServerPlay);
      Call(e.rivals.Draw);
      Call(e.robot.Draw);
      Call(e.weapons.DrawWeapon);
      Call(e.gadgets.Draw);
      Call(e.screenView.Draw);
      host.DrawCoordinates();
      if (zoneMap) host.DrawZoneMap();
      if (picture.surface) Call(blit.PreviousPrintSprite, &picture, 0);
      Call(e.cursor.Draw);
      Call(blit.CurrentPrintExceptRect, &context.presentExceptRect);
      pacing.WaitPacing(kResultFrameMs);
    }
    gamehost::ReleaseSpriteFrame(picture, blit.ReleaseSprite);
    return true;
  }
};

std::span<const POINT> EventStartCells() { return kEventStartCells; }

POINT EventStartCellByTick() { return kEventStartCells[plat::GetTickCount() % std::size(kEventStartCells)]; }

void EventNewLife(CFieldHost& host, const POINT* cell) { CEventPlay::NewLife(host, cell); }

bool ShowEventPicture(CFieldHost& host, const char* min, const char* bit, const char* animation,
                      DWORD index) {
  return CEventPlay::ShowPicture(host, min, bit, animation, index);
}

void EventRoute(CFieldHost& host, BYTE route, const BYTE* frame, int length) {
  const BoundEntries& e = Bound();
  if (route == kRouteEventEnd) {
    CEventPlay::ShowEventEnd(host);
  } else if (route == kRouteTeamPoints) {
    Call(e.robot.GetProtocol, frame);
    Call(e.rivals.SCProtocol, frame);
    CEventPlay::ShowVictory(host, frame, length);
  }
}

HostVariant EventVariant(const char* build) {
  HostVariant v = FieldVariant();
  // The event's own builds of five components, named after the event; the
  // names stay for the library's life (a deque keeps its elements in place).
  static std::deque<std::string> paths;
  const std::pair<Component, const char*> families[] = {{kRobot, "RobotDll"},
                                                        {kMap, "TerrainDll"},
                                                        {kWeapons, "MunitionsDll"},
                                                        {kRivals, "RivalsDll"},
                                                        {kScreenView, "HudViewDll"}};
  for (const auto& [component, family] : families)
    v.components[component].path =
        paths.emplace_back(std::string(".\\Dlls\\GamePlugins\\") + build + family + ".dll").c_str();
  v.routes = &EventRoutes();
  v.zones = kEventZones;
  v.fixedMap = "MS_02";
  v.fixedGateway = kEventGateway;
  v.sounds = FieldSounds().first(kEventSoundCount);
  v.shutdownFrames = kEventShutdownFrames;
  v.leaveFrames = {};
  v.returnScreen = ScreenLobby;
  v.returnSetsCurrentScreen = true;
  v.returnWParam = kEventReturnWParam;
  v.zoneEnterByte = kEventZoneEnterByte;
  v.fieldLocation = kEventLocation;
  v.focusMainWindow = true;
  v.reloadStartsWeapons = false;
  v.extraEntries = kBindPaletteEffect | kBindSetNewUser;
  v.hooks.onEndMark = [](CFieldHost& host) { CEventPlay::NewLife(host, nullptr); };
  v.hooks.route = EventRoute;
  return v;
}

}  // namespace fieldhost
