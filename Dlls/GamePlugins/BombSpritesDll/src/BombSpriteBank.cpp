/*
 * Indexes the bomb pictures of the game set, then answers lookups by kind and picture number.
 * Initialize makes two passes: the first sizes the kind list and collects the names, the second
 * selects each name to note its first picture index and create one sprite per picture. The lookups
 * read only that list, so before Initialize, or after it returns early, numbers come back as -1
 * and sprites as null.
 */
#include "BombSpriteBank.h"

#include "common/SpriteSet.h"

namespace {
constexpr const char* kPictureSet = ".\\Picdata\\GamePic";
constexpr const char* kBombGroup = "Weapon_Bomb";
}  // namespace

void CBombSpriteBank::Initialize(HMODULE graphicsModule, std::uint32_t reserved) {
  graphicsModule_ = graphicsModule;
  reserved_ = reserved;
  // The bank is built once per load of the library; a second call builds it anew.
  kinds_.clear();

  CSpriteSet set;
  if (!set.LoadSprite(std::string(kPictureSet) + ".min", std::string(kPictureSet) + ".bit")) return;
  if (!set.SetAnimation(kBombGroup)) return;
  const int count = set.CountSiblingAnimations();
  if (count <= 0) return;
  kinds_.resize(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) kinds_[static_cast<std::size_t>(k)].name = set.GetSiblingAnimationName(k);
  set.ResetAnimation();

  for (Kind& kind : kinds_) {
    // A kind number missing from the group would select the whole table:
    // such a kind gets no pictures.
    if (kind.name.empty() || !set.SetAnimation(kind.name)) continue;
    kind.firstPictureId = set.GetFrameIndex(0);
    const int pictures = set.GetFrameCount();
    for (int j = 0; j < pictures; ++j) {
      auto sprite = std::make_unique<CSprite2>();
      sprite->Create(graphicsModule_, kPictureSet, kind.name, j);
      kind.sprites.push_back(std::move(sprite));
    }
    set.ResetAnimation();
  }
}

std::int32_t CBombSpriteBank::PictureCount(int kind) const {
  if (kind < 0 || kind >= KindCount()) return -1;
  return static_cast<std::int32_t>(kinds_[static_cast<std::size_t>(kind)].sprites.size());
}

std::int32_t CBombSpriteBank::FirstPictureId(int kind) const {
  if (kind < 0 || kind >= KindCount()) return -1;
  return kinds_[static_cast<std::size_t>(kind)].firstPictureId;
}

CSprite2* CBombSpriteBank::Sprite(int kind, int picture) {
  // An unknown kind is caught here too: its count is -1, so even picture 0 fails the test and
  // kinds_ is not indexed.
  if (picture < 0 || picture >= PictureCount(kind)) return nullptr;
  return kinds_[static_cast<std::size_t>(kind)].sprites[static_cast<std::size_t>(picture)].get();
}
