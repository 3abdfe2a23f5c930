// The ".con" table parser with every item size.
#include <cstdint>

#include "common/CommonUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CCommonUtil::ParseConTable<std::uint8_t>(data, size);
  CCommonUtil::ParseConTable<std::int16_t>(data, size);
  CCommonUtil::ParseConTable<std::int32_t>(data, size);
  CCommonUtil::ParseConTable<float>(data, size);
  return 0;
}
