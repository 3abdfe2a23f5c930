# A build of the own robot: its thin source (variant and export list) over
# the family's core (robot_core, Dlls/GamePlugins/RobotDll).
include_guard(GLOBAL)

# robot_build(<name> DEST <folder> SOURCES <files...>)
function(robot_build name)
  cmake_parse_arguments(ARG "" "DEST" "SOURCES" ${ARGN})
  tervalune_deliverable(${name} PLUGIN DEST ${ARG_DEST} SOURCES ${ARG_SOURCES} LIBS robot_core)
endfunction()
