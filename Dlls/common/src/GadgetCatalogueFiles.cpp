// CGadgetCatalogue: reading and writing the catalogue file.
#include "common/GadgetCatalogue.h"

#include <cstdio>
#include <cstring>

#include "common/AppMessage.h"
#include "common/ByteOrder.h"
#include "platform/system.h"

namespace {

constexpr const char* kCannotOpen = "화일을 열수가 없습니다.";
// One entry on disk: type, name, parameter block, with no padding. ReadCatalogue reads the same
// order and sizes, so both must change together.
constexpr std::size_t kEntryFileSize = 4 + GadgetEntry::kNameSize + GadgetParameterBlock::kSize;

}  // namespace

void CGadgetCatalogue::LoadFile(const std::string& path) {
  std::vector<BYTE> bytes;
  // Nothing has been changed at this point, so a failed read keeps the present entries.
  if (!plat::ReadWholeFile(path, &bytes)) {
    common::ShowAppMessage(kCannotOpen);
    return;
  }
  ReadCatalogue(bytes.data(), bytes.size());
}

void CGadgetCatalogue::SaveFile(const std::string& path) const {
  std::FILE* f = plat::OpenFile(path, "wb");
  if (f == nullptr) {
    common::ShowAppMessage(kCannotOpen);
    return;
  }
  // The whole image is built in memory and written in one go, starting with the format word.
  std::vector<BYTE> out(4);
  common::StoreU32(out.data(), formatWord_);
  // The walk starts behind the sentinel, which is only the head of the list and no entry to be
  // saved.
  for (const GadgetEntry* entry = sentinel_.next; entry != nullptr; entry = entry->next) {
    std::size_t at = out.size();
    out.resize(at + kEntryFileSize);
    common::StoreU32(&out[at], entry->type);
    std::memcpy(&out[at + 4], entry->name, GadgetEntry::kNameSize);
    std::memcpy(&out[at + 4 + GadgetEntry::kNameSize], entry->params->bytes, GadgetParameterBlock::kSize);
  }
  std::fwrite(out.data(), 1, out.size(), f);
  std::fclose(f);
}
