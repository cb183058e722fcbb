#include "core/internal/token_file_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "core/datatypes/errors.h"
#include "platform/rtl/unique_fd.h"
#include "tests/support/temp_dir.h"

namespace qz::core_internal {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// How many descriptors of this process are open on the file `file` (by device and inode).
int OpenedTimes(const struct stat& file) {
  int times = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
    struct stat info {};
    if (::stat(entry.path().c_str(), &info) == 0 && info.st_dev == file.st_dev &&
        info.st_ino == file.st_ino) {
      ++times;
    }
  }
  return times;
}

// A thread waited for a token file's lock while another process held it, and a cleaner of old
// files removed the lock file meanwhile: the lock is then taken on the lock file made anew at its
// name. The thread that holds it takes it again at once (a save on the renewing thread), as it
// does a lock file that stayed, and the process's other threads wait for it.
TEST(TokenFileLockTest, TheHoldingThreadTakesAgainALockFileMadeAnewWhileItWaited) {
  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "removed while waited for" : "the lock file stays");
    const qz::testing::TempDir dir;
    const std::string token = (dir.path() / "token").string();
    const std::string lock_path = token + ".lock";
    // Another process's hold, as flock sees it: a descriptor of its own.
    rtl::UniqueFd other(::open(lock_path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_GE(other.Get(), 0);
    ASSERT_EQ(::flock(other.Get(), LOCK_EX), 0);
    struct stat first {};
    ASSERT_EQ(::stat(lock_path.c_str(), &first), 0);

    std::promise<std::string> taken_again;  // what the holder's second take did
    std::promise<void> release;
    struct Holder {
      std::promise<void>& release;
      std::thread thread;
      ~Holder() {
        try {
          release.set_value();
        } catch (const std::future_error&) {  // set already
        }
        thread.join();
      }
    } holder{release, std::thread([&] {
               std::string outcome;
               try {
                 const TokenFileLock lock(token, milliseconds(20000));
                 try {
                   const TokenFileLock again(token, milliseconds(2000));
                   outcome = "taken";
                 } catch (const std::exception& error) {
                   outcome = error.what();
                 }
                 taken_again.set_value(outcome);
                 release.get_future().wait();
               } catch (const std::exception& error) {
                 taken_again.set_value(error.what());
               }
             })};
    // Once the holder waits on the lock file it opened, that file goes, and the other lets go.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (OpenedTimes(first) < 2 && std::chrono::steady_clock::now() < until) {
      std::this_thread::yield();
    }
    ASSERT_EQ(OpenedTimes(first), 2);
    if (removed) fs::remove(lock_path);
    other.Reset();

    std::future<std::string> outcome = taken_again.get_future();
    ASSERT_EQ(outcome.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(outcome.get(), "taken");
    EXPECT_THROW(TokenFileLock(token, milliseconds(100)), EQZRestError);
    release.set_value();
    holder.thread.join();
    holder.thread = std::thread([] {});
    EXPECT_NO_THROW(TokenFileLock(token, milliseconds(2000)));
  }
}

}  // namespace
}  // namespace qz::core_internal
