/*
 * Loads frames of a sprite set into records on the heap and gives their surfaces back. The free
 * functions handle single frames and whole animations; CScreenSprites owns a set and the records
 * loaded from it, and hands out plain pointers that end with ReleaseAll. Its Load yields null
 * until Open has succeeded.
 */
#include "ScreenKit/SpriteLoader.h"

#include "gamehost/SpriteFrames.h"

namespace screenkit {

std::unique_ptr<SpriteRecord> LoadSpriteFrame(CSpriteSet& set, DWORD index, int x, int y,
                                              BlitDllBitToSurfaceGxBmpFn upload) {
  auto record = std::make_unique<SpriteRecord>();
  if (!gamehost::LoadSpriteFrame(set, index, *record, x, y, upload, kUploadSystemMemory)) return nullptr;
  return record;
}

// The surface goes back before the record that describes it is deleted. The pointer is null
// afterwards, so a second call does nothing.
void ReleaseSpriteRecord(std::unique_ptr<SpriteRecord>& record, BlitDllReleaseSpriteFn release) {
  if (!record) return;
  gamehost::ReleaseSpriteFrame(*record, release);
  record.reset();
}

// The result has `count` slots, with null where a frame failed, so a slot's index stays its frame
// number.
SpriteFrames LoadAnimationFrames(CSpriteSet& set, const char* name, int count,
                                 BlitDllBitToSurfaceGxBmpFn upload, int x, int y) {
  SpriteFrames frames(static_cast<std::size_t>(count > 0 ? count : 0));
  set.ResetAnimation();
  if (!set.SetAnimation(name)) return frames;
  for (int i = 0; i < count; ++i)
    frames[static_cast<std::size_t>(i)] = LoadSpriteFrame(set, static_cast<DWORD>(i), x, y, upload);
  return frames;
}

void ReleaseSpriteFrames(SpriteFrames& frames, BlitDllReleaseSpriteFn release) {
  for (auto& record : frames) ReleaseSpriteRecord(record, release);
}

bool CScreenSprites::Open(const char* minPath, const char* bitPath) {
  open_ = set_.LoadSprite(minPath, bitPath);
  return open_;
}

SpriteRecord* CScreenSprites::Load(const char* animation, DWORD index, int x, int y) {
  if (!open_) return nullptr;
  set_.ResetAnimation();
  if (!set_.SetAnimation(animation)) return nullptr;
  auto record = LoadSpriteFrame(set_, index, x, y, upload_);
  if (!record) return nullptr;
  // Growth moves the owning pointers, not the records, so pointers handed out earlier stay good.
  records_.push_back(std::move(record));
  return records_.back().get();
}

void CScreenSprites::ReleaseAll() {
  for (auto& record : records_) ReleaseSpriteRecord(record, release_);
  records_.clear();
}

}  // namespace screenkit
