// The region event file reader: what it keeps of a file it accepts stays
// inside its arrays (texts end inside their slots, message events point at
// texts of the file).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "RegionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  region_file::RegionContents contents;
  if (region_file::ParseRegionFile(data, size, &contents) != region_file::RegionParse::kOk) {
    if (!contents.events.empty() || !contents.texts.empty() || !contents.triggerLists.empty()) std::abort();
    return 0;
  }
  if (contents.texts.size() != contents.textCount * (region_file::kTextSize + 1)) std::abort();
  for (std::size_t i = 0; i < contents.textCount; ++i)
    if (std::strlen(contents.Text(i)) > region_file::kTextSize) std::abort();
  for (const RegionEvent& event : contents.events) {
    if (event.fired != 0) std::abort();
    if (event.type != kRegionEventMessage || !event.data.message.text) continue;
    const char* text = event.data.message.text;
    if (text < contents.texts.data() || text >= contents.texts.data() + contents.texts.size()) std::abort();
  }
  return 0;
}
