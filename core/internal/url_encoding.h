// Percent-encoding of URL text over UTF-8 bytes: letters, digits and "-._*" stay, "/" stays unless
// slashes are encoded, every other byte becomes "%XX" (upper-case hex). A space is "%20" in URL
// paths and query strings, as the real clients send it (DESIGN, fault fixes); form bodies and
// TQZHttpClient::UrlEncode write it "+".
#pragma once

#include <string>
#include <string_view>

namespace qz::core_internal {

// A path segment, or a name or value of the query.
void AppendComponentEncoded(std::string& out, std::string_view text, bool encode_slash);
// A name or value of a form body.
void AppendFormEncoded(std::string& out, std::string_view text, bool encode_slash);

std::string ComponentEncode(std::string_view text, bool encode_slash);
std::string FormEncode(std::string_view text, bool encode_slash);

}  // namespace qz::core_internal
