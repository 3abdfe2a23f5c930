# How the tree is built, not what is built: the linker, and what a sanitizer
# build leaves out of "all".

# The linker: mold where the compiler can use it, else lld, else the
# compiler's default. The tree links some hundred plug-ins and programs per
# build; both link them several times faster than the default linker.
set(TERVALUNE_LINKER "auto" CACHE STRING
  "Linker given to -fuse-ld: auto (mold, else lld, else the default), default, or a linker name")
include(CheckLinkerFlag)
function(tervalune_choose_linker)
  if(TERVALUNE_LINKER STREQUAL "default")
    return()
  elseif(TERVALUNE_LINKER STREQUAL "auto")
    set(candidates mold lld)
  else()
    set(candidates ${TERVALUNE_LINKER})
  endif()
  foreach(linker IN LISTS candidates)
    check_linker_flag(CXX "-fuse-ld=${linker}" TERVALUNE_LINKER_${linker}_WORKS)
    if(TERVALUNE_LINKER_${linker}_WORKS)
      add_link_options(-fuse-ld=${linker})
      return()
    endif()
  endforeach()
  if(NOT TERVALUNE_LINKER STREQUAL "auto")
    message(FATAL_ERROR "TERVALUNE_LINKER: the compiler cannot link with ${TERVALUNE_LINKER}")
  endif()
endfunction()
tervalune_choose_linker()

# A compiler cache where one is installed. Paths below the source folder are
# hashed relative to it, so that two checkouts (or a build folder made anew)
# share what was compiled once.
option(TERVALUNE_CCACHE "Compile through ccache when it is installed" ON)
find_program(TERVALUNE_CCACHE_PROGRAM ccache)
if(TERVALUNE_CCACHE AND TERVALUNE_CCACHE_PROGRAM AND NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER)
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${TERVALUNE_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# Programs that only time the code (they link Google Benchmark) are no part of
# a sanitizer build's test run: there they leave "all" and build only when
# named. Called once every folder has been added.
function(tervalune_benchmarks_out_of_all dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(libraries MATCHES "(^|;)(benchmark::|bench_main)")
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    tervalune_benchmarks_out_of_all(${subdir})
  endforeach()
endfunction()
