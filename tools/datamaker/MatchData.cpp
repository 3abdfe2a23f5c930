// The matches' data: the arena map ".\map\Match" and the combat music.
// The arena is one walled room of open floor that holds the seven start
// cells of the match hosts and the gateway cell (105, 142) that the screen
// view points at; it has no gate pad, so a match ends by a defeat or by the
// server, never by walking off the field.
#include "DataWriter.h"
#include "WorldMaps.h"

namespace datamaker {
namespace {

bool WriteMatchMap() { return WriteMap({"Match", 192, 192, {100, 180, 180}, {}, {{64, 92, 168, 184}}}); }

bool WriteCombatMusic() { return WriteGameFile(".\\Sound\\Background\\BG_Combat.wav", ToneWave(196.0)); }

const bool registeredMap = RegisterDataWriter("match map", 20, &WriteMatchMap);
const bool registeredMusic = RegisterDataWriter("combat music", 30, &WriteCombatMusic);

}  // namespace
}  // namespace datamaker
