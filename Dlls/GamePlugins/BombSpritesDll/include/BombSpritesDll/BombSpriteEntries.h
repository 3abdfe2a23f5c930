// Entries of the bomb sprite bank: the pictures of every bomb kind as shared
// sprites, uploaded on first use.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct SpriteRecord;

// What a caller asks SGDllLoadCharacter2Type for: served only when both
// flags are 1.
struct Character2Request {
  BYTE flag0;
  BYTE flag1;
  std::int16_t kind;           // bomb kind
  std::int16_t pictureNumber;  // picture within the kind
};
static_assert(sizeof(Character2Request) == 6);

// "SGDllInitialize": the graphics module and a value kept unused; builds the bank.
using SGDllInitializeFn = void (*)(HMODULE graphicsModule, std::uint32_t reserved);
// "SGDllLoadCharacter2Type": gives `record` the shared picture and answers
// it; answers the request itself when it is not served.
using SGDllLoadCharacter2TypeFn = void* (*)(Character2Request* request, SpriteRecord* record);
// "SGDllGetBombPicNum": the number of pictures of a kind.
using SGDllGetBombPicNumFn = std::int32_t (*)(std::int32_t kind);
// "SGDllGetBombStartPicIDNum": the picture-table index of a kind's first picture.
using SGDllGetBombStartPicIDNumFn = std::int32_t (*)(std::int32_t kind);
