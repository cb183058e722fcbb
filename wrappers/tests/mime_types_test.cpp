/*
 * Checks the lookup of a MIME type by file name and the table it draws on. One test passes whole
 * names, some with folders or a drive letter, to the lookup; the other reads the table rows
 * directly and pins their number, their order and the one repeated key.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "wrappers/QZ.CWrappers.WrapperUtils.h"
#include "wrappers/internal/mime_table.h"

namespace qz {
namespace {

TEST(TQZMimeTypesTest, LooksUpTheExactExtension) {
  struct Row {
    const char* name;
    const char* mime;
  };
  constexpr Row kRows[] = {
      {"report.pdf", "application/pdf"},
      {"Report.PDF", "application/octet-stream"},  // letter case is not folded
      {"photo.jpg", "image/jpeg"},
      {"photo.JPG", "application/octet-stream"},
      {"archive.tar", "application/x-tar"},
      {"archive.tar.gz", "application/octet-stream"},
      {"subtitles.sub", "image/vnd.dvb.subtitle"},  // the first of the two "sub" rows
      {"noextension", "application/octet-stream"},
      {"trailing.", "application/octet-stream"},
      {"", "application/octet-stream"},
      {"folder.old\\readme", "application/octet-stream"},
      {"folder.old/readme", "application/octet-stream"},
      {"C:notes.txt", "text/plain"},
      {"file.bin", "application/octet-stream"},
      {"a.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
      {"cool.ice", "x-conference/x-cooltalk"},
      {"launch.fe_launch", "application/vnd.denovo.fcselayout-link"},
      {"page.htm", "text/html"},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TQZMimeTypes::ByFileName(row.name), row.mime);
  }
}

TEST(TQZMimeTypesTest, TableHas982RowsAndOneRepeatedKey) {
  const auto rows = wrappers_internal::MimeRows();
  // This assertion ends the test on a wrong count, so the fixed indexes below cannot read past the
  // end of a shorter table.
  ASSERT_EQ(rows.size(), 982u);
  // The set keeps a repeated key once, so 982 rows give 981 keys.
  std::set<std::string> keys;
  for (const auto& row : rows) keys.insert(row.ext);
  EXPECT_EQ(keys.size(), 981u);
  // Adding or removing a row ahead of these positions shifts them.
  EXPECT_STREQ(rows[797].ext, "sub");
  EXPECT_STREQ(rows[891].mime, "text/vnd.dvb.subtitle");
  EXPECT_STREQ(rows.front().mime, "application/andrew-inset");
  EXPECT_STREQ(rows.back().ext, "ice");
}

}  // namespace
}  // namespace qz
