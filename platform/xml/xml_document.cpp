#include "platform/xml/xml_document.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <unordered_map>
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

// The text that entity references may stand for in all, read through the content getters: ten times
// the file's size, at least 1 MiB. One entity of 50,000 bytes referenced 20,000 times (a file of
// 110 KB) stood for 1 GB.
constexpr std::size_t kEntityTextPerFileByte = 10;
constexpr std::size_t kLeastEntityText = std::size_t{1} << 20;
// Entities within entities deeper than this are refused (the parser stops at 40 by itself).
constexpr int kMaxEntityNesting = 64;

// Sums the text that the entity references of a document stand for, as Element::Text() and
// Attribute() give it: each reference stands for its entity's text, with the references in that
// text expanded in turn. Each entity is measured once, so the sum costs the document's size.
class EntityText {
 public:
  EntityText(xmlDoc* doc, std::size_t bound) : doc_(doc), bound_(bound) {}

  // The line of the element holding the reference past which the text exceeds the bound, or 0
  // when it never does.
  int LineOverBound() {
    for (xmlNode* node = doc_->children; node != nullptr; node = node->next) {
      if (const int line = InTree(node); line != 0) return line;
    }
    return 0;
  }

 private:
  std::size_t Sum(std::size_t a, std::size_t b) const { return std::min(bound_ + 1, a + b); }

  // The references in `top` and below it: in its text and in its elements' attributes.
  int InTree(xmlNode* top) {
    for (xmlNode* node = top; node != nullptr; node = Next(node, top)) {
      if (node->type == XML_ELEMENT_NODE) {
        for (xmlAttr* attribute = node->properties; attribute != nullptr;
             attribute = attribute->next) {
          for (xmlNode* part = attribute->children; part != nullptr; part = part->next) {
            if (const int line = Count(part, node->line); line != 0) return line;
          }
        }
      }
      if (node->type == XML_ENTITY_REF_NODE) {
        if (const int line = Count(node, node->parent->line); line != 0) return line;
      }
    }
    return 0;
  }

  int Count(const xmlNode* node, int line) {
    if (node->type != XML_ENTITY_REF_NODE) return 0;
    total_ = Sum(total_, Stands(node, 0));
    return total_ > bound_ ? std::max(line, 1) : 0;
  }

  // The node after `node` in document order below `top` (an element's children first; an
  // entity reference's are its entity, not walked here), or null after the last.
  static xmlNode* Next(xmlNode* node, const xmlNode* top) {
    if (node->type == XML_ELEMENT_NODE && node->children != nullptr) return node->children;
    for (; node != top; node = node->parent) {
      if (node->next != nullptr) return node->next;
    }
    return nullptr;
  }

  // What one reference stands for: its entity's text, counted once per entity. An entity that is
  // being counted already (a loop) or nested too deep counts as over the bound.
  std::size_t Stands(const xmlNode* reference, int nesting) {
    xmlEntity* entity = xmlGetDocEntity(doc_, reference->name);
    if (entity == nullptr) return 0;
    if (const auto known = counted_.find(entity); known != counted_.end()) return known->second;
    if (nesting > kMaxEntityNesting) return bound_ + 1;
    counted_[entity] = bound_ + 1;
    std::size_t text = 0;
    for (xmlNode* top = entity->children; top != nullptr && text <= bound_; top = top->next) {
      for (xmlNode* node = top; node != nullptr && text <= bound_; node = Next(node, top)) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
          text = Sum(text, node->content == nullptr
                               ? 0
                               : std::strlen(reinterpret_cast<const char*>(node->content)));
        } else if (node->type == XML_ENTITY_REF_NODE) {
          text = Sum(text, Stands(node, nesting + 1));
        }
      }
    }
    return counted_[entity] = text;
  }

  xmlDoc* doc_;
  std::size_t bound_;
  std::size_t total_ = 0;
  std::unordered_map<const xmlEntity*, std::size_t> counted_;
};

// libxml2 reports some faults (a broken encoding: "input conversion failed") through the
// thread's generic handler, which prints to stderr whatever the parser's options say. The
// reader's own error comes from the parser's context; the handler is quiet while it parses.
class QuietGenericErrors {
 public:
  QuietGenericErrors() : handler_(xmlGenericError), context_(xmlGenericErrorContext) {
    xmlSetGenericErrorFunc(nullptr, &Ignore);
  }
  ~QuietGenericErrors() { xmlSetGenericErrorFunc(context_, handler_); }
  QuietGenericErrors(const QuietGenericErrors&) = delete;
  QuietGenericErrors& operator=(const QuietGenericErrors&) = delete;

 private:
  static void Ignore(void*, const char*, ...) {}
  xmlGenericErrorFunc handler_;
  void* context_;
};

// Appends the text of `nodes` as libxml2's getter gives an attribute's value: text and CDATA as
// they stand, an entity reference as its entity's nodes in turn (the load refused loops and deep
// nesting). libxml2 appends each piece to the whole value so far, which takes time quadratic in
// the number of references; this is linear.
void AppendValue(xmlDoc* doc, const xmlNode* nodes, std::string& value) {
  for (const xmlNode* node = nodes; node != nullptr; node = node->next) {
    const xmlChar* text = nullptr;
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      text = node->content;
    } else if (node->type == XML_ENTITY_REF_NODE) {
      if (const xmlEntity* entity = xmlGetDocEntity(doc, node->name); entity != nullptr) {
        AppendValue(doc, entity->children, value);
      } else {
        text = node->content;
      }
    }
    if (text != nullptr) value += reinterpret_cast<const char*>(text);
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
  // The attribute, or the declaration that gives its default; xmlGetProp reads the same.
  const xmlAttr* attribute = xmlHasProp(Node(node_), Utf8(std::string(name)));
  if (attribute == nullptr) return {};
  if (attribute->type == XML_ATTRIBUTE_DECL) {
    const xmlChar* fallback = reinterpret_cast<const xmlAttribute*>(attribute)->defaultValue;
    return fallback == nullptr ? std::string() : reinterpret_cast<const char*>(fallback);
  }
  std::string value;
  AppendValue(Node(node_)->doc, attribute->children, value);
  return value;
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
  const QuietGenericErrors quiet;
  std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(xmlNewParserCtxt());
  if (!ctxt) throw XmlError(std::strerror(ENOMEM), ENOMEM);
  std::unique_ptr<xmlDoc, DocFree> doc(xmlCtxtReadMemory(
      ctxt.get(), text, static_cast<int>(content.size()), path.c_str(), nullptr, kParseOptions));
  if (!doc || !ctxt->wellFormed) throw XmlError(ParseErrorText(xmlCtxtGetLastError(ctxt.get())), 0);
  if (xmlDocGetRootElement(doc.get()) == nullptr) throw XmlError("no root element", 0);
  const std::size_t bound = std::max(kLeastEntityText, kEntityTextPerFileByte * content.size());
  if (const int line = EntityText(doc.get(), bound).LineOverBound(); line != 0) {
    throw XmlError("line " + std::to_string(line) + ": entity references stand for more than " +
                       std::to_string(bound) + " bytes",
                   0);
  }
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
