#include "core/internal/uri_reference.h"

#include <algorithm>

namespace qz::core_internal {
namespace {

// The text from `text`'s start to the first of `ends` (all of it when there is none); removed
// from `text`.
std::string_view TakeUntil(std::string_view& text, std::string_view ends) {
  const std::size_t end = std::min(text.find_first_of(ends), text.size());
  const std::string_view taken = text.substr(0, end);
  text.remove_prefix(end);
  return taken;
}

// A scheme as section 3.1 writes it: a letter, then letters, digits, "+", "-" and ".".
bool IsScheme(std::string_view text) {
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  return !text.empty() && letter(text.front()) &&
         std::all_of(text.begin() + 1, text.end(), [&](char c) {
           return letter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
         });
}

// The output of section 5.2.4 without its last segment and the "/" before it.
void DropLastSegment(std::string& output) {
  const std::size_t slash = output.rfind('/');
  output.erase(slash == std::string::npos ? 0 : slash);
}

// Section 5.2.3: the reference's path appended to all but the last segment of the base's.
std::string MergePaths(const UriReference& base, std::string_view path) {
  if (base.authority && base.path.empty()) return "/" + std::string(path);
  const std::size_t slash = base.path.rfind('/');
  const std::string_view kept =
      slash == std::string_view::npos ? std::string_view() : base.path.substr(0, slash + 1);
  return std::string(kept) + std::string(path);
}

}  // namespace

UriReference SplitUriReference(std::string_view text) {
  UriReference parts;
  const std::size_t colon = text.find_first_of(":/?#");
  if (colon != std::string_view::npos && text[colon] == ':' && IsScheme(text.substr(0, colon))) {
    parts.scheme = text.substr(0, colon);
    text.remove_prefix(colon + 1);
  }
  if (text.starts_with("//")) {
    text.remove_prefix(2);
    parts.authority = TakeUntil(text, "/?#");
  }
  parts.path = TakeUntil(text, "?#");
  if (text.starts_with('?')) {
    text.remove_prefix(1);
    parts.query = TakeUntil(text, "#");
  }
  if (text.starts_with('#')) parts.fragment = text.substr(1);
  return parts;
}

std::string RemoveDotSegments(std::string_view input) {
  std::string output;
  while (!input.empty()) {
    if (input.starts_with("../")) {
      input.remove_prefix(3);
    } else if (input.starts_with("./")) {
      input.remove_prefix(2);
    } else if (input.starts_with("/./")) {
      input.remove_prefix(2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.starts_with("/../")) {
      input.remove_prefix(3);
      DropLastSegment(output);
    } else if (input == "/..") {
      input = "/";
      DropLastSegment(output);
    } else if (input == "." || input == "..") {
      input = {};
    } else {
      const std::size_t end = std::min(input.find('/', 1), input.size());
      output.append(input.substr(0, end));
      input.remove_prefix(end);
    }
  }
  return output;
}

std::string ResolveUriReference(std::string_view base_text, std::string_view reference) {
  const UriReference base = SplitUriReference(base_text);
  const UriReference r = SplitUriReference(reference);
  UriReference target;
  std::string path;
  if (r.scheme) {
    target = r;
    path = RemoveDotSegments(r.path);
  } else {
    target.scheme = base.scheme;
    if (r.authority) {
      target.authority = r.authority;
      path = RemoveDotSegments(r.path);
      target.query = r.query;
    } else {
      target.authority = base.authority;
      if (r.path.empty()) {
        path = std::string(base.path);
        target.query = r.query ? r.query : base.query;
      } else {
        path = RemoveDotSegments(r.path.starts_with('/') ? std::string(r.path)
                                                         : MergePaths(base, r.path));
        target.query = r.query;
      }
    }
  }
  target.fragment = r.fragment;

  std::string result;
  if (target.scheme) result.append(*target.scheme).append(":");
  if (target.authority) result.append("//").append(*target.authority);
  result.append(path);
  if (target.query) result.append("?").append(*target.query);
  if (target.fragment) result.append("#").append(*target.fragment);
  return result;
}

}  // namespace qz::core_internal
