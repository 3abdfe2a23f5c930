// The forbidden-word list file, then a search of the same bytes as a line.
#include <cstdint>
#include <string_view>

#include "WordFilter/WordFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CWordFilter filter;
  filter.LoadBytes(data, size);
  filter.FindWord(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
