// The packed text (".cod") parser.
#include <cstdint>
#include <cstring>

#include "common/EditCodeReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<char[]> text = CEditCodeReader::DecodeFile(data, size);
  // DecodeFile may return null; otherwise the text is read up to its terminating zero, which must
  // lie inside the buffer.
  if (text) (void)std::strlen(text.get());
  return 0;
}
