# The thin builds of the screen view: each build is the family's core, the
# entries every build exports (core/HudExports.cpp), the entries only some
# builds have (ENTRIES, from core/entries/<Entry>Entry.cpp) and the build's
# own source, which defines the build's variant. Included by the family and
# by the build folders that CMake reaches before it.
include_guard(GLOBAL)

# hudview_build(<name> DEST <folder> SOURCES <files...> [ENTRIES <entries...>])
function(hudview_build name)
  cmake_parse_arguments(ARG "" "DEST" "SOURCES;ENTRIES" ${ARGN})
  set(core ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/core)
  set(entries ${core}/HudExports.cpp)
  foreach(entry IN LISTS ARG_ENTRIES)
    list(APPEND entries ${core}/entries/${entry}Entry.cpp)
  endforeach()
  tervalune_deliverable(${name} PLUGIN DEST ${ARG_DEST} SOURCES ${ARG_SOURCES} ${entries} LIBS hudview_core)
endfunction()
