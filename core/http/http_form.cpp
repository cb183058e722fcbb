/*
 * Builds a URL-encoded form by appending each pair to one string that copies of a builder share,
 * so a pair added through one copy shows in the others.
 */
#include "core/http/http_form.h"

#include "core/internal/url_encoding.h"

namespace qz {

class TQZHttpForm::TBuilderData {
 public:
  std::string out;
  bool pending_separator = false;
};

TQZHttpForm::TBuilder::TBuilder() : data_(std::make_shared<TBuilderData>()) {}

TQZHttpForm::TBuilder& TQZHttpForm::TBuilder::Prop(std::string_view name, std::string_view value) {
  // The separator goes before a pair, so no "&" trails: a=1, then b=2, gives "a=1&b=2".
  if (data_->pending_separator) data_->out += '&';
  core_internal::AppendFormEncoded(data_->out, name, true);
  data_->out += '=';
  core_internal::AppendFormEncoded(data_->out, value, true);
  data_->pending_separator = true;
  return *this;
}

TQZHttpForm::TBuilder& TQZHttpForm::TBuilder::EndForm() {
  data_->pending_separator = false;
  return *this;
}

std::string TQZHttpForm::TBuilder::ToString() const { return data_->out; }

rtl::Bytes TQZHttpForm::TBuilder::ToUrlEncoded() const {
  return rtl::Bytes(data_->out.begin(), data_->out.end());
}

TQZHttpForm::TBuilder TQZHttpForm::BeginForm() { return TBuilder(); }

}  // namespace qz
