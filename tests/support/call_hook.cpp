/*
 * Defines stat, lstat, fstat, mkfifo and mkfifoat in the test program itself: each makes the real
 * call, then passes the result to AfterLook or AfterMake, which compare it with the armed hook and
 * leave the firing to FireIf. The global `armed` pointer links these calls to the ScopedCallHook
 * that owns the hook; its constructor sets the pointer and its destructor clears it.
 */
#include "tests/support/call_hook.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace qz::testing {

struct ArmedCallHook {
  bool has_entry = false;  // something stood at the name when the hook was armed
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;
  std::function<void()> act;
  std::atomic<bool> fired{false};
};

namespace {

std::atomic<ArmedCallHook*> armed{nullptr};

template <typename Function>
Function* Real(const char* name) {
  // RTLD_NEXT skips this program's own definition; a plain lookup would find the wrapper, which
  // would then call itself without end.
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

void FireIf(bool matches) {
  ArmedCallHook* hook = armed.load();
  // The exchange comes last, so a call that does not match leaves the hook unspent, and before
  // act(), so file calls inside the action cannot fire it again.
  if (hook == nullptr || !matches || hook->fired.exchange(true)) return;
  // The code under test must see the errno of its own call, not one that the action left.
  const int error = errno;
  hook->act();
  errno = error;
}

void AfterLook(int result, const struct stat* info) {
  const ArmedCallHook* hook = armed.load();
  FireIf(hook != nullptr && result == 0 && hook->has_entry && info->st_dev == hook->device &&
         info->st_ino == hook->inode);
}

void AfterMake(int result, const char* path) {
  const ArmedCallHook* hook = armed.load();
  if (hook == nullptr || result != 0) return;
  // Names are compared by their last component alone: "/tmp/x/pipe" and a "pipe" made relative to
  // a folder both match an entry "pipe".
  const std::string made = std::filesystem::path(path).filename().string();
  FireIf(made == hook->name);
}

}  // namespace

ScopedCallHook::ScopedCallHook(const std::filesystem::path& entry, std::function<void()> act)
    : hook_(std::make_unique<ArmedCallHook>()) {
  struct stat info {};
  // The real lstat, so that arming cannot set off a hook armed earlier; a symbolic link is
  // identified as itself, not as its target.
  if (Real<int(const char*, struct stat*)>("lstat")(entry.c_str(), &info) == 0) {
    hook_->has_entry = true;
    hook_->device = info.st_dev;
    hook_->inode = info.st_ino;
  }
  hook_->name = entry.filename().string();
  hook_->act = std::move(act);
  // Published last, once the fields that the wrappers read are filled in.
  armed.store(hook_.get());
}

ScopedCallHook::~ScopedCallHook() {
  ArmedCallHook* mine = hook_.get();
  armed.compare_exchange_strong(mine, nullptr);  // a hook armed after this one stays armed
}

bool ScopedCallHook::Fired() const { return hook_->fired; }

void ExchangeEntries(const std::filesystem::path& a, const std::filesystem::path& b) {
  EXPECT_EQ(::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE), 0)
      << std::strerror(errno);
}

}  // namespace qz::testing

// The test program's definitions come before the C library's for every caller in the process.
extern "C" {

int stat(const char* __restrict path, struct stat* __restrict info) noexcept {
  static auto* real = qz::testing::Real<int(const char*, struct stat*)>("stat");
  const int result = real(path, info);
  qz::testing::AfterLook(result, info);
  return result;
}

int lstat(const char* __restrict path, struct stat* __restrict info) noexcept {
  static auto* real = qz::testing::Real<int(const char*, struct stat*)>("lstat");
  const int result = real(path, info);
  qz::testing::AfterLook(result, info);
  return result;
}

int fstat(int fd, struct stat* info) noexcept {
  static auto* real = qz::testing::Real<int(int, struct stat*)>("fstat");
  const int result = real(fd, info);
  qz::testing::AfterLook(result, info);
  return result;
}

int mkfifo(const char* path, mode_t mode) noexcept {
  static auto* real = qz::testing::Real<int(const char*, mode_t)>("mkfifo");
  const int result = real(path, mode);
  qz::testing::AfterMake(result, path);
  return result;
}

int mkfifoat(int dir_fd, const char* path, mode_t mode) noexcept {
  static auto* real = qz::testing::Real<int(int, const char*, mode_t)>("mkfifoat");
  const int result = real(dir_fd, path, mode);
  qz::testing::AfterMake(result, path);
  return result;
}

}  // extern "C"
