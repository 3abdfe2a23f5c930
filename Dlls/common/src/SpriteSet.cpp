/*
 * Reads an index file of animations and frames, and fetches the pixels of single frames from a
 * separate bit file. LoadSprite parses the whole index but only remembers the path of the bit
 * file; GetFrameData later opens that file and reads one slice per call. SetAnimation decides how
 * frame numbers are understood: as places in the whole frame table or as places within one named
 * animation. Animations own their frames, while the frame table, the lookup list and the selected
 * animation are plain pointers into them and must be dropped whenever the animations are.
 */
#include "common/SpriteSet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/ErrorLog.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

// The zero byte is part of the tag, as all 8 bytes are compared.
constexpr BYTE kMinTag[8] = {'N', 'u', 'r', 'o', 'M', 'I', 'N', 0};
constexpr WORD kMinVersion = 0x0200;
constexpr std::size_t kMinHeaderSize = 20;
constexpr std::size_t kNameField = 40;
constexpr std::size_t kFrameNameField = 20;

// Text of a fixed field up to its first zero byte (at most `limit` bytes).
std::string FieldText(const BYTE* field, std::size_t size, std::size_t limit) {
  const BYTE* end = static_cast<const BYTE*>(std::memchr(field, 0, size));
  std::size_t length = end ? static_cast<std::size_t>(end - field) : size;
  return std::string(reinterpret_cast<const char*>(field), std::min(length, limit));
}

}  // namespace

// ---- CSpriteResource ---------------------------------------------------------

const BYTE* CSpriteResource::GetDataAt(DWORD offset) const {
  // An offset equal to the size is already outside. Null also comes back when a size is known but
  // no data is held.
  return offset < dataSize_ && data_ ? data_ + offset : nullptr;
}

// Release goes first, to free what is held before Reset forgets the size and the path.
bool CSpriteResource::Clear() { return Release() && Reset(); }

bool CSpriteResource::Reset() {
  dataSize_ = 0;
  data_ = nullptr;
  path_.clear();
  return true;
}

// ---- CSpriteAnimation --------------------------------------------------------

bool CSpriteAnimation::InsertFrame(std::size_t position, std::unique_ptr<CSpriteFrame> frame) {
  // A position equal to the size is allowed and appends.
  if (position > frameList_.size()) return false;
  frameList_.insert(frameList_.begin() + static_cast<std::ptrdiff_t>(position), std::move(frame));
  return true;
}

CSpriteFrame* CSpriteAnimation::GetFrame(std::size_t i) const {
  return i < frameList_.size() ? frameList_[i].get() : nullptr;
}

void CSpriteAnimation::Reset() {
  parentName.clear();
  key.clear();
  kind = -1;
  firstFrame = 0;
  frameCount = 0;
}

// ---- CSpriteIndexFile --------------------------------------------------------

bool CSpriteIndexFile::Load(const std::string& path) {
  std::vector<BYTE> bytes;
  if (!plat::ReadWholeFile(path, &bytes)) return false;
  common::ByteReader file(bytes);
  bool ok = Read(file);
  // Set only after Read, which begins with Clear and would wipe the path. It is set for a refused
  // file as well.
  path_ = path;
  return ok;
}

bool CSpriteIndexFile::Read(common::ByteReader& file) {
  Clear();
  BYTE tag[8];
  WORD version = 0;
  DWORD tableOffset = 0;
  // The header is 20 bytes: tag 8, version 2, header word 2, table offset 4, animation count 4.
  // The animation records follow directly.
  if (!file.Read(tag, sizeof tag) || std::memcmp(tag, kMinTag, sizeof tag) != 0) return false;
  if (!file.ReadU16(&version) || version != kMinVersion) return false;
  if (!file.ReadU16(&headerWord_) || !file.ReadU32(&tableOffset) || !file.ReadU32(&animationCount_))
    return false;
  // Counts are checked against what the file holds before anything is allocated.
  if (animationCount_ > file.Remaining() / CSpriteAnimation::kRecordSize) return false;
  std::size_t recordsStart = file.Position();
  // The total frame count is stored in the 4 bytes just before the frame table. With records
  // starting at 20 the lowest table offset accepted is 24, which also keeps tableOffset - 4 from
  // going below zero.
  if (tableOffset < recordsStart + 4 || !file.Seek(tableOffset - 4) || !file.ReadU32(&totalFrames_))
    return false;
  if (totalFrames_ > file.Remaining() / CSpriteFrame::kRecordSize) return false;
  // Reading the frame count moved the position away from the animation records.
  file.Seek(recordsStart);

  animations_.reserve(animationCount_);
  // All places start as null, so a frame that no animation covers stays null and TableFrame
  // reports it as absent.
  frames_.assign(totalFrames_, nullptr);
  std::size_t nextFrame = 0;
  for (DWORD k = 0; k < animationCount_; ++k) {
    auto animation = std::make_unique<CSpriteAnimation>();
    BYTE parent[kNameField], key[kNameField];
    DWORD kind = 0;
    if (!file.Read(parent, sizeof parent) || !file.ReadU32(&kind) || !file.Read(key, sizeof key) ||
        !file.ReadU32(&animation->firstFrame) || !file.ReadU32(&animation->frameCount))
      return false;
    animation->parentName = FieldText(parent, sizeof parent, kNameField);
    animation->key = FieldText(key, sizeof key, kNameField);
    animation->kind = static_cast<int>(kind);

    // If the first animation has 3 frames starting at 0, the next one with frames must start at 3.
    // An animation without frames skips this check and its firstFrame is not used for reading.
    if (animation->frameCount != 0) {
      // The lookups index the frame table with firstFrame + i: the run must
      // start where the previous one ended and stay inside the table.
      if (animation->firstFrame != nextFrame || animation->frameCount > totalFrames_ - nextFrame)
        return false;
      // The frame records lie elsewhere in the file, so the place of the next animation record is
      // saved and restored after the loop.
      std::size_t after = file.Position();
      for (DWORD l = 0; l < animation->frameCount; ++l) {
        file.Seek(tableOffset + (std::size_t{animation->firstFrame} + l) * CSpriteFrame::kRecordSize);
        auto frame = std::make_unique<CSpriteFrame>();
        BYTE name[kFrameNameField], header[PictureHeader::kSize];
        if (!file.Read(name, sizeof name) || !file.Read(header, sizeof header) ||
            !file.ReadU32(&frame->bitOffset) || !file.ReadU32(&frame->bitSize))
          return false;
        // At most 19 of the 20 bytes are used, even if the field has no zero byte. The 40-byte
        // names above may use their full width.
        frame->name = FieldText(name, sizeof name, kFrameNameField - 1);
        frame->pictureHeader = PictureHeader::FromBytes(header);
        // The table takes the plain pointer before ownership moves to the animation; the frame
        // itself stays where it is.
        frames_[nextFrame++] = frame.get();
        animation->InsertFrame(l, std::move(frame));
      }
      file.Seek(after);
    }
    // When a key is already taken, the animation is left out of the lookup list but is still owned
    // below, and its frames stay in the table. Lookups by name thus find the first one.
    AddAnimation(animation.get());
    animations_.push_back(std::move(animation));
  }
  return true;
}

bool CSpriteIndexFile::Release() {
  // This destroys the frames too, so the frame table has to be emptied along with it.
  DeleteAnimations();
  frames_.clear();
  return true;
}

bool CSpriteIndexFile::Reset() {
  CSpriteResource::Reset();
  headerWord_ = 0;
  animationCount_ = 0;
  totalFrames_ = 0;
  return true;
}

bool CSpriteIndexFile::AddAnimation(CSpriteAnimation* animation) {
  if (FindAnimation(animation->key) != nullptr) return false;
  animationMap_.push_back(animation);
  return true;
}

CSpriteAnimation* CSpriteIndexFile::FindAnimation(const std::string& key) const {
  for (CSpriteAnimation* animation : animationMap_) {
    if (animation->key == key) return animation;
  }
  return nullptr;
}

void CSpriteIndexFile::DeleteAnimations() {
  // The lookup list does not own its animations; the next line destroys them.
  animationMap_.clear();
  animations_.clear();
}

// ---- CSpriteBitFile ----------------------------------------------------------

bool CSpriteBitFile::Read(common::ByteReader& file) {
  if (loadMode_ != kWhole) return false;
  Clear();
  std::vector<BYTE> bytes(file.Size());
  if (!file.Seek(0) || !file.Read(bytes.data(), bytes.size())) return false;
  buffer_ = std::move(bytes);
  // data_ points into buffer_, so it can be set only after the buffer has its final content.
  data_ = buffer_.data();
  dataSize_ = static_cast<DWORD>(buffer_.size());
  loadMode_ = kWhole;
  return true;
}

const BYTE* CSpriteBitFile::GetDataAt(DWORD offset) const {
  // After LoadSlice the size is set but no data is kept here, so there is nothing to point at.
  return loadMode_ == kWhole ? CSpriteResource::GetDataAt(offset) : nullptr;
}

bool CSpriteBitFile::Release() {
  buffer_ = {};
  data_ = nullptr;
  return true;
}

bool CSpriteBitFile::Reset() {
  CSpriteResource::Reset();
  loadMode_ = kNothing;
  return true;
}

// Keeps the file in memory for GetDataAt, unlike LoadSlice, which hands the bytes to the caller.
bool CSpriteBitFile::LoadAll(const std::string& path) {
  Clear();
  std::vector<BYTE> bytes;
  if (!plat::ReadWholeFile(path, &bytes)) return false;
  buffer_ = std::move(bytes);
  data_ = buffer_.data();
  dataSize_ = static_cast<DWORD>(buffer_.size());
  loadMode_ = kWhole;
  return true;
}

std::unique_ptr<BYTE[]> CSpriteBitFile::LoadSlice(const std::string& path, DWORD offset, DWORD size) {
  Clear();
  std::FILE* f = plat::OpenFile(path, "rb");
  if (f == nullptr) return nullptr;
  std::unique_ptr<BYTE[]> slice;
  // 64-bit arithmetic: offset + size cannot wrap.
  if (std::fseek(f, 0, SEEK_END) == 0) {
    long length = std::ftell(f);
    // The range is compared with the real file length before the allocation, so a damaged size
    // cannot ask for a huge buffer.
    if (length >= 0 && std::uint64_t{offset} + size <= static_cast<std::uint64_t>(length) &&
        std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0) {
      slice = std::make_unique<BYTE[]>(size);
      // A size of 0 gives an empty but non-null array, so null always means failure.
      if (size != 0 && std::fread(slice.get(), 1, size, f) != size) slice.reset();
    }
  }
  std::fclose(f);
  // Only the size, the path and the mode are remembered; the bytes belong to the caller.
  if (slice) {
    loadMode_ = kSlice;
    dataSize_ = size;
    path_ = path;
  }
  return slice;
}

// ---- CSpriteSet --------------------------------------------------------------

bool CSpriteSet::LoadSprite(const std::string& minPath, const std::string& bitPath) {
  selected_ = nullptr;  // the old index and its animations go away
  if (Load(minPath)) {
    // The bit file is not opened here, so a missing one shows up only in GetFrameData.
    bitPath_ = bitPath;
    return true;
  }
  char text[512];
  std::snprintf(text, sizeof text, "%s 파일을 읽지 못했습니다. 시스템을 체크해 보세요", minPath.c_str());
  plat::MessageBox(plat::GetMainWindow(), text, "에러 발생", MB_OK | MB_ICONERROR);
  return false;
}

bool CSpriteSet::SetAnimation(const std::string& name) {
  // An empty name switches to the whole table and leaves selected_ as it is.
  if (name.empty()) {
    selectionMode_ = kWholeTable;
    return true;
  }
  // While an animation is selected another name is refused; LoadSprite and Unload clear the
  // selection.
  if (selected_ != nullptr) return false;
  selectionMode_ = kNamedAnimation;
  selected_ = FindAnimation(name);
  // The mode has changed even if the name was not found; the frame queries then answer -1, an
  // empty name or false.
  return selected_ != nullptr;
}

int CSpriteSet::GetFrameCount() const {
  if (selectionMode_ == kWholeTable) return static_cast<int>(totalFrames_);
  if (selectionMode_ == kNamedAnimation && selected_) return static_cast<int>(selected_->FrameListSize());
  return -1;
}

int CSpriteSet::GetFrameIndex(DWORD i) const {
  if (selectionMode_ == kWholeTable) return static_cast<int>(i);
  // With firstFrame 12, frame 2 of the animation is place 14 of the table. In whole-table mode the
  // number is passed through unchecked, and TableFrame does the range test.
  if (selectionMode_ == kNamedAnimation && selected_ && i < selected_->frameCount)
    return static_cast<int>(selected_->firstFrame + i);
  return -1;
}

const CSpriteFrame* CSpriteSet::TableFrame(std::size_t index) const {
  return index < frames_.size() ? frames_[index] : nullptr;
}

std::string CSpriteSet::GetFrameName(DWORD i) const {
  const CSpriteFrame* frame = nullptr;
  if (selectionMode_ == kNamedAnimation && selected_) frame = selected_->GetFrame(i);
  if (selectionMode_ == kWholeTable) frame = TableFrame(i);
  return frame ? frame->name : std::string();
}

// Writes to pixels and header only on success, so on false the caller's values are unchanged.
bool CSpriteSet::GetFrameData(DWORD i, std::unique_ptr<BYTE[]>* pixels, PictureHeader* header) {
  std::size_t index;
  if (selectionMode_ == kWholeTable) {
    index = i;
  } else if (selectionMode_ == kNamedAnimation && selected_) {
    index = std::size_t{selected_->firstFrame} + i;
  } else {
    return false;
  }
  const CSpriteFrame* frame = TableFrame(index);
  if (frame == nullptr) return false;
  // Pixels that do not fill the picture the header describes exactly would
  // be drawn as noise, or read past the buffer. A damaged file is noted once
  // in the error log; the caller goes on without the frame.
  const std::uint64_t pictureBytes = frame->pictureHeader.PixelBytes();
  if (pictureBytes == 0 || pictureBytes != frame->bitSize) {
    CErrorLog::LogOnce(Path() + " : 파일이 손상되었습니다.");
    return false;
  }
  std::unique_ptr<BYTE[]> bytes = bitFile_.LoadSlice(bitPath_, frame->bitOffset, frame->bitSize);
  if (!bytes) {
    // The slice fails for a missing file as well as for one too short; the existence test picks
    // the matching text.
    CErrorLog::LogOnce(bitPath_ +
                       (plat::FileExists(bitPath_) ? " : 파일이 손상되었습니다." : " : 존재하지 않습니다."));
    return false;
  }
  *pixels = std::move(bytes);
  *header = frame->pictureHeader;
  return true;
}

int CSpriteSet::CountSiblingAnimations() const {
  if (selectionMode_ == kWholeTable || selected_ == nullptr) return -1;
  int count = 0;
  for (const CSpriteAnimation* animation : animationMap_) {
    // Counts the animations that name the selected one as their parent. The result can be 0, while
    // -1 means that no animation is selected.
    if (animation->parentName == selected_->key) ++count;
  }
  return count;
}

std::string CSpriteSet::GetSiblingAnimationName(int kind) const {
  if (selectionMode_ == kWholeTable) return std::string();
  // A single 0xFF character tells "nothing selected" apart from the empty string, which means no
  // match or whole-table mode.
  if (selected_ == nullptr) return std::string(1, '\xFF');
  for (const CSpriteAnimation* animation : animationMap_) {
    if (animation->parentName == selected_->key && animation->kind == kind) return animation->key;
  }
  return std::string();
}

bool CSpriteSet::Unload() {
  // selected_ points at an animation that Release destroys, so it is cleared first.
  selected_ = nullptr;
  Release();
  return true;
}
