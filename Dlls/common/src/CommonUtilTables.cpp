// CCommonUtil: the loaders of the ".con" table files.
#include "common/CommonUtil.h"

#include "common/AppMessage.h"
#include "platform/system.h"

namespace {

constexpr const char* kConLoadFailed = "con file을 로드할수 없습니다";

// An unreadable file and a failed parse both leave the table empty, so failText is shown once for
// either. A table with zero items is a success and shows nothing.
template <class T>
std::optional<std::vector<T>> LoadConTable(const std::string& path, const std::string& failText) {
  std::vector<BYTE> bytes;
  std::optional<std::vector<T>> table;
  if (plat::ReadWholeFile(path, &bytes)) table = CCommonUtil::ParseConTable<T>(bytes.data(), bytes.size());
  if (!table) common::ShowAppMessage(failText);
  return table;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> CCommonUtil::LoadConByteTable(const std::string& path) {
  // This loader puts the path in front of the message; the other loaders pass the bare text.
  return LoadConTable<std::uint8_t>(path, path + kConLoadFailed);
}
std::optional<std::vector<std::int16_t>> CCommonUtil::LoadConShortTable(const std::string& path) {
  return LoadConTable<std::int16_t>(path, kConLoadFailed);
}
std::optional<std::vector<std::int32_t>> CCommonUtil::LoadConIntTable(const std::string& path) {
  return LoadConTable<std::int32_t>(path, kConLoadFailed);
}
std::optional<std::vector<float>> CCommonUtil::LoadConFloatTable(const std::string& path) {
  return LoadConTable<float>(path, kConLoadFailed);
}
std::optional<std::vector<float>> CCommonUtil::LoadConSpeedTable(const std::string& path) {
  std::optional<std::vector<float>> table = LoadConFloatTable(path);
  // LoadConFloatTable has already shown the message for this case.
  if (!table) return table;
  bool refused = false;
  for (float& speed : *table) {
    // The comparisons are false for a NaN, so it is refused too.
    if (speed >= 0.0f && speed <= kFastestSpeed) continue;
    // A speed outside 0 to kFastestSpeed becomes 0 and keeps its place, so the indexes of the
    // other items do not shift. The flag holds the message back until the loop ends, giving one
    // box however many items were refused.
    speed = 0.0f;
    refused = true;
  }
  if (refused) common::ShowAppMessage(kConLoadFailed);
  return table;
}
