# The thin builds of the combat families (other players, weapons, special
# weapons): each build is its family's core, the family's common entries,
# the entries only some builds have (ENTRIES, from the family's
# core/entries/<Entry>Entry.cpp) and the build's own source, which defines
# the build's variant.
set(COMBAT_FAMILIES ${CMAKE_CURRENT_LIST_DIR})

# tervalune_combat_build(<name> FAMILY Rivals|Munitions|Gadgets DEST <folder>
#                        SOURCES <files...> [ENTRIES <entries...>])
function(tervalune_combat_build name)
  cmake_parse_arguments(ARG "" "FAMILY;DEST" "SOURCES;ENTRIES" ${ARGN})
  set(dir ${COMBAT_FAMILIES}/${ARG_FAMILY}Dll/core)
  if(NOT EXISTS ${dir}/${ARG_FAMILY}Exports.cpp)
    message(FATAL_ERROR "tervalune_combat_build: unknown family ${ARG_FAMILY}")
  endif()
  string(TOLOWER ${ARG_FAMILY} family)
  set(entries ${dir}/${ARG_FAMILY}Exports.cpp)
  foreach(entry IN LISTS ARG_ENTRIES)
    list(APPEND entries ${dir}/entries/${entry}Entry.cpp)
  endforeach()
  tervalune_deliverable(${name} PLUGIN DEST ${ARG_DEST} SOURCES ${ARG_SOURCES} ${entries} LIBS ${family}_core)
endfunction()
