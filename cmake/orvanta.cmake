# Build helpers. Libraries and tests are collected from their folders, so that a
# new source file or test folder needs no edit of a shared build file.

# orv_library(NAME DIRS d... [EXCLUDE f...] [LIBS l...])
# A static library of every .cpp below the folders; an interface library while
# the folders hold no source yet, so that dependants link either way.
function(orv_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${ex})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    target_compile_definitions(${name} PUBLIC ORV_ASSETS_DIR="${ORV_ASSETS_DIR}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    target_compile_definitions(${name} INTERFACE ORV_ASSETS_DIR="${ORV_ASSETS_DIR}")
  endif()
endfunction()

# orv_test_dirs(ROOT): one GoogleTest executable per folder below ROOT that holds
# *_test.cpp files (tests/support excepted), named after its path.
function(orv_test_dirs root)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*_test.cpp)
  set(dirs)
  foreach(t ${tests})
    get_filename_component(d ${t} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d ${dirs})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${d})
    string(REPLACE "/" "_" exe ${rel})
    file(GLOB srcs CONFIGURE_DEPENDS ${d}/*.cpp)
    add_executable(${exe} ${srcs})
    target_link_libraries(${exe} PRIVATE orv_test_support orv_client orv_stand_in orv_platform
                          GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${exe} PRIVATE
      ORV_BINARY_DIR="${CMAKE_BINARY_DIR}" ORV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    # Suites named ...Flood time how a real loop keeps up under a hostile
    # peer; beside a dozen other sanitized tests they would time the machine's
    # load instead, so they run alone.
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         TEST_FILTER "-*Flood.*" PROPERTIES TIMEOUT 300)
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         TEST_FILTER "*Flood.*" PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
  endforeach()
endfunction()

# orv_benchmarks(DIR): one Google Benchmark program per bench/*.cpp.
# Their main is bench/support's: a bench whose scenario fails exits non-zero.
function(orv_benchmarks dir)
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/support/*.cpp)
  add_library(orv_bench_main STATIC ${support})
  target_include_directories(orv_bench_main PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
  target_link_libraries(orv_bench_main PUBLIC orv_test_support benchmark::benchmark GTest::gtest)
  foreach(b ${benches})
    get_filename_component(n ${b} NAME_WE)
    add_executable(bench_${n} ${b})
    target_link_libraries(bench_${n} PRIVATE orv_bench_main orv_test_support orv_client orv_platform
                          benchmark::benchmark)
    # The client start bench watches the X server's damage reports itself.
    if(n STREQUAL "client_start")
      target_link_libraries(bench_${n} PRIVATE xcb)
    endif()
  endforeach()
endfunction()

# orv_fuzz_targets(DIR): one libFuzzer program per DIR/*.cpp, named fuzz_<name>.
function(orv_fuzz_targets dir)
  file(GLOB targets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(f ${targets})
    get_filename_component(n ${f} NAME_WE)
    add_executable(fuzz_${n} ${f})
    target_link_libraries(fuzz_${n} PRIVATE orv_test_support orv_client orv_stand_in orv_platform)
    target_link_options(fuzz_${n} PRIVATE -fsanitize=fuzzer)
    target_compile_definitions(fuzz_${n} PRIVATE ORV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endforeach()
endfunction()
