// The size an answer states for its body besides Content-Length: a Dropbox download carries its
// file's metadata, "size" included, in the Dropbox-API-Result field. A body that ends with its
// connection, without a length, is checked against it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qz::core_internal {

// The "size" member of a Dropbox-API-Result value, when it is a JSON object holding a whole
// number there; nullopt otherwise.
std::optional<std::uint64_t> StatedBodySize(std::string_view dropbox_api_result);

}  // namespace qz::core_internal
