/*
 * Loads the target and button cursor pictures and draws one of them, or a caller's picture, at the
 * mouse. Initialize must come first, as it binds the blit entries and fills the frame vectors that
 * SetCursorKind points into. SetCursorKind and SetCustomCursor choose the picture and its hot
 * spot, and Draw subtracts that hot spot from the mouse position.
 */
#include "CursorManager.h"

#include "WorldSprites/FrameLoader.h"
#include "gamehost/HostEntries.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace cursor {

namespace {

constexpr const char* kCursorIndex = ".\\PicData\\GameData\\Cursor\\Cursor.min";
constexpr const char* kCursorPixels = ".\\PicData\\GameData\\Cursor\\Cursor.bit";
constexpr DWORD kStepMs = 100;

// The cursor's animation clock, shared by every manager of the library.
DWORD g_lastStep = 0;
std::uint32_t g_step = 0;

POINT HalfSize(const SpriteRecord& record) { return {record.GetWidth() >> 1, record.GetHeight() >> 1}; }

}  // namespace

CCursorManager::~CCursorManager() {
  world::ReleaseFrames(target_, release_);
  world::ReleaseFrames(button_, release_);
}

void CCursorManager::Initialize(SharedGameContext* context, HINSTANCE hostModule) {
  context_ = context;
  hostModule_ = hostModule;
  custom_ = nullptr;
  HMODULE blit = context ? context->hBlitDll : nullptr;
  upload_ = BIND_EXPORT(blit, BlitDllBitToSurfaceGxBmp);
  print_ = BIND_EXPORT(blit, BlitDllPreviousPrintSprite);
  release_ = BIND_EXPORT(blit, BlitDllReleaseSprite);
  auto otherPlayers = BIND_EXPORT(hostModule, GamesDllGetOtherUsersHandle);
  otherPlayers_ = otherPlayers ? otherPlayers() : nullptr;

  CSpriteSet set;
  if (set.LoadSprite(kCursorIndex, kCursorPixels)) {
    target_ = world::LoadFrames(set, "TargetCursor", 0, 1, upload_, kUploadSystemMemory);
    button_ = world::LoadFrames(set, "ButtonCursor", 0, kButtonFrames, upload_, kUploadSystemMemory);
  } else {
    // Blank records stand in for pictures that did not load, because UseFrames reads frames[0] to
    // find the hot spot.
    target_.resize(1);
    button_.resize(kButtonFrames);
  }
  // Clears the kind so that SetCursorKind(1) does not return early and frames_ is pointed into the
  // newly filled vector.
  kind_ = 0;
  SetCursorKind(1);
}

void CCursorManager::SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  map_ = MapInfo{header, cells, states};
  // A map that failed to load has no header; its size is then 0 x 0.
  mapWidth_ = header ? header->MainSize().width : 0;
  mapHeight_ = header ? header->MainSize().height : 0;
}

void CCursorManager::UseFrames(SpriteRecord* frames, int count) {
  frames_ = frames;
  frameCount_ = count;
  hotSpot_ = HalfSize(frames[0]);
}

void CCursorManager::SetCursorKind(BYTE kind) {
  if (kind == kind_) return;
  kind_ = kind;
  if (kind == 1 || kind == 3) {
    UseFrames(target_.data(), 1);
  } else if (kind == 2) {
    UseFrames(button_.data(), kButtonFrames);
  }
}

void CCursorManager::SetCustomCursor(SpriteRecord* record, BYTE hotSpotMode) {
  custom_ = record;
  if (hotSpotMode == 1) {
    hotSpot_ = {0, 0};
  } else if (hotSpotMode == 2 && record) {
    hotSpot_ = HalfSize(*record);
  }
}

void CCursorManager::Draw() {
  const DWORD now = plat::GetTickCount();
  // The unsigned difference stays right when the tick count wraps. After a step at 1000 the next
  // comes at 1101 or later, one per draw at most.
  if (now - g_lastStep > kStepMs) {
    g_lastStep = now;
    ++g_step;
  }
  POINT mouse{0, 0};
  plat::GetCursorPos(&mouse);
  const int x = mouse.x - hotSpot_.x;
  const int y = mouse.y - hotSpot_.y;
  if (custom_) {
    world::DrawAt(*custom_, x, y, print_);
    custom_ = nullptr;
  } else if (frameCount_ > 0) {
    // The shared step is reduced to the current run: step 6 gives frame 2 of the four button
    // frames and frame 0 of the single target frame.
    world::DrawAt(frames_[g_step % static_cast<std::uint32_t>(frameCount_)], x, y, print_);
  }
}

}  // namespace cursor
