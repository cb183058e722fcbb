// The registry seen as an ini file: sections as subkeys, integers kept as text and read from
// text or integer values, defaults for whatever is missing or unreadable as a number.
#include "platform/registry/registry_ini_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry/registry_key.h"
#include "tests/support/temp_dir.h"

namespace qz::registry {
namespace {

using qz::testing::TempDir;

constexpr char kKey[] = "SOFTWARE\\Example\\Product";

class RegIniFileTest : public ::testing::Test {
 protected:
  TempDir dir_;
  // Members are built in declaration order, so dir_ must stay above store_, whose path is taken
  // from it.
  Store store_{dir_.path() / "registry" / "user.reg"};
};

TEST_F(RegIniFileTest, SectionsAreSubkeysAndIntegersAreText) {
  RegIniFile ini(store_, kKey);
  EXPECT_EQ(ini.ReadInteger("Shared", "Options", 31), 31);
  EXPECT_EQ(ini.ReadString("Shared", "Name", "none"), "none");
  EXPECT_TRUE(ini.ReadSectionValues("Shared").empty());

  // Zero differs from the default 31, so the read below can tell a stored zero from a missing
  // value.
  ini.WriteInteger("Shared", "Options", 0);
  ini.WriteString("Shared", "ColorA", "FFFFFF");
  EXPECT_EQ(ini.ReadInteger("shared", "options", 31), 0);  // names ignore case
  const std::optional<RegistryKey> key =
      RegistryKey::OpenReadOnly(store_, std::string(kKey) + "\\Shared");
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->ReadString("Options"), "0");
  // Names come back in the order written, with their original case; a sorted list would put ColorA
  // first.
  EXPECT_EQ(ini.ReadSection("Shared"), (std::vector<std::string>{"Options", "ColorA"}));
  EXPECT_EQ(ini.ReadSectionValues("Shared"),
            (std::vector<std::string>{"Options=0", "ColorA=FFFFFF"}));
}

TEST_F(RegIniFileTest, IntegersReadFromTextOrNumbersElseTheDefault) {
  struct Row {
    const char* name;
    Data stored;
    int expected;
  };
  // Text must be a number as a whole: "4x" gives 99, not 4. Eleven nines exceed a 32-bit int and
  // also fall back to the default instead of wrapping or clamping.
  const Row rows[] = {
      {"text", std::string("42"), 42},
      {"negative text", std::string("-3"), -3},
      {"integer value", std::uint32_t{7}, 7},
      {"not a number", std::string("4x"), 99},
      {"empty text", std::string(), 99},
      {"too large", std::string("99999999999"), 99},
      {"binary", Binary{1}, 99},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Writing through the hive lets a row store integer and binary data as well as text, and each
    // row replaces the same value V.
    store_.Update([&](Hive& hive) { hive.Create(std::string(kKey) + "\\S").Write("V", row.stored); });
    EXPECT_EQ(RegIniFile(store_, kKey).ReadInteger("S", "V", 99), row.expected);
  }
}

}  // namespace
}  // namespace qz::registry
