// Stand-in of an event build of the own robot: the base stand-in with the
// event builds' new life. RobotDllSetNewUser logs its call and gives the
// robot its energies again, which replaces the end mark as the event
// preset does. It also keeps the pixel at the place RigSetProbe names of
// the frame last presented before it (what the screen showed when the new
// life began), for RigProbeAtNewLife.
#include <vector>

#include "BlitDll/BlitDll.h"

#define STANDIN_OWN_NEW_LIFE
#include "RobotStandIn.cpp"

namespace {
POINT g_probe{0, 0};
std::uint32_t g_probed = 0;
}  // namespace

PLUGIN_EXPORT void RigSetProbe(std::int32_t x, std::int32_t y) { g_probe = {x, y}; }
PLUGIN_EXPORT std::uint32_t RigProbeAtNewLife() { return g_probed; }

PLUGIN_EXPORT void RobotDllSetNewUser() {
  StandInLog("RobotDllSetNewUser");
  if (!g_context) return;
  g_context->bodyEnergy = 100;
  g_probed = 0;
  if (auto last = BIND_EXPORT(g_context->hBlitDll, BlitDllTestLastFrame)) {
    int w = 0, h = 0;
    const int n = last(nullptr, 0, &w, &h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(n > 0 ? n : 0));
    last(pixels.data(), n, &w, &h);
    if (g_probe.x >= 0 && g_probe.y >= 0 && g_probe.x < w && g_probe.y < h)
      g_probed = pixels[static_cast<std::size_t>(g_probe.y) * w + g_probe.x];
  }
}
static_assert(std::is_same_v<decltype(&RobotDllSetNewUser), RobotDllSetNewUserFn>);
