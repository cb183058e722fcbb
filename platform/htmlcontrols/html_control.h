// The HTML-control interface every HTML control implements (reached with dynamic_cast), and the
// control base that keeps the name/value pairs the interface sets.
#pragma once

#include <map>
#include <string>

#include "platform/qz_export.h"
#include "platform/ui/control.h"

namespace qz::htmlcontrols {

class QZ_EXPORT IQZHTMLControl {
 public:
  virtual ~IQZHTMLControl();
  virtual std::string GetHTML() const = 0;
  virtual void SetHTML(const std::string& html) = 0;
  // Sets a named value the control's HTML may refer to (an empty value removes the name).
  virtual void SetNameValue(const std::string& name, const std::string& value) = 0;
};

class QZ_EXPORT TQZHTMLControlBase : public ui::CustomControl, public IQZHTMLControl {
  QZ_UI_CLASS(TQZHTMLControlBase)
  explicit TQZHTMLControlBase(rtl::Component* owner) : ui::CustomControl(owner) {}
  void SetNameValue(const std::string& name, const std::string& value) override;
  // The value set under the name, or empty.
  std::string NameValue(const std::string& name) const;

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace qz::htmlcontrols
