/*
 * Keeps what packages register in flat lists, each entry tagged with the package that was current
 * at the time, and answers lookups by scanning them. Lookups by class share one measure, the
 * number of Parent() steps from the component class up to the registered one, and the two editor
 * lookups let the later entry win a tie. Unloading erases by package name, so an editor that was
 * overridden takes effect again. The free functions at the end forward to TheRegistry(), which a
 * live RegistryScope redirects.
 */
#include "platform/ide/registry.h"

#include <algorithm>

#include "platform/rtl/ascii_text.h"

namespace qz::ide {
namespace {

// How far `ancestor` lies above `component_class` (0 for the class itself), or -1.
int Distance(const rtl::ClassInfo& component_class, const rtl::ClassInfo& ancestor) {
  // Classes match by the address of their ClassInfo, not by name. If A's parent is B and B's
  // parent is C, A to C gives 2, while C to A runs off the top of the chain and gives -1.
  int distance = 0;
  for (const rtl::ClassInfo* c = &component_class; c != nullptr; c = c->Parent(), ++distance) {
    if (c == &ancestor) return distance;
  }
  return -1;
}

template <class Entry>
void DropPackage(std::vector<Entry>& entries, std::string_view package) {
  // The entries that stay keep their order, which decides ties between editors and the order of a
  // palette page.
  std::erase_if(entries, [&](const Entry& e) { return e.package == package; });
}

}  // namespace

IWizard::~IWizard() = default;

void Registry::RegisterComponents(std::string_view page,
                                  const std::vector<const rtl::ClassInfo*>& classes) {
  for (const rtl::ClassInfo* c : classes) palette_.push_back({current_, std::string(page), c});
}

void Registry::ForceDemandLoadState(TDemandLoadState state) {
  // Dropping the earlier state keeps at most one per package: the last call counts, and
  // DemandLoadState can stop at its first match.
  DropPackage(demand_loads_, current_);
  demand_loads_.push_back({current_, state});
}

void Registry::RegisterPropertyEditor(std::string_view type_name,
                                      const rtl::ClassInfo* component_class,
                                      std::string_view property_name,
                                      TPropertyEditorClass editor_class,
                                      std::string_view editor_name) {
  editors_.push_back({current_, std::string(type_name), component_class, std::string(property_name),
                      std::string(editor_name), std::move(editor_class)});
}

void Registry::UnlistPublishedProperty(const rtl::ClassInfo& component_class,
                                       std::string_view name) {
  unlisted_.push_back({current_, &component_class, std::string(name)});
}

void Registry::RegisterComponentEditor(const rtl::ClassInfo& component_class,
                                       TComponentEditorClass editor_class) {
  component_editors_.push_back({current_, &component_class, std::move(editor_class)});
}

void Registry::RegisterPackageWizard(std::unique_ptr<IWizard> wizard) {
  wizards_.push_back({current_, std::move(wizard)});
}

// The registry owns the wizards, so the package's are destroyed here. Pointers from
// DemandLoadState and the Find functions lead into these vectors: don't keep them across this call
// or a further registration.
void Registry::UnregisterPackage(std::string_view package) {
  DropPackage(palette_, package);
  DropPackage(demand_loads_, package);
  DropPackage(editors_, package);
  DropPackage(unlisted_, package);
  DropPackage(component_editors_, package);
  DropPackage(wizards_, package);
}

std::vector<const rtl::ClassInfo*> Registry::PageClasses(std::string_view page) const {
  std::vector<const rtl::ClassInfo*> classes;
  for (const PaletteEntry& e : palette_) {
    if (e.page == page) classes.push_back(e.component_class);
  }
  return classes;
}

const TDemandLoadState* Registry::DemandLoadState(std::string_view package) const {
  for (const DemandLoad& d : demand_loads_) {
    if (d.package == package) return &d.state;
  }
  return nullptr;
}

const TPropertyEditorClass* Registry::FindPropertyEditor(const rtl::ClassInfo& component_class,
                                                         const rtl::PropertyInfo& property,
                                                         std::string* editor_name) const {
  const EditorEntry* best = nullptr;
  // Rank: a name match first, then any class match, then the nearer class.
  auto rank = [&](const EditorEntry& e) {
    // The -1 of an entry without a class is never weighed against a real distance, because the
    // tuple's second element already differs.
    const int distance = e.component_class ? Distance(component_class, *e.component_class) : -1;
    // Tuples compare left to right, and the distance is negated so that nearer ranks higher. An
    // entry for the name alone gives (true, false, 1) and beats one for the exact class, (false,
    // true, 0), which in turn beats one two levels up, (false, true, -2).
    return std::tuple(!e.property_name.empty(), e.component_class != nullptr, -distance);
  };
  for (const EditorEntry& e : editors_) {
    if (!rtl::SameText(e.type_name, property.type_name)) continue;
    // Unrelated classes must go before ranking: their -1 would be negated to 1 and outrank an
    // exact match at 0.
    if (e.component_class && Distance(component_class, *e.component_class) < 0) continue;
    if (!e.property_name.empty() && !rtl::SameText(e.property_name, property.name)) continue;
    // With >= instead of >, an equal entry registered later replaces the earlier one.
    if (best == nullptr || rank(e) >= rank(*best)) best = &e;
  }
  if (best == nullptr) return nullptr;
  // Written only on a match; when null is returned the caller's string keeps its old content.
  if (editor_name != nullptr) *editor_name = best->editor_name;
  return &best->editor_class;
}

bool Registry::IsUnlisted(const rtl::ClassInfo& component_class, std::string_view name) const {
  return std::any_of(unlisted_.begin(), unlisted_.end(), [&](const Unlisted& u) {
    // Any distance from 0 up counts, so unlisting a property on a class hides it on the
    // descendants too.
    return Distance(component_class, *u.component_class) >= 0 && rtl::SameText(u.name, name);
  });
}

const TComponentEditorClass* Registry::FindComponentEditor(
    const rtl::ClassInfo& component_class) const {
  const ComponentEditorEntry* best = nullptr;
  // Has no meaning until best is set, which is why the test below checks best first.
  int best_distance = 0;
  for (const ComponentEditorEntry& e : component_editors_) {
    const int distance = Distance(component_class, *e.component_class);
    if (distance >= 0 && (best == nullptr || distance <= best_distance)) {
      best = &e;
      best_distance = distance;
    }
  }
  return best ? &best->editor_class : nullptr;
}

std::vector<const IWizard*> Registry::Wizards(std::string_view package) const {
  std::vector<const IWizard*> result;
  for (const WizardEntry& w : wizards_) {
    // The pointers are borrowed and stay good until the wizard's package is unregistered; growth
    // of the list moves only the owning pointers.
    if (package.empty() || w.package == package) result.push_back(w.wizard.get());
  }
  return result;
}

namespace {

Registry* g_scoped = nullptr;

}  // namespace

Registry& TheRegistry() {
  // Built on the first call, so a registration made during static initialisation already finds it.
  static Registry registry;
  return g_scoped ? *g_scoped : registry;
}

// Remembering the previous registry lets scopes nest, provided they end in reverse order. The
// registry is borrowed and must outlive the scope.
RegistryScope::RegistryScope(Registry& registry) : previous_(g_scoped) { g_scoped = &registry; }
RegistryScope::~RegistryScope() { g_scoped = previous_; }

void RegisterComponents(std::string_view page, const std::vector<const rtl::ClassInfo*>& classes) {
  TheRegistry().RegisterComponents(page, classes);
}
void ForceDemandLoadState(TDemandLoadState state) { TheRegistry().ForceDemandLoadState(state); }
void RegisterPropertyEditor(std::string_view type_name, const rtl::ClassInfo* component_class,
                            std::string_view property_name, TPropertyEditorClass editor_class,
                            std::string_view editor_name) {
  TheRegistry().RegisterPropertyEditor(type_name, component_class, property_name,
                                       std::move(editor_class), editor_name);
}
void UnlistPublishedProperty(const rtl::ClassInfo& component_class, std::string_view name) {
  TheRegistry().UnlistPublishedProperty(component_class, name);
}
void RegisterComponentEditor(const rtl::ClassInfo& component_class,
                             TComponentEditorClass editor_class) {
  TheRegistry().RegisterComponentEditor(component_class, std::move(editor_class));
}
void RegisterPackageWizard(std::unique_ptr<IWizard> wizard) {
  TheRegistry().RegisterPackageWizard(std::move(wizard));
}

}  // namespace qz::ide
