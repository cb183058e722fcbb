// A hook between a check and the act on it in the code under test, where a second user's swap
// would have to land: this test program's own stat, lstat, fstat, mkfifo and mkfifoat make the
// real call and then, once, run what the test armed for the entry that the call looked at or made.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace qz::testing {

struct ArmedCallHook;  // what the file calls look at

// Armed while it lives: `act` runs once, right after the next stat, lstat or fstat of the entry
// that stands at `entry` now, or after the next mkfifo or mkfifoat that makes an entry of `entry`'s
// file name. One at a time, on the test's thread.
class ScopedCallHook {
 public:
  ScopedCallHook(const std::filesystem::path& entry, std::function<void()> act);
  ~ScopedCallHook();
  ScopedCallHook(const ScopedCallHook&) = delete;
  ScopedCallHook& operator=(const ScopedCallHook&) = delete;

  bool Fired() const;

 private:
  std::unique_ptr<ArmedCallHook> hook_;
};

// Exchanges the entries at two names, as a second user would between a look and an act (a
// failure fails the test).
void ExchangeEntries(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace qz::testing
