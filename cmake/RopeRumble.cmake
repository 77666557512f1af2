# rr_set_warnings(TARGET)
# Our own targets warn on everything; RR_WARNINGS_AS_ERRORS (on in CI) makes any warning fail.
function(rr_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # g++ 12 at -O2 warns falsely about `"text" + std::string` inside libstdc++ (GCC bug 105329);
  # the warning says nothing about our code, so it is off for that compiler only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(RR_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# rr_add_layer(NAME DIR... [EXCLUDE FILE...])
# A layer library made of every source under its folders, so adding a file needs no CMake edit.
function(rr_add_layer name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${ex}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    # A layer with no sources yet still exists so the others can link it.
    file(WRITE "${CMAKE_BINARY_DIR}/${name}_empty.cpp" "")
    add_library(${name} STATIC "${CMAKE_BINARY_DIR}/${name}_empty.cpp")
  endif()
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  rr_set_warnings(${name})
endfunction()

# rr_add_test_program(NAME DIR LIBS...)
# One GoogleTest program per test folder, each test registered with CTest.
function(rr_add_test_program name dir)
  file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  rr_set_warnings(${name})
  # By the folders under tests/ (a window/ folder at any depth), not the whole path: a checkout
  # in ".../window/" holds no window tests.
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/tests" "${dir}")
  set(label unit)
  if(rel MATCHES "(^|/)e2e(/|$)")
    set(label e2e)
  elseif(rel MATCHES "(^|/)window(/|$)")
    set(label window)
  endif()
  # Tests find the source tree (shipped assets) and the built program through these.
  target_compile_definitions(${name} PRIVATE RR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             RR_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Window tests share one X display, its pointer and its keyboard focus: one at a time.
  set(lock "")
  if(label STREQUAL "window")
    set(lock RESOURCE_LOCK x_display)
  endif()
  # A program whose tests would hang for ever on a fault (a read blocked on a FIFO) sets
  # RR_TEST_TIMEOUT_<name> to the seconds any one of its tests may take.
  set(timeout "")
  if(DEFINED RR_TEST_TIMEOUT_${name})
    set(timeout TIMEOUT ${RR_TEST_TIMEOUT_${name}})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${label}
                       ENVIRONMENT "RR_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ${lock} ${timeout})
endfunction()

# rr_use_engine_internals(TARGET)
# The engine's private headers (src/engine/internal, included as "internal/...") for the engine
# library itself and the programs that look inside it (its tests and benchmarks).
function(rr_use_engine_internals target)
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src/engine")
  target_compile_definitions(${target} PRIVATE RR_ENGINE_INTERNAL)
endfunction()
