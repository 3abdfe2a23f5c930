// Sounds of the multi mission host's list that no other data writes:
// copies of the gateway tone.
#include <string>
#include <vector>

#include "DataWriter.h"
#include "platform/system.h"

namespace datamaker {
namespace {

bool WriteMultiMissionSounds() {
  std::vector<BYTE> tone;
  if (!plat::ReadWholeFile(".\\Sound\\Gateway.wav", &tone)) return false;
  const std::string path = ".\\Sound\\MobAttack1.wav";
  return plat::FileExists(path) || WriteGameFile(path, tone);
}

// After the sounds, whose gateway tone it copies.
const bool registered = RegisterDataWriter("multi mission sounds", 40, &WriteMultiMissionSounds);

}  // namespace
}  // namespace datamaker
