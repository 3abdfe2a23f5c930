// Where the picture lies in the real window: scaled by a whole factor when it
// fits at least once, otherwise shrunk keeping its aspect; centred, with black
// bars around it. Pure functions, shared by drawing and mouse mapping.
#pragma once

#include <algorithm>

#include "platform/types.h"

namespace plat::detail {

// Rectangle of the window (`windowW` x `windowH`) that shows a picture of
// `pictureW` x `pictureH`.
inline RECT FitPicture(int pictureW, int pictureH, int windowW, int windowH) {
  if (pictureW <= 0 || pictureH <= 0 || windowW <= 0 || windowH <= 0) return RECT{0, 0, 0, 0};
  int scale = std::min(windowW / pictureW, windowH / pictureH);
  int w = pictureW * scale;
  int h = pictureH * scale;
  if (scale < 1) {
    // Shrink: the side that is tighter decides; the other keeps the aspect.
    if (static_cast<long long>(windowW) * pictureH <= static_cast<long long>(windowH) * pictureW) {
      w = windowW;
      h = static_cast<int>(static_cast<long long>(pictureH) * windowW / pictureW);
    } else {
      h = windowH;
      w = static_cast<int>(static_cast<long long>(pictureW) * windowH / pictureH);
    }
  }
  int left = (windowW - w) / 2;
  int top = (windowH - h) / 2;
  return RECT{left, top, left + w, top + h};
}

// Maps a window point to a picture pixel; false when it lies on a black bar.
inline bool WindowToPicture(int pictureW, int pictureH, int windowW, int windowH, int x, int y, POINT* out) {
  RECT shown = FitPicture(pictureW, pictureH, windowW, windowH);
  if (x < shown.left || x >= shown.right || y < shown.top || y >= shown.bottom) return false;
  out->x = static_cast<int>(static_cast<long long>(x - shown.left) * pictureW / (shown.right - shown.left));
  out->y = static_cast<int>(static_cast<long long>(y - shown.top) * pictureH / (shown.bottom - shown.top));
  return true;
}

}  // namespace plat::detail
