// The game palette and the graphics library's colour table. The palette is
// a 6x6x6 colour cube followed by a grey ramp; index 0 stays black, the
// transparent index of 8-bit pictures.
#include "BlitDll/Palette.h"
#include "DataWriter.h"

namespace datamaker {
namespace {

blitdll::Palette GamePalette() {
  blitdll::Palette palette;
  int index = 0;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        palette.entries[index++] = {static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51),
                                    static_cast<BYTE>(b * 51)};
  for (int grey = 0; index < 256; ++index, ++grey) {
    auto level = static_cast<BYTE>(8 + grey * 6);
    palette.entries[index] = {level, level, level};
  }
  return palette;
}

bool WritePalettes() {
  return WriteGameFile(blitdll::kGamePalettePath, blitdll::WritePalette(GamePalette())) &&
         WriteGameFile(blitdll::kColourTablePath, blitdll::WriteColourTable(blitdll::DefaultColourTable()));
}

const bool registered = RegisterDataWriter("palette", 20, &WritePalettes);

}  // namespace
}  // namespace datamaker
