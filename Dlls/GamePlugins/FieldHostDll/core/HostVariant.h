// What one game host build is made of: its component libraries, its routing
// table and its zones. The core runs every build; a build hands its record
// to the core through fieldhost::BuildVariant().
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "gamehost/HostEntries.h"
#include "platform/types.h"

namespace fieldhost {

// The components, in the order of the host's module array.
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
  kComponentCount
};

struct ComponentLibrary {
  const char* path;         // game-folder path of the library
  const char* missingText;  // the box when it is missing; null: no box
};

// Route codes of the routing table.
enum Route : BYTE {
  kRouteNone = 0,
  kRouteRobot = 1,
  kRouteMap = 2,
  kRouteRivals = 4,
  kRouteMonsters = 6,
  kRouteScreenView = 7,
  kRouteLoot = 8,
  kRouteZoneMove = 9,
};
using PacketRouteTable = std::array<BYTE, 256>;

struct ZoneSpec {
  std::int32_t x, y;
  const char* mapName;  // ".\map\<name>.min/.bit/.map"
  GatewayCell gateway;
  POINT markerOffset;                 // marker position: (screen width - offset.x, offset.y)
  std::span<const POINT> startCells;  // one is chosen by the tick count
};

struct HostVariant {
  std::array<ComponentLibrary, kComponentCount> components;
  const PacketRouteTable* routes;
  // The zones with maps; the first one also gives the start cells of a zone
  // that is not listed.
  std::span<const ZoneSpec> zones;
};

// Defined by each build.
const HostVariant& BuildVariant();

// The normal game's routing table and zones, which mode builds start from.
const PacketRouteTable& FieldRoutes();
std::span<const ZoneSpec> FieldZones();
// The zone of the list at (x, y), or null.
const ZoneSpec* FindZone(std::span<const ZoneSpec> zones, std::int32_t x, std::int32_t y);

}  // namespace fieldhost
