// Whether the test runs in a sanitizer build (AddressSanitizer or ThreadSanitizer), where code
// runs many times slower: large differential tables check a sample there, since the sanitizers
// look for memory and thread faults, which a sample finds as well as the whole table.
#pragma once

namespace qz::testing {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif

}  // namespace qz::testing
