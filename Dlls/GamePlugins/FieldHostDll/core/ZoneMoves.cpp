// Zone moves with the server's consent, the exit through a gateway, and the
// full-screen transitions: loading screen, fades, appear animation and the
// zone-move animation.
#include <algorithm>
#include <cstring>
#include <string>

#include "FieldHost.h"
#include "RivalsDll/UserRecord.h"
#include "gamehost/SpriteFrames.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"

namespace fieldhost {
namespace {

constexpr const char* kLoadingMin = ".\\Picdata\\GameData\\Etc\\Loading.min";
constexpr const char* kLoadingBit = ".\\Picdata\\GameData\\Etc\\Loading.bit";
constexpr int kGatewaySound = 132;
constexpr DWORD kCopyWait = 16777216;
constexpr int kLoadingWidth = 800, kLoadingHeight = 600;
constexpr int kAppearFrames = 20;
// Pictures 0 to 16 play without the robot; the last three, 17 to 19, are drawn over it.
constexpr int kAppearRobotFrom = 17;
constexpr DWORD kZoneStepMs = 200;
// Fifteen steps of a little over 200 ms make a zone move last about three seconds.
constexpr int kZoneSteps = 15;
constexpr int kBarPieces = 10, kBarLeft = 70, kBarStep = 20;

bool IsHomeZone(const SharedGameContext& c) { return c.zoneX == 0 && c.zoneY == 0; }

}  // namespace

// The map name of a MsgZoneMove names files: it must be a short plain file
// name inside the frame (no folder, no "..", no control bytes).
static bool IsPlainMapName(const BYTE* frame, int length, std::string* name) {
  const int start = kZoneMoveMapNameAt;
  const int end = length - 1;  // the closing byte
  if (end <= start) return false;
  const BYTE* first = frame + start;
  // The search stops before the closing byte, so a name without its own zero inside the frame is
  // refused instead of being read past the end.
  const BYTE* nul = static_cast<const BYTE*>(std::memchr(first, 0, static_cast<std::size_t>(end - start)));
  if (!nul) return false;
  const std::string text(reinterpret_cast<const char*>(first), static_cast<std::size_t>(nul - first));
  if (text.empty() || text.size() > CFieldHost::kMaxMapName) return false;
  if (text.find("..") != std::string::npos) return false;
  // Taken as unsigned, bytes from 0x80 up are not mistaken for control bytes, so names outside
  // ASCII pass.
  for (unsigned char c : text)
    if (c < 0x20 || c == '\\' || c == '/' || c == ':') return false;
  *name = text;
  return true;
}

// Sorts a request into exit, move inside the zone or change of zone, and sets the flags
// DrawZoneMoveFrame and the packet handlers work with. From zone (1, 0), a request for zone (2,
// 0), cell (5, 5) is a zone change, and one for zone (1, 0), cell (5, 5) stays inside. A move
// inside starts no transition here.
void CFieldHost::ZoneMove(std::int32_t zoneX, std::int32_t zoneY, std::int32_t cellX, std::int32_t cellY) {
  // Called from within a frame's handling, the move waits in pendingMove_ until RouteProtocol has
  // finished with the frame.
  if (routing_) {
    pendingMove_ = PendingMove{zoneX, zoneY, cellX, cellY};
    return;
  }
  requestedZoneX_ = zoneX;
  requestedZoneY_ = zoneY;
  targetCellX_ = cellX;
  targetCellY_ = cellY;
  // Cell (0, 0) stands for the exit and is tested first, so the zone numbers do not matter then.
  if (cellX == 0 && cellY == 0) {
    zoneMoveKind_ = kMoveExit;
  } else if (zoneX == context_->zoneX && zoneY == context_->zoneY) {
    zoneMoveKind_ = kMoveInside;
  } else {
    zoneMoveKind_ = kMoveZone;
  }
  zoneMoveStep_ = 0;
  if (zoneMoveKind_ == kMoveZone) {
    zoneMoving_ = 1;
    // A change of zone waits for the server; the flag is set again when its frame arrives.
    zoneMoveConfirmed_ = 0;
    if (variant_.asksZoneChange) SendProtocol(kSendZoneChange);
  } else if (zoneMoveKind_ == kMoveExit) {
    zoneMoving_ = 1;
    // An exit needs no consent, so it counts as confirmed from the start.
    zoneMoveConfirmed_ = 1;
    if (variant_.hooks.onExit) variant_.hooks.onExit(*this);
  }
}

// A build whose loop does not follow the zone (the match's combat music)
// keeps it through zone changes and reloads.
void CFieldHost::StopZoneMusic() {
  if (!variant_.zoneMusic) return;
  if (musicLoop_) Call(Bound().sound.DeleteSoundLoop, musicLoop_);
  musicLoop_ = 0;
}

void CFieldHost::PlayZoneMusic() {
  if (!variant_.zoneMusic) return;
  const SoundEntries& sound = Bound().sound;
  const bool home = IsHomeZone(*context_);
  const int loop = home ? kHomeLoop : kOtherLoop;
  // The old loop goes before the new one is loaded, since musicLoop_ can remember only one loop to
  // delete.
  StopZoneMusic();
  Call(sound.LoadSoundLoop, home ? kHomeMusic : kOtherMusic, loop);
  Call(sound.PlaySoundLoop, loop);
  musicLoop_ = loop;
}

// Handles the two answers of a zone change. The first grants or refuses the request, and on
// consent the host sends kSendZoneMove; the second names the new map and triggers the reload.
// False means the frame was malformed and changed nothing.
bool CFieldHost::OnZoneMovePacket(const BYTE* frame, int length) {
  const BoundEntries& e = Bound();
  const BYTE id = frame[frame::kIdAt];
  if (id == kMsgZoneChange) {
    if (length < 5) return false;
    StopZoneMusic();
    if (frame[3] == 1) {
      // The context takes the new zone here, before the map frame comes, because ReloadZone and
      // PlayZoneMusic later read the zone from it.
      context_->zoneX = requestedZoneX_;
      context_->zoneY = requestedZoneY_;
      if (!zoneMoveConfirmed_) SendProtocol(kSendZoneMove);
    } else {
      zoneMoving_ = 0;
    }
    return true;
  }

  std::string mapName;
  // Nothing has been touched yet, so a bad map name leaves the current zone running.
  if (!IsPlainMapName(frame, length, &mapName)) return false;
  StopZoneMusic();
  Call(e.robot.GetProtocol, frame);
  Call(e.robot.SendProtocol, kRobotReportState);
  zoneMoveConfirmed_ = 1;
  zoneMoveStep_ = 0;
  ReloadZone(mapName.c_str());
  PlayZoneMusic();
  if (own_ && variant_.beginnerShield) {
    // The shield works in the home zone only: arriving there turns a held shield active, and
    // leaving turns an active one back to held. Any other state stays as it is.
    if (IsHomeZone(*context_) && own_->beginner == kBeginnerShieldHeld)
      own_->beginner = kBeginnerShieldActive;
    else if (!IsHomeZone(*context_) && own_->beginner == kBeginnerShieldActive)
      own_->beginner = kBeginnerShieldHeld;
  }
  return true;
}

// Swaps the map under the running components. The map is rebuilt first, because each SetMapInfo
// call passes on the contents of map_; a component left out would go on with the old zone's data.
// The context must already hold the new zone, which selects the minimap.
void CFieldHost::ReloadZone(const char* mapName) {
  const BoundEntries& e = Bound();
  const std::string base = std::string(".\\map\\") + mapName;
  // The loading screens between the steps, where the build shows them.
  auto progress = [this](int percent) {
    if (variant_.reloadLoading) DrawLoadingScreen(percent);
  };
  progress(0);
  Call(e.map.Destroy);
  Call(e.map.Initialize, context_, ownModule_);
  LoadZoneMap((base + ".min").c_str(), (base + ".bit").c_str(), (base + ".map").c_str());
  progress(20);
  Call(e.robot.SetMapInfo, map_.header, map_.cells, map_.states);
  progress(40);
  Call(e.loot.SetMapInfo, map_.header, map_.cells, map_.states);
  progress(50);
  Call(e.weapons.SetMapInfo, map_.header, map_.cells, map_.states);
  if (variant_.reloadStartsWeapons) Call(e.weapons.InitializeAfter);
  progress(60);
  // The old zone's players, and below them its monsters, are removed before their components take
  // the new cells.
  Call(e.rivals.DeleteAllUsers);
  Call(e.rivals.SetMapInfo, map_.header, map_.cells, map_.states);
  progress(70);
  Call(e.monsters.RemoveAllMobs);
  Call(e.monsters.SetMapInfo, map_.header, map_.cells, map_.states);
  progress(80);
  Call(e.cursor.SetMapInfo, map_.header, map_.cells, map_.states);
  progress(90);
  Call(e.screenView.DeleteUserListData);
  Call(e.screenView.LoadMinimapSprite, context_->zoneX, context_->zoneY);
  progress(100);
  SelectGateway();
}

// Draws the layers that lie under the weapons and the screen view, from back to front; callers add
// the rest themselves.
void CFieldHost::DrawWorldUnder() {
  const BoundEntries& e = Bound();
  Call(e.map.DrawMap);
  Call(e.loot.Draw);
  // Locally run monsters are drawn by their own frame only.
  if (variant_.monsterPlay != MonsterPlay::kLocal) Call(e.monsters.ServerPlay);
  Call(e.rivals.Draw);
}

// Draws one frame of a running zone move and advances its clock. It ends the move itself by
// clearing both flags after the last step.
void CFieldHost::DrawZoneMoveFrame() {
  const BoundEntries& e = Bound();
  POINT p{};
  Call(e.robot.GetLocation, &p);
  if (zoneMoveKind_ == kMoveExit) {
    Call(e.sound.PlaySetting, playBlock_, kGatewaySound);
    Call(e.sound.PlaySound, playBlock_);
  }
  DrawWorldUnder();
  if (zoneMoveKind_ == kMoveExit)
    Call(e.map.DrawZoneMoveObjectAni, static_cast<int>(p.x), static_cast<int>(p.y),
         static_cast<BYTE>(zoneMoveStep_));
  Call(e.weapons.DrawWeapon);
  Call(e.screenView.Draw);
  Call(e.blit.CurrentPrintExceptRect, &context_->presentExceptRect);

  const DWORD now = plat::GetTickCount();
  // The step follows the clock and not the frame rate, but rises by one per call at most, so slow
  // frames lengthen the move. The unsigned difference stays right when the tick count wraps.
  if (now - lastZoneStepTick_ > kZoneStepMs) {
    lastZoneStepTick_ = now;
    ++zoneMoveStep_;
  }
  if (zoneMoveStep_ >= kZoneSteps) {
    if (zoneMoveKind_ == kMoveExit) ReturnToInterface();
    zoneMoving_ = 0;
    zoneMoveConfirmed_ = 0;
  }
}

// Percent 0 loads the pictures and 100 releases them, so a series of calls has to begin with 0 and
// finish with 100; the calls between only draw.
void CFieldHost::DrawLoadingScreen(int percent) {
  const BlitEntries& blit = Bound().blit;
  if (variant_.loading == LoadingScreen::kNone) return;
  if (variant_.loading == LoadingScreen::kBar) {
    DrawLoadingBar(percent);
    return;
  }
  if (percent == 0) {
    CSpriteSet set;
    if (set.LoadSprite(kLoadingMin, kLoadingBit) && set.SetAnimation("Loading")) {
      for (DWORD i = 0; i < 2; ++i) {
        gamehost::LoadSpriteFrame(set, i, loading_[i], 0, 0, blit.BitToSurfaceGxBmp, kUploadSystemMemory);
      }
    }
  }
  const int w = context_->screenWidth, h = context_->screenHeight;
  if (loading_[0].surface) {
    RECT source{};
    loading_[0].GetRect(&source);
    Call(blit.SpriteToSpriteCopy, nullptr, &loading_[0], RECT{0, 0, w, h}, source, 0, kCopyWait);
  }
  if (loading_[1].surface) {
    // The second picture is uncovered from the left over the first. At 40 percent on a screen 1024
    // wide, the left 320 of 800 source columns are stretched over 409 pixels.
    Call(blit.SpriteToSpriteCopy, nullptr, &loading_[1], RECT{0, 0, percent * w / 100, h},
         RECT{0, 0, percent * kLoadingWidth / 100, kLoadingHeight}, 0, kCopyWait);
  }
  Call(blit.CurrentPrintExceptRect, &context_->presentExceptRect);
  if (percent == 100) {
    for (SpriteRecord& record : loading_) gamehost::ReleaseSpriteFrame(record, blit.ReleaseSprite);
  }
}

// The background over the whole screen and a bar of ten pieces at the
// bottom left, one full piece for every ten per cent.
void CFieldHost::DrawLoadingBar(int percent) {
  const BlitEntries& blit = Bound().blit;
  const int w = context_->screenWidth, h = context_->screenHeight;
  SpriteRecord& background = loading_[0];
  if (percent == 0) {
    CSpriteSet set;
    if (set.LoadSprite(kLoadingMin, kLoadingBit) && set.SetAnimation("Loading")) {
      // Picture 0 is the background, 1 the piece drawn in all ten places and 2 the full piece laid
      // over it.
      for (DWORD i = 0; i < 3; ++i)
        gamehost::LoadSpriteFrame(set, i, loading_[i], 0, 0, blit.BitToSurfaceGxBmp, kUploadSystemMemory);
      background.SetPosition((w - background.width) / 2, (h - background.height) / 2);
    }
  }
  if (background.surface) {
    Call(blit.SpriteToSpriteCopy, nullptr, &background, RECT{0, 0, w, h},
         RECT{0, 0, background.width, background.height}, 0, kCopyWait);
  }
  // Tens are rounded down: 45 percent gives 4 full pieces.
  const int full = std::clamp(percent, 0, 100) / 10;
  const int y = h - 60;
  // The first ten rounds draw the empty bar and the rest cover it from the left. At 45 percent
  // there are 14 rounds, and the last four land at x 70, 90, 110 and 130.
  for (int piece = 0; piece < kBarPieces + full; ++piece) {
    SpriteRecord& record = loading_[piece < kBarPieces ? 1 : 2];
    if (!record.surface) continue;
    record.SetPosition(kBarLeft + kBarStep * (piece % kBarPieces), y);
    Call(blit.PreviousPrintSprite, &record, 0);
  }
  Call(blit.CurrentPrintExceptRect, &context_->presentExceptRect);
  if (percent == 100) {
    for (SpriteRecord& record : loading_) gamehost::ReleaseSpriteFrame(record, blit.ReleaseSprite);
  }
}

void CFieldHost::FadeIn() {
  const BoundEntries& e = Bound();
  // The levels go to zero before the scene is presented, so it does not flash up at full
  // brightness ahead of the fade.
  Call(e.blit.FadeInOut, 0, 0, 0);
  Call(e.map.DrawMap);
  if (variant_.monsterPlay != MonsterPlay::kLocal) Call(e.monsters.ServerPlay);
  Call(e.rivals.Draw);
  Call(e.weapons.DrawWeapon);
  Call(e.blit.CurrentPrintExceptRect, &context_->presentExceptRect);
  // 71 steps with 10 ms of sleep each take at least 0.7 seconds, during which nothing else in this
  // thread runs.
  for (int i = 30; i <= 100; ++i) {
    plat::Sleep(10);
    Call(e.blit.FadeInOut, i, i, i);
  }
  Call(e.blit.SetPalette);
}

void CFieldHost::FadeOut() {
  const BlitEntries& blit = Bound().blit;
  for (int n = 100; n >= 1; --n) {
    plat::Sleep(5);
    // The first level runs from 200 down to 2 while the other two run from 100 to 1, so it falls
    // behind them in fading.
    Call(blit.FadeInOut, 2 * n, n, n);
  }
  Call(blit.ClearPreviousAll);
  Call(blit.ClearCurrentAll);
  Call(blit.FadeInOut, 0, 0, 0);
}

// Runs its own loop of 20 pictures at 50 ms, so it holds the caller for about a second.
void CFieldHost::PlayAppearAnimation() {
  const BoundEntries& e = Bound();
  CIntervalGate gate;
  gate.Start(50);
  // Centres a 96-pixel square and shifts it 15 to the left: on an 800 by 600 screen it stands at
  // (337, 252).
  const int x = ((context_->screenWidth - 96) >> 1) - 15;
  const int y = (context_->screenHeight - 96) >> 1;
  SpriteRecord frames[kAppearFrames];
  {
    // The inner block drops the sprite set before the animation starts; the records need only
    // their uploaded surfaces.
    CSpriteSet set;
    if (set.LoadSprite(kGameIntMin, kGameIntBit) && set.SetAnimation("GameInt_Appear")) {
      for (int f = 0; f < kAppearFrames; ++f)
        gamehost::LoadSpriteFrame(set, static_cast<DWORD>(f), frames[f], x, y, e.blit.BitToSurfaceGxBmp,
                                  kUploadSystemMemory);
    }
  }
  POINT location{};
  Call(e.robot.GetLocation, &location);
  Call(e.sound.PlaySetting, playBlock_, kGatewaySound);
  Call(e.sound.PlaySound, playBlock_);

  for (int f = 0; f < kAppearFrames; ++f) {
    Call(e.blit.ClearPreviousAll);
    DrawWorldUnder();
    if (f < kAppearRobotFrom) {
      // A picture that failed to load is left out, while its time slot and the world behind it are
      // still shown.
      if (frames[f].surface) Call(e.blit.PreviousPrintSprite, &frames[f], 0);
    } else {
      Call(e.robot.Draw);
      if (frames[f].surface) Call(e.blit.PreviousPrintPalettEffect, &frames[f], 0, 0);
    }
    Call(e.weapons.DrawWeapon);
    Call(e.screenView.Draw);
    Call(e.blit.CurrentPrintExceptRect, &context_->presentExceptRect);
    // Each picture stays until the gate fires; the wait sleeps instead of spinning.
    while (!gate.IsElapsed()) plat::Sleep(std::max<DWORD>(1, gate.MsUntilElapsed()));
  }
  if (own_) own_->direction = 0;
  // The records are local, so their surfaces must be given back before the method returns.
  for (SpriteRecord& record : frames) gamehost::ReleaseSpriteFrame(record, e.blit.ReleaseSprite);
}

// The gateway's own animation at the robot, 14 frames back to back; the
// robot itself is not drawn and then stands a little higher.
void CFieldHost::PlayGatewayEntryAnimation() {
  const BoundEntries& e = Bound();
  POINT p{};
  Call(e.robot.GetLocation, &p);
  Call(e.sound.PlaySetting, playBlock_, kGatewaySound);
  Call(e.sound.PlaySound, playBlock_);
  // Counting down plays the steps in the opposite direction to the exit in DrawZoneMoveFrame,
  // where the step rises. There is no wait in the loop, so drawing alone sets the pace.
  for (int step = 13; step >= 0; --step) {
    Call(e.blit.ClearPreviousAll);
    Call(e.map.DrawMap);
    Call(e.loot.Draw);
    // Narrower than the test in DrawWorldUnder, which draws the monsters for every mode but
    // kLocal; calling that method here would change what is shown.
    if (variant_.monsterPlay == MonsterPlay::kCreepHost) Call(e.monsters.ServerPlay);
    Call(e.rivals.Draw);
    Call(e.map.DrawZoneMoveObjectAni, static_cast<int>(p.x), static_cast<int>(p.y), static_cast<BYTE>(step));
    Call(e.weapons.DrawWeapon);
    Call(e.screenView.Draw);
    Call(e.blit.CurrentPrintExceptRect, &context_->presentExceptRect);
  }
  if (own_) {
    own_->direction = 0;
    own_->y -= variant_.gatewayRise;
  }
}

}  // namespace fieldhost
