# Describes targets of this build for the clang build of the libFuzzer
# programs (libfuzzer/), which builds the same sources again: the static
# libraries and plug-ins that the given targets link, each with its sources,
# its include folders and definitions (with those it takes from what it
# links), and the libraries it links. The platform library is not described:
# the clang build links this build's.
#
#   tervalune_fuzz_mirror(<file> <targets...>)
#
# writes <file> at generation time, a CMake script that sets
#   MIRROR_TARGETS              every target described
#   MIRROR_<t>_TYPE             STATIC_LIBRARY, MODULE_LIBRARY or EXECUTABLE
#   MIRROR_<t>_SOURCES          absolute paths of its C++ sources
#   MIRROR_<t>_INCLUDES         include folders
#   MIRROR_<t>_DEFINITIONS      compile definitions
#   MIRROR_<t>_LINKS            the described libraries it links, directly or not
#   MIRROR_<t>_OTHER_LINKS      library files and flags it links that are not targets
function(tervalune_fuzz_mirror file)
  set(described "")
  set(body "")
  foreach(root IN LISTS ARGN)
    _tervalune_fuzz_closure(${root} closure others)
    foreach(target IN LISTS closure ITEMS ${root})
      if(target IN_LIST described)
        continue()
      endif()
      list(APPEND described ${target})
      get_target_property(type ${target} TYPE)
      get_target_property(dir ${target} SOURCE_DIR)
      get_target_property(sources ${target} SOURCES)
      set(absolute "")
      foreach(source IN LISTS sources)
        if(source MATCHES "\\.(cpp|cc|cxx)$")
          cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} OUTPUT_VARIABLE path)
          list(APPEND absolute ${path})
        endif()
      endforeach()
      set(links "")
      set(other "")
      if(target STREQUAL root)
        set(links ${closure})
        set(other ${others})
      else()
        _tervalune_fuzz_closure(${target} links other)
      endif()
      string(APPEND body
        "set(MIRROR_${target}_TYPE ${type})\n"
        "set(MIRROR_${target}_SOURCES \"${absolute}\")\n"
        "set(MIRROR_${target}_INCLUDES \"$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>\")\n"
        "set(MIRROR_${target}_DEFINITIONS [==[$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>]==])\n"
        "set(MIRROR_${target}_LINKS \"${links}\")\n"
        "set(MIRROR_${target}_OTHER_LINKS \"${other}\")\n")
    endforeach()
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "set(MIRROR_TARGETS \"${described}\")\n${body}")
endfunction()

# The static libraries that <target> links, directly or through other
# libraries, in link order, and the non-target items among them.
function(_tervalune_fuzz_closure target out_targets out_others)
  set(found "")
  set(others "")
  set(queue ${target})
  set(visited "")
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST visited)
      continue()
    endif()
    list(APPEND visited ${current})
    get_target_property(type ${current} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(items ${current} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(items ${current} LINK_LIBRARIES)
    endif()
    if(NOT items)
      continue()
    endif()
    foreach(item IN LISTS items)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(item STREQUAL "platform" OR item MATCHES "^GTest::")
        continue()
      elseif(TARGET ${item})
        get_target_property(imported ${item} IMPORTED)
        get_target_property(item_type ${item} TYPE)
        if(imported)
          # System libraries come with the platform library, but for those
          # found through pkg-config (the server's SQLite and libsodium).
          if(item MATCHES "^PkgConfig::")
            get_target_property(files ${item} INTERFACE_LINK_LIBRARIES)
            foreach(file IN LISTS files)
              if(file AND NOT file IN_LIST others)
                list(APPEND others ${file})
              endif()
            endforeach()
          endif()
          continue()
        endif()
        if(item_type STREQUAL "STATIC_LIBRARY" AND NOT item IN_LIST found)
          list(APPEND found ${item})
        endif()
        list(APPEND queue ${item})
      elseif(NOT item IN_LIST others)
        list(APPEND others ${item})
      endif()
    endforeach()
  endwhile()
  set(${out_targets} ${found} PARENT_SCOPE)
  set(${out_others} ${others} PARENT_SCOPE)
endfunction()
