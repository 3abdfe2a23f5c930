// The plan of a game map: its size, tile colour, gate pads and rooms, which
// the world data turns into a tile set and a map file.
#pragma once

#include <vector>

#include "MapFile.h"

namespace datamaker {

struct Hue {
  int r, g, b;
};

// A gate to zone (zx, zy) whose robot arrives at cell (x, y) (even numbers).
MapCell GateTo(int zx, int zy, int x, int y);

struct Gate {
  int x, y;  // top-left cell of a 2 x 2 pad
  MapCell cell;
};

// Cells x0..x1, y0..y1 (inclusive).
struct CellRect {
  int x0, y0, x1, y1;
  bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct MapPlan {
  const char* name;
  int width, height;  // main layer, cells
  Hue hue;
  std::vector<Gate> gates;
  // Rooms and corridors of plain floor, each walled in by a ring of wall
  // cells; the rest of the map keeps its pattern.
  std::vector<CellRect> rooms = {};
};

// Writes ".\map\<name>.min" and ".bit" (the tile set) and ".map".
bool WriteMap(const MapPlan& plan);

}  // namespace datamaker
