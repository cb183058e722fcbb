// Sets a flag for the length of a scope and clears it at the end, also when an exception passes.
#pragma once

namespace qz::dialogs_internal {

class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace qz::dialogs_internal
