#include "wrappers/internal/required_member.h"

#include <string>

#include "wrappers/QZ.CWrappers.WrapperUtils.h"

namespace qz::cloudwrap_internal {

void RequireMember(const QZString& value, std::string_view member) {
  if (!value.HasValue()) {
    throw EQZRestWrapperError("The service sent no usable answer: \"" + std::string(member) +
                              "\" is missing.");
  }
}

}  // namespace qz::cloudwrap_internal
