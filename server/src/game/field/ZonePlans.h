// The field's zones as the game's maps lay them out: the map each zone
// loads, its size, the start cells its robots choose from when they enter,
// the gateway that leads out of the field, and the gates to other zones.
// The client finds the same in its maps and its start-cell table; the server
// needs them to answer zone moves and to place what it lays on the map.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "settings/Settings.h"

namespace server::field {

struct Cell {
  int x = 0, y = 0;
  friend bool operator==(Cell, Cell) = default;
};

// A gate's pad (two by two cells from `at`) leads to `to`, where the robot
// arrives at `arrival`.
struct Gate {
  Cell at;
  ZoneId to;
  Cell arrival;
};

struct ZonePlan {
  ZoneId id;
  std::string map;    // the map's file name, as the zone move names it
  int width, height;  // in cells of 32 pixels
  std::vector<Cell> startCells;
  Cell gateway;
  std::vector<Gate> gates;

  int PixelWidth() const { return width * 32; }
  int PixelHeight() const { return height * 32; }
};

// The plan of `zone`, or null for a zone the game has no map for.
const ZonePlan* FindZonePlan(ZoneId zone);
std::span<const ZonePlan> ZonePlans();

}  // namespace server::field
