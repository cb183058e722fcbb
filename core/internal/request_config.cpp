#include "core/internal/request_config.h"

#include <cstdint>
#include <string>

#include "core/datatypes/errors.h"
#include "core/datatypes/list.h"
#include "core/http/body_tree.h"
#include "core/internal/url_encoding.h"
#include "platform/rtl/ascii_text.h"

namespace qz::core_internal {
namespace {

// A value expression: a literal, or a property with its cell when it is set.
struct Expr {
  bool literal = false;
  std::string text;  // the literal
  const QZObject::TProperty* prop = nullptr;
  TQZValData* cell = nullptr;
  bool has_value = false;

  bool Exists() const { return literal || has_value; }
  std::string HttpText() const { return literal ? text : prop->type->ToHttpString(*cell); }
};

class Interpreter {
 public:
  Interpreter(std::string_view config, const QZObject::TTypeInfo& type, const QZObject* data,
              const RequestAccess& access, TQZHttpRequest& request)
      : config_(config), type_(type), data_(data), access_(access), request_(request) {}

  void Run() {
    while (pos_ < config_.size()) {
      switch (Next()) {
        case 'R':
          NewRequest();
          break;
        case 'Q':
          Query();
          break;
        case 'B':
          Body(0);
          break;
        default:
          Malformed("a command (R, Q or B) expected");
      }
    }
  }

 private:
  char Peek() const { return pos_ < config_.size() ? config_[pos_] : '\0'; }
  char Next() {
    if (pos_ >= config_.size()) Malformed("unexpected end");
    return config_[pos_++];
  }

  [[noreturn]] void Malformed(std::string_view what) const {
    throw EQZRestError("Invalid request configuration at position " +
                       std::to_string(pos_ > 0 ? pos_ - 1 : 0) + " (" + std::string(what) +
                       "): \"" + std::string(config_) + "\"");
  }

  // After "<": ["+"] digits ">"; returns the property id.
  std::int32_t PropRef(bool& keep_slash) {
    keep_slash = Peek() == '+';
    if (keep_slash) ++pos_;
    std::int32_t id = 0;
    int digits = 0;
    while (Peek() >= '0' && Peek() <= '9') {
      if (++digits > 9) Malformed("property id too long");
      id = id * 10 + (Next() - '0');
    }
    if (digits == 0 || Next() != '>') Malformed("property reference <digits> expected");
    return id;
  }

  // After "<": the referenced property and, when it is set, its cell.
  Expr PropExpr(bool& keep_slash) {
    const std::int32_t id = PropRef(keep_slash);
    Expr expr;
    expr.prop = type_.GetPropById(id);
    if (expr.prop == nullptr) Malformed("no property " + std::to_string(id));
    expr.has_value = QZObject::TData::GetProp(data_, id, expr.cell);
    return expr;
  }

  // A path parameter names one resource: "", "." and ".." would address another one once the
  // path is resolved (the parent, or the collection), and so would a "." or ".." segment of a
  // reserved expansion, whose slashes stay (DESIGN, fault fixes).
  static void CheckPathValue(const QZObject::TProperty& prop, std::string_view text,
                             bool reserved) {
    const auto refuse = [&](std::string_view what) {
      throw EQZRestError("Request path parameter \"" + std::string(prop.name) + "\" " +
                         std::string(what) + ".");
    };
    if (text.empty() || text == "." || text == "..") {
      refuse("cannot be \"" + std::string(text) + "\"");
    }
    if (!reserved) return;
    for (std::string_view rest = text; !rest.empty();) {
      const std::size_t slash = rest.find('/');
      const std::string_view segment = rest.substr(0, slash);
      if (segment == "." || segment == "..") {
        refuse("cannot hold the segment \"" + std::string(segment) + "\"");
      }
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
  }

  // A quoted text; property references are replaced by the values' HTTP text, URL-encoded
  // inside the URL template, where those before its "?" are path parameters.
  std::string String(bool url = false) {
    if (Next() != '"') Malformed("'\"' expected");
    std::string out;
    bool in_query = false;
    while (pos_ < config_.size()) {
      const char c = Next();
      if (c == '"') {
        if (Peek() != '"') return out;
        ++pos_;
      } else if (c == '<') {
        bool keep_slash;
        const Expr value = PropExpr(keep_slash);
        if (!value.has_value) {
          throw EQZNullError("Request path parameter \"" + std::string(value.prop->name) +
                             "\" is not specified.");
        }
        const std::string text = value.HttpText();
        if (!url) {
          out += text;
          continue;
        }
        if (!in_query) CheckPathValue(*value.prop, text, keep_slash);
        AppendComponentEncoded(out, text, !keep_slash);
        continue;
      }
      if (url && c == '?') in_query = true;
      out += c;
    }
    return out;  // the text may end with the configuration
  }

  Expr ReadExpr() {
    const char c = Next();
    if (c == 'S') {
      Expr expr;
      expr.literal = true;
      expr.text = String();
      return expr;
    }
    if (c != '<') Malformed("an expression (S or <) expected");
    bool keep_slash;
    return PropExpr(keep_slash);
  }

  void NewRequest() {
    switch (Next()) {
      case 'G':
        method_ = hmGet;
        break;
      case 'U':
        method_ = hmPut;
        break;
      case 'P':
        method_ = hmPost;
        break;
      case 'D':
        method_ = hmDelete;
        break;
      case 'A':
        method_ = hmPatch;
        break;
      case 'O':
        method_ = hmOptions;
        break;
      default:
        break;  // any other letter keeps the method chosen before
    }
    request_ = access_.client->NewRequest(method_, String(true));
    if (!access_.with_credentials) return;
    if (!access_.api_key.empty()) {
      request_.Query("key", access_.api_key);
    } else {
      request_.Header("Authorization", "Bearer " + access_.token);
    }
  }

  void Query() {
    const bool named = Peek() == '"';
    std::string name = named ? String() : std::string();
    const Expr expr = ReadExpr();
    if (!expr.Exists()) return;
    if (expr.literal) {
      request_.Query(name, expr.text);
      return;
    }
    if (!named) name = expr.prop->name;
    if (expr.prop->type->Kind() != vkList) {
      request_.Query(name, expr.HttpText());
      return;
    }
    // One parameter per element that has a value, in list order.
    const QZList<> list(TQZRefPtr<IQZListData>(static_cast<IQZListData*>(expr.cell->p)));
    const TQZTypeInfo* elem = static_cast<const QZList<>::TTypeInfo*>(expr.prop->type)->Elem();
    for (std::int32_t i = 0; i < list.Count(); ++i) {
      TQZValData* item = nullptr;
      if (list.GetItem(i, item)) request_.Query(name, elem->ToHttpString(*item));
    }
  }

  // "B" {header} content, for the current part.
  void Body(int depth) {
    if (depth > kMaxConfigNesting) Malformed("nested too deep");
    std::string content_type;
    while (Peek() == 'H') {
      ++pos_;
      Header(content_type);
    }
    switch (Peek()) {
      case 'S':
      case '<': {
        const Expr expr = ReadExpr();
        if (expr.literal) {
          request_.Body(content_type, expr.text);
        } else if (expr.has_value) {
          expr.prop->type->ToHttpBody(*expr.cell, content_type, request_);
        }
        break;
      }
      case 'F':
        ++pos_;
        Form(content_type);
        break;
      case 'J': {
        ++pos_;
        auto json = TQZJson::Encode(false);
        json.Value(TQZJson::jvBeginObject);
        Members(json, depth);
        request_.Body(content_type, json);
        break;
      }
      case 'M':
        ++pos_;
        Multipart(content_type, depth);
        break;
      case 'Z':
        ++pos_;
        break;
      default:
        break;  // no body; nothing consumed
    }
  }

  void Header(std::string& content_type) {
    const bool named = Peek() == '"';
    std::string name = named ? String() : std::string();
    const Expr expr = ReadExpr();
    if (!named && !expr.literal) name = expr.prop->name;
    const std::string value = expr.Exists() ? expr.HttpText() : std::string();
    if (value.empty()) return;
    if (rtl::SameText(name, "Content-Type")) {
      content_type = value;
    } else {
      request_.Header(name, value);
    }
  }

  void Form(const std::string& content_type) {
    auto form = TQZHttpForm::BeginForm();
    for (char c; (c = Next()) != 'E';) {
      if (c != 'P') Malformed("P or E expected in a form");
      const std::string name = String();
      const Expr expr = ReadExpr();
      if (expr.Exists()) form.Prop(name, expr.HttpText());
    }
    form.EndForm();
    request_.Body(content_type, form);
  }

  // Members up to the "E" that closes the object (which it writes).
  void Members(TQZJson::TBuilder& json, int depth) {
    if (depth > kMaxConfigNesting) Malformed("nested too deep");
    for (char c; (c = Next()) != 'E';) {
      if (c != 'P') Malformed("P or E expected in a JSON object");
      const std::string name = String();
      if (Peek() == 'O') {  // a nested object, written even when it stays empty
        ++pos_;
        json.Prop(name).Value(TQZJson::jvBeginObject);
        Members(json, depth + 1);
        continue;
      }
      const Expr expr = ReadExpr();
      if (expr.literal) {
        json.Prop(name).Value(expr.text);
      } else if (expr.has_value) {
        json.Prop(name);
        // A value without JSON form (an upload) is null, as in every JSON encoding.
        if (expr.prop->type->HasJsonForm()) {
          expr.prop->type->EncodeNotNull(*expr.cell, json);
        } else {
          json.Value(TQZJson::jvNull);
        }
      }
    }
    json.EndObject();
  }

  // Each "B" configures a new child of this multipart; the part to return to is kept here, so an
  // empty nested multipart never captures the parts after it.
  void Multipart(const std::string& header_type, int depth) {
    std::string content_type = Peek() == '"' ? String() : std::string();
    if (content_type.empty()) content_type = header_type;
    request_.BodyBeginMultipart(content_type);
    TQZHttpRequest::TDataPart* multipart = request_.Get()->Current;
    for (char c; (c = Next()) != 'E';) {
      if (c != 'B') Malformed("B or E expected in a multipart body");
      request_.Get()->Current = multipart->AddPart();
      Body(depth + 1);
    }
    request_.Get()->Current = multipart;
  }

  std::string_view config_;
  const QZObject::TTypeInfo& type_;
  const QZObject* data_;
  const RequestAccess& access_;
  TQZHttpRequest& request_;
  std::size_t pos_ = 0;
  TQZHttpMethod method_ = hmGet;
};

}  // namespace

void InterpretRequestConfig(std::string_view config, const QZObject::TTypeInfo& type,
                            const QZObject* data, const RequestAccess& access,
                            TQZHttpRequest& request) {
  Interpreter(config, type, data, access, request).Run();
}

}  // namespace qz::core_internal
