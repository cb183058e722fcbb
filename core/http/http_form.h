// TQZHttpForm: the builder of URL-encoded forms (form bodies, token requests). Copies of a builder
// share one output state.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/qz_export.h"
#include "platform/rtl/bytes.h"

namespace qz {

class QZ_EXPORT TQZHttpForm {
 public:
  class TBuilderData;

  class QZ_EXPORT TBuilder {
   public:
    TBuilder();
    // Appends "name=value", both URL-encoded with slashes encoded, after "&" when a pair came
    // before.
    TBuilder& Prop(std::string_view name, std::string_view value);
    TBuilder& EndForm();
    std::string ToString() const;
    // The form text as ASCII bytes: the body of a form request.
    rtl::Bytes ToUrlEncoded() const;

   private:
    std::shared_ptr<TBuilderData> data_;
  };

  static TBuilder BeginForm();
};

}  // namespace qz
