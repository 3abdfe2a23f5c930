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

SpriteFrames LoadAnimationFrames(CSpriteSet& set, const char* name, int count,
                                 BlitDllBitToSurfaceGxBmpFn upload, int x, int y) {
  SpriteFrames frames(static_cast<std::size_t>(count > 0 ? count : 0));
  set.ResetAnimation();
  if (!set.SetAnimation(name)) return frames;
  for (int i = 0; i < count; ++i) frames[static_cast<std::size_t>(i)] = LoadSpriteFrame(set, static_cast<DWORD>(i), x, y, upload);
  return frames;
}

void ReleaseSpriteFrames(SpriteFrames& frames, BlitDllReleaseSpriteFn release) {
  for (auto& record : frames) ReleaseSpriteRecord(record, release);
}

}  // namespace screenkit
