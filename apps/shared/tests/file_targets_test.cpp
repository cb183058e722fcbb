// What the suite's writers of named files do with each kind of entry at the name: a download
// (rtl::ReplacingFile as the wrappers use it), the setup library's copy (TFileUtils::CopyFile) and
// its writer of whole files (the project groups, the configuration texts).
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "apps/shared/FileUtils.h"
#include "apps/shared/internal/errors.h"
#include "apps/shared/internal/write_file.h"
#include "apps/shared/tests/fake_ide.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/replacing_file.h"
#include "platform/rtl/unique_fd.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using qz::testing::ReadFile;
using qz::testing::TempDir;
using qz::testing::WriteFile;

// Used as both user and group of files that must not belong to the test. Giving a file away takes
// privilege, so the rows that use it are marked as needing root.
constexpr uid_t kOtherUser = 65534;

// Looks at the entry itself and does not follow a link. If the call fails, the test is marked as
// failed and the caller gets a zeroed structure, which matches no file type.
struct stat LinkStatus(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

// The mask keeps the set-user-id, set-group-id and sticky bits beside the permissions, so a set-id
// bit that survives a write shows up in a comparison.
mode_t ModeOf(const fs::path& path) { return LinkStatus(path).st_mode & 07777; }

mode_t CurrentUmask() {
  // The umask can be read only by setting another one, so the second call puts the old one back.
  // The mask belongs to the whole process: no other thread should create files between the two
  // calls.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

enum class Writer { kDownload, kCopy, kWholeFile };

// Writes "new" to `target` as the writer does; the copy's source is `source` (mode 0751 unless the
// row changed it).
void WriteNew(Writer writer, const fs::path& source, const fs::path& target) {
  if (writer == Writer::kCopy) {
    TFileUtils::CopyFile(source.string(), target.string());
    return;
  }
  if (writer == Writer::kWholeFile) {
    setup_internal::WriteWholeFile(target.string(), "new");
    return;
  }
  rtl::ReplacingFile file(target.string());
  // The length leaves out the terminating null; the FIFO rows count on exactly three bytes
  // arriving.
  file.Write("new", 3);
  file.Commit();
}

// Every row starts from a folder holding "source" ("new", mode 0751) and "named" ("old"); the row
// puts something at "target" and checks what the writer left. A download follows a link and
// writes into a FIFO or device as `curl -o` does; the setup library's writers replace whatever
// entry stands at the target as `install` does, and never open it.
TEST(FileTargetsTest, EachWriterTreatsEachKindOfTargetAsItsCallersExpect) {
  // The loop at the end uses a row in this order: the root requirement, `setup`, the writer, then
  // `check`. Both functions get the row's temporary folder.
  struct Row {
    const char* name;
    Writer writer;
    // Without root such a row is skipped before its folder is made.
    bool needs_root;
    std::function<bool(const fs::path& dir)> setup;  // false: not possible here
    const char* error;  // the end of the writer's message, or null for success
    std::function<void(const fs::path& dir)> check;
  };
  // What an ordinary new file gets: with a umask of 022 this is 0666 & ~022 = 0644.
  const mode_t new_file_mode = 0666 & ~CurrentUmask();
  const auto regular = [](const fs::path& dir) {
    WriteFile(dir / "target", "old");
    // 0640 differs from the source's 0751 and from the 0644 of a new file under a umask of 022, so
    // the final mode tells where it was taken from.
    return ::chmod((dir / "target").c_str(), 0640) == 0;
  };
  const auto link_to_named = [](const fs::path& dir) {
    fs::create_symlink(dir / "named", dir / "target");
    return true;
  };
  const auto dangling = [](const fs::path& dir) {
    // Nothing creates "nowhere" beforehand, so if it exists afterwards the writer went through the
    // link.
    fs::create_symlink(dir / "nowhere", dir / "target");
    return true;
  };
  const auto make_null_device = [](const fs::path& path) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  };
  // The device a link names: as root one of the test's own, so that a writer that replaces what a
  // link names never reaches the system's /dev/null; others cannot replace that one.
  const auto linked_device = [](const fs::path& dir) {
    return ::geteuid() == 0 ? dir / "device" : fs::path("/dev/null");
  };
  const auto link_to_device = [&](const fs::path& dir) {
    // A failure to make the device is passed on as false, and the loop then decides whether the
    // row may be skipped.
    if (::geteuid() == 0 && !make_null_device(linked_device(dir))) return false;
    fs::create_symlink(linked_device(dir), dir / "target");
    return true;
  };
  const auto device = [&](const fs::path& dir) {  // made where the test may
    return make_null_device(dir / "target");
  };
  // The reader is there before the writer opens the FIFO, so nothing waits.
  rtl::UniqueFd reader;
  const auto fifo = [&](const fs::path& dir) {
    if (::mkfifo((dir / "target").c_str(), 0600) != 0) return false;
    // Opening a FIFO for reading normally waits for a writer; O_NONBLOCK makes it return at once.
    // The descriptor is stored outside the lambda because it must stay open while the writer runs
    // and until the check reads from it. The next FIFO row replaces it.
    reader = rtl::UniqueFd(::open((dir / "target").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    return reader.Get() >= 0;
  };
  const auto fifo_got_the_bytes = [&](const fs::path& dir) {
    // The buffer is zeroed, so the three bytes read form a terminated string, and it is larger
    // than needed, so extra bytes would change the count.
    char got[8] = {};
    EXPECT_EQ(::read(reader.Get(), got, sizeof got), 3);
    EXPECT_STREQ(got, "new");
    EXPECT_TRUE(S_ISFIFO(LinkStatus(dir / "target").st_mode));
  };
  const auto socket = [](const fs::path& dir) {
    const rtl::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (dir / "target").string();
    // The comparison is >= because the path needs room for a terminating null, which the zeroed
    // structure supplies.
    if (fd.Get() < 0 || path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    // Binding is what creates the entry in the folder. The entry stays there after the descriptor
    // closes at the end of this lambda.
    return ::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  };
  const auto hard_link = [](const fs::path& dir) {
    WriteFile(dir / "target", "old");
    // Both names now lead to one file. Writing into that file would change "other-name" too,
    // whereas putting a new file at "target" leaves it at "old".
    fs::create_hard_link(dir / "target", dir / "other-name");
    return true;
  };
  const auto target_is_new = [](const fs::path& dir) {
    // Reading alone would follow a link, so the type is checked first: a link to a file holding
    // "new" must not pass as a replaced target.
    EXPECT_TRUE(S_ISREG(LinkStatus(dir / "target").st_mode));
    EXPECT_EQ(ReadFile(dir / "target"), "new");
  };
  const Row kRows[] = {
      {"regular file, download keeps the file's mode", Writer::kDownload, false, regular, nullptr,
       [&](const fs::path& dir) {
         target_is_new(dir);
         EXPECT_EQ(ModeOf(dir / "target"), 0640u);
       }},
      {"regular file, copy keeps the source's mode", Writer::kCopy, false, regular, nullptr,
       [&](const fs::path& dir) {
         target_is_new(dir);
         // The source's 0751 wins over the 0640 that the old target had.
         EXPECT_EQ(ModeOf(dir / "target"), 0751u);
       }},
      {"link, download replaces the file it names", Writer::kDownload, false, link_to_named,
       nullptr,
       [](const fs::path& dir) {
         // The link must survive while the file behind it changes; replacing the link would leave
         // "named" at "old".
         EXPECT_TRUE(fs::is_symlink(dir / "target"));
         EXPECT_EQ(ReadFile(dir / "named"), "new");
       }},
      {"link, copy replaces the link", Writer::kCopy, false, link_to_named, nullptr,
       [&](const fs::path& dir) {
         target_is_new(dir);
         // The opposite of the download row: the link is gone and the file it named was not
         // touched.
         EXPECT_EQ(ReadFile(dir / "named"), "old");
       }},
      {"dangling link, download refuses", Writer::kDownload, false, dangling,
       "Not writing through a dangling symbolic link",
       [](const fs::path& dir) {
         EXPECT_TRUE(fs::is_symlink(dir / "target"));
         // `symlink_status` looks at the name itself, so even a new dangling link at "nowhere"
         // would count as existing.
         EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "nowhere")));
       }},
      {"dangling link, copy replaces the link", Writer::kCopy, false, dangling, nullptr,
       [&](const fs::path& dir) {
         target_is_new(dir);
         EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "nowhere")));
       }},
      {"link to a device, download writes into the device", Writer::kDownload, false,
       link_to_device, nullptr,
       [&](const fs::path& dir) {
         EXPECT_TRUE(fs::is_symlink(dir / "target"));
         // The device behind the link must still be a character device, not a regular file put in
         // its place.
         EXPECT_TRUE(S_ISCHR(LinkStatus(linked_device(dir)).st_mode));
       }},
      {"link to a device, copy replaces the link", Writer::kCopy, false, link_to_device, nullptr,
       [&](const fs::path& dir) {
         target_is_new(dir);
         EXPECT_TRUE(S_ISCHR(LinkStatus(linked_device(dir)).st_mode));
       }},
      {"device, download writes into it", Writer::kDownload, true, device, nullptr,
       [](const fs::path& dir) { EXPECT_TRUE(S_ISCHR(LinkStatus(dir / "target").st_mode)); }},
      {"device, copy replaces it", Writer::kCopy, true, device, nullptr, target_is_new},
      {"device, whole-file writer replaces it", Writer::kWholeFile, true, device, nullptr,
       target_is_new},
      {"FIFO, download writes into it", Writer::kDownload, false, fifo, nullptr,
       fifo_got_the_bytes},
      {"FIFO, copy replaces it", Writer::kCopy, false, fifo, nullptr, target_is_new},
      {"FIFO, whole-file writer replaces it", Writer::kWholeFile, false, fifo, nullptr,
       target_is_new},
      {"socket, copy replaces it", Writer::kCopy, false, socket, nullptr, target_is_new},
      {"socket, whole-file writer replaces it", Writer::kWholeFile, false, socket, nullptr,
       target_is_new},
      {"hard link, download leaves the other name", Writer::kDownload, false, hard_link, nullptr,
       [&](const fs::path& dir) {
         target_is_new(dir);
         // Shows that the download put a new file at the name and did not overwrite the shared one
         // in place.
         EXPECT_EQ(ReadFile(dir / "other-name"), "old");
       }},
      {"hard link, copy leaves the other name", Writer::kCopy, false, hard_link, nullptr,
       [&](const fs::path& dir) {
         target_is_new(dir);
         EXPECT_EQ(ReadFile(dir / "other-name"), "old");
       }},
      {"set-id file, download drops the bits", Writer::kDownload, false,
       [](const fs::path& dir) {
         WriteFile(dir / "target", "old");
         // 06755 is 0755 plus the set-user-id and set-group-id bits. The mode is set after the
         // content because writing to a file can clear those bits.
         return ::chmod((dir / "target").c_str(), 06755) == 0;
       },
       nullptr,
       [&](const fs::path& dir) {
         target_is_new(dir);
         EXPECT_EQ(ModeOf(dir / "target"), 0755u);
       }},
      {"set-id source, copy drops the bits", Writer::kCopy, false,
       [](const fs::path& dir) { return ::chmod((dir / "source").c_str(), 06755) == 0; }, nullptr,
       [&](const fs::path& dir) {
         target_is_new(dir);
         // 0755 and not the usual 0751, because the setup changed the source's mode; the leading
         // 06 must be gone.
         EXPECT_EQ(ModeOf(dir / "target"), 0755u);
       }},
      {"another user's file, download takes no mode from it", Writer::kDownload, true,
       [](const fs::path& dir) {
         WriteFile(dir / "target", "old");
         // 0707 is unlike the mode of a new file, so a mode taken over from the other user's file
         // would be noticed.
         return ::chown((dir / "target").c_str(), kOtherUser, kOtherUser) == 0 &&
                ::chmod((dir / "target").c_str(), 0707) == 0;
       },
       nullptr,
       [&](const fs::path& dir) {
         target_is_new(dir);
         // The old file's 0707 is ignored and the target gets the mode of a new file, such as 0644
         // under a umask of 022.
         EXPECT_EQ(ModeOf(dir / "target"), new_file_mode);
       }},
      {"another user's source, copy limits its mode by the umask", Writer::kCopy, true,
       [](const fs::path& dir) {
         return ::chown((dir / "source").c_str(), kOtherUser, kOtherUser) == 0 &&
                ::chmod((dir / "source").c_str(), 0777) == 0;
       },
       nullptr,
       [&](const fs::path& dir) {
         target_is_new(dir);
         // With a umask of 022 the source's 0777 becomes 0755.
         EXPECT_EQ(ModeOf(dir / "target"), 0777 & ~CurrentUmask());
       }},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    if (row.needs_root && ::geteuid() != 0) continue;
    TempDir dir;
    WriteFile(dir.path() / "source", "new");
    // The mode a new file gets depends on the umask, so the 0751 that the copy rows expect is set
    // explicitly.
    ASSERT_EQ(::chmod((dir.path() / "source").c_str(), 0751), 0);
    WriteFile(dir.path() / "named", "old");
    if (!row.setup(dir.path())) {
      // A setup that fails is accepted only when running as root. For other users it fails the
      // test and shows the system's error text.
      ASSERT_EQ(::geteuid(), 0u) << std::strerror(errno);
      continue;  // a container may allow no device nodes, even to root
    }
    const fs::path target = dir.path() / "target";
    if (row.error == nullptr) {
      EXPECT_NO_THROW(WriteNew(row.writer, dir.path() / "source", target));
    } else {
      EXPECT_THAT([&] { WriteNew(row.writer, dir.path() / "source", target); },
                  ::testing::Throws<std::exception>(
                      ::testing::Property(&std::exception::what, ::testing::EndsWith(row.error))));
    }
    // Runs after a refused write as well, which is how the dangling link row sees that nothing was
    // created.
    row.check(dir.path());
    // "named" holds either "old" or "new", both three bytes long, so this catches a writer that
    // emptied the file or appended to it, whichever the row expects.
    EXPECT_EQ(ReadFile(dir.path() / "named").size(), 3u);
  }
}

}  // namespace
}  // namespace qz
