/*
 * Fills the table of graphics entries from a module and uses four of them to outline a picture.
 */
#include "WorldSprites/MonsterKit.h"

#include "platform/system.h"

namespace world {

void MonsterGraphics::Bind(HMODULE blit) {
  release = BIND_EXPORT(blit, BlitDllReleaseSprite);
  print = BIND_EXPORT(blit, BlitDllPreviousPrintSprite);
  upload = BIND_EXPORT(blit, BlitDllBitToSurfaceGxBmp);
  text = BIND_EXPORT(blit, BlitDllDrawTextEx);
  initOutline = BIND_EXPORT(blit, BlitDllInitOutLine);
  addOutline = BIND_EXPORT(blit, BlitDllGetOutLineObjects);
  drawOutline = BIND_EXPORT(blit, BlitDllDrawOutLineObjects);
  releaseOutline = BIND_EXPORT(blit, BlitDllReleaseOutLine);
}

void MonsterGraphics::DrawOutlined(SpriteRecord& picture, int x, int y, int paletteIndex) const {
  // The four calls form one sequence, so a single missing entry skips it all; otherwise an outline
  // could be started and never released.
  if (!initOutline || !addOutline || !drawOutline || !releaseOutline) return;
  initOutline(picture.width, picture.height);
  addOutline(&picture);
  const POINT at{x, y};
  drawOutline(&at, paletteIndex);
  releaseOutline();
}

}  // namespace world
