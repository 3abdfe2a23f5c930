// The pictures of every bomb kind of the game picture set, as shared sprites:
// kind k is the child animation of "Weapon_Bomb" whose kind number is k.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Sprite2.h"

class CBombSpriteBank {
 public:
  // Reads the index of the game picture set; no picture is read here. A
  // missing set or group leaves the bank without kinds.
  void Initialize(HMODULE graphicsModule, std::uint32_t reserved);

  int KindCount() const { return static_cast<int>(kinds_.size()); }
  // -1 for a kind the bank does not have.
  std::int32_t PictureCount(int kind) const;
  std::int32_t FirstPictureId(int kind) const;
  // The shared sprite of a kind's picture, or null outside the counts.
  CSprite2* Sprite(int kind, int picture);

 private:
  struct Kind {
    std::string name;
    std::int32_t firstPictureId = 0;
    std::vector<std::unique_ptr<CSprite2>> sprites;
  };

  HMODULE graphicsModule_ = nullptr;
  std::uint32_t reserved_ = 0;
  std::vector<Kind> kinds_;
};
