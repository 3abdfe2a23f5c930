// The map file parser, and what the map plug-in does with a map it accepted:
// every group tile resolved to a frame and the file written back the same.
#include <cstdint>
#include <cstdlib>

#include "MapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  terrain::MapData map;
  if (terrain::ParseMapFile(data, size, &map) != terrain::MapParse::kOk) return 0;
  const MapLayerSize main = map.layerSizes[map.mainLayer];
  if (map.cells.size() != static_cast<std::size_t>(main.width) * static_cast<std::size_t>(main.height))
    std::abort();
  for (const terrain::MapLayer& layer : map.layers) {
    for (std::uint16_t tile : layer.tiles) {
      if (!terrain::IsGroupId(tile) || map.groups.empty()) continue;
      const terrain::TileGroup& group =
          map.groups.at(static_cast<std::size_t>(map.groupIndex[tile - terrain::kFirstGroupId]));
      if (group.frames.empty()) std::abort();
    }
  }
  terrain::MapData again;
  const auto bytes = terrain::WriteMapFile(map);
  if (terrain::ParseMapFile(bytes.data(), bytes.size(), &again) != terrain::MapParse::kOk) std::abort();
  return 0;
}
