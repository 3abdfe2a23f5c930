/*
 * Finds the sprite files and animation for a part and makes one frame into a placed record.
 * LoadPartPicture takes both from the category table, while LoadComposePicture is told the set and
 * animation by its caller. Both end in LoadFrame.
 */
#include "EconomyKit/PartPictures.h"

#include <string>

#include "ScreenKit/SpriteLoader.h"
#include "common/CharacterDataStore.h"
#include "common/SpriteSet.h"

namespace economy {

namespace {

std::unique_ptr<SpriteRecord> LoadFrame(const std::string& minPath, const std::string& bitPath,
                                        const char* animation, WORD frame, int x, int y,
                                        BlitDllBitToSurfaceGxBmpFn upload) {
  CSpriteSet set;
  // Each picture gets its own sprite set, dropped on return; a failure of either step gives null.
  if (!set.LoadSprite(minPath, bitPath) || !set.SetAnimation(animation)) return nullptr;
  return screenkit::LoadSpriteFrame(set, frame, x, y, upload);
}

}  // namespace

std::unique_ptr<SpriteRecord> LoadPartPicture(const CCharacterDataStore& store, PartPictureKind kind,
                                              BYTE category, WORD itemId, int x, int y,
                                              BlitDllBitToSurfaceGxBmpFn upload) {
  const PartCategoryInfo* info = FindPartCategory(category);
  if (info == nullptr) return nullptr;
  std::string minPath, bitPath;
  if (kind == PartPictureKind::Small) {
    store.GetStorageImagePath(&minPath, &bitPath, info->pictureSet);
  } else {
    store.GetRawImagePath(&minPath, &bitPath, info->pictureSet);
  }
  const char* animation = kind == PartPictureKind::Small ? info->smallAnimation : info->largeAnimation;
  // The item id is the frame number: small leg picture 12 is frame 12 of "MiniLeg".
  return LoadFrame(minPath, bitPath, animation, itemId, x, y, upload);
}

// The animation is passed on untested. The category table holds null for the special weapon, so a
// caller taking it from there must leave that category out.
std::unique_ptr<SpriteRecord> LoadComposePicture(const CCharacterDataStore& store, BYTE set,
                                                 const char* animation, WORD frame, int x, int y,
                                                 BlitDllBitToSurfaceGxBmpFn upload) {
  std::string minPath, bitPath;
  store.GetComposeImagePath(&minPath, &bitPath, set);
  return LoadFrame(minPath, bitPath, animation, frame, x, y, upload);
}

}  // namespace economy
