// The platform's XML document: a file read into a tree of elements that a caller walks, changes
// and saves. Documents are read without network access, without loading DTDs and without
// expanding entities, so a file cannot make the reader fetch or include anything.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"

namespace qz::xml {

// A document that cannot be read or saved. The message is the reason alone: the system's text
// for a file that cannot be read (SystemError() is then its errno) or written, else the parser's
// text with its line ("line 3: Opening and ending tag mismatch: b line 2 and a").
class QZ_EXPORT XmlError : public rtl::Exception {
 public:
  XmlError(std::string message, int system_error);
  ~XmlError() override;
  int SystemError() const { return system_error_; }

 private:
  int system_error_;
};

// An element of a document: a handle that stays valid while its document lives.
class QZ_EXPORT Element {
 public:
  std::string Name() const;
  // All text below the element, in document order.
  std::string Text() const;
  // Replaces the element's content with the text.
  void SetText(std::string_view text);

  bool HasAttribute(std::string_view name) const;
  // The attribute's value; empty when the element has none of that name.
  std::string Attribute(std::string_view name) const;
  void SetAttribute(std::string_view name, std::string_view value);

  // The child elements in document order (text, comments and the like are skipped).
  std::vector<Element> ChildElements() const;
  // The first child element of that name.
  std::optional<Element> FindChild(std::string_view name) const;
  // Appends a new, empty child element.
  Element AddChild(std::string_view name);

  friend bool operator==(const Element& a, const Element& b) { return a.node_ == b.node_; }

 private:
  friend class Document;
  explicit Element(void* node) : node_(node) {}
  void* node_;  // the parser's node
};

class QZ_EXPORT Document {
 public:
  // Reads the file; throws XmlError when it cannot be opened, is no regular file (a FIFO or a
  // device: "Not a regular file", never waited on), is not well-formed XML or has entity
  // references that stand for more text than ten times its size (at least 1 MiB) in all. Nothing
  // of the parser's is printed.
  static std::unique_ptr<Document> LoadFromFile(const std::string& path);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The file the document was read from.
  const std::string& FileName() const { return file_name_; }
  // The root element.
  Element DocumentElement() const;
  // Writes the document in UTF-8 to a temporary beside `path` that replaces the file once it is
  // whole (rtl::ReplacingFile: a link is followed, a FIFO written into). Throws XmlError when
  // the file cannot be written; the old file then stays as it was.
  void SaveToFile(const std::string& path) const;

 private:
  Document(void* doc, std::string file_name) : doc_(doc), file_name_(std::move(file_name)) {}
  void* doc_;  // the parser's document, owned
  std::string file_name_;
};

}  // namespace qz::xml
