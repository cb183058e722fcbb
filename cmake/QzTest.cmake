# qz_add_test(<name> SOURCES ... [LIBS ...] [LABELS label] [ENVIRONMENT VAR=value])
#
# One GoogleTest executable; every case becomes its own CTest entry (discovered before the tests
# run), labelled with what it needs: unit, loopback, gui, fuzz, bench (one label). ENVIRONMENT
# (one VAR=value) is set for the cases only. Under ThreadSanitizer each program carries the
# suppressions of tests/support/tsan_suppressions.cpp.
find_package(GTest REQUIRED)
include(GoogleTest)

function(qz_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  # gtest_discover_tests flattens PROPERTIES into one key/value list, so a second label or
  # variable would be read as a property name and the tests would silently lose their labels.
  list(LENGTH ARG_LABELS label_count)
  list(LENGTH ARG_ENVIRONMENT environment_count)
  if(label_count GREATER 1 OR environment_count GREATER 1)
    message(FATAL_ERROR "qz_add_test(${name}): one label and one ENVIRONMENT entry at most")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main qz_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(QZ_TSAN)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/tsan_suppressions.cpp)
  endif()
  gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT 120 ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()

# qz_add_benchmark(<name> SOURCES ... [LIBS ...]): a Google Benchmark binary, also run once as a test.
find_package(benchmark REQUIRED)
function(qz_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark qz_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(QZ_ANY_SANITIZER)
    # Timings under the sanitizers mean nothing, so scripts/test.sh runs the benchmarks in the
    # release build only; here they build on request and are no test.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=0.001)
  set_tests_properties(${name} PROPERTIES LABELS bench TIMEOUT 300)
endfunction()
