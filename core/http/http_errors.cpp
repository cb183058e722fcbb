/*
 * Ties every EQZHttpError to one message format shared across the class, which the constructors
 * hand to the base and the static accessors read and switch.
 */
#include "core/http/http_errors.h"

#include <utility>

namespace qz {
namespace {

HttpErrorFormat format;

}  // namespace

EQZHttpError::EQZHttpError(int status_code, std::string status_text, std::string error_info)
    : HttpStatusError(format, status_code, std::move(status_text), std::move(error_info)) {}

EQZHttpError::EQZHttpError(int status_code, std::string status_text, std::string error_info,
                           HttpHeaderFields headers)
    : HttpStatusError(format, status_code, std::move(status_text), std::move(error_info),
                      std::move(headers)) {}

// Defined out of line so that the vtable has one home.
EQZHttpError::~EQZHttpError() = default;

bool EQZHttpError::ShortFormat() { return format.Short(); }
void EQZHttpError::SetShortFormat(bool value) { format.SetShort(value); }

EQZHttpClient::~EQZHttpClient() = default;

}  // namespace qz
