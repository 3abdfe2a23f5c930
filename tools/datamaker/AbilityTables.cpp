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
  std::vector<std::int32_t> chase(16);
  for (std::size_t i = 0; i < chase.size(); ++i) chase[i] = static_cast<std::int32_t>(100 + 50 * i);
  return WriteGameFile(".\\data\\SpeedAbility.con", ConTable(speeds)) &&
         WriteGameFile(".\\data\\ChaseAbility.con", ConTable(chase));
}

const bool registered = RegisterDataWriter("ability tables", 30, &WriteAbilityTables);

}  // namespace
}  // namespace datamaker
