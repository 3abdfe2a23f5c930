// The normal game build of the game host: the base builds of every family
// and the solo-mission monster family manager.
#include "HostVariant.h"

namespace fieldhost {

const HostVariant& BuildVariant() {
  static const HostVariant variant{
      {{
          {".\\dlls\\GamePlugins\\TerrainDll.dll", nullptr},
          {".\\dlls\\GamePlugins\\RobotDll.dll", " robotdll.dll file이 발견되지 않습니다."},
          {".\\dlls\\GamePlugins\\MunitionsDll.dll", "MunitionsDll.dll file이 발견되지 않습니다."},
          {".\\dlls\\GamePlugins\\RivalsDll.dll", " RivalDll.dll file이 발견되지 않습니다."},
          {".\\dlls\\GamePlugins\\PointerDll.dll", " PointerDll.dll file이 발견되지 않습니다."},
          {".\\dlls\\MissionPlugins_Solo1\\SoloCreep_CoyoteFamilyDll.dll",
           "SoloCreep_CoyoteFamilyDll.dll file이 발견되지 않습니다."},
          {".\\dlls\\GamePlugins\\HudViewDll.dll", " HudViewDll.dll file이 발견되지 않습니다."},
          {".\\dlls\\GamePlugins\\LootDll.dll", " LootDll.dll file이 발견되지 않습니다."},
          {".\\dlls\\GamePlugins\\PromptDll.dll", " Prompt.dll file이 발견되지 않습니다."},
          {".\\dlls\\GamePlugins\\GadgetsDll.dll", " GadgetsDll.dll file이 발견되지 않습니다."},
      }},
      &FieldRoutes(),
      FieldZones(),
  };
  return variant;
}

}  // namespace fieldhost
