/*
 * Appends JSON text straight to one string, with no tree behind it. Prop and Elem place the
 * separator and line step owed from before, and the Value call that follows writes the text and
 * marks a comma as due. That comma is written just when another member or element starts, so none
 * trails before a closer. Output state sits behind a shared pointer, which the chained calls all
 * change.
 */
#include "core/http/json_builder.h"

#include <charconv>

#include "core/internal/float_text.h"

namespace qz {
namespace {

// Copies stretches that need no escape in one append and breaks them at each escaped character.
// For a, line feed, b it appends "a", then the two characters \n, moves run to 2, and the last
// append adds "b".
void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::size_t run = 0;  // start of the pending run of characters that need no escape
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, so that UTF-8 bytes from 0x80 up pass the 0x20 test and stay as they are.
    const auto c = static_cast<unsigned char>(text[i]);
    char short_form = 0;
    switch (c) {
      case '\b':
        short_form = 'b';
        break;
      case '\t':
        short_form = 't';
        break;
      case '\n':
        short_form = 'n';
        break;
      case '\f':
        short_form = 'f';
        break;
      case '\r':
        short_form = 'r';
        break;
      case '"':
      case '/':
      case '\\':
        short_form = static_cast<char>(c);
        break;
      default:
        if (c >= 0x20) continue;
    }
    out.append(text.data() + run, i - run);
    run = i + 1;
    if (short_form != 0) {
      const char escaped[] = {'\\', short_form};
      out.append(escaped, 2);
    } else {
      const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
      out.append(escaped, sizeof escaped);
    }
  }
  out.append(text.data() + run, text.size() - run);
}

}  // namespace

class TQZJson::TBuilderData {
 public:
  explicit TBuilderData(bool format_json) : format_json(format_json) {}

  // Unformatted, two members give { "a": 1,  "b": 2 }, with two blanks after the comma: one from
  // the separator, one from the step.
  void LineStep() {
    if (pending_comma) {
      out += ", ";
      pending_comma = false;
    }
    if (format_json) {
      out += "\r\n";
      out += indent;
    } else {
      out += ' ';
    }
  }

  void Open(char bracket) {
    out += bracket;
    pending_comma = false;
    indent += "  ";
  }

  void Close(char bracket) {
    // False means nothing was written since the opener, so an empty object stays {} without a line
    // step. Clearing the flag first keeps LineStep from writing a comma before the bracket.
    const bool had_value = pending_comma;
    pending_comma = false;
    // The guard keeps a surplus closer from wrapping the unsigned size.
    if (indent.size() >= 2) indent.resize(indent.size() - 2);
    if (had_value) LineStep();
    out += bracket;
    // The closed object or array is itself a value of the level around it.
    pending_comma = true;
  }

  bool format_json;
  bool pending_comma = false;
  std::string out;
  std::string indent;
};

TQZJson::TBuilder::TBuilder() : TBuilder(false) {}

TQZJson::TBuilder::TBuilder(bool format_json)
    : data_(std::make_shared<TBuilderData>(format_json)) {}

TQZJson::TBuilder& TQZJson::TBuilder::Value(TJValue value) {
  switch (value) {
    case jvBeginObject:
      data_->Open('{');
      break;
    case jvBeginArray:
      data_->Open('[');
      break;
    case jvNull:
      data_->out += "null";
      data_->pending_comma = true;
      break;
  }
  return *this;
}

TQZJson::TBuilder& TQZJson::TBuilder::Value(bool value) {
  data_->out += value ? "true" : "false";
  data_->pending_comma = true;
  return *this;
}

TQZJson::TBuilder& TQZJson::TBuilder::Value(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters; to_chars writes no terminator,
  // hence the append up to end.
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  data_->out.append(text, end);
  data_->pending_comma = true;
  return *this;
}

TQZJson::TBuilder& TQZJson::TBuilder::Value(double value) {
  core_internal::AppendFloatText(data_->out, value);
  data_->pending_comma = true;
  return *this;
}

TQZJson::TBuilder& TQZJson::TBuilder::Value(std::string_view value) {
  data_->out += '"';
  AppendEscaped(data_->out, value);
  data_->out += '"';
  data_->pending_comma = true;
  return *this;
}

TQZJson::TBuilder& TQZJson::TBuilder::ValueJson(std::string_view json) {
  data_->out += json;
  data_->pending_comma = true;
  return *this;
}

TQZJson::TBuilder& TQZJson::TBuilder::Prop(std::string_view name) {
  data_->LineStep();
  data_->out += '"';
  AppendEscaped(data_->out, name);
  data_->out += "\": ";
  return *this;
}

TQZJson::TBuilder& TQZJson::TBuilder::Elem() {
  data_->LineStep();
  return *this;
}

TQZJson::TBuilder& TQZJson::TBuilder::EndObject() {
  data_->Close('}');
  return *this;
}

TQZJson::TBuilder& TQZJson::TBuilder::EndArray() {
  data_->Close(']');
  return *this;
}

std::string TQZJson::TBuilder::ToString() const { return data_->out; }

rtl::Bytes TQZJson::TBuilder::ToUtf8() const {
  return rtl::Bytes(data_->out.begin(), data_->out.end());
}

std::string TQZJson::Escape(std::string_view text) {
  std::string out;
  // A lower bound, as escaping never shortens the text.
  out.reserve(text.size());
  AppendEscaped(out, text);
  return out;
}

TQZJson::TBuilder TQZJson::Encode(bool format_json) { return TBuilder(format_json); }

}  // namespace qz
