// The solo missions' minimaps: one picture of the whole mission map, one
// pixel per cell, in the map folder beside the map.
#include <string>

#include "DataWriter.h"
#include "Picture.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

constexpr int kMissionCells = 160;  // the mission maps are 160 x 160 cells

// The map's ground in the mission's colour, its border and a grid every 20
// cells, and the gateway cell lit.
Picture MissionMap(std::uint16_t ground, std::uint16_t grid) {
  Picture p(kMissionCells, kMissionCells);
  p.Fill(0, 0, kMissionCells, kMissionCells, ground);
  for (int g = 20; g < kMissionCells; g += 20) {
    p.Fill(g, 1, g + 1, kMissionCells - 1, grid);
    p.Fill(1, g, kMissionCells - 1, g + 1, grid);
  }
  p.Frame(0, 0, kMissionCells, kMissionCells, Rgb565(180, 180, 180));
  p.Fill(55, 93, 58, 96, Rgb565(250, 230, 90));
  return p;
}

bool WriteMissionMinimaps() {
  const struct {
    const char* name;
    std::uint16_t ground, grid;
  } missions[] = {{"MS_01_Minimap", Rgb565(40, 48, 40), Rgb565(70, 90, 70)},
                  {"MS_02_Minimap", Rgb565(50, 36, 60), Rgb565(90, 70, 110)}};
  for (const auto& m : missions) {
    SpriteSetWriter set;
    set.Add({m.name, "", 0, {MissionMap(m.ground, m.grid)}});
    if (!set.Write(std::string(".\\map\\") + m.name)) return false;
  }
  return true;
}

const bool registered = RegisterDataWriter("solo mission minimaps", 10, &WriteMissionMinimaps);

}  // namespace
}  // namespace datamaker
