#include "platform/ui/form_handle.h"

#include <unordered_map>

#include "platform/ui/component.h"
#include "platform/ui/form.h"

namespace qz::ui {
namespace {

struct HandleTable {
  WindowHandle last = 0;
  std::unordered_map<const Form*, WindowHandle> by_form;
  std::unordered_map<WindowHandle, ComponentRef<Form>> by_handle;

  // Forgets the forms that are gone, so that a new form at a freed address gets a new number.
  void Prune() {
    for (auto it = by_handle.begin(); it != by_handle.end();) {
      if (it->second) {
        ++it;
        continue;
      }
      for (auto f = by_form.begin(); f != by_form.end(); ++f) {
        if (f->second == it->first) {
          by_form.erase(f);
          break;
        }
      }
      it = by_handle.erase(it);
    }
  }
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

WindowHandle HandleOfForm(const Form* form) {
  if (form == nullptr) return 0;
  HandleTable& table = Table();
  table.Prune();
  auto found = table.by_form.find(form);
  if (found != table.by_form.end()) return found->second;
  WindowHandle handle = ++table.last;
  table.by_form.emplace(form, handle);
  table.by_handle.emplace(handle, ComponentRef<Form>(const_cast<Form*>(form)));
  return handle;
}

Form* FormOfHandle(WindowHandle handle) {
  auto& by_handle = Table().by_handle;
  auto found = by_handle.find(handle);
  return found == by_handle.end() ? nullptr : found->second.get();
}

}  // namespace qz::ui
