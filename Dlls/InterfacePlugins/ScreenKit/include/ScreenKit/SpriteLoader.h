// Pictures of the screens: a frame of a sprite set made into a SpriteRecord
// with its surface in the graphics library.
#pragma once

#include <memory>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "common/SpriteSet.h"

namespace screenkit {

// Frame `index` of the selected animation of `set` as a new record placed at
// (x, y), its surface built with `upload` (flag 1) and the pixel buffer freed
// again. Null when the frame cannot be read.
std::unique_ptr<SpriteRecord> LoadSpriteFrame(CSpriteSet& set, DWORD index, int x, int y,
                                              BlitDllBitToSurfaceGxBmpFn upload);

// The frames 0 to count - 1 of the animation `name` of `set`, each placed at
// (x, y); a frame that cannot be read (or a missing animation) leaves a null
// entry, so that indexes stay the frame numbers.
using SpriteFrames = std::vector<std::unique_ptr<SpriteRecord>>;
SpriteFrames LoadAnimationFrames(CSpriteSet& set, const char* name, int count,
                                 BlitDllBitToSurfaceGxBmpFn upload, int x = 0, int y = 0);
void ReleaseSpriteFrames(SpriteFrames& frames, BlitDllReleaseSpriteFn release);

// Releases the record's surface with `release` and deletes the record.
void ReleaseSpriteRecord(std::unique_ptr<SpriteRecord>& record, BlitDllReleaseSpriteFn release);

// The pictures a screen loads from its sprite sets; their surfaces are
// released when the object goes.
class CScreenSprites {
 public:
  CScreenSprites() = default;
  ~CScreenSprites() { ReleaseAll(); }
  CScreenSprites(const CScreenSprites&) = delete;
  CScreenSprites& operator=(const CScreenSprites&) = delete;

  void Bind(BlitDllBitToSurfaceGxBmpFn upload, BlitDllReleaseSpriteFn release) {
    upload_ = upload;
    release_ = release;
  }
  // Reads a sprite set (".min" index and ".bit" pixels); false when missing.
  bool Open(const char* minPath, const char* bitPath);
  // Frame `index` of `animation` of the open set, placed at (x, y) and owned
  // by this object; null when the set has no such frame.
  SpriteRecord* Load(const char* animation, DWORD index, int x = 0, int y = 0);
  void ReleaseAll();

 private:
  CSpriteSet set_;
  bool open_ = false;
  std::vector<std::unique_ptr<SpriteRecord>> records_;
  BlitDllBitToSurfaceGxBmpFn upload_ = nullptr;
  BlitDllReleaseSpriteFn release_ = nullptr;
};

}  // namespace screenkit
