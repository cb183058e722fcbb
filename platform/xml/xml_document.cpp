#include "platform/xml/xml_document.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/rtl/binary_stream.h"
#include "platform/rtl/bytes.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/replacing_file.h"

namespace qz::xml {
namespace {

// No network, no DTD loading, no entity expansion (no XML_PARSE_NOENT or XML_PARSE_DTDLOAD).
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

xmlNode* Node(void* node) { return static_cast<xmlNode*>(node); }

const xmlChar* Utf8(const std::string& text) {
  return reinterpret_cast<const xmlChar*>(text.c_str());
}

// Takes a string the parser allocated.
std::string Take(xmlChar* text) {
  if (text == nullptr) return {};
  std::string result(reinterpret_cast<const char*>(text));
  xmlFree(text);
  return result;
}

struct CtxtFree {
  void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};
struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// The whole file, read as rtl reads a named file (a FIFO or a device refused, not waited on or
// read without end); throws XmlError with the system's text when it cannot be read.
rtl::Bytes ReadFile(const std::string& path) {
  try {
    return rtl::ReadWholeFile(path, INT_MAX);
  } catch (const rtl::FileOpenError& e) {
    throw XmlError(e.Reason(), e.Error());
  } catch (const rtl::ReadError&) {
    throw XmlError("file too large", EFBIG);
  }
}

std::string ParseErrorText(const xmlError* error) {
  if (error == nullptr || error->message == nullptr) return "not a well-formed XML document";
  std::string message = error->message;
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return "line " + std::to_string(error->line) + ": " + message;
}

}  // namespace

XmlError::XmlError(std::string message, int system_error)
    : Exception(std::move(message)), system_error_(system_error) {}
XmlError::~XmlError() = default;

// --- Element ----------------------------------------------------------------------------------

std::string Element::Name() const { return reinterpret_cast<const char*>(Node(node_)->name); }

std::string Element::Text() const { return Take(xmlNodeGetContent(Node(node_))); }

void Element::SetText(std::string_view text) {
  xmlNodeSetContent(Node(node_), nullptr);
  xmlNodeAddContentLen(Node(node_), reinterpret_cast<const xmlChar*>(text.data()),
                       static_cast<int>(text.size()));
}

bool Element::HasAttribute(std::string_view name) const {
  return xmlHasProp(Node(node_), Utf8(std::string(name))) != nullptr;
}

std::string Element::Attribute(std::string_view name) const {
  return Take(xmlGetProp(Node(node_), Utf8(std::string(name))));
}

void Element::SetAttribute(std::string_view name, std::string_view value) {
  xmlSetProp(Node(node_), Utf8(std::string(name)), Utf8(std::string(value)));
}

std::vector<Element> Element::ChildElements() const {
  std::vector<Element> children;
  for (xmlNode* child = Node(node_)->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) children.push_back(Element(child));
  }
  return children;
}

std::optional<Element> Element::FindChild(std::string_view name) const {
  for (xmlNode* child = Node(node_)->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE && reinterpret_cast<const char*>(child->name) == name) {
      return Element(child);
    }
  }
  return std::nullopt;
}

Element Element::AddChild(std::string_view name) {
  return Element(xmlNewChild(Node(node_), nullptr, Utf8(std::string(name)), nullptr));
}

// --- Document ---------------------------------------------------------------------------------

std::unique_ptr<Document> Document::LoadFromFile(const std::string& path) {
  const rtl::Bytes content = ReadFile(path);
  // The parser takes no null text, which is what an empty file's bytes give.
  const char* text = content.empty() ? "" : reinterpret_cast<const char*>(content.data());
  std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(xmlNewParserCtxt());
  if (!ctxt) throw XmlError(std::strerror(ENOMEM), ENOMEM);
  std::unique_ptr<xmlDoc, DocFree> doc(xmlCtxtReadMemory(
      ctxt.get(), text, static_cast<int>(content.size()), path.c_str(), nullptr, kParseOptions));
  if (!doc || !ctxt->wellFormed) throw XmlError(ParseErrorText(xmlCtxtGetLastError(ctxt.get())), 0);
  if (xmlDocGetRootElement(doc.get()) == nullptr) throw XmlError("no root element", 0);
  return std::unique_ptr<Document>(new Document(doc.release(), path));
}

Document::~Document() { xmlFreeDoc(static_cast<xmlDoc*>(doc_)); }

Element Document::DocumentElement() const {
  return Element(xmlDocGetRootElement(static_cast<xmlDoc*>(doc_)));
}

void Document::SaveToFile(const std::string& path) const {
  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(static_cast<xmlDoc*>(doc_), &text, &size, "UTF-8");
  if (text == nullptr) throw XmlError(std::strerror(ENOMEM), ENOMEM);
  const std::unique_ptr<xmlChar, void (*)(xmlChar*)> owned(text, [](xmlChar* p) { xmlFree(p); });
  try {
    rtl::ReplacingFile file(path);
    file.Write(text, static_cast<std::size_t>(size));
    file.Commit();
  } catch (const rtl::FileOpenError& error) {  // FileWriteError too
    throw XmlError(error.Reason(), 0);
  }
}

}  // namespace qz::xml
