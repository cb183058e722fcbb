// Fuzzes loading an XML document. Input: the file's bytes. Loading gives a document or refuses the
// file with XmlError; a document's text, entity references expanded, stays within the bound the
// load checks; and a saved document loads again with the same names, attributes and text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/memory_file.h"
#include "platform/xml/xml_document.h"

namespace qz::xml {
namespace {

// Attributes are read by name: these, and what a document names otherwise goes unread.
const char* const kAttributes[] = {"a", "b", "id", "Include", "xmlns"};

// The names and attributes of `element` and the elements below it, and the text of those that
// hold no element (so that no text is read twice), as the getters give them.
std::string Described(const Element& element) {
  std::string out = element.Name() + "\n";
  for (const char* name : kAttributes) {
    if (element.HasAttribute(name)) out += std::string(name) + "=" + element.Attribute(name) + "\n";
  }
  const std::vector<Element> children = element.ChildElements();
  if (children.empty()) out += element.Text() + "\n";
  for (const Element& child : children) out += Described(child);
  return out + "/\n";
}

void Check(std::string_view bytes) {
  static const fuzz::MemoryFile file("input.xml"), saved("saved.xml");
  std::unique_ptr<Document> document;
  try {
    document = Document::LoadFromFile(file.Write(bytes).string());
  } catch (const XmlError&) {
    return;
  }
  const std::size_t bound = std::max<std::size_t>(std::size_t{1} << 20, 10 * bytes.size());
  const Element root = document->DocumentElement();
  QZ_FUZZ_CHECK(root.Text().size() <= bytes.size() + bound);

  const std::string described = Described(root);
  document->SaveToFile(saved.Path().string());
  std::unique_ptr<Document> again;
  try {
    again = Document::LoadFromFile(saved.Path().string());
  } catch (const XmlError&) {
    // Only for a bound that shrank with the file (the writer drops blanks between declarations).
    QZ_FUZZ_CHECK(std::filesystem::file_size(saved.Path()) < bytes.size());
    return;
  }
  QZ_FUZZ_CHECK(Described(again->DocumentElement()) == described);
}

}  // namespace
}  // namespace qz::xml

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz::xml::Check(qz::fuzz::AsText(data, size));
  return 0;
}
