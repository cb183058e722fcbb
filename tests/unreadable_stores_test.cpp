// Every store that loads a file, changes what it loaded and saves it, in one table: a file that is
// there but could not be read while it was loaded (no permission, no descriptor left) fails the
// load, and nothing is written over it, not even once it could be read and written again. Each
// row runs in a forked child, which gives up root or runs out of descriptors for the load alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "design/baselib/pPXTCommon.h"
#include "dialogs/QVButton.h"
#include "platform/registry/registry_ini_file.h"
#include "platform/registry/registry_key.h"
#include "platform/registry/registry_store.h"
#include "platform/rtl/private_file.h"
#include "platform/ui/ini_file.h"
#include "platform/ui/strings.h"
#include "tests/support/in_child.h"
#include "tests/support/read_faults.h"
#include "tests/support/sanitizer_build.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using qz::testing::TempDir;

constexpr uid_t kUser = 65534;  // nobody, where the test runs as root

using Save = std::function<void()>;

struct SettingsStore {
  std::string name;
  std::string file;  // the file's name in the row's folder
  // Puts the user's settings into the file.
  std::function<void(const fs::path& file)> make;
  // Loads the file as the store's callers do and gives what saves a change of what it loaded.
  std::function<Save(const fs::path& file)> load;
};

void PrintTo(const SettingsStore& store, std::ostream* out) { *out << store.name; }

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

template <class Option>
int BitsOf(rtl::EnumSet<Option> options, int count) {
  int bits = 0;
  for (int i = 0; i < count; ++i) {
    if (options.Contains(static_cast<Option>(i))) bits |= 1 << i;
  }
  return bits;
}

std::vector<SettingsStore> Stores() {
  return {
      {"IniFile", "settings.ini", [](const fs::path& file) { WriteText(file, "[S]\r\nk=old\r\n"); },
       [](const fs::path& file) -> Save {
         auto ini = std::make_shared<ui::IniFile>(file.string());
         return [ini] { ini->WriteString("S", "new", "1"); };
       }},
      {"CommandLinkColors", "scheme.ini",
       [](const fs::path& file) { WriteText(file, "[Color]\r\nBorderInner=$00000001\r\n"); },
       [](const fs::path& file) -> Save {
         auto colors = std::make_shared<TQVCommandLinkColors>(nullptr);
         colors->LoadFromFile(file.string());
         return [colors, file] { colors->SaveToFile(file.string()); };
       }},
      {"RegistryStore", "user.reg",
       [](const fs::path& file) {
         registry::RegIniFile(registry::Store(file), "K").WriteString("S", "v", "old");
       },
       [](const fs::path& file) -> Save {
         auto key = std::make_shared<registry::RegistryKey>(
             registry::RegistryKey::OpenForWriting(registry::Store(file), "K\\S"));
         return [key] { key->WriteString("new", "1"); };
       }},
      {"CustomColors", "user.reg",
       [](const fs::path& file) {
         ui::Strings colors;
         colors.Add("ColorA=FFFFFF");
         design::PXTComSaveDelphiCustomColor(colors, registry::Store(file));
       },
       [](const fs::path& file) -> Save {
         auto colors = std::make_shared<ui::Strings>();
         design::PXTComLoadDelphiCustomColor(*colors, registry::Store(file));
         return [colors, file] {
           colors->Add("ColorB=000000");
           design::PXTComSaveDelphiCustomColor(*colors, registry::Store(file));
         };
       }},
      {"DesignOptions", "user.reg",
       [](const fs::path& file) { design::WriteDesignOptions(0, 0, registry::Store(file)); },
       [](const fs::path& file) -> Save {
         design::PXTDsgnRefreshOptions(registry::Store(file));
         return [file] {
           design::WriteDesignOptions(
               BitsOf(design::PXTGLOBALEDITOROPTIONS, design::kPXTEditorOptionCount),
               BitsOf(design::PXTTOOLSEDITOROPTIONS, design::kPXTToolsOptionCount),
               registry::Store(file));
         };
       }},
  };
}

enum class Fault { kNoPermission, kNoDescriptors };

class UnreadableStoreTest : public ::testing::TestWithParam<SettingsStore> {
 protected:
  void SetUp() override {
    // As root, the folder is the user's and the file root's (mode 0600), and the child runs as
    // the user; otherwise the file's mode keeps the test's own user out.
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
    fs::create_directory(folder_);
    GetParam().make(file_);
    ASSERT_TRUE(fs::is_regular_file(file_));
    ASSERT_EQ(::chmod(file_.c_str(), 0600), 0);
    before_ = Bytes();
  }

  std::string Bytes() const {
    const rtl::Bytes bytes = rtl::ReadWholeFile(file_.string());
    return std::string(bytes.begin(), bytes.end());
  }

  // What the child reported: "saved", or what the load or the save threw.
  std::string LoadAndSave(Fault fault) {
    const bool root = ::geteuid() == 0;
    if (fault == Fault::kNoPermission) {
      if (root) {
        EXPECT_EQ(::chown(folder_.c_str(), kUser, kUser), 0);
      } else {
        EXPECT_EQ(::chmod(file_.c_str(), 0), 0);
      }
    }
    const std::string outcome = qz::testing::InChild(
        [&] {
          if (fault == Fault::kNoPermission && root && !qz::testing::BecomeUser(kUser)) {
            return std::string("cannot become the user");
          }
          Save save;
          {
            std::unique_ptr<qz::testing::OutOfDescriptors> out;
            if (fault == Fault::kNoDescriptors) {
              out = std::make_unique<qz::testing::OutOfDescriptors>();
            }
            save = GetParam().load(file_);
          }
          save();
          return std::string("saved");
        },
        30);
    if (fault == Fault::kNoPermission) {
      if (root) {
        EXPECT_EQ(::chown(folder_.c_str(), 0, 0), 0);
      } else {
        EXPECT_EQ(::chmod(file_.c_str(), 0600), 0);
      }
    }
    return outcome;
  }

  TempDir dir_;
  fs::path folder_ = dir_.path() / "home";
  fs::path file_ = folder_ / GetParam().file;
  std::string before_;
};

TEST_P(UnreadableStoreTest, FileThatCouldNotBeReadIsNeverWrittenOver) {
  for (const Fault fault : {Fault::kNoPermission, Fault::kNoDescriptors}) {
    // The sanitizers' own checks need descriptors (the undefined-behaviour checker probes memory
    // through a pipe), so a process without one is no test of the store there.
    if (fault == Fault::kNoDescriptors && qz::testing::kSanitizerBuild) continue;
    SCOPED_TRACE(fault == Fault::kNoPermission ? "no permission" : "no descriptor left");
    const std::string outcome = LoadAndSave(fault);
    EXPECT_TRUE(outcome.starts_with("threw: ")) << outcome;
    EXPECT_EQ(Bytes(), before_);
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, UnreadableStoreTest, ::testing::ValuesIn(Stores()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qz
