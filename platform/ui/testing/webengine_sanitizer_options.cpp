// Linked into the test programs that run Qt WebEngine. Chromium inside WebEngine frees some
// objects through a base of another size (sized delete); AddressSanitizer's check for that is
// turned off for these programs only, as it reports third-party code. Options given in
// ASAN_OPTIONS still come first.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
