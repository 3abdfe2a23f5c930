// CCommonUtil: the 256-colour palette read from a bitmap file.
#include "common/CommonUtil.h"

#include "common/AppMessage.h"
#include "common/ByteReader.h"
#include "platform/system.h"

namespace {

// End of the file and information headers of a bitmap with a 40-byte
// information header: where its colour table starts.
constexpr std::size_t kBitmapColourTableOffset = 54;

}  // namespace

const LogicalPalette* CCommonUtil::LoadPalette(const std::string& bitmapPath) {
  std::vector<BYTE> bitmap;
  if (!plat::ReadWholeFile(bitmapPath, &bitmap)) {
    common::ShowAppMessage(" palette가 존재하지 안습니다.");
    return PickPalette(true);
  }
  return BuildPalette(bitmap);
}

const LogicalPalette* CCommonUtil::PickPalette(bool replace) {
  if (palette_ && replace) palette_.reset();
  return palette_.get();
}

const LogicalPalette* CCommonUtil::BuildPalette(const std::vector<BYTE>& bitmap) {
  common::ByteReader reader(bitmap);
  if (reader.Seek(kBitmapColourTableOffset)) reader.Read(paletteBytes_, sizeof paletteBytes_);
  palette_ = std::make_unique<LogicalPalette>();
  for (int i = 0; i < 256; ++i) {
    const BYTE* quad = paletteBytes_ + 4 * i;
    palette_->entries[i] = PaletteEntry{quad[2], quad[1], quad[0], 1};
  }
  return palette_.get();
}
