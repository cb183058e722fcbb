// Percent-encoding of URL text over UTF-8 bytes: letters, digits and "-._*" stay, "/" stays unless
// slashes are encoded, every other byte becomes "%XX" (upper-case hex). A space is "+" in queries
// and forms but "%20" in paths, where "+" is a literal plus.
#pragma once

#include <string>
#include <string_view>

namespace qz::core_internal {

void AppendQueryEncoded(std::string& out, std::string_view text, bool encode_slash);
void AppendPathEncoded(std::string& out, std::string_view text, bool encode_slash);

std::string QueryEncode(std::string_view text, bool encode_slash);
std::string PathEncode(std::string_view text, bool encode_slash);

}  // namespace qz::core_internal
