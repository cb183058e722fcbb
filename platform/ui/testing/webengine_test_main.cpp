// The main of the test programs that run Qt WebEngine, and their sanitizer options.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// Chromium inside WebEngine frees some objects through a base of another size (sized delete);
// AddressSanitizer's check for that is turned off for these programs only, as it reports
// third-party code. Options given in ASAN_OPTIONS still come first.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

// After the tests the program leaves at once: the application object is never destroyed, and
// WebEngine's process-wide state has been seen to corrupt the heap in the static teardown that a
// normal return runs.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(result);
}
