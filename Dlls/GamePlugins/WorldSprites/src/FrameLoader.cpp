#include "WorldSprites/FrameLoader.h"

#include <memory>

namespace world {

std::vector<SpriteRecord> LoadFrames(CSpriteSet& set, const std::string& name, int first, int count,
                                     BlitDllBitToSurfaceGxBmpFn upload, int uploadFlag) {
  std::vector<SpriteRecord> records(static_cast<std::size_t>(count > 0 ? count : 0));
  set.ResetAnimation();
  if (!set.SetAnimation(name)) return records;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<BYTE[]> pixels;
    PictureHeader header;
    if (!set.GetFrameData(static_cast<DWORD>(first + i), &pixels, &header)) continue;
    SpriteRecord& record = records[static_cast<std::size_t>(i)];
    record.Init(name.c_str(), header.words, pixels.get());
    if (upload) upload(&record, uploadFlag);
    // The graphics library keeps its own copy of the pixels.
    record.pixels = nullptr;
  }
  set.ResetAnimation();
  return records;
}

std::vector<SpriteRecord> LoadFrames(const std::string& minPath, const std::string& bitPath,
                                     const std::string& name, int first, int count,
                                     BlitDllBitToSurfaceGxBmpFn upload, int uploadFlag) {
  CSpriteSet set;
  if (!set.LoadSprite(minPath, bitPath)) {
    return std::vector<SpriteRecord>(static_cast<std::size_t>(count > 0 ? count : 0));
  }
  return LoadFrames(set, name, first, count, upload, uploadFlag);
}

void ReleaseFrames(std::vector<SpriteRecord>& records, BlitDllReleaseSpriteFn release) {
  for (SpriteRecord& record : records) {
    if (release && record.GetSurface() != 0) release(&record);
  }
  records.clear();
}

void DrawAt(SpriteRecord& record, int x, int y, BlitDllPreviousPrintSpriteFn print) {
  if (!print || record.GetSurface() == 0) return;
  record.SetPosition(x, y);
  print(&record, 0);
}

}  // namespace world
