// One picture of a sprite set shared by many sprite records: loaded and
// uploaded when the first record asks for it, released with the last user.
// The object hands its picture part to the graphics library's second sprite
// interface, which keeps the surface there.
#pragma once

#include <string>

#include "BlitDll/BlitDll.h"

class CSprite2 {
 public:
  CSprite2() = default;
  ~CSprite2() = default;
  CSprite2(const CSprite2&) = delete;
  CSprite2& operator=(const CSprite2&) = delete;

  // `base` is the sprite set's path without extension.
  void Create(HMODULE graphicsModule, const std::string& base, const std::string& pictureName,
              int frameIndex);
  // Gives `record` the shared surface and the picture's size; the first use
  // loads and uploads the picture. Answers the record.
  SpriteRecord* GetSprite(SpriteRecord* record);
  // Gives up one use; the last one frees the surface.
  void Relase();
  // Whether the sprite set holds an animation named as the picture (no pixels read).
  bool HasPicture() const;
  void SetSurface(std::int32_t surface) { picture_.surface = surface; }

  int UseCount() const { return useCount_; }
  std::int32_t Surface() const { return picture_.surface; }

 private:
  void LoadPicture();

  std::string minPath_;
  std::string bitPath_;
  std::string pictureName_;
  int frameIndex_ = 0;
  int useCount_ = 0;
  Sprite2Picture picture_;
};
