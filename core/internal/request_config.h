// The interpreter of request configurations: the compact strings in operation descriptors that
// name method and URL template, query parameters, headers and body, with property references
// into the operation's parameter object.
//
//   configuration := { "R" method string | "Q" [string] expr | "B" {header} content }
//   string        := '"' { char | '""' | propref } ( '"' | end )
//   propref       := "<" ["+"] digits ">"           (id = level * 256 + index)
//   expr          := "S" string | propref
//   header        := "H" [string] expr
//   content       := expr | "F" {"P" string expr} "E" | "J" {member} "E"
//                  | "M" [string] {"B" {header} content} "E" | "Z" | (nothing)
//   member        := "P" string expr | "P" string "O" {member} "E"
#pragma once

#include <string>
#include <string_view>

#include "core/datatypes/object.h"
#include "core/http/http_client.h"
#include "core/http/http_request.h"

namespace qz::core_internal {

// How deep JSON objects and multipart bodies may nest in one configuration; deeper is refused.
inline constexpr int kMaxConfigNesting = 32;

// What a request gets from its service component: the client that creates it and the
// credentials attached after "R" (the API key as query "key", otherwise the bearer token;
// neither for a route that takes no authentication).
struct RequestAccess {
  TQZHttpClient* client;
  std::string api_key;
  std::string token;
  bool with_credentials = true;
};

// Interprets `config` into `request` ("R" replaces it with a new request of the client).
// Throws EQZNullError "Request path parameter "%s" is not specified." for an unset property in
// a string, EQZRestError "Request path parameter "%s" cannot be ..." for a path parameter of "",
// "." or ".." (and "... cannot hold the segment ..." for such a segment of a reserved one),
// EQZRestError "Invalid request configuration ..." for text outside the grammar or an unknown
// property id; errors of the values and the body tree pass through.
void InterpretRequestConfig(std::string_view config, const QZObject::TTypeInfo& type,
                            const QZObject* data, const RequestAccess& access,
                            TQZHttpRequest& request);

}  // namespace qz::core_internal
