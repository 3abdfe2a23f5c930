// The matches' data: the arena map ".\map\Match" and the combat music.
// The arena is one walled room of open floor that holds the seven start
// cells of the match hosts and, at (105, 142), the gateway pad that leaves
// the match (the screen view's arrow points at it).
#include "DataWriter.h"
#include "WorldMaps.h"

namespace datamaker {
namespace {

bool WriteMatchMap() {
  return WriteMap(
      {"Match", 192, 192, {100, 180, 180}, {{105, 142, GateTo(0, 0, 0, 0)}}, {{64, 92, 168, 184}}});
}

bool WriteCombatMusic() { return WriteGameFile(".\\Sound\\Background\\BG_Combat.wav", ToneWave(196.0)); }

const bool registeredMap = RegisterDataWriter("match map", 20, &WriteMatchMap);
const bool registeredMusic = RegisterDataWriter("combat music", 30, &WriteCombatMusic);

}  // namespace
}  // namespace datamaker
