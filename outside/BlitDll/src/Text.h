// Text drawing with a TrueType font (the platform's Korean font, or
// $TERVALUNE_FONT). Glyphs are rendered once per size and kept, and so is the
// layout of every text drawn: drawing the same text again only blends its
// cached coverage.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Canvas.h"

namespace blitdll {

// The height in pixels of a line of text of a size value of the callers:
// the em of the font and the pitch of its lines (no leading), as the boxes
// and line steps of the screens expect.
int TextPixelSize(int size);

enum class Align { Left = 0, Centre = 1, Right = 2 };

class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Lays out CP949 `text` in `box` (lines broken at '\n' and, when `wrap` is
  // set and the box has room for two lines, wrapped at the box's width) and
  // draws it clipped to `box` ∩ the canvas, or to the canvas's columns for a
  // line that could not be broken. Returns the bounds of the pixels it drew.
  RECT Draw(Canvas& canvas, RECT box, std::string_view cp949, std::uint32_t pixel, int size, Align align,
            bool wrap);

 private:
  // A text laid out: the non-zero coverage of its glyphs as horizontal runs
  // placed from the box's top-left corner, in the order they are blended.
  struct Layout {
    struct Run {
      int x, y;
      int length;
      std::uint32_t offset;  // into `coverage`
    };
    std::vector<Run> runs;
    std::vector<BYTE> coverage;
    // The span of the lines that could not be broken, from the box's left
    // edge; they may reach out of the box sideways.
    int spillLeft = 0, spillRight = 0;
  };
  const Layout& LayoutFor(std::string_view cp949, int size, Align align, bool wrap, int boxWidth);
  void Lay(Layout& layout, std::string_view utf8, int pixelSize, Align align, bool wrap, int boxWidth);

  struct Glyph {
    // The mask spans the font's own line height (its baseline at the font's
    // ascent) with the pen at its left edge.
    int width = 0, height = 0;
    int advance = 0;
    std::vector<BYTE> coverage;
  };
  struct Face;
  Face* FaceFor(int pixelSize);
  const Glyph& GlyphFor(Face& face, char32_t codepoint);

  std::string fontPath_;
  std::map<int, std::unique_ptr<Face>> faces_;
  std::unordered_map<std::string, Layout> layouts_;
  std::string key_;  // reused for look-ups
};

}  // namespace blitdll
