// What design-time packages register with the host, kept per package so that unloading a package
// drops exactly its entries: palette pages, the demand-load state, property editors, unlisted
// properties, component editors and wizards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/persistent.h"

namespace qz::ide {

class Designer;
class TPropertyEditor;
class TComponentEditor;

// When the host loads a package: the ordinal the packages pass is 1 (loaded when needed).
enum class TDemandLoadState { dlDisable, dlOnDemand, dlOnStartup, dlAlways };

using TPropertyEditorClass = std::function<std::unique_ptr<TPropertyEditor>(
    Designer& designer, std::vector<rtl::Component*> selection, const rtl::PropertyInfo& property)>;
using TComponentEditorClass =
    std::function<std::unique_ptr<TComponentEditor>(rtl::Component& component, Designer& designer)>;

// A wizard a package adds to the host (a menu entry or a gallery item).
class QZ_EXPORT IWizard {
 public:
  virtual ~IWizard();
  virtual std::string GetIDString() const = 0;
  virtual std::string GetName() const = 0;
  virtual void Execute() = 0;
};

struct PaletteEntry {
  std::string package;
  std::string page;
  const rtl::ClassInfo* component_class;
};

class QZ_EXPORT Registry {
 public:
  // The package whose Register procedures run now; entries made meanwhile belong to it.
  void BeginPackage(std::string package) { current_ = std::move(package); }
  void EndPackage() { current_.clear(); }
  const std::string& CurrentPackage() const { return current_; }

  void RegisterComponents(std::string_view page, const std::vector<const rtl::ClassInfo*>& classes);
  void ForceDemandLoadState(TDemandLoadState state);
  // `component_class` null: every component class; `property_name` empty: every property of the
  // type.
  void RegisterPropertyEditor(std::string_view type_name, const rtl::ClassInfo* component_class,
                              std::string_view property_name, TPropertyEditorClass editor_class,
                              std::string_view editor_name);
  void UnlistPublishedProperty(const rtl::ClassInfo& component_class, std::string_view name);
  void RegisterComponentEditor(const rtl::ClassInfo& component_class,
                               TComponentEditorClass editor_class);
  void RegisterPackageWizard(std::unique_ptr<IWizard> wizard);

  // Drops everything the package registered.
  void UnregisterPackage(std::string_view package);

  const std::vector<PaletteEntry>& Palette() const { return palette_; }
  // The classes on a page, in registration order.
  std::vector<const rtl::ClassInfo*> PageClasses(std::string_view page) const;
  // The package's demand-load state, or null when it set none.
  const TDemandLoadState* DemandLoadState(std::string_view package) const;

  // The most specific registered editor for the property of that component class: one registered
  // for the property's name beats one for the component class, which beats one for the type alone
  // (among class registrations the nearer ancestor wins); among equals the later registration.
  // Null when none applies; editor_name receives the chosen editor's name.
  const TPropertyEditorClass* FindPropertyEditor(const rtl::ClassInfo& component_class,
                                                 const rtl::PropertyInfo& property,
                                                 std::string* editor_name = nullptr) const;
  bool IsUnlisted(const rtl::ClassInfo& component_class, std::string_view name) const;
  // The editor of the nearest registered ancestor class, or null.
  const TComponentEditorClass* FindComponentEditor(const rtl::ClassInfo& component_class) const;
  // The wizards of one package, or of all when `package` is empty.
  std::vector<const IWizard*> Wizards(std::string_view package = {}) const;

  // The editors registered, for listings: type, class, property and editor names.
  struct EditorEntry {
    std::string package;
    std::string type_name;
    const rtl::ClassInfo* component_class;
    std::string property_name;
    std::string editor_name;
    TPropertyEditorClass editor_class;
  };
  const std::vector<EditorEntry>& PropertyEditors() const { return editors_; }

 private:
  struct DemandLoad {
    std::string package;
    TDemandLoadState state;
  };
  struct Unlisted {
    std::string package;
    const rtl::ClassInfo* component_class;
    std::string name;
  };
  struct ComponentEditorEntry {
    std::string package;
    const rtl::ClassInfo* component_class;
    TComponentEditorClass editor_class;
  };
  struct WizardEntry {
    std::string package;
    std::unique_ptr<IWizard> wizard;
  };

  std::string current_;
  std::vector<PaletteEntry> palette_;
  std::vector<DemandLoad> demand_loads_;
  std::vector<EditorEntry> editors_;
  std::vector<Unlisted> unlisted_;
  std::vector<ComponentEditorEntry> component_editors_;
  std::vector<WizardEntry> wizards_;
};

// The registry packages register with: the host's own, or the one a RegistryScope names.
QZ_EXPORT Registry& TheRegistry();

// While alive, TheRegistry() is `registry` (the loader names its registry around a package's
// Register procedures).
class QZ_EXPORT RegistryScope {
 public:
  explicit RegistryScope(Registry& registry);
  RegistryScope(const RegistryScope&) = delete;
  RegistryScope& operator=(const RegistryScope&) = delete;
  ~RegistryScope();

 private:
  Registry* previous_;
};

// What a package's Register procedures call: they act on the host's registry.
QZ_EXPORT void RegisterComponents(std::string_view page,
                                  const std::vector<const rtl::ClassInfo*>& classes);
QZ_EXPORT void ForceDemandLoadState(TDemandLoadState state);
QZ_EXPORT void RegisterPropertyEditor(std::string_view type_name,
                                      const rtl::ClassInfo* component_class,
                                      std::string_view property_name,
                                      TPropertyEditorClass editor_class,
                                      std::string_view editor_name);
QZ_EXPORT void UnlistPublishedProperty(const rtl::ClassInfo& component_class, std::string_view name);
QZ_EXPORT void RegisterComponentEditor(const rtl::ClassInfo& component_class,
                                       TComponentEditorClass editor_class);
QZ_EXPORT void RegisterPackageWizard(std::unique_ptr<IWizard> wizard);

// The editor class of an editor type E, for RegisterPropertyEditor.
template <class E>
TPropertyEditorClass EditorClassOf() {
  return [](Designer& designer, std::vector<rtl::Component*> selection,
            const rtl::PropertyInfo& property) -> std::unique_ptr<TPropertyEditor> {
    return std::make_unique<E>(designer, std::move(selection), property);
  };
}

}  // namespace qz::ide
