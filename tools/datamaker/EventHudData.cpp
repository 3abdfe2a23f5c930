// The minimap of the event field: one pixel per cell of its 400 x 400 cells
// in the map folder; frame 0 for the radar, frame 1 (a little brighter) for
// the total map.
#include <string>

#include "DataWriter.h"
#include "Picture.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

constexpr int kEventCells = 400;

Picture EventMap(std::uint16_t ground, std::uint16_t lines) {
  Picture p(kEventCells, kEventCells);
  p.Fill(0, 0, kEventCells, kEventCells, ground);
  p.Frame(0, 0, kEventCells, kEventCells, Rgb565(170, 170, 170));
  // The arena in the middle, a ring of walls round it.
  p.Frame(100, 100, 300, 300, lines);
  p.Frame(150, 150, 250, 250, lines);
  return p;
}

bool WriteEventMinimap() {
  SpriteSetWriter set;
  set.Add({"Event_Minimap",
           "",
           0,
           {EventMap(Rgb565(40, 50, 70), Rgb565(90, 110, 150)),
            EventMap(Rgb565(60, 75, 100), Rgb565(130, 150, 190))}});
  return set.Write(".\\map\\Event815_Minimap");
}

const bool registered = RegisterDataWriter("event minimap", 10, &WriteEventMinimap);

}  // namespace
}  // namespace datamaker
