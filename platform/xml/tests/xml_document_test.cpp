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

// Text() and Attribute() expand internal entities where they are referenced: one entity of
// 50,000 bytes referenced 20,000 times, a file of 110 KB, gave a Text() of 1 GB. A document whose
// references stand for more than ten times its size (at least 1 MiB) is refused at load; one
// within the bound, the predefined entities and character references read as before.
TEST(XmlDocumentTest, EntityReferencesStandForTextWithinABound) {
  const auto repeated = [](const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
  };
  // &e; stands for `size` bytes, &b; for one.
  const auto with_entity = [&](int size, const std::string& body) {
    return "<!DOCTYPE r [<!ENTITY e \"" + std::string(size, 'x') + "\"><!ENTITY b \"x\">]>\n" +
           body;
  };
  // &f; stands for 5 MB: fifty references to it stand for 250 MB, in a file of 51 KB.
  const std::string nested = "<!DOCTYPE r [<!ENTITY e \"" + std::string(50000, 'x') +
                             "\"><!ENTITY f \"" + repeated("&e;", 100) + "\">]>\n<r>" +
                             repeated("&f;", 50) + "</r>";
  constexpr std::size_t kLeast = std::size_t{1} << 20;
  struct Row {
    const char* name;
    std::string content;
    std::string text;       // the root's text, where the document reads
    std::string attribute;  // the root's attribute "a"
    bool refused;
  };
  const Row kRows[] = {
      {"predefined entities and character references",
       "<r a=\"&lt;&#65;&#x42;&quot;&amp;\">&amp;&lt;&gt;&apos;&quot;&#233;&#x20AC;</r>",
       "&<>'\"\xC3\xA9\xE2\x82\xAC", "<AB\"&", false},
      {"an entity referenced a few times, one within another",
       "<!DOCTYPE r [<!ENTITY co \"Example &amp; &in;\"><!ENTITY in \"Sons\">]>\n"
       "<r a=\"(c) &co;\">&co;, &co;</r>",
       "Example & Sons, Example & Sons", "(c) Example & Sons", false},
      {"references standing for 1 MiB", with_entity(1024, "<r>" + repeated("&e;", 1024) + "</r>"),
       std::string(kLeast, 'x'), "", false},
      {"references standing for a byte more than 1 MiB",
       with_entity(1024, "<r>&b;" + repeated("&e;", 1024) + "</r>"), "", "", true},
      {"an entity of 50,000 bytes referenced 20,000 times in text",
       with_entity(50000, "<r>" + repeated("&e;", 20000) + "</r>"), "", "", true},
      {"an entity of 50,000 bytes referenced 20,000 times in an attribute",
       with_entity(50000, "<r a=\"" + repeated("&e;", 20000) + "\"/>"), "", "", true},
      {"an entity of entities referenced 50 times", nested, "", "", true},
      // A default in the DTD is read as it is written, its references unexpanded.
      {"references in an attribute's default",
       "<!DOCTYPE r [<!ENTITY e \"" + std::string(50000, 'x') + "\"><!ATTLIST r a CDATA \"" +
           repeated("&e;", 20000) + "\">]>\n<r>&amp;</r>",
       "&", repeated("&e;", 20000), false},
  };
  qz::testing::TempDir dir;
  const auto path = dir.path() / "entities.xml";
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    WriteFile(path, row.content);
    if (row.refused) {
      try {
        Document::LoadFromFile(path.string());
        ADD_FAILURE() << "the document loaded";
      } catch (const XmlError& e) {
        const std::size_t bound = std::max(kLeast, 10 * row.content.size());
        EXPECT_THAT(e.what(),
                    ::testing::MatchesRegex("line [0-9]+: entity references stand for more than " +
                                            std::to_string(bound) + " bytes"));
      }
      continue;
    }
    const auto doc = Document::LoadFromFile(path.string());
    EXPECT_EQ(doc->DocumentElement().Text(), row.text);
    EXPECT_EQ(doc->DocumentElement().Attribute("a"), row.attribute);
  }
}

// A file whose bytes do not decode in its declared encoding made libxml2 print "encoding error :
// input conversion failed ..." and "I/O error : encoder error" on stderr, although the document
// is refused with its own error. The refusal stays and nothing is printed; a well-encoded file
// in the same encoding reads.
TEST(XmlDocumentTest, ABrokenEncodingIsRefusedWithoutPrinting) {
  qz::testing::TempDir dir;
  struct Row {
    const char* name;
    std::string content;
    bool reads;
  };
  const Row kRows[] = {
      {"bytes that are no Shift_JIS",
       "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r>\xFF\xFE\x80\x81\x82</r>", false},
      {"bytes that are no UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xC3\x28</r>",
       false},
      {"Shift_JIS text", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r>\x82\xA0</r>", true},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const auto path = dir.path() / "encoded.xml";
    WriteFile(path, row.content);
    ::testing::internal::CaptureStderr();
    std::string outcome;
    try {
      outcome = Document::LoadFromFile(path.string())->DocumentElement().Text();
    } catch (const XmlError& e) {
      outcome = std::string("refused: ") + e.what();
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    if (row.reads) {
      EXPECT_EQ(outcome, "\xE3\x81\x82");  // HIRAGANA LETTER A
    } else {
      EXPECT_THAT(outcome, StartsWith("refused: line "));
    }
  }
}

}  // namespace
}  // namespace qz::xml
