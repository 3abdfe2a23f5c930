// The events' minimap: one pixel per cell of the 400-cell event field, in the
// map folder. Frame 0 serves the radar, frame 1 the total map; the two sides'
// halves (west and east) are tinted apart, the total map a little brighter.
#include "DataWriter.h"
#include "Picture.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

constexpr int kEventCells = 400;

Picture EventMap(int lift) {
  Picture p(kEventCells, kEventCells);
  const int half = kEventCells / 2;
  p.Fill(0, 0, half, kEventCells, Rgb565(40 + lift, 50 + lift, 80 + lift));
  p.Fill(half, 0, kEventCells, kEventCells, Rgb565(80 + lift, 45 + lift, 40 + lift));
  // The border and the middle line the sides meet on.
  p.Frame(0, 0, kEventCells, kEventCells, Rgb565(170, 170, 170));
  p.Fill(half - 1, 0, half + 1, kEventCells, Rgb565(200, 200, 120));
  return p;
}

bool WriteEventMinimap() {
  SpriteSetWriter sheet;
  sheet.Add({"Event_Minimap", "", 0, {EventMap(0), EventMap(30)}});
  return sheet.Write(".\\map\\Event815_Minimap");
}

const bool registered = RegisterDataWriter("event minimap", 10, &WriteEventMinimap);

}  // namespace
}  // namespace datamaker
