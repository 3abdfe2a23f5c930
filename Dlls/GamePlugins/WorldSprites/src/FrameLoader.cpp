/*
 * Turns a run of animation frames into sprite records, draws them and releases their surfaces; the
 * path overload opens a temporary set and hands it to the other overload for the loading.
 */
#include "WorldSprites/FrameLoader.h"

#include "gamehost/SpriteFrames.h"

namespace world {

std::vector<SpriteRecord> LoadFrames(CSpriteSet& set, const std::string& name, int first, int count,
                                     BlitDllBitToSurfaceGxBmpFn upload, int uploadFlag) {
  // The list has count entries even when the animation cannot be selected, so indexes below count
  // stay valid; a negative count gives an empty list.
  std::vector<SpriteRecord> records(static_cast<std::size_t>(count > 0 ? count : 0));
  set.ResetAnimation();
  if (!set.SetAnimation(name)) return records;
  for (int i = 0; i < count; ++i) {
    // With first 5 and count 3, frames 5, 6 and 7 land in records 0, 1 and 2.
    gamehost::LoadSpriteFrame(set, static_cast<DWORD>(first + i), records[static_cast<std::size_t>(i)], 0, 0,
                              upload, uploadFlag);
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
  for (SpriteRecord& record : records) gamehost::ReleaseSpriteFrame(record, release);
  records.clear();
}

void DrawAt(SpriteRecord& record, int x, int y, BlitDllPreviousPrintSpriteFn print) {
  if (!print || record.GetSurface() == 0) return;
  record.SetPosition(x, y);
  print(&record, 0);
}

}  // namespace world
