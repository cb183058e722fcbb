// Linked into the host's test program, which loads the design-time packages and unloads them in
// every test. AddressSanitizer's record of the thread-local blocks that __tls_get_addr hands out
// is misread for these modules, and LeakSanitizer's tracer then crashes at exit after a test has
// passed; the interception is turned off for this program only. The main thread's thread-locals
// are destroyed before the leak check runs, so the check loses nothing by it. Options given in
// ASAN_OPTIONS still come first.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
