// SDL's keys and mouse buttons as the platform's virtual key codes.
#pragma once

#include <SDL.h>

#include "platform/types.h"

namespace plat::detail {

// The virtual key of an SDL key, 0 for a key the game does not know.
int VirtualKeyOf(SDL_Keycode key);
// The virtual key of an SDL mouse button, 0 for other buttons.
int VirtualButtonOf(Uint8 button);

}  // namespace plat::detail
