// Helpers the service fakes share to read requests and answer errors.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/loopback_server.h"

namespace qz::testing {

// The first group of the first match of `pattern` in `text`; "" when nothing matches.
std::string FirstMatch(const std::string& text, const std::string& pattern);
// A query value with "+" read as a blank and %XX escapes decoded.
std::string QueryDecoded(const std::string& text);
// The value of the first string member `name` of a JSON text, its escapes read; "" when absent.
std::string JsonString(const std::string& json, const std::string& name);
// A JSON text without the blanks between its tokens.
std::string CompactJson(const std::string& json);
// `text` as a JSON string, quotes and backslashes escaped.
std::string JsonQuote(const std::string& text);
// A Google API error answer.
ScriptedResponse GoogleError(int status, const std::string& reason);
// The page of a Google listing that the request `target` asks for by its pageToken, as the
// object of the JSON members `head` (each followed by a comma), then, before the last page,
// "nextPageToken" (a "p" and the position of the next page's first item), then `member`: an
// array of at most `page_size` of `items` (JSON texts). A 400 answer for any other token.
ScriptedResponse GooglePage(const std::string& head, const std::string& member,
                            const std::vector<std::string>& items, std::size_t page_size,
                            const std::string& target);
// The decoded value of parameter `name` in a request target's query; "" when absent.
std::string QueryValue(const std::string& target, const std::string& name);
// The page size a Google listing request `target` asks for by maxResults, `by_default` when it
// names none, at most `cap`.
std::size_t MaxResults(const std::string& target, std::size_t by_default, std::size_t cap);

}  // namespace qz::testing
