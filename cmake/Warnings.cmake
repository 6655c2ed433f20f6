# SPDX-License-Identifier: GPL-2.0-or-later
# The project's own targets warn everywhere; warnings are errors only in our
# test build and CI (SLIDEMINT_WARNINGS_AS_ERRORS, on with the sanitizers),
# so that anyone's plain build of any build type goes through, whatever the
# compiler's optimiser may warn about.
option(SLIDEMINT_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" ${SLIDEMINT_SANITIZE})
function(slidemint_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(SLIDEMINT_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror -Wno-error=deprecated-declarations)
  endif()
endfunction()

# Adds every subfolder of the current folder that has its own CMakeLists.txt,
# so each area can be added without touching the folder above it.
# slidemint_add_subfolders([EXCLUDE folder...])
function(slidemint_add_subfolders)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(child IN_LIST ARG_EXCLUDE)
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# slidemint_library(NAME [DEPS lib...])
# A static library of every .cpp file in the current folder (not its
# subfolders), with the project root on the include path.
function(slidemint_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    slidemint_warnings(${name})
  else()
    # Header-only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The large real-world decks live beside the checkout (../shared/decks), not in
# the repository; only the checks on them (the ctest label "real-world") and
# the benchmarks use them. Those read SLIDEMINT_SHARED_DECKS from the
# environment when they run and fall back to this folder when it is unset.
get_filename_component(SLIDEMINT_SHARED_DECKS_BESIDE ${PROJECT_SOURCE_DIR}/../shared/decks ABSOLUTE)

# slidemint_test(NAME [DEPS lib...])
# A GoogleTest executable of every .cpp file in the current folder.
function(slidemint_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  slidemint_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
