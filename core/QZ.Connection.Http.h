// Unit QZ.Connection.Http: JSON and form builders, RFC 3339 text, and the HTTP client and request
// with their streamed body tree. Each concept has its own header under core/http/.
#pragma once

#include "core/http/body_tree.h"
#include "core/http/http_client.h"
#include "core/http/http_errors.h"
#include "core/http/http_form.h"
#include "core/http/http_request.h"
#include "core/http/http_server.h"
#include "core/http/json_builder.h"
#include "core/http/json_decode.h"
#include "core/http/rfc3339.h"
