// What the system-browser sign-ins show when no browser could be opened: a window that says so
// and holds the authorization address, selectable and with a button that copies it, for the user
// to open in a browser by hand. The sign-in goes on waiting meanwhile, and ends the window when
// the browser's redirect arrives.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/form.h"

namespace qz::core_internal {

class AddressDialog {
 public:
  AddressDialog();
  ~AddressDialog();
  AddressDialog(const AddressDialog&) = delete;
  AddressDialog& operator=(const AddressDialog&) = delete;

  // Opens `url` in the system browser; when that fails, shows the window with it modally until
  // the user closes it or Close ends it. True when the browser opened.
  bool OpenInBrowser(const std::string& url);
  // Ends the window while it shows; does nothing otherwise.
  void Close();
  // The window while it shows; null otherwise.
  ui::Form* Window() const { return form_.get(); }

 private:
  std::unique_ptr<ui::Form> form_;
};

}  // namespace qz::core_internal
