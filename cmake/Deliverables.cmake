# Declares the deliverables of the game folder.
#
#   tervalune_deliverable(<name> PROGRAM|PLUGIN DEST <folder in the game folder>
#                         SOURCES <files...> [LIBS <libraries...>]
#                         [OUTPUT_ROOT <folder>])
#
# A PLUGIN is a shared object named <name>.so (no "lib" prefix), a PROGRAM an
# executable <name>. Both land in ${GAME_DIR}/<folder>, link the platform
# library (found next to the game folder's root through a relative run path),
# keep every symbol hidden but their PLUGIN_EXPORT entries, refuse undefined
# symbols and bind their own symbols first. OUTPUT_ROOT puts the file below
# another folder than the game folder (test stand-ins that a test copies into
# a game folder of its own).
function(tervalune_deliverable name kind)
  cmake_parse_arguments(ARG "" "DEST;OUTPUT_ROOT" "SOURCES;LIBS" ${ARGN})
  if(kind STREQUAL "PROGRAM")
    add_executable(${name} ${ARG_SOURCES})
  elseif(kind STREQUAL "PLUGIN")
    add_library(${name} MODULE ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so")
  else()
    message(FATAL_ERROR "tervalune_deliverable: kind must be PROGRAM or PLUGIN")
  endif()

  set(root ${GAME_DIR})
  if(ARG_OUTPUT_ROOT)
    set(root ${ARG_OUTPUT_ROOT})
  endif()
  set(dest "${ARG_DEST}")
  if(dest STREQUAL "" OR dest STREQUAL ".")
    set(outdir ${root})
    set(up "")
  else()
    set(outdir ${root}/${dest})
    # One "../" per folder level, so the run path finds the game folder's root.
    string(REGEX REPLACE "[^/]+" ".." up "${dest}")
    set(up "/${up}")
  endif()

  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${outdir}
    LIBRARY_OUTPUT_DIRECTORY ${outdir}
    BUILD_RPATH "\$ORIGIN${up}"
    INSTALL_RPATH "\$ORIGIN${up}"
    BUILD_WITH_INSTALL_RPATH ON)
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,-Bsymbolic)
  target_link_libraries(${name} PRIVATE platform ${ARG_LIBS})
endfunction()

# Adds a GoogleTest executable to CTest, headless, with the game folder in
# TERVALUNE_GAME_DIR and any further VAR=value entries of ENVIRONMENT.
# WITHOUT_PLATFORM leaves the platform library out (a test of a parser that
# links only the parser's library).
#   tervalune_test(<name> [WITHOUT_PLATFORM] SOURCES <files...> [LIBS <libraries...>]
#                  [ENVIRONMENT <VAR=value...>])
function(tervalune_test name)
  cmake_parse_arguments(ARG "WITHOUT_PLATFORM" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(NOT ARG_WITHOUT_PLATFORM)
    target_link_libraries(${name} PRIVATE platform)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${ARG_LIBS})
  set(environment "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;TERVALUNE_GAME_DIR=${GAME_DIR}")
  foreach(entry IN LISTS ARG_ENVIRONMENT)
    string(APPEND environment ";${entry}")
  endforeach()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    TEST_LIST ${name}_TESTS)
  # The discovered tests get their environment from a file that CTest reads
  # after the discovery's own: a list given to gtest_discover_tests'
  # PROPERTIES would be split into separate arguments.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${env_file}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT\n"
    "    \"${environment}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

# Adds a benchmark program (Google Benchmark; not a test). It runs in the game
# folder wherever it is started, with the sample data built, and gets the
# game folder in TERVALUNE_GAME_DIR.
#   tervalune_benchmark(<name> SOURCES <files...> [LIBS <libraries...>] [DEPENDS <targets...>])
function(tervalune_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE bench_main ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE TERVALUNE_GAME_DIR="${GAME_DIR}")
  add_dependencies(${name} sample-data ${ARG_DEPENDS})
endfunction()

# Makes every target of the calling folder and its sub-folders include
# common/Forbidden.h before their first line, so that a direct call of the
# operating system (getenv, fopen, exit, sockets, dlopen...) fails to compile.
# The game's own folders call it; platform/, outside/, tests/ and tools/ don't.
function(tervalune_forbid_direct_os_calls)
  add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/Dlls/common/include/common/Forbidden.h")
endfunction()
