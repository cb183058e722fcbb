/*
 * Keeps an HTML control's name/value pairs in a map that holds no empty value, so a cleared name
 * and one that was not set read back alike.
 */
#include "platform/htmlcontrols/html_control.h"

namespace qz::htmlcontrols {

IQZHTMLControl::~IQZHTMLControl() = default;

QZ_UI_DEFINE_CLASS(TQZHTMLControlBase, ui::CustomControl)

void TQZHTMLControlBase::SetNameValue(const std::string& name, const std::string& value) {
  if (value.empty())
    values_.erase(name);
  else
    values_[name] = value;
}

std::string TQZHTMLControlBase::NameValue(const std::string& name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? std::string() : it->second;
}

}  // namespace qz::htmlcontrols
