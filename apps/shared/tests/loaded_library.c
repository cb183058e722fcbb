/* A small library that a test loads and then copies another file over, as an installer updates
 * a package that a running program has loaded. */
int qz_loaded_library_answer(void) { return 42; }
