/*
 * Takes a redirect's query apart and builds the HTML page that reports an error.
 * ParseRedirectQuery cuts the raw text at its separators and passes each piece through FormDecode,
 * and ErrorPage passes both of its texts through HtmlEscape. The functions share no state.
 */
#include "core/internal/oauth_redirect.h"

namespace qz::core_internal {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string FormDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      // "%2F" gives 2 * 16 + 15 = 47, a slash. The result is one byte, so a multi-byte character
      // comes from several escapes in a row.
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

RedirectQuery ParseRedirectQuery(std::string_view path) {
  const auto question = path.find('?');
  std::string_view query = question == std::string_view::npos ? path : path.substr(question);
  if (!query.empty()) query.remove_prefix(1);

  std::optional<std::string> code, error, description, state;
  while (!query.empty()) {
    const auto amp = query.find('&');
    // Pairs are cut before decoding, so an escaped "%26" or "%3D" stays part of its value. Without
    // a further "&", amp is npos and substr takes the rest.
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // The first "=" splits the pair; later ones belong to the value. A pair without "=" has an
    // empty value.
    const auto equals = pair.find('=');
    const std::string name = FormDecode(pair.substr(0, equals));
    std::string_view raw =
        equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    std::optional<std::string>* slot = name == "code"                ? &code
                                       : name == "error"             ? &error
                                       : name == "error_description" ? &description
                                       : name == "state"             ? &state
                                                                     : nullptr;
    // Skips unknown names and repeats. A first pair with an empty value fills its slot too, so
    // "code=&code=x" gives an empty code.
    if (!slot || *slot) continue;
    // Done on the raw text, so that a "#" written as "%23" remains in the code.
    if (slot == &code && !raw.empty() && raw.back() == '#') raw.remove_suffix(1);
    *slot = FormDecode(raw);
  }

  RedirectQuery result;
  result.state = std::move(state);
  if (error) {
    // Copies *error where it is needed, because the next line moves from it. A description without
    // an "error" pair is dropped.
    result.error = description && !description->empty() ? *description : *error;
    result.error_code = std::move(*error);
  } else {
    result.code = std::move(code);
  }
  return result;
}

// One pass over the input, so the "&" of an entity just written is not escaped again.
std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string ErrorPage(std::string_view error, std::string_view path) {
  return "<!doctype html><html lang=\"en\">Error: " + HtmlEscape(error) +
         "<br>Redirect URL: " + HtmlEscape(path) + "</html>";
}

}  // namespace qz::core_internal
