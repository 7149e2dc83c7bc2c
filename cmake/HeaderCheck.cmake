# Every header of the project compiled alone, without unity batches: a header that uses a name
# without including its header compiles in the ordinary build thanks to a batch neighbour, and
# fails here; without the precompiled header (scripts/compile-nounity) a missing Qt or standard
# include fails as well.
# One object per header, in an object library per target that lists headers
# (<target>_headercheck), all of them under the check_headers target; none is built by default.
# halvenor_header_check() walks every target below the top folder; call it after the last
# add_subdirectory.
function(halvenor_header_check)
  add_custom_target(check_headers)
  set_property(GLOBAL PROPERTY halvenor_checked_headers "")
  _halvenor_header_check_dir(${CMAKE_SOURCE_DIR})
endfunction()

function(_halvenor_header_check_dir dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    _halvenor_header_check_target(${target})
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _halvenor_header_check_dir(${sub})
  endforeach()
endfunction()

function(_halvenor_header_check_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_property(checked GLOBAL PROPERTY halvenor_checked_headers)
  set(units "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.h$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE header)
    # A header listed by several targets (a benchmark's shared practice) is checked once; a
    # generated one (a form's ui_*.h) is no project header.
    get_source_file_property(generated ${header} TARGET_DIRECTORY ${target} GENERATED)
    if(header IN_LIST checked OR NOT header MATCHES "^${CMAKE_SOURCE_DIR}/" OR generated)
      continue()
    endif()
    list(APPEND checked ${header})
    cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE relative)
    set(unit ${CMAKE_BINARY_DIR}/headercheck/${relative}.cpp)
    # Included twice, so that a header without its include guard fails as well.
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n#include \"${header}\"\n")
    list(APPEND units ${unit})
  endforeach()
  set_property(GLOBAL PROPERTY halvenor_checked_headers "${checked}")
  if(NOT units)
    return()
  endif()
  # The header sees what a source of its target sees: these properties of the target take in
  # the usage requirements of everything it links, also of imported targets found only in the
  # target's own folder. Qt's and GoogleTest's folders come in as ordinary ones: their headers
  # are clean under the project's warnings.
  set(check ${target}_headercheck)
  add_library(${check} OBJECT EXCLUDE_FROM_ALL ${units})
  target_include_directories(${check} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  target_compile_options(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS>)
  set_target_properties(${check} PROPERTIES UNITY_BUILD OFF POSITION_INDEPENDENT_CODE ON
                        AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  # The header sees the target's precompiled Qt, as its sources do, unless the build has none
  # (scripts/compile-nounity): a missing project include fails either way, a missing Qt
  # include only without it.
  get_target_property(pch ${target} PRECOMPILE_HEADERS_REUSE_FROM)
  if(pch)
    target_precompile_headers(${check} REUSE_FROM ${pch})
  endif()
  add_dependencies(check_headers ${check})
endfunction()
