/*
 * Turns a Hive into text and back, one line per key or value. SerializeHive follows the hive's key
 * order and quotes names and text so that a value stays on one line; ParseHive cuts the text at
 * newlines first, then reads a value line with ReadQuoted and ReadData. Both directions must stay
 * matched: an escape or data form that one writes has to be accepted by the other. Parsing stops
 * at the first bad line and returns no partial hive.
 */
#include "platform/registry/registry_format.h"

#include <charconv>
#include <cstdio>

namespace qz::registry_internal {
namespace {

using registry::Binary;
using registry::Data;
using registry::Hive;
using registry::Key;

// ParseHive compares the first line with this byte for byte, so changing it makes stores already
// written unreadable.
constexpr std::string_view kHeader = "QZ Registry 1";
constexpr char kHexDigits[] = "0123456789abcdef";

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      // Newlines have to be escaped, since ParseHive splits at them before it looks at quotes.
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Other control bytes become two hex digits, 0x1b giving \x1b, while bytes from 0x80 up
        // pass unchanged. The unsigned copy matters: as a signed char those bytes would be
        // negative and count as below 0x20.
        if (byte < 0x20 || byte == 0x7f) {
          out += "\\x";
          out += kHexDigits[byte >> 4];
          out += kHexDigits[byte & 0xf];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendData(std::string& out, const Data& data) {
  if (const auto* text = std::get_if<std::string>(&data)) {
    AppendQuoted(out, *text);
  } else if (const auto* number = std::get_if<std::uint32_t>(&data)) {
    // Eight digits and the terminating null. ReadData insists on exactly eight, so the zero
    // padding is required: 31 becomes 0000001f.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(*number));
    out += "dword:";
    out += digits;
  } else {
    out += "hex:";
    const auto& bytes = std::get<Binary>(data);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (i != 0) out += ',';
      out += kHexDigits[bytes[i] >> 4];
      out += kHexDigits[bytes[i] & 0xf];
    }
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted string at the start of `in` and advances past it.
std::optional<std::string> ReadQuoted(std::string_view& in) {
  if (in.empty() || in.front() != '"') return std::nullopt;
  std::string text;
  std::size_t i = 1;
  for (; i < in.size() && in[i] != '"'; ++i) {
    if (in[i] != '\\') {
      text += in[i];
      continue;
    }
    if (++i == in.size()) return std::nullopt;
    switch (in[i]) {
      case '"':
        text += '"';
        break;
      case '\\':
        text += '\\';
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      case 't':
        text += '\t';
        break;
      case 'x': {
        if (i + 2 >= in.size()) return std::nullopt;
        int high = HexValue(in[i + 1]), low = HexValue(in[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        text += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  if (i == in.size()) return std::nullopt;
  // Only success moves `in`. Here i is the closing quote: for "ab"="c" it is 3, and ="c" is left.
  in.remove_prefix(i + 1);
  return text;
}

std::optional<Data> ReadData(std::string_view in) {
  if (!in.empty() && in.front() == '"') {
    auto text = ReadQuoted(in);
    if (!text || !in.empty()) return std::nullopt;
    return Data(std::move(*text));
  }
  if (in.starts_with("dword:")) {
    in.remove_prefix(6);
    std::uint32_t number = 0;
    auto [end, ec] = std::from_chars(in.data(), in.data() + in.size(), number, 16);
    // from_chars alone would take fewer digits; the length test refuses dword:1f and also rules
    // out overflow.
    if (ec != std::errc() || end != in.data() + in.size() || in.size() != 8) return std::nullopt;
    return Data(number);
  }
  if (in.starts_with("hex:")) {
    in.remove_prefix(4);
    Binary bytes;
    while (!in.empty()) {
      if (in.size() < 2 || HexValue(in[0]) < 0 || HexValue(in[1]) < 0) return std::nullopt;
      bytes.push_back(static_cast<std::uint8_t>(HexValue(in[0]) * 16 + HexValue(in[1])));
      in.remove_prefix(2);
      if (!in.empty()) {
        // A comma must have a byte after it, so 01,ff gives 1 and 255 while a trailing comma is
        // refused.
        if (in.front() != ',' || in.size() == 1) return std::nullopt;
        in.remove_prefix(1);
      }
    }
    return Data(std::move(bytes));
  }
  return std::nullopt;
}

}  // namespace

std::string SerializeHive(const Hive& hive) {
  std::string out(kHeader);
  out += '\n';
  for (const Key* key : hive.Keys()) {
    out += '[';
    // Written unescaped: Hive refuses paths with control characters, so a newline cannot break the
    // line. A key without values gets its line too and so survives a reload.
    out += key->Path();
    out += "]\n";
    for (const auto& value : key->Values()) {
      AppendQuoted(out, value.name);
      out += '=';
      AppendData(out, value.data);
      out += '\n';
    }
  }
  return out;
}

std::optional<Hive> ParseHive(std::string_view text, std::string& error) {
  Hive hive;
  Key* key = nullptr;
  int line_number = 0;
  bool header_seen = false;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++line_number;
    auto fail = [&](std::string_view what) {
      error = "line " + std::to_string(line_number) + ": " + std::string(what);
      return std::nullopt;
    };
    if (!header_seen) {
      if (line != kHeader) return fail("not a registry store");
      header_seen = true;
      continue;
    }
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line.size() < 3 || line.back() != ']') return fail("bad key line");
      try {
        // The pointer stays valid while later lines add keys, since std::map does not move its
        // elements. A repeated key line continues the same key, and a repeated value name replaces
        // the earlier data.
        key = &hive.Create(line.substr(1, line.size() - 2));
      } catch (const registry::ERegistryError&) {
        return fail("bad key name");
      }
      continue;
    }
    if (key == nullptr) return fail("value outside a key");
    auto name = ReadQuoted(line);
    if (!name || line.empty() || line.front() != '=') return fail("bad value name");
    auto data = ReadData(line.substr(1));
    if (!data) return fail("bad value data");
    key->Write(*name, std::move(*data));
  }
  // Only empty text gets here without a header, as a first line either matches it or fails.
  if (!header_seen) {
    error = "empty store";
    return std::nullopt;
  }
  return hive;
}

}  // namespace qz::registry_internal
