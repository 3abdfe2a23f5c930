// The ability tables ".\data\SpeedAbility.con" (floats, pixels per
// millisecond by speed index: one for every byte value a packet can carry)
// and ".\data\ChaseAbility.con" (integers).
#include <cstring>
#include <vector>

#include "DataWriter.h"
#include "common/ByteOrder.h"
#include "common/CommonUtil.h"

namespace datamaker {
namespace {

// The speed indices the monster species give their monsters: base 160
// (Rumany 170) times 0.7, 0.9, 1.0 and 1.1.
constexpr std::size_t kMonsterSpeedIndices[] = {111, 143, 160, 176, 118, 152, 170, 187};

template <class T>
std::vector<std::uint8_t> ConTable(const std::vector<T>& items) {
  static_assert(sizeof(T) == 4, "4-byte items");
  std::vector<std::uint8_t> bytes(CCommonUtil::kConHeaderSize + items.size() * sizeof(T), 0);
  common::StoreU32(&bytes[CCommonUtil::kConCountOffset], static_cast<DWORD>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &items[i], sizeof(T));
    common::StoreU32(&bytes[CCommonUtil::kConHeaderSize + i * sizeof(T)], bits);
  }
  return bytes;
}

bool WriteAbilityTables() {
  std::vector<float> speeds(256);
  for (std::size_t i = 0; i < speeds.size(); ++i) speeds[i] = 0.1f + 0.02f * static_cast<float>(i % 64);
  // The monsters' speeds at a monster's pace, index / 800: 0.2 pixel a
  // millisecond at 160, about what its walk covers. A monster sets its next
  // point a behaviour step (500 or 1000 ms) of its speed ahead and walks
  // there: at this pace it closes on its target and shoots at it. At the
  // 0.4 to 1.3 of the ramp its next point leaps past the target and back,
  // and it turns and shoots away from the target a fifth of the time.
  for (std::size_t i : kMonsterSpeedIndices) speeds[i] = static_cast<float>(i) / 800.0f;
  std::vector<std::int32_t> chase(16);
  for (std::size_t i = 0; i < chase.size(); ++i) chase[i] = static_cast<std::int32_t>(100 + 50 * i);
  return WriteGameFile(".\\data\\SpeedAbility.con", ConTable(speeds)) &&
         WriteGameFile(".\\data\\ChaseAbility.con", ConTable(chase));
}

const bool registered = RegisterDataWriter("ability tables", 30, &WriteAbilityTables);

}  // namespace
}  // namespace datamaker
