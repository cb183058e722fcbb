/*
 * Splits the text at "&" and each pair at its first "=", and decodes only afterwards, so that an
 * encoded "%26" or "%3D" stays inside its value.
 */
#include "tests/support/sign_in/form_params.h"

#include <algorithm>

namespace qz::testing {
namespace {

std::string FormDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      // "4%2Fcode-1" becomes "4/code-1"; a "%" with fewer than two characters after it is copied
      // as it stands.
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::map<std::string, std::string> FormParams(std::string_view text) {
  if (const auto q = text.find('?'); q != std::string_view::npos) text.remove_prefix(q + 1);
  std::map<std::string, std::string> params;
  while (!text.empty()) {
    const std::string_view pair = text.substr(0, text.find('&'));
    const auto eq = pair.find('=');
    params[FormDecode(pair.substr(0, eq))] =
        eq == std::string_view::npos ? "" : FormDecode(pair.substr(eq + 1));
    // The last pair has no "&" behind it, so its size plus one would reach past the end without
    // the min.
    text.remove_prefix(std::min(text.size(), pair.size() + 1));
  }
  return params;
}

std::string FormParam(std::string_view text, const std::string& name) {
  const auto params = FormParams(text);
  const auto found = params.find(name);
  return found == params.end() ? std::string() : found->second;
}

}  // namespace qz::testing
