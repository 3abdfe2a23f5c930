// Start and shutdown of a game host: the component libraries, their
// binding and initialisation with the loading progress between them, the
// sounds, the zone's map and start cell, and the reverse at the end.
#include "FieldHost.h"

#include "common/ErrorLog.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/SharedGameContext.h"

namespace fieldhost {
namespace {

constexpr const char* kGadgetCatalogPath = ".\\KitCharacter\\Spw.chr";
constexpr const char* kBlitMissing = " BlitDll.dll file이 발견되지 않습니다.";
constexpr const char* kAudioMissing = " AudioDll.dll file이 발견되지 않습니다.";

// Builds a path relative to the working directory: "MS_02" with ".min" gives ".\map\MS_02.min".
std::string MapPath(const char* name, const char* extension) {
  return std::string(".\\map\\") + name + extension;
}

}  // namespace

// A function-local static, built on first use. Unload assigns to it in place, so references taken
// from here stay valid, while pointers copied out of it may go stale.
BoundEntries& Bound() {
  static BoundEntries entries;
  return entries;
}

// The first match wins if two entries share coordinates. The result points into the caller's table
// and is valid only as long as that table.
const ZoneSpec* FindZone(std::span<const ZoneSpec> zones, std::int32_t x, std::int32_t y) {
  for (const ZoneSpec& zone : zones)
    if (zone.x == x && zone.y == y) return &zone;
  return nullptr;
}

// The order matters: zone and start cell are settled before the map is loaded, graphics are bound
// before the first drawing, every start step is done before the map hand-over, and the robot's
// record is fetched only after the second start phase.
void CFieldHost::Initialize(HWND mainWindow, SharedGameContext* context, HINSTANCE ownModule) {
  BoundEntries& e = Bound();
  const HostVariant& v = variant_;
  const bool noticeUntilAnswer = v.notice == StartNotice::kUntilServerAnswers;
  mainWindow_ = mainWindow;
  context_ = context;
  context_->presentExceptRect.left = 0;
  // While the start runs, the notice is the other way round from its end.
  if (v.noticeClearedAtStart) context_->dialogActive = noticeUntilAnswer ? 0 : 1;
  appearPlayed_ = 0;
  interfaceAsked_ = false;
  pictureUntilFrame_.clear();
  matchOver_ = 0;
  outcomeShown_ = false;
  disconnectShown_ = false;
  lastDefeated_ = 0;
  if (v.zoneMap) markerGate_.Start(600);

  // Overwrites the zone in the shared context before it is copied below and before the start cell
  // and gateway are looked up by it. A variant with fixedMapKeepsZone leaves the caller's zone in
  // place.
  if (v.fixedMap && !v.fixedMapKeepsZone) {
    context_->zoneX = v.fixedZone.x;
    context_->zoneY = v.fixedZone.y;
  }
  requestedZoneX_ = context_->zoneX;
  requestedZoneY_ = context_->zoneY;
  ChooseStartCell();
  SelectGateway();
  // Measured from the right edge: a screen 800 wide with coordinatesRight at 100 puts the text at
  // x = 700.
  coordinatesAt_ = {context_->screenWidth - v.coordinatesRight, 0};
  shake_ = 0;
  zoneMoveConfirmed_ = 1;
  zoneMoving_ = 0;
  ownModule_ = ownModule;

  context_->gadgets.CreateEntries();
  context_->gadgets.LoadFile(kGadgetCatalogPath);

  // Loads all the libraries first; binding and initialising them is left to the start steps.
  LoadComponents();
  BindGraphics();
  BindSound();

  Call(e.blit.ClearCurrentAll);
  DrawLoadingScreen(0);
  if (v.zoneMap) {
    LoadGameIntSprites();
    SetMarkerPositions();
  }
  // Each step may draw, bind or do both. A negative percent draws nothing, and kComponentCount
  // stands for no component, so a step with 40 and kRobot draws 40 percent and then starts the
  // robot.
  for (const LoadStep& step : v.startSteps) {
    if (step.percent >= 0) DrawLoadingScreen(step.percent);
    if (step.bind != kComponentCount) BindComponent(step.bind);
  }

  // The grid is built from map_, which the map's start step filled. The monsters receive a bare
  // pointer to its storage, so rebuilding or resizing it means calling SetCrashBlock again.
  if (v.monsterPlay == MonsterPlay::kLocal) BuildBlockedCellGrid();
  SetMapInfoAll();
  if (v.monsterPlay == MonsterPlay::kLocal) Call(e.monsters.SetCrashBlock, blockedCells_.data());

  Call(e.robot.InitializeAfter);
  Call(e.rivals.InitializeAfter);
  Call(e.screenView.InitializeAfter);
  Call(e.weapons.InitializeAfter);
  Call(e.loot.InitializeAfter);
  Call(e.monsters.InitializeAfter);
  Call(e.events.InitializeAfter);
  Call(e.monsters.SetMobAIPlayMode, v.monsterPlay == MonsterPlay::kLocal ? 1 : 0);

  own_ = Call(e.robot.GetMytypeData);
  if (own_) {
    // A cell is 32 units wide and high: cell 68, 56 without a shift gives 2176, 1792.
    own_->x = targetCellX_ * 32 + v.startShiftX;
    own_->y = targetCellY_ * 32;
  }
  if (v.finalLoading >= 0) DrawLoadingScreen(v.finalLoading);

  for (int i = 0; i < 2; ++i) {
    // The flag changes only which surface is cleared; the same call presents it in either case.
    Call(v.startKeepsLoadingPicture ? e.blit.ClearCurrentAll : e.blit.ClearPreviousAll);
    Call(e.blit.CurrentPrintAll);
  }
  FadeIn();
  if (v.appear == Appear::kGatewayAtEntry) {
    PlayGatewayEntryAnimation();
    // Stays 0 from the reset above for every other kind of appearance.
    appearPlayed_ = 1;
  }

  for (int code : v.entryFrames) SendProtocol(code);
  // The start loop whatever the zone; musicLoop_ remembers which loop a zone
  // move must stop.
  Call(e.sound.PlaySoundLoop, v.startLoop);
  musicLoop_ = v.startLoop;

  context_->dialogKind = 3;
  // Unlike the assignment near the top, this one does not depend on noticeClearedAtStart. With
  // kUntilServerAnswers the notice is up from here; otherwise the value ends at 0.
  context_->dialogActive = noticeUntilAnswer ? 1 : 0;
  if (v.focusMainWindow) plat::SetFocus(mainWindow_);
}

// Passes on the pointers as they are, null ones included, when no map was loaded. They come from
// the map library, so after another LoadZoneMap the components need this call again.
void CFieldHost::SetMapInfoAll() {
  BoundEntries& e = Bound();
  Call(e.robot.SetMapInfo, map_.header, map_.cells, map_.states);
  Call(e.weapons.SetMapInfo, map_.header, map_.cells, map_.states);
  Call(e.rivals.SetMapInfo, map_.header, map_.cells, map_.states);
  Call(e.cursor.SetMapInfo, map_.header, map_.cells, map_.states);
  Call(e.monsters.SetMapInfo, map_.header, map_.cells, map_.states);
  Call(e.loot.SetMapInfo, map_.header, map_.cells, map_.states);
  Call(e.screenView.SetMapInfo, map_.header, map_.cells, map_.states);
  Call(e.events.SetMapInfo, map_.header, map_.cells, map_.states);
}

// A map that failed to load leaves an empty grid (nothing blocked) instead
// of a grid read through a null header.
void CFieldHost::BuildBlockedCellGrid() {
  blockedCells_.clear();
  const MapHeader* header = map_.header;
  if (!header || !header->layerSizes || header->mainLayer >= header->layerCount || !map_.cells) return;
  const MapLayerSize size = header->MainSize();
  // Negative sizes must be turned away before the casts below, which would make huge counts of
  // them.
  if (size.width <= 0 || size.height <= 0) return;
  // Widened before multiplying: 50000 by 50000 is 2,500,000,000, more than a 32-bit int holds.
  const std::size_t count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
  blockedCells_.resize(count);
  // Keeps the cells' own index order, one entry per cell; the other bits of the byte do not
  // matter.
  for (std::size_t i = 0; i < count; ++i) blockedCells_[i] = (map_.cells[i].bytes[0] & kCellSolid) ? 1 : 0;
}

// A fixed cell wins. Otherwise the zone's cells are used, or those of the first zone in the table
// when the current one is not listed. With no cells to choose from, the previous target stays.
void CFieldHost::ChooseStartCell() {
  if (variant_.fixedStartCell) {
    targetCellX_ = variant_.fixedStartCell->x;
    targetCellY_ = variant_.fixedStartCell->y;
    return;
  }
  const ZoneSpec* zone = FindZone(variant_.zones, context_->zoneX, context_->zoneY);
  if (!zone && !variant_.zones.empty()) zone = &variant_.zones.front();
  if (!zone || zone->startCells.empty()) return;
  // The tick count picks the cell: tick 1000 with 21 cells gives 1000 % 21 = 13. The empty check
  // above also prevents a division by zero.
  const POINT cell = zone->startCells[plat::GetTickCount() % zone->startCells.size()];
  targetCellX_ = cell.x;
  targetCellY_ = cell.y;
}

// Has no fallback to the first zone, unlike ChooseStartCell: in an unlisted zone the gateway stays
// as it was.
void CFieldHost::SelectGateway() {
  if (variant_.fixedGateway) {
    gateway_ = *variant_.fixedGateway;
    return;
  }
  if (const ZoneSpec* zone = FindZone(variant_.zones, context_->zoneX, context_->zoneY))
    gateway_ = zone->gateway;
}

// A failed load leaves a null handle here without a message; BindComponent reports it when that
// component's turn comes.
void CFieldHost::LoadComponents() {
  for (Component c : variant_.loadOrder)
    if (variant_.components[c].path) modules_[c] = plat::LoadLibrary(variant_.components[c].path);
}

// A missing library is reported, but the start goes on.
void CFieldHost::BindGraphics() {
  if (!context_->hBlitDll) CErrorLog::ShowError(kBlitMissing);
  Bound().blit.Bind(context_->hBlitDll, variant_.extraEntries);
}

void CFieldHost::BindSound() {
  // Static because the sound library is given its address, which must stay valid after this
  // function returns.
  static CErrorLog log;
  if (!context_->hAudioDll) CErrorLog::ShowError(kAudioMissing);
  SoundEntries& sound = Bound().sound;
  sound.Bind(context_->hAudioDll, variant_.stopLoopAtUnload != 0);
  Call(sound.Initialize, mainWindow_, &log);
  // Comes after the library's Initialize, which needs the window first.
  RegisterSounds();
}

void CFieldHost::RegisterSounds() {
  SoundEntries& sound = Bound().sound;
  for (const SoundFile& s : variant_.sounds) {
    // Zero channels marks a loop. Any other value is an ordinary sound and is passed on as its
    // channel count.
    if (s.channels == 0) {
      Call(sound.LoadSoundLoop, s.path, s.id);
    } else {
      Call(sound.LoadSound, s.path, s.id, s.channels);
    }
  }
}

void CFieldHost::BindComponent(Component c) {
  BoundEntries& e = Bound();
  const HINSTANCE m = modules_[c];
  const ComponentLibrary& library = variant_.components[c];
  const std::uint32_t extras = variant_.extraEntries;
  // A variant may leave missingText null, and then the missing library passes without a message.
  // Binding goes on either way.
  if (!m && library.missingText) CErrorLog::ShowError(library.missingText);
  switch (c) {
    case kMap:
      e.map.Bind(m);
      Call(e.map.Initialize, context_, ownModule_);
      // The map is loaded as part of this step, so it is there for SetMapInfoAll once the steps
      // are done.
      LoadStartMap();
      break;
    case kRobot:
      e.robot.Bind(m, extras);
      // The argument order differs between components: robot and weapons take the window first,
      // the map takes no window, and the others take the context first.
      Call(e.robot.Initialize, mainWindow_, context_, ownModule_);
      break;
    case kWeapons:
      e.weapons.Bind(m);
      Call(e.weapons.Initialize, mainWindow_, context_, ownModule_);
      break;
    case kRivals:
      e.rivals.Bind(m);
      if (extras & kBindZeroScore) e.rivals.ZeroScore = BIND_EXPORT(m, RivalsDllAllUser_ZeroScore);
      Call(e.rivals.Initialize, context_, mainWindow_, ownModule_);
      break;
    case kCursor:
      e.cursor.Bind(m);
      Call(e.cursor.Initialize, context_, mainWindow_, ownModule_);
      break;
    case kMonsters:
      // The mode chooses which set of export names is looked up, so it must fit the library named
      // in the variant.
      if (variant_.monsterPlay == MonsterPlay::kCreepHost) {
        e.monsters.BindCreepHost(m);
      } else {
        e.monsters.Bind(m, variant_.monsterPlay == MonsterPlay::kLocal, extras);
      }
      Call(e.monsters.Initialize, context_, mainWindow_, ownModule_);
      break;
    case kScreenView:
      e.screenView.Bind(m);
      Call(e.screenView.Initialize, context_, mainWindow_, ownModule_);
      break;
    case kLoot:
      e.loot.Bind(m, extras);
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
    case kEvents:
      e.events.Bind(m);
      Call(e.events.Initialize, context_, mainWindow_, ownModule_);
      if (!variant_.regionFile.empty()) Call(e.events.LoadEventFile, variant_.regionFile.c_str());
      break;
    // Only the count of components, listed so that the switch covers the whole enum.
    case kComponentCount: break;
  }
}

void CFieldHost::LoadStartMap() {
  if (variant_.fixedMap) {
    // Only the .map file can come from another name; the .min and .bit files still follow
    // fixedMap.
    const char* data = variant_.fixedMapData ? variant_.fixedMapData : variant_.fixedMap;
    // The temporary strings live until the call ends, so LoadZoneMap may use their pointers but
    // must not keep them.
    LoadZoneMap(MapPath(variant_.fixedMap, ".min").c_str(), MapPath(variant_.fixedMap, ".bit").c_str(),
                MapPath(data, ".map").c_str());
  } else if (const ZoneSpec* zone = FindZone(variant_.zones, context_->zoneX, context_->zoneY)) {
    LoadZoneMap(MapPath(zone->mapName, ".min").c_str(), MapPath(zone->mapName, ".bit").c_str(),
                MapPath(zone->mapName, ".map").c_str());
  } else {
    // An unlisted zone loads no file, but the view and the map pointers are still refreshed.
    LoadZoneMap(nullptr, nullptr, nullptr);
  }
}

void CFieldHost::LoadZoneMap(const char* minPath, const char* bitPath, const char* mapPath) {
  MapEntries& map = Bound().map;
  if (minPath) Call(map.LoadMap, minPath, bitPath, mapPath);
  Call(map.SetViewRect, &context_->viewRect);
  // Cleared first because a skipped GetMapInfo writes nothing, and the pointers of the previous
  // map would otherwise remain.
  map_ = MapInfo{};
  Call(map.GetMapInfo, &map_.header, &map_.cells, &map_.states);
}

void CFieldHost::Unload() {
  BoundEntries& e = Bound();
  blockedCells_.clear();
  blockedCells_.shrink_to_fit();
  if (variant_.hooks.beforeUnload) variant_.hooks.beforeUnload(*this);
  // Sent while the components are still bound and before the fade; leaveFrames follow only after
  // the release.
  for (int code : variant_.shutdownFrames) SendProtocol(code);
  FadeOut();
  // The loop stops while the sound library is still there: nothing calls it
  // once it is destroyed.
  if (variant_.stopLoopAtUnload) Call(e.sound.StopSoundLoop, variant_.stopLoopAtUnload);
  Call(e.sound.Destroy);
  musicLoop_ = 0;

  // The variant sets the order of release. Each Destroy has to run before its library is freed,
  // since its code lives in that library.
  for (const ReleaseStep& step : variant_.releaseSteps) {
    switch (step.component) {
      case kMap: Call(e.map.Destroy); break;
      case kRobot: Call(e.robot.Destroy); break;
      case kWeapons: Call(e.weapons.Destroy); break;
      case kRivals: Call(e.rivals.Destroy); break;
      case kCursor: Call(e.cursor.Destroy); break;
      case kMonsters: Call(e.monsters.Destroy); break;
      case kScreenView: Call(e.screenView.Destroy); break;
      case kLoot: Call(e.loot.Destroy); break;
      case kPrompt: Call(e.prompt.Destroy); break;
      case kGadgets: Call(e.gadgets.Destroy); break;
      case kEvents: Call(e.events.Destroy); break;
      case kComponentCount: break;
    }
    // A reference, so setting it to null below updates modules_ itself and a second step for the
    // same component cannot free the library twice.
    HINSTANCE& module = modules_[step.component];
    // With keepLibrary the component is destroyed, but its library stays loaded and its handle
    // stays in modules_.
    if (!step.keepLibrary && module) {
      plat::FreeLibrary(module);
      module = nullptr;
    }
  }
  // Nothing of the freed libraries is called again.
  const BlitEntries blit = e.blit;
  const SoundEntries sound = e.sound;
  // Also clears the entries of components whose libraries were kept, so they must be bound again
  // before use.
  e = BoundEntries{};
  e.blit = blit;
  e.sound = sound;

  // By now the robot's entries are null, its SendProtocol among them, so these frames cannot
  // depend on the components.
  for (int code : variant_.leaveFrames) SendProtocol(code);
}

}  // namespace fieldhost

namespace fieldhost {

// Only the robot gets window messages. Before it is bound and after Unload the entry is null, and
// messages are dropped.
void CFieldHost::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  Call(Bound().robot.GetWindowMessage, message, wParam, lParam);
}

}  // namespace fieldhost
