/*
 * Keeps one process-wide class pointer, null until a class is registered; the getter and the swap
 * share one function-local static, with no lock around it.
 */
#include "platform/ui/browser_control.h"

namespace qz::ui {
namespace {

const ClassInfo*& Registered() {
  static const ClassInfo* control_class = nullptr;
  return control_class;
}

}  // namespace

BrowserControl::~BrowserControl() = default;

const ClassInfo* BrowserControlClass() { return Registered(); }

const ClassInfo* SetBrowserControlClass(const ClassInfo* control_class) {
  const ClassInfo* previous = Registered();
  Registered() = control_class;
  return previous;
}

}  // namespace qz::ui
