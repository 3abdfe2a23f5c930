// The minimaps of the beginner zone and of the match: one pixel per cell in
// the map folder. The beginner sheet has two frames, the radar's and the
// total map's; the match sheet one, which serves both.
#include <string>

#include "DataWriter.h"
#include "Picture.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

// The ground, a double wall round the edge and a grid every `grid` cells.
Picture ModeMap(int size, int grid, std::uint16_t ground, std::uint16_t lines) {
  Picture p(size, size);
  p.Fill(0, 0, size, size, ground);
  p.Frame(0, 0, size, size, Rgb565(170, 170, 170));
  p.Frame(1, 1, size - 1, size - 1, Rgb565(170, 170, 170));
  for (int g = grid; g < size; g += grid) {
    p.Fill(g, 2, g + 1, size - 2, lines);
    p.Fill(2, g, size - 2, g + 1, lines);
  }
  return p;
}

bool WriteModeMinimaps() {
  // The beginner zone is the first field zone's size (384 cells); its total
  // map is drawn a little brighter so the two frames tell apart.
  SpriteSetWriter beginner;
  beginner.Add({"Beginner_map",
                "",
                0,
                {ModeMap(384, 32, Rgb565(30, 70, 50), Rgb565(60, 110, 80)),
                 ModeMap(384, 32, Rgb565(50, 100, 70), Rgb565(90, 150, 110))}});
  // The match arena (192 cells).
  SpriteSetWriter match;
  match.Add({"Match_Minimap", "", 0, {ModeMap(192, 16, Rgb565(60, 40, 40), Rgb565(110, 70, 60))}});
  return beginner.Write(".\\map\\Beginner_map") && match.Write(".\\map\\Match_Minimap");
}

const bool registered = RegisterDataWriter("beginner and match minimaps", 10, &WriteModeMinimaps);

}  // namespace
}  // namespace datamaker
