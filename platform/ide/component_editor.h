// Component editors: the verbs the designer's context menu offers on a component and what a
// double click does. TDefaultEditor edits the component's first event; TCollectionEditor opens
// the collection editor of a collection property.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/qz_export.h"
#include "platform/rtl/component.h"

namespace qz::ide {

class Designer;

class QZ_EXPORT TComponentEditor {
 public:
  TComponentEditor(rtl::Component& component, Designer& designer)
      : component_(component), designer_(designer) {}
  virtual ~TComponentEditor();

  virtual int GetVerbCount() const { return 0; }
  virtual std::string GetVerb(int /*index*/) const { return {}; }
  virtual void ExecuteVerb(int /*index*/) {}
  // A double click: the first verb, when there is one.
  virtual void Edit();

  rtl::Component& Component() const { return component_; }
  Designer& GetDesigner() const { return designer_; }

 private:
  rtl::Component& component_;
  Designer& designer_;
};

class QZ_EXPORT TDefaultEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  void Edit() override;
};

// Opens the collection editor on the collection property named by CollectionName.
class QZ_EXPORT TCollectionEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  int GetVerbCount() const override { return 1; }
  std::string GetVerb(int index) const override;
  void ExecuteVerb(int index) override;

 protected:
  virtual std::string CollectionName() const = 0;
};

// Shows the collection editor of the component's collection property; the host installs the
// window (SetCollectionEditorShower), a host without one does nothing.
using TCollectionEditorShower =
    std::function<void(Designer& designer, rtl::Component& component, std::string_view property)>;
QZ_EXPORT void SetCollectionEditorShower(TCollectionEditorShower shower);
QZ_EXPORT void ShowCollectionEditor(Designer& designer, rtl::Component& component,
                                    std::string_view property);

}  // namespace qz::ide
