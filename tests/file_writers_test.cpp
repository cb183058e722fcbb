// Every writer of the suite that writes a file over, in one table: whatever happens while it
// writes (a kill, a full disk), the file holds its old bytes or the whole new ones; what a killed
// writer left is a marked temporary that the next write removes; a temporary takes the target's
// name only once its bytes are on disk; and a link at the target is followed, replaced or refused
// as the writer's callers expect. Each writer runs in a child
// process, so a limit on file sizes or a kill ends only that child.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "apps/shared/FileUtils.h"
#include "apps/shared/Utils.h"
#include "install/dll/Services.h"
#include "install/dll/internal/zip_extract.h"
#include "platform/registry/protected_values.h"
#include "platform/registry/registry_store.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/replacing_file.h"
#include "platform/xml/xml_document.h"
#include "tests/support/in_child.h"
#include "tests/support/read_faults.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"
#include "tests/sync_trace.h"
#if QZ_FILE_WRITERS_UI
#include "design/html/html_file_text.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ini_file.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#endif

namespace qz {
namespace {

namespace fs = std::filesystem;
using qz::testing::TempDir;
using ::testing::HasSubstr;

// The largest file a child may write where a test limits it; every writer writes more.
constexpr rlim_t kSizeLimit = 16;
const std::string kNew = [] {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "new" + std::to_string(i) + ";";
  return text;
}();

std::optional<std::string> Contents(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
  const rtl::Bytes bytes = rtl::ReadWholeFile(path.string());
  return std::string(bytes.begin(), bytes.end());
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Files the writers read from, outside the folders they write in; made by the test process.
const fs::path& Sources() {
  static const TempDir dir;
  return dir.path();
}

// A folder on another file system than the usual temporary folder, or nothing.
std::optional<fs::path> OtherFileSystem() {
  static const std::optional<TempDir> dir = []() -> std::optional<TempDir> {
    const std::optional<fs::path> base = qz::testing::OtherFileSystemBase();
    if (!base) return std::nullopt;
    return std::make_optional<TempDir>(*base);
  }();
  if (!dir) return std::nullopt;
  return dir->path();
}

// What a link at the target gets: followed to the file it names (a dangling one refused, as
// `curl -o` does), replaced by the new file (as `install` does), or refused with the writer's
// error (the library's own state, and a move, which never replaces what exists).
enum class Links { kFollow, kReplace, kRefuse };

// Called by a writer right before it writes its target: from then on the child may write only
// kSizeLimit bytes to a file.
using Limit = std::function<void()>;

struct Writer {
  std::string name;
  std::string target;  // the file's name in the row's folder
  Links links;
  // Puts an old file at the target; null for writers that make a file only where there is none.
  std::function<void(const fs::path& target)> make_old;
  // Writes the target, calling `limit` before it starts; "" or what the writer reported.
  std::function<std::string(const fs::path& target, const Limit& limit)> write;
  std::function<bool(const std::string& bytes)> is_new;
  const char* full_disk_error;        // part of what the writer reports when the disk is full
  const char* link_refusal;           // part of what it reports for a link it refuses
  std::set<std::string> beside = {};  // names the writer makes besides the target (a lock file)
  bool moves_across = false;          // needs another file system
  bool syncs_folder = false;          // syncs the folder after the rename, so the name lasts too
};

// A row as failure messages show it: by its writer's name.
void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

constexpr char kDangling[] = "Not writing through a dangling symbolic link";
constexpr char kFileTooLarge[] = "File too large";
constexpr char kLinkRefused[] = "Too many levels of symbolic links";

void WriteOld(const fs::path& target) { WriteText(target, "old"); }

#if QZ_FILE_WRITERS_UI
// What a writer that answers with a bool reports.
std::string Reported(bool ok) { return ok ? "" : "failed"; }

// The user interface for a row's writer, without the toolkit's notes, which every child would
// print again (run as root without XDG_RUNTIME_DIR, Qt says that it is not set).
void EnsureQuietGui() {
  [[maybe_unused]] static const bool quiet = [] {
    ui::Application::HideToolkitNotes();
    return true;
  }();
  ui::testing::EnsureGuiForTests();
}
#endif

std::vector<Writer> Writers() {
  const auto is_new_text = [](const std::string& bytes) { return bytes == kNew; };
#if QZ_FILE_WRITERS_UI
  const auto is_png = [](const std::string& bytes) {
    return bytes.size() > kSizeLimit && bytes.starts_with("\x89PNG\r\n\x1a\n");
  };
#endif
  std::vector<Writer> writers = {
    {"Download", "target", Links::kFollow, WriteOld,
     [](const fs::path& target, const Limit& limit) {
       rtl::ReplacingFile file(target.string());
       limit();
       file.Write(kNew.data(), kNew.size());
       file.Commit();
       return std::string();
     },
     is_new_text, kFileTooLarge, kDangling},
    {"TokenFile", "target", Links::kReplace, WriteOld,
     [](const fs::path& target, const Limit& limit) {
       limit();
       rtl::WritePrivateFile(target.string(), rtl::Bytes(kNew.begin(), kNew.end()));
       return std::string();
     },
     is_new_text, kFileTooLarge, nullptr},
    {"SetupCopy", "target", Links::kReplace, WriteOld,
     [](const fs::path& target, const Limit& limit) {
       limit();
       TFileUtils::CopyFile((Sources() / "new.txt").string(), target.string());
       return std::string();
     },
     is_new_text, kFileTooLarge, nullptr},
    {"SetupMoveAcrossFileSystems",
     "target",
     Links::kRefuse,
     nullptr,
     [](const fs::path& target, const Limit& limit) {
       const fs::path source = *OtherFileSystem() / target.parent_path().filename();
       if (!fs::exists(source)) WriteText(source, kNew);
       limit();
       TFileUtils::RenameFile(source.string(), target.string());
       return std::string();
     },
     is_new_text,
     kFileTooLarge,
     "File exists",
     {},
     true,
     true},
    {"SetupStringList", "target", Links::kReplace, WriteOld,
     [](const fs::path& target, const Limit& limit) {
       limit();
       TStrSet::ToStringsFile({kNew}, target.string());
       return std::string();
     },
     [](const std::string& bytes) { return bytes == kNew + "\n"; }, kFileTooLarge, nullptr},
    {"SetupProjectGroup", "target.groupproj", Links::kReplace, WriteOld,
     [](const fs::path& target, const Limit& limit) {
       TProjectGroup group((Sources() / "packs.txt").string());
       limit();
       group.Generate({}, TPXTCompiler::cDelphi29, target.string());
       return std::string();
     },
     [](const std::string& bytes) {
       return bytes.starts_with("<Project ") && bytes.ends_with("</Project>\r\n");
     },
     kFileTooLarge, nullptr},
    {"RegistryStore",
     "user.reg",
     Links::kRefuse,
     [](const fs::path& target) {
       registry::Store(target).Update(
           [](registry::Hive& hive) { hive.Create("K").Write("v", std::string("old")); });
     },
     [](const fs::path& target, const Limit& limit) {
       limit();
       registry::Store(target).Update(
           [](registry::Hive& hive) { hive.Create("K").Write("v", kNew); });
       return std::string();
     },
     [](const std::string& bytes) { return bytes.find(kNew) != std::string::npos; },
     kFileTooLarge,
     kLinkRefused,
     {"user.reg.lock"}},
    {"RegistryProtectionKey", "user.key", Links::kRefuse, nullptr,
     [](const fs::path& target, const Limit& limit) {
       const registry::Store store(target.parent_path() / "user.reg");
       limit();
       registry::ProtectedValues(store).Protect("K", "v", {1, 2, 3});
       return std::string();
     },
     [](const std::string& bytes) { return bytes.size() == 32; }, kFileTooLarge, kLinkRefused},
    {"ZipExtraction", "target", Links::kReplace, WriteOld,
     [](const fs::path& target, const Limit& limit) {
       limit();
       setup_internal::ExtractZip((Sources() / "new.zip").string(), target.parent_path().string());
       return std::string();
     },
     is_new_text, kFileTooLarge, nullptr},
    {"XmlDocument", "target.xml", Links::kFollow, WriteOld,
     [](const fs::path& target, const Limit& limit) {
       const auto document = xml::Document::LoadFromFile((Sources() / "old.xml").string());
       document->DocumentElement().SetText(kNew);
       limit();
       document->SaveToFile(target.string());
       return std::string();
     },
     [](const std::string& bytes) {
       return bytes == "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>" + kNew + "</r>\n";
     },
     kFileTooLarge, kDangling},
#if QZ_FILE_WRITERS_UI
    {"IniFile",
     "target.ini",
     Links::kFollow,
     [](const fs::path& target) { WriteText(target, "[S]\r\nk=old\r\n"); },
     [](const fs::path& target, const Limit& limit) {
       ui::IniFile ini(target.string());
       limit();
       ini.WriteString("S", "k", kNew);
       return std::string();
     },
     [](const std::string& bytes) { return bytes == "[S]\r\nk=" + kNew + "\r\n"; },
     "Unable to write to",
     "Unable to write to",
     {".target.ini.qz-lock", ".named.qz-lock"}},
    {"HtmlSource", "target.html", Links::kFollow, WriteOld,
     [](const fs::path& target, const Limit& limit) {
       limit();
       design::SaveHtmlFileLines(target.string(), {kNew});
       return std::string();
     },
     [](const std::string& bytes) { return bytes == kNew + "\r\n"; }, kFileTooLarge, kDangling},
    {"Bitmap", "target.png", Links::kFollow, WriteOld,
     [](const fs::path& target, const Limit& limit) {
       EnsureQuietGui();
       const ui::Bitmap bitmap(64, 64);
       limit();
       return Reported(bitmap.SaveToPngFile(target.string()));
     },
     is_png, "failed", "failed"},
    {"ControlRendering", "target.png", Links::kFollow, WriteOld,
     [](const fs::path& target, const Limit& limit) {
       EnsureQuietGui();
       ui::Form form(nullptr);
       form.SetClientSize(64, 64);
       ui::SnapshotControl(form);  // everything made that the rendering needs
       limit();
       return Reported(ui::SaveControlToPng(form, target.string()));
     },
     is_png, "failed", "failed"},
#endif
  };
  return writers;
}

enum class Fault { kNone, kKill, kFullDisk };

// Runs the writer in a child; "" when it wrote, what it reported, or "died: " and the signal.
std::string RunWriter(const Writer& writer, const fs::path& target, Fault fault) {
  return qz::testing::InChild(
      [&] {
        return writer.write(target, [fault] {
          if (fault == Fault::kNone) return;
          // Over the limit, a write ends the process (a kill) or fails as on a full disk.
          std::signal(SIGXFSZ, fault == Fault::kKill ? SIG_DFL : SIG_IGN);
          const rlimit limit{kSizeLimit, kSizeLimit};
          ::setrlimit(RLIMIT_FSIZE, &limit);
        });
      },
      30);
}

std::set<std::string> NamesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The names in `dir` that are not in `before`, nor the target or what the writer keeps beside it.
std::vector<std::string> Added(const Writer& writer, const fs::path& dir,
                               const std::set<std::string>& before) {
  std::vector<std::string> added;
  for (const std::string& name : NamesIn(dir)) {
    if (!before.contains(name) && name != writer.target && !writer.beside.contains(name)) {
      added.push_back(name);
    }
  }
  return added;
}

// A temporary as the library's writers make them: hidden, named after the target with the
// library's marker, and marked by the sticky bit, which no other file gets.
bool IsMarkedTemporaryOf(const fs::path& dir, const std::string& name, const std::string& target) {
  const std::string prefix = "." + target + ".qz-part-";
  struct stat info {};
  return name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
         ::lstat((dir / name).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         (info.st_mode & 07777) == (S_ISVTX | S_IWUSR);
}

// An archive holding the file `name` with `content`, stored without compression.
void MakeZip(const fs::path& path, const std::string& name, const std::string& content) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
  const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  ASSERT_GE(index, 0);
  zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  ASSERT_EQ(zip_close(archive), 0);
}

class FileWritersTest : public ::testing::TestWithParam<Writer> {
 protected:
  void SetUp() override {
    if (GetParam().moves_across && !OtherFileSystem()) {
      GTEST_SKIP() << "no other file system to move a file from";
    }
    WriteText(Sources() / "new.txt", kNew);
    WriteText(Sources() / "old.xml", "<r>old</r>");
    WriteText(Sources() / "packs.txt", "");
    MakeZip(Sources() / "new.zip", GetParam().target, kNew);
    target_ = dir_.path() / GetParam().target;
  }

  TempDir dir_;
  fs::path target_;
};

TEST_P(FileWritersTest, AKilledWriterLeavesTheOldFileAndATemporaryTheNextWriteRemoves) {
  const Writer& writer = GetParam();
  if (writer.make_old) writer.make_old(target_);
  const std::optional<std::string> old = Contents(target_);
  const std::set<std::string> before = NamesIn(dir_.path());

  EXPECT_EQ(RunWriter(writer, target_, Fault::kKill), "died: File size limit exceeded");
  EXPECT_EQ(Contents(target_), old);
  const std::vector<std::string> left = Added(writer, dir_.path(), before);
  ASSERT_EQ(left.size(), 1u) << ::testing::PrintToString(left);
  EXPECT_TRUE(IsMarkedTemporaryOf(dir_.path(), left.front(), writer.target)) << left.front();

  EXPECT_EQ(RunWriter(writer, target_, Fault::kNone), "");
  EXPECT_TRUE(writer.is_new(Contents(target_).value_or("")));
  EXPECT_THAT(Added(writer, dir_.path(), before), ::testing::IsEmpty());
}

// A writer killed right after it made its temporary and before it locked it, or right after it
// gave it the target's mode and before the rename, left a temporary without the mark, which no
// later write removed (and once the slots held such files, later temporaries took names that no
// sweep probes). Killed at each call that makes, locks, marks or renames a file, the writer
// leaves the old file or the new one, and the next write leaves nothing else.
TEST_P(FileWritersTest, AWriterKilledAtAnyOfItsCallsLeavesNothingTheNextWriteKeeps) {
  const Writer& writer = GetParam();
  const TempDir traces;
  const fs::path trace = traces.path() / "calls";
  // Writes in a child, tracing its calls, killed at the `kill_at`-th unless that is 0.
  const auto write = [&](unsigned long kill_at) {
    fs::remove(trace);
    return qz::testing::InChild(
        [&] {
          qz::testing::TraceThisProcess(trace, kill_at);
          return writer.write(target_, [] {});
        },
        30);
  };
  if (writer.make_old) writer.make_old(target_);
  const std::set<std::string> before = NamesIn(dir_.path());
  ASSERT_EQ(write(0), "");
  const std::size_t calls = qz::testing::ReadSyncTrace(trace).size();
  for (unsigned long kill_at = 1; kill_at <= calls; ++kill_at) {
    SCOPED_TRACE("killed at call " + std::to_string(kill_at) + " of " + std::to_string(calls));
    // A writer that makes a file only where there is none (a move) finds none each time.
    const auto make_old = [&] {
      if (writer.make_old) {
        writer.make_old(target_);
      } else {
        fs::remove(target_);
      }
    };
    make_old();
    const std::optional<std::string> old = Contents(target_);
    const std::string killed = write(kill_at);
    EXPECT_TRUE(killed == "died: Killed" || killed.empty()) << killed;
    const std::optional<std::string> left = Contents(target_);
    EXPECT_TRUE(left == old || writer.is_new(left.value_or(""))) << left.value_or("(none)");
    if (!writer.make_old) make_old();
    ASSERT_EQ(write(0), "");
    EXPECT_TRUE(writer.is_new(Contents(target_).value_or("")));
    EXPECT_THAT(Added(writer, dir_.path(), before), ::testing::IsEmpty());
  }
}

TEST_P(FileWritersTest, AFullDiskLeavesTheOldFileAndNoTemporary) {
  const Writer& writer = GetParam();
  if (writer.make_old) writer.make_old(target_);
  const std::optional<std::string> old = Contents(target_);
  const std::set<std::string> before = NamesIn(dir_.path());

  EXPECT_THAT(RunWriter(writer, target_, Fault::kFullDisk), HasSubstr(writer.full_disk_error));
  EXPECT_EQ(Contents(target_), old);
  EXPECT_THAT(Added(writer, dir_.path(), before), ::testing::IsEmpty());
}

// Renamed before its bytes were on disk, a temporary may stand under the target's name empty or
// partly written after a crash: every rename follows an fsync or fdatasync of what it renames, or
// a syncfs of its file system, and a writer that keeps the new name syncs the folder after it.
TEST_P(FileWritersTest, ATemporaryTakesTheTargetsNameOnlyOnceItsBytesAreOnDisk) {
  using qz::testing::SyncCall;
  const Writer& writer = GetParam();
  if (writer.make_old) writer.make_old(target_);
  const TempDir traces;
  const fs::path trace = traces.path() / "calls";
  {
    const qz::testing::ScopedEnvironment tracing(qz::testing::kSyncTraceVariable, trace.string());
    ASSERT_EQ(RunWriter(writer, target_, Fault::kNone), "");
  }
  const std::vector<SyncCall> calls = qz::testing::ReadSyncTrace(trace);
  const fs::path target = fs::canonical(dir_.path()) / writer.target;
  const auto is_fsync_of = [](const std::string& path) {
    return [path](const SyncCall& sync) {
      return (sync.call == "fsync" || sync.call == "fdatasync") && sync.path == path;
    };
  };
  bool renamed = false;
  for (auto rename = calls.begin(); rename != calls.end(); ++rename) {
    if (rename->call != "rename") continue;
    SCOPED_TRACE(rename->path + " renamed to " + rename->to);
    EXPECT_TRUE(qz::testing::SyncedBefore(calls, rename, rename->path));
    if (rename->to != target.string()) continue;
    renamed = true;
    if (writer.syncs_folder) {
      EXPECT_TRUE(std::any_of(rename, calls.end(), is_fsync_of(target.parent_path().string())));
    }
  }
  EXPECT_TRUE(renamed) << "nothing renamed to " << target;
}

TEST_P(FileWritersTest, ALinkAtTheTargetIsFollowedReplacedOrRefusedAsTheWriterDoes) {
  const Writer& writer = GetParam();
  for (const bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "a dangling link" : "a link to a file");
    TempDir dir;
    const fs::path target = dir.path() / writer.target, named = dir.path() / "named";
    if (!dangling) (writer.make_old ? writer.make_old : WriteOld)(named);
    fs::create_symlink(named, target);
    const std::optional<std::string> old = Contents(named);
    const std::set<std::string> before = NamesIn(dir.path());

    const std::string reported = RunWriter(writer, target, Fault::kNone);
    const bool refused =
        writer.links == Links::kRefuse || (writer.links == Links::kFollow && dangling);
    if (refused) {
      EXPECT_THAT(reported, HasSubstr(writer.link_refusal));
      EXPECT_EQ(Contents(named), old);
    } else {
      EXPECT_EQ(reported, "");
    }
    if (writer.links == Links::kReplace) {
      EXPECT_FALSE(fs::is_symlink(target));
      EXPECT_TRUE(writer.is_new(Contents(target).value_or("")));
      EXPECT_EQ(Contents(named), old);
    } else {
      EXPECT_TRUE(fs::is_symlink(target));
      if (!refused) {
        EXPECT_TRUE(writer.is_new(Contents(named).value_or("")));
      }
    }
    EXPECT_THAT(Added(writer, dir.path(), before), ::testing::IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, FileWritersTest, ::testing::ValuesIn(Writers()),
                         [](const ::testing::TestParamInfo<Writer>& info) {
                           return info.param.name;
                         });

// A folder that an extraction makes is filled under a temporary name and renamed in: only once
// each file in it was synced by itself or with its file system, for a few files and for many.
TEST(ZipExtractionTest, AFolderItMakesTakesItsNameOnlyOnceItsFilesAreOnDisk) {
  using qz::testing::SyncCall;
  for (const int files : {2, 40}) {
    SCOPED_TRACE(std::to_string(files) + " files");
    const TempDir dir(qz::testing::MemoryBackedBase()), traces;
    const fs::path zip = traces.path() / "data.zip", trace = traces.path() / "calls";
    int error = 0;
    zip_t* archive = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (int i = 0; i < files; ++i) {
      const std::string name = "pkg/sub" + std::to_string(i % 3) + "/f" + std::to_string(i);
      zip_source_t* source = zip_source_buffer(archive, kNew.data(), kNew.size(), 0);
      ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
    {
      const qz::testing::ScopedEnvironment tracing(qz::testing::kSyncTraceVariable, trace.string());
      ASSERT_EQ(qz::testing::InChild([&] {
                  setup_internal::ExtractZip(zip.string(), dir.path().string());
                  return std::string();
                }),
                "");
    }
    const std::vector<SyncCall> calls = qz::testing::ReadSyncTrace(trace);
    const fs::path folder = fs::canonical(dir.path()) / "pkg";
    const auto rename = qz::testing::FindRenameTo(calls, folder);
    ASSERT_NE(rename, calls.end()) << "nothing renamed to " << folder;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string written = rename->path + "/" + fs::relative(entry.path(), folder).string();
      SCOPED_TRACE(written);
      EXPECT_TRUE(qz::testing::SyncedBefore(calls, rename, written));
      ++checked;
    }
    EXPECT_EQ(checked, files);
  }
}

// The files under `root` by their paths below it, with their bytes, and the marked temporaries
// (".<name>.qz-part-XXXXXX", files or folders) met on the way, which are not looked into.
struct ExtractedTree {
  std::map<std::string, std::string> files;
  std::vector<std::string> temporaries;
};

ExtractedTree ReadTree(const fs::path& root) {
  ExtractedTree tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::end(it); ++it) {
    const std::string name = it->path().filename().string();
    const std::string relative = fs::relative(it->path(), root).string();
    if (name.starts_with(".") && name.find(".qz-part-") != std::string::npos) {
      tree.temporaries.push_back(relative);
      if (it->is_directory()) it.disable_recursion_pending();
    } else if (it->is_regular_file()) {
      tree.files[relative] = Contents(it->path()).value_or("");
    }
  }
  return tree;
}

TEST(ZipExtractionTest, AKilledExtractionLeavesOldOrWholeFilesAndTheNextOneFinishesIt) {
  // Folders the destination has (with old files for some of the archive's files) and folders it
  // lacks, beside and below those it has.
  const std::vector<std::string> folders = {"",        "lib",   "lib/plugins",
                                            "lib/new", "share", "share/doc/more"};
  const std::set<std::string> existing = {"", "lib", "lib/plugins"};
  std::map<std::string, std::string> entries, old;
  for (int i = 0; i < 40; ++i) {
    const std::string& folder = folders[static_cast<std::size_t>(i) % folders.size()];
    const std::string path = (folder.empty() ? "" : folder + "/") + "f" + std::to_string(i);
    entries[path] = path + ":" + std::string(static_cast<std::size_t>(20 + 13 * i), 'a' + i % 26);
    if (existing.contains(folder) && i % 4 != 3) old[path] = "old " + path;
  }
  const TempDir sources(qz::testing::MemoryBackedBase());
  const fs::path zip = sources.path() / "data.zip", trace = sources.path() / "calls";
  int error = 0;
  zip_t* archive = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [path, content] : entries) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    ASSERT_GE(zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
  }
  ASSERT_EQ(zip_close(archive), 0);

  const auto make_destination = [&](const fs::path& dest) {
    for (const std::string& folder : existing) fs::create_directories(dest / folder);
    for (const auto& [path, content] : old) WriteText(dest / path, content);
  };
  // Extracts in a child, tracing its calls, killed at the `kill_at`-th unless that is 0.
  const auto extract = [&](const fs::path& dest, unsigned long kill_at) {
    fs::remove(trace);
    return qz::testing::InChild([&] {
      qz::testing::TraceThisProcess(trace, kill_at);
      setup_internal::ExtractZip(zip.string(), dest.string());
      return std::string();
    });
  };

  std::size_t calls = 0;
  {
    const TempDir dest(qz::testing::MemoryBackedBase());
    make_destination(dest.path());
    ASSERT_EQ(extract(dest.path(), 0), "");
    calls = qz::testing::ReadSyncTrace(trace).size();
    ASSERT_EQ(ReadTree(dest.path()).files, entries);
  }
  ASSERT_GT(calls, 0u);
  for (unsigned long kill_at = 1; kill_at <= calls; ++kill_at) {
    SCOPED_TRACE("killed at call " + std::to_string(kill_at) + " of " + std::to_string(calls));
    const TempDir dest(qz::testing::MemoryBackedBase());
    make_destination(dest.path());
    ASSERT_EQ(extract(dest.path(), kill_at), "died: Killed");
    for (const auto& [path, content] : ReadTree(dest.path()).files) {
      SCOPED_TRACE(path);
      const auto entry = entries.find(path);
      ASSERT_NE(entry, entries.end());
      const auto was = old.find(path);
      EXPECT_TRUE(content == entry->second || (was != old.end() && content == was->second))
          << content.size() << " bytes: " << content.substr(0, 40);
    }
    // The next one runs here: nothing kills it, and a child of its own would cost a fork.
    ASSERT_NO_THROW(setup_internal::ExtractZip(zip.string(), dest.path().string()));
    const ExtractedTree after = ReadTree(dest.path());
    EXPECT_EQ(after.files, entries);
    EXPECT_THAT(after.temporaries, ::testing::IsEmpty());
  }
}

// An archive of `entries` (name, content), stored, each entry a regular file of `mode`.
void MakeArchive(const fs::path& path, const std::map<std::string, std::string>& entries,
                 mode_t mode = 0644) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, content] : entries) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << name;
    const auto at = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(archive, at, ZIP_CM_STORE, 0);
    zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(S_IFREG | mode) << 16);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

// Entries of one package folder: `count` files in `folder` below "pkg".
std::map<std::string, std::string> PackageFiles(const std::string& folder, int count,
                                                const std::string& version = "new") {
  std::map<std::string, std::string> entries;
  for (int i = 0; i < count; ++i) {
    const std::string name = "pkg/" + folder + "/f" + std::to_string(i);
    entries[name] = version + " " + name + std::string(static_cast<std::size_t>(i * 37), 'x');
  }
  return entries;
}

// Extractions into one destination, alone and side by side, in its user's folder and in a folder
// another user may write. Two at once that shared a folder the destination lacked lost the second
// whole ("Cannot create folder ...: File exists"); a sweep deleted what another user renamed to a
// leftover's name; an entry's run bits were lost. Each row keeps every byte it does not own (the
// user's file in the destination, a folder beside it), makes nothing outside the destination and
// ends with every archive whole.
TEST(ZipExtractionTest, ExtractionsKeepWhatIsNotTheirsAndEndWhole) {
  const TempDir sources(qz::testing::MemoryBackedBase());
  const auto a = PackageFiles("a", 150), b = PackageFiles("b", 150);
  const fs::path a_zip = sources.path() / "a.zip", b_zip = sources.path() / "b.zip";
  const fs::path old_zip = sources.path() / "old.zip", tools_zip = sources.path() / "tools.zip";
  MakeArchive(a_zip, a);
  MakeArchive(b_zip, b);
  MakeArchive(old_zip, PackageFiles("a", 150, "old"));
  const std::map<std::string, std::pair<mode_t, mode_t>> tools = {
      // entry's mode, the mode it gets under the umask 022
      {"bin/tool", {0755, 0755}},
      {"bin/setuid", {04755, 0755}},
      {"bin/sticky", {01775, 0755}},
      {"etc/private", {0600, 0600}},
      {"etc/shared", {0666, 0644}},
      // folders the extraction makes: one it makes under a temporary name, one inside it (given
      // its mode once the files are in), and one that was there, which keeps its own
      {"lib/", {0700, 0700}},
      {"lib/closed/", {0500, 0500}},
      {"pkg-notes/", {0700, 0755}}};
  {
    int error = 0;
    zip_t* archive = zip_open(tools_zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, modes] : tools) {
      const bool folder = name.ends_with("/");
      const zip_int64_t index =
          folder ? zip_dir_add(archive, name.c_str(), 0)
                 : zip_file_add(archive, name.c_str(),
                                zip_source_buffer(archive, "#!/bin/sh\n", 10, 0), 0);
      ASSERT_GE(index, 0);
      zip_file_set_external_attributes(
          archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
          static_cast<zip_uint32_t>((folder ? S_IFDIR : S_IFREG) | modes.first) << 16);
    }
    const zip_int64_t inside =
        zip_file_add(archive, "lib/closed/f", zip_source_buffer(archive, "f", 1, 0), 0);
    ASSERT_GE(inside, 0);
    ASSERT_EQ(zip_close(archive), 0);
  }
  const auto extract = [](const fs::path& zip, const fs::path& dest) {
    try {
      setup_internal::ExtractZip(zip.string(), dest.string());
      return std::string();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
  };
  const TempDir traces;
  const fs::path trace = traces.path() / "calls";
  std::size_t a_calls = 0;  // the calls of a.zip's extraction into an empty destination

  struct Row {
    const char* name;
    bool as_root;  // needs another user: run only as root
    // Extracts into `dest` ("" for each extraction that went well); `whole` gets the files
    // that must end there, `kept` the names beside the destination's own that must stay.
    std::function<std::vector<std::string>(const fs::path& dest,
                                           std::map<std::string, std::string>& whole,
                                           std::set<std::string>& kept)>
        run;
  };
  const auto with = [](std::map<std::string, std::string>& whole,
                       const std::map<std::string, std::string>& files) {
    whole.insert(files.begin(), files.end());
  };
  // Root's own folder of root's own files, private and sticky, that another user renamed to
  // where a killed extraction leaves the folder "pkg".
  const auto renamed_by_another = [](const fs::path& dest) {
    const fs::path mine = dest / ".pkg.qz-part-000000";
    fs::create_directory(mine);
    WriteText(mine / "secret.txt", "root's own");
    ::chmod(mine.c_str(), 01700);
  };
  const std::vector<Row> rows = {
      {"one extraction", false,
       [&](const fs::path& dest, auto& whole, auto&) {
         with(whole, a);
         return std::vector<std::string>{extract(a_zip, dest)};
       }},
      {"an update over the tree it made", false,
       [&](const fs::path& dest, auto& whole, auto&) {
         with(whole, a);
         return std::vector<std::string>{extract(old_zip, dest), extract(a_zip, dest)};
       }},
      {"two sharing a folder the destination lacks, one while the other fills it", false,
       [&](const fs::path& dest, auto& whole, auto&) {
         with(whole, a);
         with(whole, b);
         std::vector<std::string> results;
         const qz::testing::ScopedBeforeRename meanwhile(dest / "pkg", [&] {
           results.push_back(qz::testing::InChild([&] { return extract(a_zip, dest); }, 30));
         });
         results.push_back(extract(b_zip, dest));
         return results;
       }},
      {"two sharing a folder the destination lacks, at once", false,
       [&](const fs::path& dest, auto& whole, auto&) {
         with(whole, a);
         with(whole, b);
         return qz::testing::InChildren(
             2, [&](int i) { return extract(i == 0 ? a_zip : b_zip, dest); }, 30);
       }},
      {"one archive by two threads at once", false,
       [&](const fs::path& dest, auto& whole, auto&) {
         with(whole, a);
         std::vector<std::string> results(2);
         std::thread other([&] { results[1] = extract(a_zip, dest); });
         results[0] = extract(a_zip, dest);
         other.join();
         return results;
       }},
      {"two at once, one killed at random, then again", false,
       [&](const fs::path& dest, auto& whole, auto&) {
         with(whole, a);
         with(whole, b);
         const unsigned long kill_at = 1 + static_cast<unsigned long>(std::rand()) % a_calls;
         SCOPED_TRACE("a.zip killed at call " + std::to_string(kill_at));
         fs::remove(trace);
         std::vector<std::string> results = qz::testing::InChildren(
             2,
             [&](int i) {
               if (i == 1) return extract(b_zip, dest);
               qz::testing::TraceThisProcess(trace, kill_at);
               return extract(a_zip, dest);
             },
             30);
         if (results[0] == "died: Killed") results[0] = extract(a_zip, dest);
         return results;
       }},
      {"an empty folder made at the name meanwhile", false,
       [&](const fs::path& dest, auto& whole, auto&) {
         with(whole, a);
         ino_t made = 0;
         const qz::testing::ScopedBeforeRename meanwhile(dest / "pkg", [&] {
           struct stat info {};
           if (::mkdir((dest / "pkg").c_str(), 0755) == 0 &&
               ::stat((dest / "pkg").c_str(), &info) == 0) {
             made = info.st_ino;
           }
         });
         std::vector<std::string> results = {extract(a_zip, dest)};
         struct stat info {};
         if (made == 0 || ::stat((dest / "pkg").c_str(), &info) != 0 || info.st_ino != made) {
           results.push_back("the folder made meanwhile was replaced");
         }
         return results;
       }},
      {"a slot-named folder of another user's making", true,
       [&](const fs::path& dest, auto& whole, auto& kept) {
         with(whole, a);
         renamed_by_another(dest);
         kept.insert(".pkg.qz-part-000000");
         std::vector<std::string> results = {extract(a_zip, dest)};
         if (Contents(dest / ".pkg.qz-part-000000/secret.txt") != "root's own") {
           results.push_back("the renamed folder lost what it held");
         }
         return results;
       }},
      {"a folder of root's that another user may write, renamed to a slot name with a mark of "
       "theirs",
       true,
       [&](const fs::path& dest, auto& whole, auto& kept) {
         with(whole, a);
         // Open to all and sticky, as /tmp is: root's file in it is no one else's to remove.
         const fs::path shared = dest / "shared";
         fs::create_directory(shared);
         ::chmod(shared.c_str(), 01777);
         WriteText(shared / "secret.txt", "root's own");
         kept.insert(".pkg.qz-part-000000");
         std::vector<std::string> results = {qz::testing::InChild([&] {
           // What a temporary folder holds, as that user can read it in a leftover; the folders
           // above the destination are closed to them.
           struct stat info {};
           if (::chdir(dest.c_str()) != 0 || !qz::testing::BecomeUser(65534) ||
               ::stat("shared", &info) != 0) {
             return std::string("no other user");
           }
           const std::string inode = std::to_string(info.st_ino);
           const std::string text = "qz-part:" + std::to_string(info.st_dev) + ":" + inode;
           if (::symlink(text.c_str(), ("shared/.qz-part-" + inode).c_str()) != 0 ||
               ::rename("shared", ".pkg.qz-part-000000") != 0) {
             return std::string(std::strerror(errno));
           }
           return std::string();
         })};
         results.push_back(extract(a_zip, dest));
         if (Contents(dest / ".pkg.qz-part-000000/secret.txt") != "root's own") {
           results.push_back("the renamed folder lost what it held");
         }
         return results;
       }},
      {"a killed extraction's own folder, in a folder another user may write", true,
       [&](const fs::path& dest, auto& whole, auto&) {
         with(whole, a);
         fs::remove(trace);
         const std::string killed = qz::testing::InChild([&] {
           qz::testing::TraceThisProcess(trace, 2);  // killed at its first sync, once locked
           return extract(a_zip, dest);
         });
         fs::remove(trace);
         return std::vector<std::string>{killed == "died: Killed" ? "" : killed,
                                         extract(a_zip, dest)};
       }},
      {"entries with run bits, set-id and sticky bits, and folders' own", false,
       [&](const fs::path& dest, auto&, auto&) {
         std::vector<std::string> results = {qz::testing::InChild([&] {
           ::umask(022);
           return extract(tools_zip, dest);
         })};
         for (const auto& [name, modes] : tools) {
           struct stat info {};
           if (::lstat((dest / name).c_str(), &info) != 0 ||
               (info.st_mode & 07777) != modes.second) {
             std::ostringstream text;
             text << name << " has the mode " << std::oct << (info.st_mode & 07777);
             results.push_back(text.str());
           }
         }
         ::chmod((dest / "lib/closed").c_str(), 0700);  // for the removal, by any user
         return results;
       }},
  };

  {
    const TempDir dest(qz::testing::MemoryBackedBase());
    fs::remove(trace);
    ASSERT_EQ(qz::testing::InChild([&] {
                qz::testing::TraceThisProcess(trace);
                return extract(a_zip, dest.path());
              }),
              "");
    a_calls = qz::testing::ReadSyncTrace(trace).size();
    ASSERT_GT(a_calls, 0u);
  }
  std::srand(static_cast<unsigned>(::getpid()));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.as_root && ::geteuid() != 0) continue;  // no other user to be
    const int rounds = std::string_view(row.name).find("at once") != std::string_view::npos ? 5 : 1;
    for (int round = 0; round < rounds; ++round) {
      const TempDir base(qz::testing::MemoryBackedBase());
      const fs::path dest = base.path() / "dest", outside = base.path() / "outside";
      fs::create_directories(outside);
      WriteText(outside / "secret.txt", "beside");
      fs::create_directories(dest / "pkg-notes");
      WriteText(dest / "keep.txt", "the user's");
      if (row.as_root) {
        // The destination is another user's, who may write it (and rename what is in it).
        ASSERT_EQ(::chown(dest.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(dest.c_str(), 0755), 0);
      }
      std::map<std::string, std::string> whole;
      std::set<std::string> kept;
      for (const std::string& result : row.run(dest, whole, kept)) EXPECT_EQ(result, "");
      const ExtractedTree tree = ReadTree(dest);
      std::size_t missing = 0;
      for (const auto& [name, content] : whole) {
        const auto found = tree.files.find(name);
        missing += found == tree.files.end() ? 1 : 0;
        if (found != tree.files.end()) {
          EXPECT_EQ(found->second, content) << name;
        }
      }
      EXPECT_EQ(missing, 0u) << "of " << whole.size() << " files";
      EXPECT_EQ(Contents(dest / "keep.txt"), "the user's");
      EXPECT_EQ(Contents(outside / "secret.txt"), "beside");
      EXPECT_THAT(NamesIn(base.path()), ::testing::ElementsAre("dest", "outside"));
      EXPECT_THAT(NamesIn(outside), ::testing::ElementsAre("secret.txt"));
      std::set<std::string> temporaries(tree.temporaries.begin(), tree.temporaries.end());
      EXPECT_EQ(temporaries, kept);
    }
  }
}

// The tree copy wrote every file of a folder it made through a temporary of its own, synced one by
// one: 10,000 small files took 36 times `cp -r` on disk. A folder the copy makes is filled under
// a temporary name and takes its name once its files are on disk (each synced by itself when they
// are few, by one sync of their file system when many): killed at any call, the copy leaves the
// folder whole or not at all under its name, and the next copy finishes it and leaves nothing
// else.
TEST(TreeCopyTest, AFolderItMakesTakesItsNameOnlyWholeAndTheNextCopyFinishesAKilledOne) {
  using qz::testing::SyncCall;
  for (const int files : {2, 16}) {
    SCOPED_TRACE(std::to_string(files) + " files");
    const TempDir sources(qz::testing::MemoryBackedBase());
    const fs::path src = sources.path() / "src", trace = sources.path() / "calls";
    std::map<std::string, std::string> tree;
    for (int i = 0; i < files; ++i) {
      const std::string name = (i % 4 == 3 ? "pkg/sub/f" : "pkg/f") + std::to_string(i);
      tree[name] = name + std::string(static_cast<std::size_t>(100 * i), 'c');
    }
    tree["top.txt"] = "top";
    for (const auto& [name, content] : tree) {
      fs::create_directories((src / name).parent_path());
      WriteText(src / name, content);
    }
    // Copies in a child, tracing its calls, killed at the `kill_at`-th unless that is 0.
    const auto copy = [&](const fs::path& dest, unsigned long kill_at) {
      fs::remove(trace);
      return qz::testing::InChild([&] {
        qz::testing::TraceThisProcess(trace, kill_at);
        TFileUtils::CopyDirContent(src.string(), dest.string(), true, nullptr);
        return std::string();
      });
    };
    std::size_t calls = 0;
    {
      const TempDir dest(qz::testing::MemoryBackedBase());
      ASSERT_EQ(copy(dest.path(), 0), "");
      EXPECT_EQ(ReadTree(dest.path()).files, tree);
      const std::vector<SyncCall> trace_calls = qz::testing::ReadSyncTrace(trace);
      calls = trace_calls.size();
      const fs::path folder = fs::canonical(dest.path()) / "pkg";
      const auto rename = qz::testing::FindRenameTo(trace_calls, folder);
      ASSERT_NE(rename, trace_calls.end()) << "nothing renamed to " << folder;
      for (const auto& [name, content] : tree) {
        if (!name.starts_with("pkg/")) continue;
        const std::string written = rename->path + "/" + name.substr(4);
        SCOPED_TRACE(written);
        EXPECT_TRUE(qz::testing::SyncedBefore(trace_calls, rename, written));
      }
    }
    for (unsigned long kill_at = 1; kill_at <= calls; ++kill_at) {
      SCOPED_TRACE("killed at call " + std::to_string(kill_at) + " of " + std::to_string(calls));
      const TempDir dest(qz::testing::MemoryBackedBase());
      ASSERT_EQ(copy(dest.path(), kill_at), "died: Killed");
      const ExtractedTree left = ReadTree(dest.path());
      const bool folder_in = fs::exists(dest.path() / "pkg");
      for (const auto& [name, content] : tree) {
        if (!name.starts_with("pkg/")) continue;
        const auto found = left.files.find(name);
        EXPECT_EQ(found != left.files.end(), folder_in) << name;
        if (found != left.files.end()) {
          EXPECT_EQ(found->second, content) << name;
        }
      }
      ASSERT_EQ(copy(dest.path(), 0), "");
      const ExtractedTree after = ReadTree(dest.path());
      EXPECT_EQ(after.files, tree);
      EXPECT_THAT(after.temporaries, ::testing::IsEmpty());
    }
  }
}

}  // namespace
}  // namespace qz
