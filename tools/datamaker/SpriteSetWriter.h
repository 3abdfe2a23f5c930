// Builds a sprite set (".min" index and ".bit" pixels) from animations of
// pictures and writes it into the game folder.
#pragma once

#include <string>
#include <vector>

#include "Picture.h"
#include "platform/types.h"

namespace datamaker {

struct SpriteAnimationSpec {
  std::string key;
  std::string parentName;  // empty for a top-level animation
  int kind = 0;
  std::vector<Picture> frames;
};

class SpriteSetWriter {
 public:
  void Add(SpriteAnimationSpec animation) { animations_.push_back(std::move(animation)); }
  std::vector<std::uint8_t> IndexBytes() const;
  std::vector<std::uint8_t> BitBytes() const;
  // Writes <basePath>.min and <basePath>.bit (game spelling).
  bool Write(const std::string& basePath) const;

 private:
  std::vector<SpriteAnimationSpec> animations_;
};

// Writes a sprite set made of `animations`, in order.
bool WriteSpriteSet(const std::string& basePath, std::vector<SpriteAnimationSpec> animations);

// Animations that other data adds to the interface's control set
// (".\Picdata\Interface\Control"), which one writer writes; register them
// while initialising a file-scope constant.
using ControlAnimationFn = SpriteAnimationSpec (*)();
bool RegisterControlAnimation(ControlAnimationFn make);
// The same for the event picture set (".\Picdata\GameData\map\Event_815"),
// which the map pictures' writer writes.
bool RegisterEventSetAnimation(ControlAnimationFn make);

// Writes the raw picture set of a part (part numbers of the character data
// store) where the store looks for it, with one frame per part entry.
bool WriteRawPartSet(BYTE part, std::vector<Picture> frames);

}  // namespace datamaker
