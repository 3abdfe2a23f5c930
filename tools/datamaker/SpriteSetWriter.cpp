/*
 * Turns lists of pictures into two matching files: a .min index that describes animations and
 * frames, and a .bit file that holds only pixels. Animations are collected first, and Write then
 * builds both byte strings from the same list. The index finds pixels by running offsets, so
 * IndexBytes and BitBytes must walk animations and frames in the same order and agree on the size
 * of each picture. Numbers are stored low byte first.
 */
#include "SpriteSetWriter.h"

#include <algorithm>
#include <cstring>

#include "DataWriter.h"
#include "common/CharacterDataStore.h"
#include "common/PictureHeader.h"
#include "common/SpriteSet.h"

namespace datamaker {
namespace {

constexpr char kTag[8] = {'N', 'u', 'r', 'o', 'M', 'I', 'N', 0};
constexpr std::uint16_t kVersion = 0x0200;

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// The field is zero-filled and takes at most field - 1 characters, so a terminating zero remains
// however long the text is.
void PutText(std::vector<std::uint8_t>& out, const std::string& text, std::size_t field) {
  std::size_t at = out.size();
  out.resize(at + field, 0);
  std::memcpy(&out[at], text.data(), std::min(text.size(), field - 1));
}

}  // namespace

std::vector<std::uint8_t> SpriteSetWriter::IndexBytes() const {
  std::uint32_t total = 0;
  for (const SpriteAnimationSpec& a : animations_) total += static_cast<std::uint32_t>(a.frames.size());
  // The 20-byte header, the animation records and the 4-byte total precede the frame table.
  // kRecordSize must equal the bytes put per record below: 40 + 4 + 40 + 4 + 4 = 92.
  const std::uint32_t tableOffset =
      static_cast<std::uint32_t>(20 + animations_.size() * CSpriteAnimation::kRecordSize + 4);

  std::vector<std::uint8_t> out(kTag, kTag + sizeof kTag);
  PutU16(out, kVersion);
  PutU16(out, 0);
  PutU32(out, tableOffset);
  PutU32(out, static_cast<std::uint32_t>(animations_.size()));
  // All animations share one frame table, so each record stores where its run starts: runs of 6
  // and 21 frames start at 0 and 6.
  std::uint32_t first = 0;
  for (const SpriteAnimationSpec& a : animations_) {
    PutText(out, a.parentName, 40);
    PutU32(out, static_cast<std::uint32_t>(a.kind));
    PutText(out, a.key, 40);
    PutU32(out, first);
    PutU32(out, static_cast<std::uint32_t>(a.frames.size()));
    first += static_cast<std::uint32_t>(a.frames.size());
  }
  PutU32(out, total);

  std::uint32_t bitOffset = 0;
  for (const SpriteAnimationSpec& a : animations_) {
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
      const Picture& picture = a.frames[i];
      PutText(out, a.key + "_" + std::to_string(i), 20);
      std::uint8_t header[PictureHeader::kSize];
      PictureHeader::Make(picture.Width(), picture.Height(), 16).ToBytes(header);
      out.insert(out.end(), header, header + sizeof header);
      // Two bytes per pixel: an 800 x 600 first picture puts the second at offset 960000.
      std::uint32_t size = static_cast<std::uint32_t>(picture.Width() * picture.Height() * 2);
      PutU32(out, bitOffset);
      PutU32(out, size);
      bitOffset += size;
    }
  }
  return out;
}

std::vector<std::uint8_t> SpriteSetWriter::BitBytes() const {
  std::vector<std::uint8_t> out;
  for (const SpriteAnimationSpec& a : animations_)
    for (const Picture& picture : a.frames) {
      std::vector<std::uint8_t> bytes = picture.Bytes();
      out.insert(out.end(), bytes.begin(), bytes.end());
    }
  return out;
}

bool SpriteSetWriter::Write(const std::string& basePath) const {
  return WriteGameFile(basePath + ".min", IndexBytes()) && WriteGameFile(basePath + ".bit", BitBytes());
}

bool WriteSpriteSet(const std::string& basePath, std::vector<SpriteAnimationSpec> animations) {
  SpriteSetWriter set;
  for (SpriteAnimationSpec& animation : animations) set.Add(std::move(animation));
  return set.Write(basePath);
}

bool WriteRawPartSet(BYTE part, std::vector<Picture> frames) {
  CCharacterDataStore paths;
  paths.Init(CCharacterDataStore::kShippedData);
  std::string minPath, bitPath;
  paths.GetRawImagePath(&minPath, &bitPath, part);
  SpriteSetWriter set;
  set.Add({CCharacterDataStore::RawAnimationName(part), "", 0, std::move(frames)});
  // Write appends its own extensions, so the store's four-character one comes off first.
  return set.Write(minPath.substr(0, minPath.size() - 4));
}

}  // namespace datamaker
