#include "design/host/host_window.h"

#include <algorithm>

#include "design/host/about_box_form.h"
#include "platform/ide/collection_editor_form.h"
#include "platform/ide/component_editor.h"
#include "platform/ui/message_box.h"

namespace qz::design {
namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 760;
constexpr int kPaletteHeight = 190;
constexpr int kInspectorWidth = 280;
constexpr int kDockWidth = 320;
// The least the window shrinks to: the inspector, some form and the dock side by side, and a
// palette row under the menu above the inspector's first rows; what does not fit scrolls.
constexpr int kMinWidth = 800;
constexpr int kMinHeight = 480;
constexpr char kTitle[] = "QZ design-time host";

}  // namespace

HostWindow::HostWindow(const ide::Registry& registry)
    : ui::Form(nullptr),
      registry_(registry),
      form_(designer_, "Form1"),
      inspector_(designer_, registry),
      previous_services_(ide::IDEServices()) {
  SetCaption(kTitle);
  SetConstraints({.min_width = kMinWidth, .min_height = kMinHeight});
  // The window with its frame fits the work area of the display it shows on, centred there (the
  // position is the frame's, the size the client area's).
  const ui::Rect area = PlacementMonitor().work_area;
  const ui::Size frame = FrameSize();
  const int width = std::min(kWidth, area.Width() - frame.cx);
  const int height = std::min(kHeight, area.Height() - frame.cy);
  SetBounds(area.left + (area.Width() - width - frame.cx) / 2,
            area.top + (area.Height() - height - frame.cy) / 2, width, height);
  ide::IDEServices() = {&menu_, &about_box_, &splash_, &theming_, nullptr};

  SetKeyPreview(true);
  menu_bar_ = ui::NewOwned<MenuBar>(*this, menu_.MainMenu());
  menu_bar_->SetParent(this);
  menu_bar_->SetAlign(ui::Align::alTop);

  palette_ = ui::NewOwned<ui::PageControl>(*this);
  palette_->SetParent(this);
  palette_->SetHeight(kPaletteHeight);
  palette_->SetAlign(ui::Align::alTop);
  palette_->SetTop(menu_bar_->Height());

  inspector_view_ = ui::NewOwned<InspectorView>(*this, inspector_);
  inspector_view_->SetParent(this);
  inspector_view_->SetWidth(kInspectorWidth);
  inspector_view_->SetAlign(ui::Align::alLeft);
  inspector_view_->on_edited = [this] { FormView().Invalidate(); };

  dock_panel_ = ui::NewOwned<ui::Panel>(*this);
  dock_panel_->SetParent(this);
  dock_panel_->SetBevelOuter(ui::BevelStyle::bvLowered);
  dock_panel_->SetWidth(kDockWidth);
  dock_panel_->SetAlign(ui::Align::alRight);
  dock_ = std::make_unique<DockSite>(*dock_panel_);
  ide::IDEServices().dock = dock_.get();
  // A collection property opens the host's collection editor.
  ide::SetCollectionEditorShower(
      [](ide::Designer& designer, rtl::Component& component, std::string_view property) {
        if (auto* collection =
                dynamic_cast<rtl::Collection*>(rtl::GetPublishedObject(component, property)))
          ide::ShowCollectionEditor(designer, component, *collection, property);
      });

  form_view_ = ui::NewOwned<DesignFormView>(*this, form_, registry);
  form_view_->SetParent(this);
  form_view_->SetAlign(ui::Align::alClient);
  form_view_->on_dropped = [this] {
    for (PaletteView* view : palette_views_) view->SetPicked(-1);
  };

  UpdatePalette();
  WireMenu();
  designer_.AddNotify(this);
  SelectionChanged({});
}

HostWindow::~HostWindow() {
  designer_.RemoveNotify(this);
  dock_.reset();  // frees the docked frames while their site is still there
  ide::SetCollectionEditorShower(nullptr);
  ide::IDEServices() = previous_services_;
}

void HostWindow::LoadPackages(ide::PackageLoader& loader,
                              const std::vector<std::string>& libraries) {
  for (const std::string& library : libraries) loader.Load(library);
  UpdatePalette();
}

void HostWindow::UpdatePalette() {
  for (PalettePage& page : BuildPalette(registry_)) {
    if (PaletteView* shown = PaletteViewOf(page.name)) {
      shown->SetPage(std::move(page));
      continue;
    }
    ui::TabSheet* sheet = palette_->AddSheet(page.name);
    auto* view = ui::NewOwned<PaletteView>(*sheet, std::move(page));
    view->SetParent(sheet);
    view->SetAlign(ui::Align::alClient);
    view->on_pick = [this, view](const rtl::ClassInfo* picked) {
      if (picked != nullptr) {
        for (PaletteView* other : palette_views_) {
          if (other != view && other->Picked() != nullptr) other->SetPicked(-1);
        }
      }
      form_view_->SetPending(picked);
    };
    view->on_place = [this](const rtl::ClassInfo& chosen) {
      form_.Drop(chosen, form_.FreePlace(form_view_->Width()));
      form_view_->Invalidate();
    };
    palette_views_.push_back(view);
  }
}

PaletteView* HostWindow::PaletteViewOf(const std::string& name) const {
  for (PaletteView* view : palette_views_) {
    if (view->Page().name == name) return view;
  }
  return nullptr;
}

bool HostWindow::ShowPalettePage(const std::string& name) {
  PaletteView* view = PaletteViewOf(name);
  if (view == nullptr) return false;
  palette_->SetActivePage(static_cast<ui::TabSheet*>(view->Parent()));
  return true;
}

void HostWindow::WireMenu() {
  menu_.FindMenuItem("ViewThemeLightItem")->on_click = [this] {
    theming_.SetTheme(HostTheme::kLight);
  };
  menu_.FindMenuItem("ViewThemeDarkItem")->on_click = [this] {
    theming_.SetTheme(HostTheme::kDark);
  };
  // Entries the host has nothing behind say so rather than doing nothing.
  menu_.FindMenuItem("ToolsToolsItem")->on_click = [] {
    ui::MessageBox("", "This host runs no external tools, so there are none to configure.",
                   ui::MessageBoxIcon::mbiInformation, ui::tcbOk);
  };
  // Packages add their help files below the entry; without any it is an entry of its own.
  menu_.FindMenuItem("HelpThirdPartyMenuItem")->on_click = [] {
    ui::MessageBox("", "No help files of the loaded packages were found.",
                   ui::MessageBoxIcon::mbiInformation, ui::tcbOk);
  };
  menu_.FindMenuItem("HelpAboutItem")->on_click = [this] {
    AboutBoxForm about(nullptr, kTitle, about_box_.Entries());
    about.ShowModal();
  };
}

void HostWindow::KeyDown(std::uint16_t& key, ui::ShiftState shift) {
  ui::Form::KeyDown(key, shift);
  if (key != 0 && menu_bar_->MenuKey(key, shift)) key = 0;
}

void HostWindow::Modified() {
  SetCaption(std::string(kTitle) + " - " + form_.Root().Name() + " (modified)");
  form_view_->Invalidate();
  inspector_view_->SetHeading(InspectorHeading());  // a rename shows there at once
}

void HostWindow::SelectionChanged(const std::vector<rtl::Component*>& selection) {
  // What was typed for the components selected before goes to them first.
  inspector_view_->ApplyEdit();
  inspector_.Inspect(selection);
  inspector_view_->RowsChanged();
  inspector_view_->SetHeading(InspectorHeading());
}

std::string HostWindow::InspectorHeading() const {
  const std::vector<rtl::Component*>& selection = designer_.Selection();
  if (selection.size() == 1)
    return selection.front()->Name() + ": " + selection.front()->ClassName();
  if (selection.size() > 1) return std::to_string(selection.size()) + " components";
  return form_.Root().Name();
}

}  // namespace qz::design
