// A web browser control as the layer knows it without a browser engine: navigating, how far the
// current document has come, and loading a document from text. The engine's library (uiweb)
// registers its control class here when a program links it, so code that merely may show a page
// (an input dialog) never loads the engine itself.
#pragma once

#include <string>

#include "platform/qz_export.h"
#include "platform/ui/persistent.h"

namespace qz::ui {

// How far the current document has come, in the platform's order.
enum class BrowserReadyState { rsUninitialized, rsLoading, rsLoaded, rsInteractive, rsComplete };

class QZ_EXPORT BrowserControl {
 public:
  virtual ~BrowserControl();
  virtual void Navigate(const std::string& url) = 0;
  // rsUninitialized until the first navigation or document.
  virtual BrowserReadyState ReadyState() const = 0;
  // A document is shown (its load has ended).
  virtual bool HasDocument() const = 0;
  // Replaces the current document by `html` (UTF-8), as if it was loaded from a stream; the
  // ready state starts again from loading.
  virtual void LoadDocument(const std::string& html) = 0;
};

// The registered browser control class (a WinControl that is a BrowserControl), or null when
// the program has none.
QZ_EXPORT const ClassInfo* BrowserControlClass();
// Registers `control_class` (null: none) and returns the class it replaces.
QZ_EXPORT const ClassInfo* SetBrowserControlClass(const ClassInfo* control_class);

}  // namespace qz::ui
