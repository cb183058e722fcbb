#include "platform/xml/xml_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "tests/support/in_child.h"
#include "tests/support/temp_dir.h"

namespace qz::xml {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

TEST(XmlDocumentTest, ReadsChangesAndSavesElementsAttributesAndText) {
  qz::testing::TempDir dir;
  const auto path = dir.path() / "project.xml";
  WriteFile(path,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Project Sdk=\"x\">\n"
            "  <!-- a comment -->\n"
            "  <Group><Item Include=\"a &amp; b\">caf\xC3\xA9 &lt;1&gt;</Item></Group>\n"
            "  <Group/>\n"
            "</Project>\n");
  auto doc = Document::LoadFromFile(path.string());
  EXPECT_EQ(doc->FileName(), path.string());
  Element root = doc->DocumentElement();
  EXPECT_EQ(root.Name(), "Project");
  EXPECT_EQ(root.Attribute("Sdk"), "x");
  EXPECT_FALSE(root.HasAttribute("Missing"));
  EXPECT_EQ(root.Attribute("Missing"), "");
  ASSERT_EQ(root.ChildElements().size(), 2u);
  Element item = root.FindChild("Group")->ChildElements().at(0);
  EXPECT_EQ(item.Attribute("Include"), "a & b");
  EXPECT_EQ(item.Text(), "caf\xC3\xA9 <1>");
  EXPECT_FALSE(root.FindChild("Item").has_value());  // children only, not descendants

  item.SetText("x < y & z");
  item.SetAttribute("Include", "\"quoted\"");
  root.ChildElements().at(1).AddChild("Added").SetAttribute("Name", "n");
  const auto saved = dir.path() / "saved.xml";
  doc->SaveToFile(saved.string());

  auto again = Document::LoadFromFile(saved.string());
  Element root2 = again->DocumentElement();
  Element item2 = root2.FindChild("Group")->FindChild("Item").value();
  EXPECT_EQ(item2.Text(), "x < y & z");
  EXPECT_EQ(item2.Attribute("Include"), "\"quoted\"");
  EXPECT_EQ(root2.ChildElements().at(1).FindChild("Added")->Attribute("Name"), "n");
}

TEST(XmlDocumentTest, RefusesMissingAndMalformedFiles) {
  qz::testing::TempDir dir;
  const auto missing = (dir.path() / "missing.xml").string();
  try {
    Document::LoadFromFile(missing);
    FAIL() << "a missing file loaded";
  } catch (const XmlError& e) {
    EXPECT_EQ(e.SystemError(), ENOENT);
    EXPECT_STREQ(e.what(), std::strerror(ENOENT));
  }
  struct Row {
    const char* name;
    const char* content;
  };
  const Row kRows[] = {
      {"mismatch.xml", "<a>\n<b></a>"},
      {"empty.xml", ""},
      {"two-roots.xml", "<a/><b/>"},
      {"text.xml", "plain text"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    WriteFile(dir.path() / row.name, row.content);
    try {
      Document::LoadFromFile((dir.path() / row.name).string());
      ADD_FAILURE() << "a malformed file loaded";
    } catch (const XmlError& e) {
      EXPECT_EQ(e.SystemError(), 0);
      EXPECT_THAT(e.what(), StartsWith("line "));
    }
  }
}

// A FIFO at the name hung the reader until a writer came, and a link to /dev/zero was read until
// memory ran out: what is no regular file is refused, not read. Each row runs in a child with a
// time limit, so a reader that waits fails instead of hanging.
TEST(XmlDocumentTest, RefusesWhatIsNoRegularFile) {
  qz::testing::TempDir dir;
  const std::filesystem::path fifo = dir.path() / "fifo.xml", zero = dir.path() / "zero.xml";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", zero);
  for (const std::filesystem::path& path : {fifo, zero}) {
    SCOPED_TRACE(path.filename().string());
    EXPECT_EQ(qz::testing::InChild(
                  [&] {
                    Document::LoadFromFile(path.string());
                    return std::string("loaded");
                  },
                  10),
              "threw: Not a regular file");
  }
}

TEST(XmlDocumentTest, NeverReadsExternalEntitiesOrDtds) {
  qz::testing::TempDir dir;
  WriteFile(dir.path() / "secret.txt", "SECRET");
  WriteFile(dir.path() / "secret.dtd", "<!ENTITY leak \"SECRET\">");
  const std::string url = "file://" + dir.path().string();
  WriteFile(dir.path() / "entity.xml", "<!DOCTYPE r [<!ENTITY ext SYSTEM \"" + url +
                                           "/secret.txt\">]>\n<r>before &ext; after</r>");
  WriteFile(dir.path() / "dtd.xml",
            "<!DOCTYPE r SYSTEM \"" + url + "/secret.dtd\">\n<r a=\"1\">x&leak;y</r>");
  for (const char* name : {"entity.xml", "dtd.xml"}) {
    SCOPED_TRACE(name);
    auto doc = Document::LoadFromFile((dir.path() / name).string());
    EXPECT_THAT(doc->DocumentElement().Text(), Not(HasSubstr("SECRET")));
    const auto saved = dir.path() / (std::string("saved-") + name);
    doc->SaveToFile(saved.string());
    std::ifstream in(saved);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, Not(HasSubstr("SECRET")));
  }
}

}  // namespace
}  // namespace qz::xml
