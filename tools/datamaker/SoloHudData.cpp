// The solo missions' minimaps: one picture of the whole mission map, one
// pixel per cell, in the map folder beside the map.
#include <string>

#include "DataWriter.h"
#include "Picture.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

// The map's ground in the mission's colour, its border and a grid every 20
// cells, and the gateway cell lit.
Picture MissionMap(int width, int height, POINT gateway, std::uint16_t ground, std::uint16_t grid) {
  Picture p(width, height);
  p.Fill(0, 0, width, height, ground);
  for (int g = 20; g < width; g += 20) p.Fill(g, 1, g + 1, height - 1, grid);
  for (int g = 20; g < height; g += 20) p.Fill(1, g, width - 1, g + 1, grid);
  p.Frame(0, 0, width, height, Rgb565(180, 180, 180));
  p.Fill(gateway.x - 1, gateway.y - 1, gateway.x + 2, gateway.y + 2, Rgb565(250, 230, 90));
  return p;
}

bool WriteMissionMinimaps() {
  const struct {
    const char* name;
    int width, height;  // the mission map's size in cells (WorldData.cpp)
    POINT gateway;
    std::uint16_t ground, grid;
  } missions[] = {{"MS_01_Minimap", 240, 224, {214, 196}, Rgb565(40, 48, 40), Rgb565(70, 90, 70)},
                  {"MS_02_Minimap", 160, 160, {56, 94}, Rgb565(50, 36, 60), Rgb565(90, 70, 110)}};
  for (const auto& m : missions) {
    SpriteSetWriter set;
    set.Add({m.name, "", 0, {MissionMap(m.width, m.height, m.gateway, m.ground, m.grid)}});
    if (!set.Write(std::string(".\\map\\") + m.name)) return false;
  }
  return true;
}

const bool registered = RegisterDataWriter("solo mission minimaps", 10, &WriteMissionMinimaps);

}  // namespace
}  // namespace datamaker
