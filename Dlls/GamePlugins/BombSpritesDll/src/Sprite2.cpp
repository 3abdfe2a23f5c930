/*
 * Loads a picture into a graphics surface on first use and shares that surface with every record
 * filled from it. Create only notes where the picture lies and binds the graphics entries;
 * GetSprite loads when the use count is zero, and Relase gives the surface back when the count
 * returns to zero. Each GetSprite therefore needs one matching Relase, and Create must come before
 * both.
 */
#include "Sprite2.h"

#include <algorithm>
#include <memory>

#include "common/AppMessage.h"
#include "common/SpriteSet.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

// The graphics entries, shared by every shared sprite of the library.
BlitDllBitToSurfaceGxBmp2Fn g_upload = nullptr;
BlitDllPreviousPrintNotColorKeySprite2Fn g_printOpaque = nullptr;
BlitDllPreviousPrintSprite2Fn g_print = nullptr;
BlitDllReleaseSprite2Fn g_release = nullptr;

}  // namespace

void CSprite2::Create(HMODULE graphicsModule, const std::string& base, const std::string& pictureName,
                      int frameIndex) {
  useCount_ = 0;
  // Every Create rebinds the entries for all sprites, so the module passed last serves them all.
  g_upload = BIND_EXPORT(graphicsModule, BlitDllBitToSurfaceGxBmp2);
  g_printOpaque = BIND_EXPORT(graphicsModule, BlitDllPreviousPrintNotColorKeySprite2);
  g_print = BIND_EXPORT(graphicsModule, BlitDllPreviousPrintSprite2);
  g_release = BIND_EXPORT(graphicsModule, BlitDllReleaseSprite2);
  minPath_ = base + ".min";
  bitPath_ = base + ".bit";
  pictureName_ = pictureName;
  frameIndex_ = frameIndex;
}

void CSprite2::LoadPicture() {
  CSpriteSet set;
  if (!set.LoadSprite(minPath_, bitPath_) || !set.SetAnimation(pictureName_)) return;
  std::unique_ptr<BYTE[]> pixels;
  PictureHeader header;
  if (!set.GetFrameData(static_cast<DWORD>(frameIndex_), &pixels, &header)) {
    plat::MessageBox(plat::GetMainWindow(), "메모리를 할당할 수 없습니다. 시스템을 체크해 보세요",
                     "에러 발생", MB_OK | MB_ICONERROR);
    return;
  }
  std::copy(std::begin(header.words), std::end(header.words), picture_.pictureHeader);
  picture_.pictureWidth = static_cast<std::int32_t>(header.Width());
  picture_.pictureHeight = static_cast<std::int32_t>(header.Height());
  picture_.pixels = pixels.get();
  if (g_upload) g_upload(&picture_, kUploadSystemMemory);
  // The buffer is freed when this method returns, so the pointer must not outlive the upload.
  picture_.pixels = nullptr;
}

SpriteRecord* CSprite2::GetSprite(SpriteRecord* record) {
  // A failed load still counts as a use, so it is not tried again until the count is back at 0.
  if (useCount_ == 0) LoadPicture();
  ++useCount_;
  if (record) {
    record->SetSurface(picture_.surface);
    record->SetSize(POINT{picture_.pictureWidth, picture_.pictureHeight});
  }
  return record;
}

void CSprite2::Relase() {
  // An unmatched call stops here, before the decrement could take the count past zero.
  if (useCount_ == 0) {
    common::ShowAppMessage("CSprite2::Relase에서 Count가 맞지 않습니다.");
    return;
  }
  if (--useCount_ == 0 && g_release && picture_.surface != 0) g_release(&picture_);
}

bool CSprite2::HasPicture() const {
  CSpriteSet set;
  return set.LoadSprite(minPath_, bitPath_) && set.FindAnimation(pictureName_) != nullptr;
}
