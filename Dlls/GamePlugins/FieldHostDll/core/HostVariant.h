// What one game host build is made of: its component libraries and the
// order they come up and go down in, its routing, its zones or fixed map,
// its sounds, the frames it sends at entry and at the end, its frame order
// and the few places where a build behaves differently (hooks). The core
// runs every build; a build hands its record to the core through
// fieldhost::BuildVariant() and names its exports (HostExports.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gamehost/HostEntries.h"
#include "platform/types.h"
#include "tervalune/ScreenIds.h"

namespace fieldhost {

class CFieldHost;

// The components, in the order of the host's module array; the solo
// mission hosts add the event processor.
enum Component : int {
  kMap,
  kRobot,
  kWeapons,
  kRivals,
  kCursor,
  kMonsters,
  kScreenView,
  kLoot,
  kPrompt,
  kGadgets,
  kEvents,
  kComponentCount
};

struct ComponentLibrary {
  const char* path = nullptr;         // game-folder path; null: the build has none
  const char* missingText = nullptr;  // the box when it is missing; null: no box
};

// Route codes of the routing table. Codes the core does not know go to the
// build's route hook.
enum Route : BYTE {
  kRouteNone = 0,
  kRouteRobot = 1,
  kRouteMap = 2,
  kRouteRivals = 4,
  kRouteMonsters = 6,
  kRouteScreenView = 7,
  kRouteLoot = 8,
  kRouteZoneMove = 9,
  kRouteEventEnd = 40,
  kRouteEventStart = 43,
  kRouteMatchDefeat = 58,     // the match's MsgUserDefeat: noted by the host, then the other players
  kRouteMatchEnd = 68,        // MsgMatchEnd
  kRouteTeamPoints = 41,      // MsgTeamPoints: the own robot, the other players, then the host's picture
  kRouteRobotDataNoted = 46,  // MsgRobotData: the own robot, then the build notes what it needs
};
using PacketRouteTable = std::array<BYTE, 256>;

struct ZoneSpec {
  std::int32_t x, y;
  const char* mapName;  // ".\map\<name>.min/.bit/.map"
  GatewayCell gateway;
  POINT markerOffset;                 // marker position: (screen width - offset.x, offset.y)
  std::span<const POINT> startCells;  // one is chosen by the tick count
};

// One step of the start: a loading screen at `percent` (none when
// negative), then the binder of `bind` (none for kComponentCount).
struct LoadStep {
  int percent;
  Component bind;
};

// One step of the shutdown: the component's Destroy entry, then its library
// freed unless `keepLibrary`.
struct ReleaseStep {
  Component component;
  bool keepLibrary;
};

// A sound of the start list; channels 0 is a loop registered under `id`.
struct SoundFile {
  const char* path;
  int id;
  int channels;
};

// What one frame draws, in the build's order.
enum class DrawStep : BYTE {
  kMap,
  kLoot,
  kMonsters,  // the family manager's frame: server-directed or local, by MonsterPlay
  kRivals,
  kRobot,              // every frame
  kRobotWhenAppeared,  // once the appear animation has run
  kWeapons,
  kGadgets,
  kEvents,
  kScreenView,
  kPrompt,
  kCoordinates,
  kZoneMap,
  kOverlay,  // the build's own overlay hook
  kCursor,
};

// How the monsters are run.
enum class MonsterPlay : BYTE {
  kServer,  // the family manager draws what the server directs
  kLocal,   // solo missions: the manager runs them, with the blocked-cell grid
  // The generic monster manager (CreepHostDll entries) draws what the server
  // directs; it forgets its monsters before each new map.
  kCreepHost,
};

// The loading screen between the start steps and zone reloads.
enum class LoadingScreen : BYTE {
  kUncover,  // the full picture uncovered from the left
  kNone,     // the steps draw nothing
  kBar,      // the background and a bar of ten pieces filling by tens
};

// The coordinates text.
enum class Coordinates : BYTE {
  kCell,             // "[x,y]": the own robot's cell
  kCellZoneGateway,  // three lines: the robot's cell, the zone and the gateway cell
};

// The entry animation.
enum class Appear : BYTE {
  kPicturesWhenNoticeCloses,  // "GameInt_Appear" in the first frame without the notice
  kGatewayAtEntry,            // the gateway's own animation at the end of the start
  kGatewayWhenNoticeCloses,   // the gateway's animation in the first frame without the notice
};

// The notice box of the start: shown until the server answers the zone
// entry, or closed (nothing shown).
enum class StartNotice : BYTE { kUntilServerAnswers, kClosed };

// What the server's zone-move frames (route 9) do.
enum class ZoneFrames : BYTE {
  kReload,       // the change answer and the move reload the zone
  kConfirmOnly,  // only the confirmed flag is set
};

// Optional entries a build binds beyond the common lists.
enum ExtraEntry : std::uint32_t {
  kBindPaletteEffect = 1u << 0,  // BlitDllPreviousPrintPalettEffect
  kBindDrawTextEx = 1u << 1,
  kBindDrawRect = 1u << 2,
  kBindAbsoluteMytypeLoc = 1u << 3,  // RobotDllGetAbsoluteMytypeLoc
  kBindItemBoxList = 1u << 4,        // LootDllGetItemBoxList
  kBindSetScore = 1u << 5,           // MSoloMobDllSetScore
  kBindSetNewUser = 1u << 6,         // RobotDllSetNewUser (event builds)
  kBindZeroScore = 1u << 7,          // RivalsDllAllUser_ZeroScore (event builds)
};

// The places where a build's behaviour is its own. Null: the core's way.
struct HostHooks {
  // Runs inside the exit's GamesDllZoneMove, after the move flags are set.
  void (*onExit)(CFieldHost&) = nullptr;
  // Last step of every frame, after the end-mark test.
  void (*afterFrame)(CFieldHost&) = nullptr;
  // In place of leaving when the own robot's body energy reads -2.
  void (*onEndMark)(CFieldHost&) = nullptr;
  // A route code the core does not know.
  void (*route)(CFieldHost&, BYTE route, const BYTE* frame, int length) = nullptr;
  // DrawStep::kOverlay.
  void (*overlay)(CFieldHost&) = nullptr;
  // First step of the shutdown, before the shutdown frames.
  void (*beforeUnload)(CFieldHost&) = nullptr;
};

struct HostVariant {
  std::array<ComponentLibrary, kComponentCount> components;
  std::span<const Component> loadOrder;
  std::span<const LoadStep> startSteps;
  std::span<const ReleaseStep> releaseSteps;
  std::span<const DrawStep> frameOrder;
  const PacketRouteTable* routes;
  ZoneFrames zoneFrames = ZoneFrames::kReload;
  bool specialShotToRivals = false;  // a special weapon's shot also reaches the other players
  bool asksZoneChange = true;        // a move to another zone sends MsgZoneChange

  // The zones with maps; the first one also gives the start cells of a zone
  // that is not listed. A build with a fixed map plays zone (0, 0) only.
  std::span<const ZoneSpec> zones;
  const char* fixedMap = nullptr;      // ".\map\<name>.*" whatever the zone
  const char* fixedMapData = nullptr;  // the fixed map's ".map" name when it differs from its tiles'
  POINT fixedZone{0, 0};               // the zone a build with a fixed map plays
  std::optional<GatewayCell> fixedGateway;
  std::optional<POINT> fixedStartCell;
  std::string regionFile;  // the event processor's region events; empty: none
  bool zoneMap = true;     // zone map and marker drawn

  std::span<const SoundFile> sounds;
  int startLoop = 0;                    // the loop played at the end of the start
  std::span<const int> entryFrames;     // SendProtocol codes at the end of the start
  std::span<const int> shutdownFrames;  // at the beginning of the shutdown
  std::span<const int> leaveFrames;     // at its end
  int stopLoopAtUnload = 0;             // a loop stopped before the sound library goes; 0 none
  int finalLoading = -1;  // a loading screen once every component is initialised; none when negative
  // The two presents before the fade-in clear the frame on screen, so the
  // last loading picture stays up until the fade, in place of the frame
  // being built (black).
  bool startKeepsLoadingPicture = false;

  MonsterPlay monsterPlay = MonsterPlay::kServer;
  Appear appear = Appear::kPicturesWhenNoticeCloses;
  int gatewayRise = 40;  // pixels the robot stands higher after the gateway animation
  int startShiftX = 0;   // pixels the robot starts right of its start cell (left when negative)
  LoadingScreen loading = LoadingScreen::kUncover;
  StartNotice notice = StartNotice::kUntilServerAnswers;
  bool idleAlways = false;     // the robot idles whatever its energy and the notice
  int coordinatesRight = 165;  // the coordinates text at (screen width - this, 0)
  Coordinates coordinates = Coordinates::kCell;
  std::int32_t returnScreen = -1;  // next screen set before returning to the interface; -1 none
  // The return screen is also written as the current screen, so that the
  // interface opens on it rather than on its first screen.
  bool returnSetsCurrentScreen = false;
  WPARAM returnWParam = 0;  // of the WM_ENTER_INTERFACE posted
  // The entry's MsgZoneEnter: the zone and cell form (negative), or the
  // event form of 9 bytes with this byte before the start cell.
  int zoneEnterByte = -1;
  BYTE fieldLocation = kLocationField;  // the LocationPacket sent at entry
  bool focusMainWindow = false;         // the main window takes the keyboard focus after the start
  std::uint32_t extraEntries = kBindPaletteEffect;
  HostHooks hooks{};

  // The id whose action byte (MsgUserAction [12]) splits a frame between the
  // other players, the weapons and the map items; other ids of the other
  // players' route go to them alone.
  BYTE actionSplitId = 0x04;
  bool noticeClearedAtStart = true;  // the notice flag is cleared when the start begins
  // What a zone reload does besides the map: its loading screens, the
  // weapons' InitializeAfter, the zone's music in place of the loop playing
  // and the beginner shield by zone.
  bool reloadLoading = true;
  bool reloadStartsWeapons = true;
  bool zoneMusic = true;
  bool beginnerShield = true;

  // The Velka event: a fixed map that keeps the context's zone (the room
  // chosen in the interface, sent back at entry); MsgZoneEnter with the
  // 32-bit zone x and no zone y.
  bool fixedMapKeepsZone = false;
  bool zoneEnterWide = false;
};

// Defined by each build.
const HostVariant& BuildVariant();

// The normal game build's record, which mode builds start from.
HostVariant FieldVariant();
// The solo mission hosts' common record (mission 1's loading steps) for
// the map `map` (".\map\<map>.*", its region events in <map>.rgn).
HostVariant SoloMissionVariant(const char* map, POINT startCell, GatewayCell gateway);
// Parts of the normal game's data.
const PacketRouteTable& FieldRoutes();
std::span<const ZoneSpec> FieldZones();
// The normal game's zones (their maps, gateways and markers) with the start
// cells `startCells` in every zone.
std::vector<ZoneSpec> FieldZonesStartingAt(std::span<const POINT> startCells);
std::span<const SoundFile> FieldSounds();
std::span<const Component> FieldLoadOrder();
// The zone of the list at (x, y), or null.
const ZoneSpec* FindZone(std::span<const ZoneSpec> zones, std::int32_t x, std::int32_t y);

// Sequences of the solo mission hosts, for their hooks.
void ShowMissionResult(CFieldHost& host);
void MissionGoal(CFieldHost& host);

// The match hosts' common record, with the own robot's library `robot` and
// the box shown when it is missing.
HostVariant MatchVariant(const char* robot, const char* robotMissing);

// The Velka event host's record.
HostVariant VelkaVariant();

// The event hosts' common record: one map (MS_02) whatever the zone, the
// gateway (56, 94), a new life in place of leaving, the event end and the
// team result screens, the return to the lobby. `build` names the event's
// builds of the robot, map, weapons, other players and screen view
// (".\Dlls\GamePlugins\<build>RobotDll.dll" and so on); the build sets its
// start cells.
HostVariant EventVariant(const char* build);
// The start cells of the event field (Velka and the private combat), and
// the one the tick count chooses.
std::span<const POINT> EventStartCells();
POINT EventStartCellByTick();
// The routes of the event ids: the event end and the team result.
void EventRoute(CFieldHost& host, BYTE route, const BYTE* frame, int length);
// A new life after a defeat: the robot takes its event equipment again,
// stands at `cell` (in cells) when one is given, and appears. A robot build
// without the new life cannot be given it: the player then leaves for the
// lobby, once.
void EventNewLife(CFieldHost& host, const POINT* cell);
// An event screen: picture `index` of `animation` in the set `min`/`bit`
// over fifty paced frames of the live field, with the sound of the result.
// False, with nothing shown, for a repeat of the picture before the game
// has drawn a frame since it was asked for.
bool ShowEventPicture(CFieldHost& host, const char* min, const char* bit, const char* animation, DWORD index);

}  // namespace fieldhost
