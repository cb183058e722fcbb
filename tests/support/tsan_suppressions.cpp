// Linked into every test program of a ThreadSanitizer build (cmake/QzTest.cmake): reports the
// checker cannot judge in third-party code, one reason per entry. TSAN_OPTIONS still applies.
extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions() {
  // OpenSSL, which is not built for the checker, caches a certificate's extensions once under the
  // certificate's own lock and then publishes them with a release store; later callers read that
  // flag with an acquire load and skip the lock. The checker sees one thread allocate a key
  // identifier there and another compare it in ASN1_STRING_cmp, but not that pairing, so every
  // two threads verifying against the process's one CA store could be reported.
  return "race:ASN1_STRING_cmp\n";
}
