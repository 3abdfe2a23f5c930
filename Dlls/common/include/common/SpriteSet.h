// Sprite sets: a ".min" index that names animations and frames, and a ".bit"
// file with the frames' pixel bytes at the offsets the index gives.
//
// ".min" (little-endian): tag "NuroMIN\0", version u16 0x0200, header word
// u16, frame-table offset F u32, animation count A u32, A animation records
// of 92 bytes (parent name 40, kind u32, key 40, first frame u32, frame count
// u32), the total frame count T u32 at F - 4 and T frame records of 68 bytes
// at F (name 20, picture header 40, pixel offset u32, pixel size u32).
// The animations' frame runs are contiguous and in table order; an index
// that breaks this, or whose counts overrun its tables or the file, is
// refused.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "common/ByteReader.h"
#include "common/PictureHeader.h"

class CResourceBase {
 public:
  virtual ~CResourceBase() = default;
  virtual bool Load(const std::string& path) { return true; }
  virtual bool Read(common::ByteReader& file) { return true; }
};

// A resource read from a file, with the bytes it owns.
class CSpriteResource : public CResourceBase {
 public:
  CSpriteResource() { CSpriteResource::Reset(); }
  ~CSpriteResource() override { CSpriteResource::Release(); }

  // `data` + offset while offset is below `dataSize`, otherwise null.
  virtual const BYTE* GetDataAt(DWORD offset) const;
  // Release, then Reset when that succeeded.
  virtual bool Clear();
  virtual bool Release() { return true; }
  virtual bool Reset();

  const std::string& Path() const { return path_; }
  DWORD DataSize() const { return dataSize_; }

 protected:
  std::string path_;
  DWORD dataSize_ = 0;
  const BYTE* data_ = nullptr;
};

struct CSpriteFrame {
  static constexpr std::size_t kRecordSize = 68;
  std::string name;  // at most 19 characters
  PictureHeader pictureHeader;
  DWORD bitOffset = 0;
  DWORD bitSize = 0;
};

// A named run of frames; it owns its frames.
class CSpriteAnimation {
 public:
  static constexpr std::size_t kRecordSize = 92;

  // False when `position` is past the end; 0 puts the frame first.
  bool InsertFrame(std::size_t position, std::unique_ptr<CSpriteFrame> frame);
  CSpriteFrame* GetFrame(std::size_t i) const;
  std::size_t FrameListSize() const { return frameList_.size(); }
  void DeleteFrames() { frameList_.clear(); }
  void Reset();
  void Clear() {
    DeleteFrames();
    Reset();
  }

  std::string parentName;
  std::string key;
  int kind = -1;
  DWORD firstFrame = 0;
  DWORD frameCount = 0;

 private:
  std::vector<std::unique_ptr<CSpriteFrame>> frameList_;
};

// The parsed ".min" index.
class CSpriteIndexFile : public CSpriteResource {
 public:
  CSpriteIndexFile() = default;
  ~CSpriteIndexFile() override { CSpriteIndexFile::Release(); }

  bool Load(const std::string& path) override;
  bool Read(common::ByteReader& file) override;
  const BYTE* GetDataAt(DWORD offset) const override { return nullptr; }
  bool Release() override;
  bool Reset() override;

  // False (and no change) when an animation with the same key is there: the
  // first animation of a key wins every lookup.
  bool AddAnimation(CSpriteAnimation* animation);
  // Exact, case-sensitive match of the key; null when none.
  CSpriteAnimation* FindAnimation(const std::string& key) const;
  void DeleteAnimations();

  // Animation record k in file order (also those whose key was taken); null past the end.
  const CSpriteAnimation* GetAnimation(std::size_t k) const {
    return k < animations_.size() ? animations_[k].get() : nullptr;
  }
  WORD HeaderWord() const { return headerWord_; }
  DWORD AnimationCount() const { return animationCount_; }
  DWORD TotalFrames() const { return totalFrames_; }

 protected:
  WORD headerWord_ = 0;
  std::vector<CSpriteAnimation*> animationMap_;                // distinct keys, in file order
  std::vector<std::unique_ptr<CSpriteAnimation>> animations_;  // every record, owned
  std::vector<CSpriteFrame*> frames_;                          // totalFrames_ entries
  DWORD animationCount_ = 0;
  DWORD totalFrames_ = 0;
};

// Holder of ".bit" bytes: a slice handed out, or the whole file.
class CSpriteBitFile : public CSpriteResource {
 public:
  enum LoadMode { kNothing = 0, kSlice = 1, kWhole = 2 };

  CSpriteBitFile() = default;
  ~CSpriteBitFile() override { CSpriteBitFile::Release(); }

  bool Load(const std::string& path) override { return LoadAll(path); }
  // Re-reads the whole file while the whole file is held.
  bool Read(common::ByteReader& file) override;
  const BYTE* GetDataAt(DWORD offset) const override;
  bool Release() override;
  bool Reset() override;

  bool LoadAll(const std::string& path);
  // A new buffer with `size` bytes from `offset`, owned by the caller; null
  // when the file is missing or too short.
  std::unique_ptr<BYTE[]> LoadSlice(const std::string& path, DWORD offset, DWORD size);
  int GetLoadMode() const { return loadMode_; }

 private:
  std::vector<BYTE> buffer_;
  int loadMode_ = kNothing;
};

// One sprite set: the index with a selection and the ".bit" file it names.
class CSpriteSet : public CSpriteIndexFile {
 public:
  enum SelectionMode { kNamedAnimation = 0, kWholeTable = 1 };

  // Loads the index and remembers the ".bit" path; on failure shows
  // "%s 파일을 읽지 못했습니다. 시스템을 체크해 보세요" and answers false.
  bool LoadSprite(const std::string& minPath, const std::string& bitPath);
  // Empty name: whole-table mode. Otherwise selects the animation of that
  // key; false when one is already selected or none matches.
  bool SetAnimation(const std::string& name);
  void ResetAnimation() { selected_ = nullptr; }
  int GetFrameCount() const;
  int GetFrameIndex(DWORD i) const;
  std::string GetFrameName(DWORD i) const;
  // The frame's pixel bytes in a new buffer and its picture header.
  bool GetFrameData(DWORD i, std::unique_ptr<BYTE[]>* pixels, PictureHeader* header);
  int CountSiblingAnimations() const;
  std::string GetSiblingAnimationName(int kind) const;
  bool Unload();

 private:
  const CSpriteFrame* TableFrame(std::size_t index) const;

  CSpriteBitFile bitFile_;
  CSpriteAnimation* selected_ = nullptr;
  std::string bitPath_;
  int selectionMode_ = kNamedAnimation;
};
