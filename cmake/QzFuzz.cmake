# qz_add_fuzz_target(<name> SOURCES ... [LIBS ...] CORPUS <dir> [SHARE <n>] [FUZZ_FLAGS ...])
#
# One fuzz target: a source defining LLVMFuzzerTestOneInput for one reader of outside input, and a
# folder of committed seed inputs. In the normal build the target links the replay main and runs
# once over its corpus as a test (label fuzz), so it builds with g++, runs under the sanitizer job
# and never rots. With QZ_FUZZ_LIBFUZZER (clang) it is a libFuzzer binary instead; its test then
# replays the corpus with -runs=0, and scripts/fuzz.sh fuzzes it from fuzz_targets.txt, adding the
# target's FUZZ_FLAGS to libFuzzer's command line. SHARE (default 1) is the target's weight in a
# fuzzing time shared among the targets (scripts/fuzz.sh -t).
add_custom_target(qz_fuzz_targets)

if(NOT QZ_FUZZ_LIBFUZZER)
  add_library(qz_fuzz_replay_main STATIC ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_link_libraries(qz_fuzz_replay_main PRIVATE qz_warnings)
endif()

set_property(GLOBAL PROPERTY QZ_FUZZ_LIST "")

function(qz_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS;SHARE" "SOURCES;LIBS;FUZZ_FLAGS" ${ARGN})
  if(NOT ARG_SHARE)
    set(ARG_SHARE 1)
  endif()
  if(NOT ARG_CORPUS OR NOT IS_DIRECTORY ${ARG_CORPUS})
    message(FATAL_ERROR "qz_add_fuzz_target(${name}): CORPUS must name a folder of seed inputs")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qz_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  add_dependencies(qz_fuzz_targets ${name})
  if(QZ_FUZZ_LIBFUZZER)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_test(NAME ${name}_corpus COMMAND ${name} -runs=0 ${ARG_CORPUS})
    list(JOIN ARG_FUZZ_FLAGS " " flags)
    set_property(GLOBAL APPEND_STRING PROPERTY QZ_FUZZ_LIST
                 "$<TARGET_FILE:${name}> ${ARG_CORPUS} ${ARG_SHARE} ${flags}\n")
  else()
    target_link_libraries(${name} PRIVATE qz_fuzz_replay_main)
    add_test(NAME ${name}_corpus COMMAND ${name} ${ARG_CORPUS})
  endif()
  set_tests_properties(${name}_corpus PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()

# Writes fuzz_targets.txt (one "<binary> <corpus> <share> [flags...]" line per target) into the
# build folder; call once after the last target.
function(qz_write_fuzz_list)
  get_property(list GLOBAL PROPERTY QZ_FUZZ_LIST)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_targets.txt CONTENT "${list}")
endfunction()
