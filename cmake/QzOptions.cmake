# Compiler options shared by every target: warnings, sanitizers, size and ccache.
find_program(QZ_CCACHE ccache)
if(QZ_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${QZ_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${QZ_CCACHE})
endif()

add_library(qz_warnings INTERFACE)
target_compile_options(qz_warnings INTERFACE
    -Wall -Wextra -Wcast-qual -Wformat-security -Wpointer-arith -Wundef -Wvla
    $<$<COMPILE_LANGUAGE:CXX>:-Wwrite-strings>
    $<$<BOOL:${QZ_WERROR}>:-Werror>)
# Library code also declares what it defines; tests may drop this one.
add_library(qz_library_warnings INTERFACE)
target_link_libraries(qz_library_warnings INTERFACE qz_warnings)
target_compile_options(qz_library_warnings INTERFACE -Wmissing-declarations)

if(QZ_SANITIZE AND QZ_TSAN)
  message(FATAL_ERROR "QZ_SANITIZE and QZ_TSAN exclude each other: build them apart")
endif()
# Either sanitizer build: benchmarks are no tests there and libraries may leave symbols to the
# sanitizer's runtime.
if(QZ_SANITIZE OR QZ_TSAN)
  set(QZ_ANY_SANITIZER ON)
else()
  set(QZ_ANY_SANITIZER OFF)
endif()

if(QZ_ANY_SANITIZER)
  if(QZ_TSAN)
    set(qz_sanitizers "thread")
  else()
    # g++ leaves the check of float-to-integer conversions out of "undefined"; clang has it there.
    set(qz_sanitizers "address,undefined,float-cast-overflow")
  endif()
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=${qz_sanitizers}")
  set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=${qz_sanitizers}")
  check_cxx_source_compiles("int main() { return 0; }" QZ_SANITIZERS_LINK)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(NOT QZ_SANITIZERS_LINK)
    message(FATAL_ERROR "-fsanitize=${qz_sanitizers} does not link")
  endif()
  add_compile_options(-fsanitize=${qz_sanitizers} -fno-omit-frame-pointer
                      $<$<BOOL:${QZ_SANITIZE}>:-fno-sanitize-recover=all>)
  add_link_options(-fsanitize=${qz_sanitizers})
endif()

if(CMAKE_BUILD_TYPE MATCHES "Rel")
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
endif()

# Fuzzing build (clang, with QZ_SANITIZE): every object is instrumented for libFuzzer, and the fuzz
# targets link libFuzzer's main in place of the corpus replay (cmake/QzFuzz.cmake).
option(QZ_FUZZ_LIBFUZZER "Build the fuzz targets as libFuzzer binaries (clang only)" OFF)
if(QZ_FUZZ_LIBFUZZER)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
  set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=fuzzer")
  check_cxx_source_compiles(
      "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }"
      QZ_LIBFUZZER_LINKS)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(NOT QZ_LIBFUZZER_LINKS OR NOT QZ_SANITIZE)
    message(FATAL_ERROR "QZ_FUZZ_LIBFUZZER needs clang's libFuzzer and QZ_SANITIZE=ON")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
