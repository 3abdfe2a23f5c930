# The thin builds of the game world families: each build is its family's
# core, the family's entry source and the build's own difference (a profile
# or a text) in the build's folder.
set(WORLD_FAMILIES ${CMAKE_SOURCE_DIR}/Dlls/GamePlugins)

# tervalune_world_build(<name> FAMILY Terrain|Pointer|Prompt DEST <folder> [SOURCES <files...>])
function(tervalune_world_build name)
  cmake_parse_arguments(ARG "" "FAMILY;DEST" "SOURCES" ${ARGN})
  if(ARG_FAMILY STREQUAL "Terrain")
    set(entries ${WORLD_FAMILIES}/TerrainDll/core/MapExports.cpp)
    set(core terrain_core)
  elseif(ARG_FAMILY STREQUAL "Pointer")
    set(entries ${WORLD_FAMILIES}/PointerDll/core/PointerExports.cpp)
    set(core pointer_core)
  elseif(ARG_FAMILY STREQUAL "Prompt")
    set(entries ${WORLD_FAMILIES}/PromptDll/core/PromptExports.cpp)
    set(core prompt_core)
  else()
    message(FATAL_ERROR "tervalune_world_build: unknown family ${ARG_FAMILY}")
  endif()
  tervalune_deliverable(${name} PLUGIN DEST ${ARG_DEST} SOURCES ${ARG_SOURCES} ${entries} LIBS ${core})
endfunction()
