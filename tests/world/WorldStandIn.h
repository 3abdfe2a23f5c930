// A stand-in that is both the game host and the own robot for the world
// components' tests: the host's handle getters answer the stand-in itself,
// and the robot's positions are what the test placed.
#pragma once

#include "platform/types.h"

// "WorldStandInSetup": the stand-in's own module and the robot's positions
// (centre and location on the map, anchor on the screen).
using WorldStandInSetupFn = void (*)(HMODULE self, POINT centre, POINT location, POINT anchor);
