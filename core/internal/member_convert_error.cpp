/*
 * Builds conversion errors whose message names the member by its path from the outside in. The
 * reason and the path are stored apart from the finished message, so each enclosing member can
 * make a new error with a longer path instead of editing text.
 */
#include "core/internal/member_convert_error.h"

#include <utility>

#include "platform/rtl/escaped_controls.h"
#include "platform/rtl/exception_class_name.h"

namespace qz::core_internal {
namespace {

// Error reports show it as the conversion error it stands for.
const rtl::ExceptionClassNameRegistration kShownAs(typeid(MemberConvertError), "EConvertError");

std::string NamedMessage(const std::string& what, const std::string& path) {
  return path.empty() ? what : what + " in member " + path;
}

}  // namespace

// The base is built first, from the still intact arguments; only then are they moved into the
// fields.
MemberConvertError::MemberConvertError(std::string what, std::string path)
    : rtl::ConvertError(NamedMessage(what, path)), what_(std::move(what)), path_(std::move(path)) {}

MemberConvertError::~MemberConvertError() = default;

// Prepends the name: an error at "size" passed through "files" becomes "files.size". It starts
// from what_, not from the full message, so " in member" appears once.
MemberConvertError MemberConvertError::InMember(std::string_view name) const {
  std::string path(name);
  if (!path_.empty()) path += "." + path_;
  return MemberConvertError(what_, std::move(path));
}

MemberConvertError NotAValid(std::string_view json, std::string_view kind) {
  return MemberConvertError("'" + rtl::EscapeControls(json) + "' is not a valid " +
                            std::string(kind));
}

ValueKindError::ValueKindError(std::string_view json, std::string_view kind)
    : refusal_(NotAValid(json, kind)) {}

ValueKindError::~ValueKindError() = default;

}  // namespace qz::core_internal
