# One static library per source folder: every .cpp/.h below the folder, and the layouts and
# pictures under its layouts/ and pictures/ folders as one Qt resource named after the library
# (":/<library>/<path below the library folder>").
# halvenor_library(NAME DEPS dep1 dep2 ...)
function(halvenor_library name)
  cmake_parse_arguments(HL "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  add_library(${name} STATIC ${sources})
  halvenor_forms(${name})
  # Libraries are batched 32 sources a unity file, in the tests' build as in the program's, so a
  # name two files of a batch both define fails in CI before it fails a practice's build.
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 32)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${HL_DEPS})
  halvenor_resources(${name} ${name})
  halvenor_pch(${name})
endfunction()

# The target's Designer forms (its .ui sources) compiled by uic steps of their own, whose
# ui_<form>.h are outputs the build knows: AUTOUIC declares the header of a form below the
# target's folder at a path it does not write it to, so Ninja took the object that includes it
# for up to date, and a form's edit reached the program only at the second build. The headers
# share the folder's build folder, so two forms of one target cannot share a name (the build
# would silently keep one of them).
function(halvenor_forms target)
  get_target_property(forms ${target} SOURCES)
  list(FILTER forms INCLUDE REGEX "\\.ui$")
  set_target_properties(${target} PROPERTIES AUTOUIC OFF)
  if(NOT forms)
    return()
  endif()
  set(names "")
  foreach(form IN LISTS forms)
    get_filename_component(name ${form} NAME_WE)
    if(name IN_LIST names)
      message(FATAL_ERROR "${target}: two forms are named ${name}.ui, and ui_${name}.h holds one")
    endif()
    list(APPEND names ${name})
  endforeach()
  qt_wrap_ui(headers ${forms})
  target_sources(${target} PRIVATE ${headers})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  # A build folder where AUTOUIC compiled the forms keeps its headers in the target's autogen
  # folder, which AUTOMOC puts first on the include path: left there, they would shadow these.
  file(GLOB_RECURSE stale ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/ui_*.h)
  if(stale)
    file(REMOVE ${stale})
  endif()
endfunction()

# Layout and picture files below the folder become resources under ":/<prefix>/"; static
# libraries get them through an object library, so nobody calls Q_INIT_RESOURCE.
function(halvenor_resources target prefix)
  file(GLOB_RECURSE resources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*/layouts/* ${CMAKE_CURRENT_SOURCE_DIR}/layouts/*
       ${CMAKE_CURRENT_SOURCE_DIR}/*/pictures/* ${CMAKE_CURRENT_SOURCE_DIR}/pictures/*)
  if(resources)
    qt_add_resources(${target} ${target}_resources PREFIX /${prefix} FILES ${resources})
  endif()
endfunction()

# One precompiled header for every target: Qt's heavy headers are parsed once per build, not
# once per library and test program.
# Test programs use a second one that also holds GoogleTest, whose defines differ.
function(halvenor_pch target)
  target_precompile_headers(${target} REUSE_FROM halvenor_pch_base)
  halvenor_moc_without_pch(${target})
endfunction()

# Few classes need moc, so most targets' collected moc file is empty; with the precompiled header
# forced in, compiling it would still load all of the header.
function(halvenor_moc_without_pch target)
  get_target_property(dir ${target} BINARY_DIR)
  set_source_files_properties(${dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

function(halvenor_test_pch target)
  target_precompile_headers(${target} REUSE_FROM halvenor_pch_tests)
  halvenor_moc_without_pch(${target})
endfunction()

function(halvenor_pch_base_target)
  set(qt Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Sql Qt6::Network Qt6::Xml Qt6::Pdf
         Qt6::PdfWidgets)
  # Only what most sources include: each compile maps the whole header into memory, and a
  # header of every Qt module made it 300 MB. A heavy header few sources use stays out.
  set(headers <QApplication> <QButtonGroup> <QCheckBox> <QComboBox> <QDate> <QDateEdit> <QDialog>
              <QDir> <QFile> <QFileInfo> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView>
              <QLabel> <QLineEdit> <QLocale> <QPlainTextEdit> <QPushButton> <QRadioButton>
              <QSpinBox> <QSqlDatabase> <QSqlQuery> <QSqlRecord> <QString> <QStringList>
              <QVBoxLayout> <QVector>
              <vector> <string> <memory> <functional>)
  # Written only when its text changes: a fresh time stamp at every configure (scripts/run
  # configures at every start) would build the header's carrier again each time.
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch_base.cpp CONTENT "// Carries the shared precompiled header.\n")
  add_library(halvenor_pch_base STATIC ${CMAKE_BINARY_DIR}/pch_base.cpp)
  target_link_libraries(halvenor_pch_base PUBLIC ${qt})
  target_precompile_headers(halvenor_pch_base PRIVATE ${headers})
  add_library(halvenor_pch_tests STATIC ${CMAKE_BINARY_DIR}/pch_base.cpp)
  target_link_libraries(halvenor_pch_tests PUBLIC ${qt} GTest::gtest GTest::gmock)
  # The test programs keep every module's header: they are many small sources that lean on it.
  target_precompile_headers(halvenor_pch_tests PRIVATE <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>
                            <QtSql/QtSql> ${headers} <gtest/gtest.h> <gmock/gmock.h>)
  set_target_properties(halvenor_pch_base halvenor_pch_tests PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
endfunction()

# Test programs share a pool of MariaDB servers under CTest (tests/support/database.h): the
# folder is short, as a server's socket path must be, and fixed per build folder.
function(halvenor_test_pool_dir out)
  string(MD5 hash "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${hash}" 0 10 hash)
  set(${out} "/tmp/halvenor-testdb-${hash}" PARENT_SCOPE)
endfunction()

# The pool's set-up (stops what an interrupted run left) and clean-up (stops every server)
# as CTest fixture tests; every test case requires them.
function(halvenor_test_server_pool)
  halvenor_test_pool_dir(pool)
  set(script ${CMAKE_SOURCE_DIR}/tests/support/serverpool)
  add_test(NAME halvenor_db_pool_reset COMMAND bash ${script} reset ${pool})
  add_test(NAME halvenor_db_pool_stop COMMAND bash ${script} stop ${pool})
  set_tests_properties(halvenor_db_pool_reset PROPERTIES FIXTURES_SETUP halvenor_db_pool TIMEOUT 120)
  set_tests_properties(halvenor_db_pool_stop PROPERTIES FIXTURES_CLEANUP halvenor_db_pool TIMEOUT 120)
endfunction()

# A GoogleTest executable made of every .cpp in the folder; each of its test suites is a CTest
# entry (cmake/ListSuites.cmake) run in its own process. A failure names its case in the output,
# and the hang guard (tests/support/watchdog.h) stops a case that hangs, naming it.
# PROGRAMS names subfolders that each hold a program the tests start as a process of its own
# (a child on another Qt platform, with another application): it is built from the folder's
# sources, linked to DEPS, beside the test program and with it, and its sources stay out of it.
function(halvenor_test name)
  cmake_parse_arguments(HT "" "" "DEPS;PROGRAMS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(program IN LISTS HT_PROGRAMS)
    file(GLOB_RECURSE program_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${program}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/${program}/*.h)
    list(REMOVE_ITEM sources ${program_sources})
    add_executable(${program} ${program_sources})
    target_link_libraries(${program} PRIVATE ${HT_DEPS})
    # The child's side of the harness (support/xchildside.h), without the harness itself.
    target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    halvenor_pch(${program})
  endforeach()
  add_executable(${name} ${sources})
  if(HT_PROGRAMS)
    add_dependencies(${name} ${HT_PROGRAMS})
  endif()
  target_link_libraries(${name} PRIVATE halvenor_testsupport ${HT_DEPS})
  halvenor_resources(${name} tests)
  halvenor_test_pch(${name})
  halvenor_test_pool_dir(pool)
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${name}> -D OUT=${suites} -D LABEL=${name}
            -D POOL=${pool} -P ${CMAKE_SOURCE_DIR}/cmake/ListSuites.cmake
    BYPRODUCTS ${suites} VERBATIM)
  # A program that was not built yet is one failing entry, not silently no tests.
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake
    "if(EXISTS [==[${suites}]==])\n"
    "  include([==[${suites}]==])\n"
    "else()\n"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
endfunction()
