// An application that does nothing but load the binding libraries named on its command line
// (RTLD_NOW) and exit: the whole-process cost that binding_load_bench times from outside. Linked
// to cloudcore and gapicore, as an application using the bindings is.
#include <dlfcn.h>

#include <cstdio>

#include "bindings/google/gapicore/QZ.Connection.Google.h"

int main(int argc, char** argv) {
  // Keeps gapicore among the libraries loaded at start.
  const void* volatile keep = qz::TQZGoogleState::ClassRef();
  (void)keep;
  for (int i = 1; i < argc; ++i) {
    if (dlopen(argv[i], RTLD_NOW | RTLD_GLOBAL) == nullptr) {
      std::fprintf(stderr, "%s\n", dlerror());
      return 1;
    }
  }
  return 0;
}
