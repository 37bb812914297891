# zandel_add_tests(NAME SOURCES ... LIBS ... [LABELS ...])
#
# On Linux each folder gets its own GoogleTest executable. A Windows build
# gathers every folder's tests into one executable instead, because each start
# under Wine costs seconds; zandel_finish_tests() creates it at the end.

if(ZANDEL_BUILD_TESTS)
  enable_testing()
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    if(NOT ZANDEL_WINE)
      message(FATAL_ERROR "The Windows build's tests run under Wine, which is not installed")
    endif()
    # Debian ships GoogleTest's sources; build them with the cross compiler.
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    find_package(GTest REQUIRED)
  endif()
endif()

# A test build for Windows starts the programs it names without a folder from
# the build's bin folder instead of the system folder (ZANDEL_TEST_HOOKS): the
# environment a test needs for that, the folder as Wine sees it.
string(REPLACE "/" "\\" ZANDEL_WIN_BIN_FOLDER "Z:${CMAKE_BINARY_DIR}/bin")
set(ZANDEL_WIN_TOOL_FOLDER "ZANDEL_TEST_TOOL_FOLDER=${ZANDEL_WIN_BIN_FOLDER}")

function(zandel_add_tests name)
  if(NOT ZANDEL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(WIN32)
    foreach(src IN LISTS ARG_SOURCES)
      get_filename_component(abs ${src} ABSOLUTE)
      set_property(GLOBAL APPEND PROPERTY ZANDEL_WIN_TEST_SOURCES ${abs})
    endforeach()
    set_property(GLOBAL APPEND PROPERTY ZANDEL_WIN_TEST_LIBS ${ARG_LIBS})
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  zandel_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

function(zandel_finish_tests)
  if(NOT ZANDEL_BUILD_TESTS OR NOT WIN32)
    return()
  endif()
  get_property(sources GLOBAL PROPERTY ZANDEL_WIN_TEST_SOURCES)
  get_property(libs GLOBAL PROPERTY ZANDEL_WIN_TEST_LIBS)
  if(NOT sources)
    return()
  endif()
  list(REMOVE_DUPLICATES libs)
  add_executable(zandel_win_tests ${sources})
  zandel_target_defaults(zandel_win_tests)
  target_link_libraries(zandel_win_tests PRIVATE ${libs} gmock gtest_main)
  target_link_options(zandel_win_tests PRIVATE -static)
  add_test(NAME zandel_win_tests COMMAND zandel_win_tests)
  set_tests_properties(zandel_win_tests PROPERTIES ENVIRONMENT "${ZANDEL_WIN_TOOL_FOLDER}")
endfunction()

# zandel_add_test_program(NAME SOURCES ... [LIBS ...] [FOR TEST_TARGET])
#
# A program that tests start, landing beside them. The Windows build links it
# statically: the tests start it with no MinGW runtime on the path.
function(zandel_add_test_program name)
  cmake_parse_arguments(ARG "" "FOR" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zandel_target_defaults(${name})
  if(ARG_LIBS)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  endif()
  if(WIN32)
    target_link_options(${name} PRIVATE -static)
  endif()
  if(ARG_FOR AND TARGET ${ARG_FOR})
    add_dependencies(${ARG_FOR} ${name})
  endif()
endfunction()
