// Start and shutdown of a game host: the component libraries, their
// binding and initialisation with the loading progress between them, the
// sounds, the zone's map and start cell, and the reverse at the end.
#include "FieldHost.h"

#include "common/ErrorLog.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace fieldhost {
namespace {

constexpr const char* kGadgetCatalogPath = ".\\KitCharacter\\Spw.chr";
constexpr const char* kBlitMissing = " BlitDll.dll file이 발견되지 않습니다.";
constexpr const char* kAudioMissing = " AudioDll.dll file이 발견되지 않습니다.";

// The order in which the libraries are loaded.
constexpr Component kLoadOrder[] = {kRobot,    kMap,        kWeapons, kRivals, kCursor,
                                    kMonsters, kScreenView, kLoot,    kPrompt, kGadgets};

struct SoundFile {
  const char* path;
  int id;
  int channels;
};
constexpr SoundFile kSounds[] = {
    {".\\Sound\\GunFire.wav", 122, 4},
    {".\\Sound\\Missile01.wav", 113, 3},
    {".\\Sound\\Expire10.wav", 135, 3},
    {".\\Sound\\Empty_gun.WAV", 123, 2},
    {".\\Sound\\GunExpire.wav", 124, 2},
    {".\\Sound\\accel.wav", 136, 2},
    {".\\Sound\\energy_gun_fire.wav", 409, 2},
    {".\\Sound\\OpenWindow03.wav", 137, 1},
    {".\\Sound\\CloseWindow01.wav", 138, 1},
    {".\\Sound\\button on.wav", 118, 1},
    {".\\Sound\\Gateway.wav", 132, 1},
    {".\\Sound\\GatherExpire.wav", 1000, 1},
    {".\\Sound\\Sword_Using.wav", 400, 3},
    {".\\Sound\\Sword_defeat.wav", 401, 3},
    {".\\Sound\\mineral_out.wav", 402, 2},
    {".\\Sound\\GetItem.wav", 403, 2},
    {".\\Sound\\ok.wav", 404, 2},
    {".\\Sound\\BeAttacked.wav", 406, 2},
    {".\\Sound\\Warning.wav", 410, 1},
    {".\\Sound\\Nuclear_Time.wav", 412, 8},
    {".\\Sound\\Nuclear_Bomb.wav", 411, 1},
    {".\\Sound\\shieldfilm.wav", 414, 2},
    {".\\Sound\\FlashBomb.wav", 415, 2},
    {".\\Sound\\ShadowShark.wav", 416, 1},
    {".\\Sound\\Yark.wav", 417, 2},
    {".\\Sound\\Teleport_FadeOut.wav", 418, 2},
    {".\\Sound\\Teleport_FadeIn.wav", 419, 2},
    {".\\Sound\\Mob\\Create_Mob.wav", 520, 1},
    {".\\Sound\\raisershot.wav", 450, 4},
    {".\\Sound\\energytan.wav", 451, 5},
    {".\\Sound\\missile4.wav", 452, 4},
    {".\\Sound\\missile6.wav", 453, 4},
    {".\\Sound\\energypo.wav", 454, 3},
    {".\\Sound\\swordlight.wav", 455, 3},
    {".\\Sound\\energypobomb.wav", 456, 3},
    {".\\Sound\\m6bomb.wav", 457, 6},
    {".\\Sound\\missile2.wav", 458, 3},
    {".\\Sound\\boosterfill.wav", 460, 2},
    {".\\Sound\\swordbomb.wav", 461, 3},
    {".\\Sound\\energytanbomb.wav", 462, 3},
};

std::string MapPath(const char* name, const char* extension) {
  return std::string(".\\map\\") + name + extension;
}

}  // namespace

BoundEntries& Bound() {
  static BoundEntries entries;
  return entries;
}

const ZoneSpec* FindZone(std::span<const ZoneSpec> zones, std::int32_t x, std::int32_t y) {
  for (const ZoneSpec& zone : zones)
    if (zone.x == x && zone.y == y) return &zone;
  return nullptr;
}

void CFieldHost::Initialize(HWND mainWindow, SharedGameContext* context, HINSTANCE ownModule) {
  BoundEntries& e = Bound();
  mainWindow_ = mainWindow;
  context_ = context;
  context_->presentExceptRect.left = 0;
  context_->dialogActive = 0;
  appearPlayed_ = 0;
  markerGate_.Start(600);

  requestedZoneX_ = context_->zoneX;
  requestedZoneY_ = context_->zoneY;
  ChooseStartCell();
  SelectGateway();
  shake_ = 0;
  zoneMoveConfirmed_ = 1;
  zoneMoving_ = 0;
  ownModule_ = ownModule;

  context_->gadgets.CreateEntries();
  context_->gadgets.LoadFile(kGadgetCatalogPath);

  LoadComponents();
  BindGraphics();
  BindSound();

  Call(e.blit.ClearCurrentAll);
  DrawLoadingScreen(0);
  LoadGameIntSprites();
  SetMarkerPositions();

  DrawLoadingScreen(10);
  BindComponent(kMap);
  const ZoneSpec* zone = FindZone(variant_.zones, context_->zoneX, context_->zoneY);
  if (zone) {
    LoadZoneMap(MapPath(zone->mapName, ".min").c_str(), MapPath(zone->mapName, ".bit").c_str(),
                MapPath(zone->mapName, ".map").c_str());
  } else {
    LoadZoneMap(nullptr, nullptr, nullptr);
  }

  DrawLoadingScreen(13);
  BindComponent(kRobot);
  DrawLoadingScreen(25);
  BindComponent(kRivals);
  DrawLoadingScreen(30);
  BindComponent(kWeapons);
  DrawLoadingScreen(50);
  BindComponent(kCursor);
  DrawLoadingScreen(60);
  BindComponent(kMonsters);
  DrawLoadingScreen(70);
  DrawLoadingScreen(80);
  DrawLoadingScreen(100);
  BindComponent(kScreenView);
  BindComponent(kLoot);
  BindComponent(kPrompt);
  BindComponent(kGadgets);

  Call(e.robot.SetMapInfo, map_.header, map_.cells, map_.states);
  Call(e.weapons.SetMapInfo, map_.header, map_.cells, map_.states);
  Call(e.rivals.SetMapInfo, map_.header, map_.cells, map_.states);
  Call(e.cursor.SetMapInfo, map_.header, map_.cells, map_.states);
  Call(e.monsters.SetMapInfo, map_.header, map_.cells, map_.states);
  Call(e.loot.SetMapInfo, map_.header, map_.cells, map_.states);
  Call(e.screenView.SetMapInfo, map_.header, map_.cells, map_.states);

  Call(e.robot.InitializeAfter);
  Call(e.rivals.InitializeAfter);
  Call(e.screenView.InitializeAfter);
  Call(e.weapons.InitializeAfter);
  Call(e.loot.InitializeAfter);
  Call(e.monsters.InitializeAfter);
  Call(e.monsters.SetMobAIPlayMode, 0);

  own_ = Call(e.robot.GetMytypeData);
  if (own_) {
    own_->x = targetCellX_ * 32;
    own_->y = targetCellY_ * 32;
  }

  for (int i = 0; i < 2; ++i) {
    Call(e.blit.ClearPreviousAll);
    Call(e.blit.CurrentPrintAll);
  }
  FadeIn();

  SendProtocol(kSendLocationField);
  SendProtocol(kSendZoneEnter);
  // The home loop whatever the zone; musicLoop_ remembers which loop a zone
  // move must stop.
  Call(e.sound.PlaySoundLoop, kHomeLoop);
  musicLoop_ = kHomeLoop;

  coordinatesAt_ = {context_->screenWidth - 165, 0};
  context_->dialogKind = 3;
  context_->dialogActive = 1;
}

void CFieldHost::ChooseStartCell() {
  const ZoneSpec* zone = FindZone(variant_.zones, context_->zoneX, context_->zoneY);
  if (!zone && !variant_.zones.empty()) zone = &variant_.zones.front();
  if (!zone || zone->startCells.empty()) return;
  const POINT cell = zone->startCells[plat::GetTickCount() % zone->startCells.size()];
  targetCellX_ = cell.x;
  targetCellY_ = cell.y;
}

void CFieldHost::SelectGateway() {
  if (const ZoneSpec* zone = FindZone(variant_.zones, context_->zoneX, context_->zoneY))
    gateway_ = zone->gateway;
}

void CFieldHost::LoadComponents() {
  for (Component c : kLoadOrder) modules_[c] = plat::LoadLibrary(variant_.components[c].path);
}

void CFieldHost::BindGraphics() {
  if (!context_->hBlitDll) CErrorLog::ShowError(kBlitMissing);
  Bound().blit.Bind(context_->hBlitDll);
}

void CFieldHost::BindSound() {
  static CErrorLog log;
  if (!context_->hAudioDll) CErrorLog::ShowError(kAudioMissing);
  SoundEntries& sound = Bound().sound;
  sound.Bind(context_->hAudioDll);
  Call(sound.Initialize, mainWindow_, &log);
  RegisterSounds();
}

void CFieldHost::RegisterSounds() {
  SoundEntries& sound = Bound().sound;
  for (const SoundFile& s : kSounds) {
    Call(sound.LoadSound, s.path, s.id, s.channels);
    // The one loop sits after the sword sounds, in the list's order.
    if (s.id == 401) Call(sound.LoadSoundLoop, kHomeMusic, kHomeLoop);
  }
}

void CFieldHost::BindComponent(Component c) {
  BoundEntries& e = Bound();
  const HINSTANCE m = modules_[c];
  const ComponentLibrary& library = variant_.components[c];
  if (!m && library.missingText) CErrorLog::ShowError(library.missingText);
  switch (c) {
    case kMap:
      e.map.Bind(m);
      Call(e.map.Initialize, context_, ownModule_);
      break;
    case kRobot:
      e.robot.Bind(m);
      Call(e.robot.Initialize, mainWindow_, context_, ownModule_);
      break;
    case kWeapons:
      e.weapons.Bind(m);
      Call(e.weapons.Initialize, mainWindow_, context_, ownModule_);
      break;
    case kRivals:
      e.rivals.Bind(m);
      Call(e.rivals.Initialize, context_, mainWindow_, ownModule_);
      break;
    case kCursor:
      e.cursor.Bind(m);
      Call(e.cursor.Initialize, context_, mainWindow_, ownModule_);
      break;
    case kMonsters:
      e.monsters.Bind(m);
      Call(e.monsters.Initialize, context_, mainWindow_, ownModule_);
      break;
    case kScreenView:
      e.screenView.Bind(m);
      Call(e.screenView.Initialize, context_, mainWindow_, ownModule_);
      break;
    case kLoot:
      e.loot.Bind(m);
      Call(e.loot.Initialize, context_, mainWindow_, ownModule_);
      break;
    case kPrompt:
      e.prompt.Bind(m);
      Call(e.prompt.Initialize, context_, mainWindow_, ownModule_);
      break;
    case kGadgets:
      e.gadgets.Bind(m);
      Call(e.gadgets.Initialize, context_, mainWindow_, ownModule_);
      break;
    case kComponentCount: break;
  }
}

void CFieldHost::LoadZoneMap(const char* minPath, const char* bitPath, const char* mapPath) {
  MapEntries& map = Bound().map;
  if (minPath) Call(map.LoadMap, minPath, bitPath, mapPath);
  Call(map.SetViewRect, &context_->viewRect);
  map_ = MapInfo{};
  Call(map.GetMapInfo, &map_.header, &map_.cells, &map_.states);
}

void CFieldHost::Unload() {
  BoundEntries& e = Bound();
  SendProtocol(kSendDropAck);
  SendProtocol(kSendShutdownLocation);
  FadeOut();
  Call(e.sound.Destroy);
  musicLoop_ = 0;

  auto release = [this](Component c, auto destroy) {
    Call(destroy);
    if (modules_[c]) plat::FreeLibrary(modules_[c]);
    modules_[c] = nullptr;
  };
  release(kRivals, e.rivals.Destroy);
  release(kWeapons, e.weapons.Destroy);
  release(kCursor, e.cursor.Destroy);
  release(kMonsters, e.monsters.Destroy);
  release(kScreenView, e.screenView.Destroy);
  release(kLoot, e.loot.Destroy);
  release(kPrompt, e.prompt.Destroy);
  release(kGadgets, e.gadgets.Destroy);
  release(kMap, e.map.Destroy);
  // The robot library stays loaded: only its object goes.
  Call(e.robot.Destroy);
  // Nothing of the freed libraries is called again.
  const BlitEntries blit = e.blit;
  const SoundEntries sound = e.sound;
  e = BoundEntries{};
  e.blit = blit;
  e.sound = sound;

  SendProtocol(kSendUserListLeave);
  SendLeaveLocation();
}

}  // namespace fieldhost

namespace fieldhost {

void CFieldHost::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  Call(Bound().robot.GetWindowMessage, message, wParam, lParam);
}

}  // namespace fieldhost
