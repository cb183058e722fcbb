#include "platform/ui/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/rtl/private_file.h"
#include "tests/support/in_child.h"
#include "tests/support/read_faults.h"
#include "tests/support/temp_dir.h"

namespace qz::ui {
namespace {

namespace fs = std::filesystem;
using qz::testing::TempDir;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The lock that writers of "settings.ini" take in turn, beside it.
constexpr const char* kLock = ".settings.ini.qz-lock";

TEST(IniFileTest, WritesAtOnceAndReadsBackIgnoringCase) {
  const TempDir dir;
  const std::string path = (dir.path() / "layer.ini").string();
  {
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("Color", "Key", "fallback"), "fallback");
    ini.WriteInteger("General", "Version", 1);
    ini.WriteString("Color", "BorderInner", "$00C6C6C6");
    ini.WriteString("color", "borderinner", "$00000001");
  }
  EXPECT_EQ(Bytes(path), "[General]\r\nVersion=1\r\n\r\n[Color]\r\nBorderInner=$00000001\r\n\r\n");
  IniFile again(path);
  EXPECT_EQ(again.ReadInteger("GENERAL", "version", 0), 1);
  EXPECT_TRUE(again.ValueExists("Color", "BorderInner"));
  again.EraseSection("Color");
  EXPECT_FALSE(IniFile(path).SectionExists("Color"));
}

// What reaches the file: a deleted key stays deleted when the file is read again, and a key that a
// file repeats in any letter case is read as its first entry, the others kept as they stand.
TEST(IniFileTest, DeletionsAndRepeatedKeysReachTheFile) {
  const TempDir dir;
  const std::string path = (dir.path() / "settings.ini").string();
  WriteFile(path,
            "[Color]\r\nBorder=1\r\nborder=2\r\nBORDER=3\r\nInner=4\r\n"
            "[color]\r\nInner=5\r\nOuter=6\r\n");
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Color", "border", ""), "1");
  EXPECT_EQ(ini.ReadSection("Color"), (std::vector<std::string>{"Border", "Inner", "Outer"}));
  ini.DeleteKey("COLOR", "inner");
  EXPECT_FALSE(ini.ValueExists("Color", "Inner"));
  ini.DeleteKey("Color", "Missing");
  ini.DeleteKey("Missing", "Border");
  EXPECT_EQ(Bytes(path), "[Color]\r\nBorder=1\r\nborder=2\r\nBORDER=3\r\n[color]\r\nOuter=6\r\n");
  IniFile again(path);
  EXPECT_FALSE(again.ValueExists("Color", "Inner"));
  EXPECT_EQ(again.ReadSectionValues("Color"), (std::vector<std::string>{"Border=1", "Outer=6"}));
}

// Saving wrote "<name>.tmp" and renamed it, so a user's own file of that name was overwritten
// or removed. The file is now written under a name of the library's own.
TEST(IniFileTest, SavingLeavesAUsersFilesBesideTheTargetAlone) {
  const TempDir dir;
  const fs::path path = dir.path() / "settings.ini";
  const fs::path users = dir.path() / "settings.ini.tmp";
  WriteFile(users, "the user's notes");
  IniFile(path.string()).WriteString("Color", "Border", "$00C6C6C6");
  EXPECT_EQ(Bytes(users), "the user's notes");
  EXPECT_EQ(IniFile(path.string()).ReadString("Color", "Border", ""), "$00C6C6C6");
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"settings.ini", "settings.ini.tmp", kLock}));
}

// Numbers that do not fit were wrapped ("4294967297" read 1, "-2147483649" read
// 2147483647); they read as the default, as a text that is no number does.
TEST(IniFileTest, NumbersThatDoNotFitReadAsTheDefault) {
  const TempDir dir;
  struct Row {
    const char* text;
    int read;
  };
  constexpr int kDefault = 7;
  const Row rows[] = {
      {"4294967297", kDefault},   {"-2147483649", kDefault},
      {"2147483648", kDefault},   {"99999999999999999999", kDefault},
      {"$100000001", kDefault},   {"0x1FFFFFFFF", kDefault},
      {"12x", kDefault},          {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN}, {"$FFFFFFFF", -1},
      {"0x7fffffff", 2147483647}, {"-12", -12},
  };
  IniFile ini((dir.path() / "fit.ini").string());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    ini.WriteString("Numbers", "Value", row.text);
    EXPECT_EQ(ini.ReadInteger("Numbers", "Value", kDefault), row.read);
  }
  ini.WriteString("Numbers", "Flag", "4294967296");
  EXPECT_TRUE(ini.ReadBool("Numbers", "Flag", true));
}

// A settings file was read whole however large it was. One up to the bound loads and takes a write;
// one past it fails the load and the write, and stays as it is.
TEST(IniFileTest, AFileLargerThanTheBoundIsRefusedAndKept) {
  for (const std::size_t size : {IniFile::kMaxBytes, IniFile::kMaxBytes + 1}) {
    const bool fits = size <= IniFile::kMaxBytes;
    SCOPED_TRACE(fits ? "at the bound" : "one byte past it");
    const TempDir dir;
    const fs::path path = dir.path() / "settings.ini";
    WriteFile(path, "[S]\nk=old\n");
    IniFile loaded_before(path.string());
    fs::resize_file(path, size);  // the rest reads as one line of NULs, no entry
    if (fits) {
      EXPECT_EQ(IniFile(path.string()).ReadString("S", "k", ""), "old");
      loaded_before.WriteString("S", "k", "new");
      EXPECT_EQ(IniFile(path.string()).ReadString("S", "k", ""), "new");
      EXPECT_EQ(fs::file_size(path), size);
      continue;
    }
    try {
      IniFile refused(path.string());
      ADD_FAILURE() << "loaded";
    } catch (const rtl::FileOpenError& error) {
      EXPECT_STREQ(error.what(),
                   ("Cannot open file \"" + path.string() + "\". File too large").c_str());
    }
    try {
      loaded_before.WriteString("S", "k", "new");
      ADD_FAILURE() << "written";
    } catch (const rtl::Exception& error) {
      EXPECT_STREQ(error.what(), ("Unable to write to " + path.string()).c_str());
    }
    EXPECT_EQ(fs::file_size(path), size);
    EXPECT_EQ(Bytes(path).substr(0, 10), "[S]\nk=old\n");
  }
}

// One WriteString removed a file's comment lines, every line that is no "key=value", the second of
// a key given twice, and turned LF line ends into CR LF. A change now rewrites, adds or removes
// only the lines it concerns; the file read again reads as the object did.
TEST(IniFileTest, AChangeKeepsEveryByteItDoesNotOwn) {
  using Change = std::function<void(IniFile&)>;
  const Change write_k = [](IniFile& ini) { ini.WriteString("S", "k", "new"); };
  const Change add_n = [](IniFile& ini) { ini.WriteString("S", "n", "1"); };
  struct Row {
    const char* name;
    std::optional<std::string> before;  // none: no file
    Change change;
    std::string after;
  };
  const Row kRows[] = {
      {"a plain write", "[S]\r\nk=old\r\n", write_k, "[S]\r\nk=new\r\n"},
      {"a new file", std::nullopt, write_k, "[S]\r\nk=new\r\n\r\n"},
      {"comments and blank lines",
       "; head\r\n\r\n[S]\r\n; my comment\r\n# another\r\nk=old\r\n\r\n; about T\r\n[T]\r\nt=1\r\n",
       write_k,
       "; head\r\n\r\n[S]\r\n; my comment\r\n# another\r\nk=new\r\n\r\n; about "
       "T\r\n[T]\r\nt=1\r\n"},
      {"unknown lines and blanks around a value", "[S]\nno equals here\n  K = old  \n[broken\n",
       write_k, "[S]\nno equals here\n  K = new  \n[broken\n"},
      {"a key given twice", "[S]\nk=first\nK=second\n", write_k, "[S]\nk=new\nK=second\n"},
      {"a new key, LF line ends", "[S]\nk=old\n\n[T]\nt=1\n", add_n,
       "[S]\nk=old\nn=1\n\n[T]\nt=1\n"},
      {"a new key of a section given twice, CR LF line ends",
       "[S]\r\na=1\r\n[T]\r\nt=1\r\n[s]\r\nb=2\r\n; after\r\n", add_n,
       "[S]\r\na=1\r\n[T]\r\nt=1\r\n[s]\r\nb=2\r\nn=1\r\n; after\r\n"},
      {"a new section after a last line without its end", "[S]\nk=old",
       [](IniFile& ini) { ini.WriteString("U", "u", "1"); }, "[S]\nk=old\n\n[U]\nu=1\n\n"},
      {"lines before the first section", "k=outside\n[S]\n", write_k, "k=outside\n[S]\nk=new\n"},
      {"a byte order mark before the first section", "\xEF\xBB\xBF[S]\r\nk=old\r\n", write_k,
       "\xEF\xBB\xBF[S]\r\nk=new\r\n"},
      {"a byte order mark alone", "\xEF\xBB\xBF", write_k, "\xEF\xBB\xBF[S]\r\nk=new\r\n\r\n"},
      {"a byte order mark before an erased first section", "\xEF\xBB\xBF[S]\nk=1\n[T]\nt=1\n",
       [](IniFile& ini) { ini.EraseSection("S"); }, "\xEF\xBB\xBF[T]\nt=1\n"},
      {"a deleted key given twice", "[S]\n; keep\nk=1\nK=2\nj=3\n",
       [](IniFile& ini) { ini.DeleteKey("S", "k"); }, "[S]\n; keep\nj=3\n"},
      {"an erased section", "[S]\nk=1\n; inside\nx=2\n\n; about T\n[T]\nt=1\n",
       [](IniFile& ini) { ini.EraseSection("s"); }, "\n; about T\n[T]\nt=1\n"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const TempDir dir;
    const fs::path path = dir.path() / "settings.ini";
    if (row.before) WriteFile(path, *row.before);
    IniFile ini(path.string());
    row.change(ini);
    EXPECT_EQ(Bytes(path), row.after);
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"settings.ini", kLock}));
    const IniFile again(path.string());
    for (const char* section : {"S", "T", "U"}) {
      EXPECT_EQ(again.ReadSectionValues(section), ini.ReadSectionValues(section)) << section;
    }
  }
}

// An object wrote the text it had read with its change, so what another process or object (or a
// person) wrote to the file after that read was lost, and a key deleted meanwhile came back. A
// change is now made to the file as it stands, and the object reads what it wrote.
TEST(IniFileTest, AChangeKeepsWhatOthersWroteSinceTheLoad) {
  using Change = std::function<void(IniFile&)>;
  struct Row {
    const char* name;
    Change meanwhile;                  // done to the file after the object's load
    Change change;                     // the object's own
    std::optional<std::string> after;  // none: no file
  };
  const std::string kBefore = "[S]\nk=1\nj=1\n";
  const Change write_k = [](IniFile& ini) { ini.WriteString("S", "k", "2"); };
  const auto edit = [](const std::string& text) {
    return [text](IniFile& ini) { WriteFile(ini.FileName(), text); };
  };
  const auto other = [](const Change& change) {
    return [change](IniFile& ini) {
      IniFile other(ini.FileName());
      change(other);
    };
  };
  const Row kRows[] = {
      {"nothing meanwhile", [](IniFile&) {}, write_k, "[S]\nk=2\nj=1\n"},
      {"another object's key", other([](IniFile& ini) { ini.WriteString("T", "t", "1"); }), write_k,
       "[S]\nk=2\nj=1\n\n[T]\nt=1\n\n"},
      {"another object's deletion", other([](IniFile& ini) { ini.DeleteKey("S", "j"); }), write_k,
       "[S]\nk=2\n"},
      {"a person's comment and key", edit("; mine\n[S]\nk=1\nj=1\nmine=1\n"), write_k,
       "; mine\n[S]\nk=2\nj=1\nmine=1\n"},
      {"the file removed, a key deleted", [](IniFile& ini) { fs::remove(ini.FileName()); },
       [](IniFile& ini) { ini.DeleteKey("S", "j"); }, std::nullopt},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const TempDir dir;
    const fs::path path = dir.path() / "settings.ini";
    WriteFile(path, kBefore);
    IniFile ini(path.string());
    row.meanwhile(ini);
    row.change(ini);
    if (!row.after) {
      EXPECT_FALSE(fs::exists(path));
      continue;
    }
    EXPECT_EQ(Bytes(path), *row.after);
    const IniFile again(path.string());
    for (const char* section : {"S", "T"}) {
      EXPECT_EQ(ini.ReadSectionValues(section), again.ReadSectionValues(section)) << section;
    }
  }
}

// Processes that write keys of one file at once each change the file as the one before left it.
TEST(IniFileTest, ProcessesWritingAtOnceKeepEachOthersKeys) {
  const TempDir dir;
  const fs::path path = dir.path() / "settings.ini";
  constexpr int kProcesses = 6, kKeys = 15;
  const auto key = [](int process, int k) {
    return "k" + std::to_string(process) + "_" + std::to_string(k);
  };
  const std::vector<std::string> outcomes = qz::testing::InChildren(
      kProcesses,
      [&](int process) {
        IniFile ini(path.string());
        for (int k = 0; k < kKeys; ++k) ini.WriteString("S", key(process, k), "1");
        return std::string();
      },
      30);
  EXPECT_EQ(outcomes, std::vector<std::string>(kProcesses, ""));
  const IniFile ini(path.string());
  std::vector<std::string> lost;
  for (int process = 0; process < kProcesses; ++process) {
    for (int k = 0; k < kKeys; ++k) {
      if (!ini.ValueExists("S", key(process, k))) lost.push_back(key(process, k));
    }
  }
  EXPECT_EQ(lost, std::vector<std::string>{});
  EXPECT_EQ(ini.ReadSection("S").size(), std::size_t{kProcesses * kKeys});
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"settings.ini", kLock}));
}

// A file whose name takes all of NAME_MAX is written under a lock whose name is cut to fit, where
// no character is split.
TEST(IniFileTest, AFileOfTheLongestNameTakesALockCutToFit) {
  std::string euros;
  for (int i = 0; i < 85; ++i) euros += "\xE2\x82\xAC";
  struct Row {
    std::string name;
    std::string lock;
  };
  const Row kRows[] = {
      {std::string(NAME_MAX, 'n'), "." + std::string(246, 'n') + ".qz-lock"},
      {euros, "." + euros.substr(0, 246) + ".qz-lock"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.lock);
    const TempDir dir;
    IniFile((dir.path() / row.name).string()).WriteString("S", "k", "v");
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{row.name, row.lock}));
  }
}

// The lock beside a file is a new name that root opens in the user's folder: a link or a FIFO the
// user puts there is refused like one at the file, and nothing is written. A user writing in a
// folder of another's that all may write (where that user's lock could not be opened) writes
// without a lock.
TEST(IniFileTest, TheLockBesideTheFileIsTheFolderUsersOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act for other users";
  constexpr uid_t kUser = 65534;
  struct Row {
    const char* name;
    std::function<void(const fs::path& lock)> plant;  // at the lock's name
    bool as_user;
    bool written;
  };
  const Row kRows[] = {
      {"root, the user's link at the lock to root's file",
       [](const fs::path& lock) {
         fs::create_symlink(lock.parent_path().parent_path() / "secret", lock);
         EXPECT_EQ(::lchown(lock.c_str(), kUser, kUser), 0);
       },
       false, false},
      {"root, the user's FIFO at the lock",
       [](const fs::path& lock) {
         EXPECT_EQ(::mkfifo(lock.c_str(), 0600), 0);
         EXPECT_EQ(::chown(lock.c_str(), kUser, kUser), 0);
       },
       false, false},
      {"the user in root's folder that all may write", nullptr, true, true},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    WriteFile(dir.path() / "secret", "root's");
    const fs::path folder = dir.path() / "folder";
    fs::create_directory(folder);
    ASSERT_EQ(::chown(folder.c_str(), row.as_user ? 0 : kUser, row.as_user ? 0 : kUser), 0);
    ASSERT_EQ(::chmod(folder.c_str(), row.as_user ? 0777 : 0755), 0);
    const fs::path path = folder / "settings.ini";
    if (row.plant) row.plant(folder / kLock);
    const std::string outcome = qz::testing::InChild(
        [&] {
          if (row.as_user && !qz::testing::BecomeUser(kUser)) return std::string("no setuid");
          IniFile(path.string()).WriteString("S", "k", "new");
          return std::string();
        },
        10);
    EXPECT_EQ(Bytes(dir.path() / "secret"), "root's");
    if (row.written) {
      EXPECT_EQ(outcome, "");
      EXPECT_EQ(Bytes(path), "[S]\r\nk=new\r\n\r\n");
      EXPECT_EQ(Names(folder), std::set<std::string>{"settings.ini"});
    } else {
      EXPECT_EQ(outcome, "threw: Unable to write to " + path.string());
      EXPECT_EQ(Names(folder), std::set<std::string>{kLock});
    }
  }
}

// Every entry below `root` as a line of its kind, owner, mode and bytes or link target.
std::map<std::string, std::string> TreeOf(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat info {};
    EXPECT_EQ(::lstat(entry.path().c_str(), &info), 0) << entry.path();
    std::string text = std::to_string(info.st_uid) + ":" + std::to_string(info.st_gid) + " " +
                       std::to_string(info.st_mode) + " ";
    if (S_ISLNK(info.st_mode)) text += "-> " + fs::read_symlink(entry.path()).string();
    if (S_ISREG(info.st_mode)) text += Bytes(entry.path());
    tree[fs::relative(entry.path(), root).string()] = text;
  }
  return tree;
}

// Run by root with a user's HOME (as under sudo), IniFile wrote through the user's links: one at
// the file replaced a root-only file with one key, one above it had root rewrite its own file or a
// third user's, and every file root wrote became root's. A link is followed only when root, the
// process's own user or the user whose folder the file is in owns it; a replaced file keeps its
// owner and mode, a new one in the user's folder is the user's; and the user still writes their
// own file through their own link. Nothing but the target changes, whatever the row.
TEST(IniFileTest, LinksOfAnotherUserAreNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act for other users";
  constexpr uid_t kUser = 65534, kThirdUser = 65533;
  const std::string kOld = "; the user's notes\n[S]\nk=old\n# kept\n";
  const std::string kNew = "; the user's notes\n[S]\nk=new\n# kept\n";
  struct Layout {
    fs::path config, roots, third, dotfiles;  // config: the user's ~/.config, with no qz yet
  };
  const auto link = [](const fs::path& target, const fs::path& at, uid_t owner) {
    fs::create_symlink(target, at);
    EXPECT_EQ(::lchown(at.c_str(), owner, owner), 0);
  };
  const auto file = [&](const fs::path& at, uid_t owner, mode_t mode) {
    WriteFile(at, kOld);
    EXPECT_EQ(::chown(at.c_str(), owner, owner), 0);
    EXPECT_EQ(::chmod(at.c_str(), mode), 0);
  };
  struct Row {
    const char* name;
    // Makes what the row needs; gives the path IniFile is given.
    std::function<fs::path(const Layout&)> plant;
    const char* written;   // the file that changes, below the row's folder; null: nothing does
    const char* foreign;   // the link refused, below the row's folder
    bool as_user = false;  // run as the user, not as root
    std::function<void(const Layout&)> between = nullptr;  // after the load, before the write
  };
  const Row kRows[] = {
      {"root writes the user's file",
       [&](const Layout& at) {
         fs::create_directory(at.config / "qz");
         EXPECT_EQ(::chown((at.config / "qz").c_str(), kUser, kUser), 0);
         file(at.config / "qz/app.ini", kUser, 0640);
         return at.config / "qz/app.ini";
       },
       "home/.config/qz/app.ini", nullptr},
      {"root makes the user's file", [&](const Layout& at) { return at.config / "app.ini"; },
       "home/.config/app.ini", nullptr},
      {"the user's link at the file to root's file",
       [&](const Layout& at) {
         link(at.roots / "secret.ini", at.config / "app.ini", kUser);
         return at.config / "app.ini";
       },
       nullptr, "home/.config/app.ini"},
      {"the user's link at the file to a third user's file",
       [&](const Layout& at) {
         link(at.third / "app.ini", at.config / "app.ini", kUser);
         return at.config / "app.ini";
       },
       nullptr, "home/.config/app.ini"},
      {"the user's link above the file to root's folder",
       [&](const Layout& at) {
         link(at.roots, at.config / "qz", kUser);
         return at.config / "qz/secret.ini";
       },
       nullptr, "home/.config/qz"},
      {"the user's link above the file to a third user's folder",
       [&](const Layout& at) {
         link(at.third, at.config / "qz", kUser);
         return at.config / "qz/app.ini";
       },
       nullptr, "home/.config/qz"},
      {"the user's link at the file to the user's own file",
       [&](const Layout& at) {
         link(at.dotfiles / "app.ini", at.config / "app.ini", kUser);
         return at.config / "app.ini";
       },
       "home/dotfiles/app.ini", nullptr},
      {"the user's link above the file to the user's own folder",
       [&](const Layout& at) {
         link(at.dotfiles, at.config / "qz", kUser);
         return at.config / "qz/app.ini";
       },
       "home/dotfiles/app.ini", nullptr},
      {"root's link at the file to the user's file",
       [&](const Layout& at) {
         link(at.dotfiles / "app.ini", at.config / "app.ini", 0);
         return at.config / "app.ini";
       },
       "home/dotfiles/app.ini", nullptr},
      {"the user writing their own file through their own links",
       [&](const Layout& at) {
         link(at.dotfiles, at.config / "qz", kUser);
         link(at.dotfiles / "app.ini", at.dotfiles / "link.ini", kUser);
         return at.config / "qz/link.ini";
       },
       "home/dotfiles/app.ini", nullptr, true},
      {"the user's link put at the file between the load and the write",
       [&](const Layout& at) {
         file(at.config / "app.ini", kUser, 0640);
         return at.config / "app.ini";
       },
       nullptr, "home/.config/app.ini", false,
       [&](const Layout& at) {
         fs::remove(at.config / "app.ini");
         link(at.roots / "secret.ini", at.config / "app.ini", kUser);
       }},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const auto folder_of = [&](const char* name, uid_t owner, mode_t mode) {
      const fs::path folder = dir.path() / name;
      fs::create_directories(folder);
      EXPECT_EQ(::chown(folder.c_str(), owner, owner), 0);
      EXPECT_EQ(::chmod(folder.c_str(), mode), 0);
      return folder;
    };
    folder_of("home", kUser, 0755);
    const Layout at{folder_of("home/.config", kUser, 0755), folder_of("roots", 0, 0755),
                    folder_of("third", kThirdUser, 0755), folder_of("home/dotfiles", kUser, 0755)};
    file(at.roots / "secret.ini", 0, 0600);
    file(at.third / "app.ini", kThirdUser, 0644);
    file(at.dotfiles / "app.ini", kUser, 0640);
    const fs::path path = row.plant(at);
    std::map<std::string, std::string> before = TreeOf(dir.path());

    const std::string outcome = qz::testing::InChild(
        [&] {
          if (row.as_user && !qz::testing::BecomeUser(kUser)) return std::string("no setuid");
          IniFile ini(path.string());
          if (row.between) row.between(at);
          ini.WriteString("S", "k", "new");
          return std::string();
        },
        10);
    std::map<std::string, std::string> after = TreeOf(dir.path());
    if (row.foreign == nullptr) {
      EXPECT_EQ(outcome, "");
      struct stat info {};
      const fs::path written = dir.path() / row.written;
      ASSERT_EQ(::lstat(written.c_str(), &info), 0);
      EXPECT_EQ(info.st_uid, kUser);
      EXPECT_EQ(Bytes(written), before.contains(row.written) ? kNew : "[S]\r\nk=new\r\n\r\n");
      if (before.contains(row.written)) {
        EXPECT_EQ(info.st_mode & 07777, 0640u);
      }
      // The writers' lock beside it is the user's own too.
      const fs::path lock = fs::path(row.written).parent_path() /
                            ("." + fs::path(row.written).filename().string() + ".qz-lock");
      EXPECT_EQ(after[lock.string()], std::to_string(kUser) + ":" + std::to_string(kUser) + " " +
                                          std::to_string(S_IFREG | 0600) + " ");
      before.erase(row.written);
      after.erase(row.written);
      after.erase(lock.string());
    } else if (row.between) {
      EXPECT_EQ(outcome, "threw: Unable to write to " + path.string());
      before.erase(row.foreign);  // the row's own change
      after.erase(row.foreign);
      EXPECT_TRUE(fs::is_symlink(dir.path() / row.foreign));
    } else {
      EXPECT_EQ(outcome,
                "threw: " + rtl::FileOpenError(path.string(), (dir.path() / row.foreign).string() +
                                                                  " is a link of another user")
                                .Message());
    }
    EXPECT_EQ(after, before);
  }
}

}  // namespace
}  // namespace qz::ui
