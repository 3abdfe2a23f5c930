#include "ScreenKit/SpriteLoader.h"

namespace screenkit {

std::unique_ptr<SpriteRecord> LoadSpriteFrame(CSpriteSet& set, DWORD index, int x, int y,
                                              BlitDllBitToSurfaceGxBmpFn upload) {
  std::unique_ptr<BYTE[]> pixels;
  PictureHeader header;
  if (!set.GetFrameData(index, &pixels, &header)) return nullptr;
  auto record = std::make_unique<SpriteRecord>();
  record->Init("", header.words, pixels.get());
  if (upload) upload(record.get(), kUploadSystemMemory);
  // The library keeps its own copy of the pixels.
  record->pixels = nullptr;
  record->SetPosition(x, y);
  return record;
}

void ReleaseSpriteRecord(std::unique_ptr<SpriteRecord>& record, BlitDllReleaseSpriteFn release) {
  if (!record) return;
  if (release && record->GetSurface() != 0) release(record.get());
  record.reset();
}

}  // namespace screenkit
