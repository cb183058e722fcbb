// The HTML package loaded through the host's loader: its palette page, hidden properties and
// editors, the collection editors of storage items and header sections, and the HTML source
// editor they open, driven through the modal driver.
#include "design/html/QZ.Design.HTML.Register.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "design/host/class_pictures.h"
#include "design/host/host_theming.h"
#include "design/host/host_window.h"
#include "design/host/inspector_model.h"
#include "design/host/inspector_view.h"
#include "design/host/package_listing.h"
#include "design/host/palette_model.h"
#include "design/html/QZ.Design.HTML.Editor.h"
#include "platform/commonlib/html_storage.h"
#include "platform/htmlcontrols/html_controls.h"
#include "platform/htmlcontrols/html_header_control.h"
#include "platform/ide/collection_editor_form.h"
#include "platform/ide/designer.h"
#include "platform/ide/package_loader.h"
#include "platform/ide/palette_picture.h"
#include "platform/ide/registry.h"
#include "platform/ide/services.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/application_owner.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/system_colors.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/mouse.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::design {
namespace {

using htmlcontrols::IQZHTMLControl;

class HTMLRegisterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    // The package goes into the registry of this fixture. Without it no test below has classes to
    // work on, so a failed load ends the test here.
    ASSERT_EQ(loader_.Load(QZ_DCLHTMLCONTROLS), "dclhtmlcontrols");
    form_ = &designer_.CreateDesignForm("Form1");
    // Records the requests that reach the host's general way of showing a collection. The package
    // opens editors of its own, so tests expect this list to stay empty. The lambda holds `this`
    // and has to be removed in TearDown.
    ide::SetCollectionEditorShower(
        [this](ide::Designer&, rtl::Component& component, std::string_view property) {
          collections_shown_.push_back(component.Name() + "." + std::string(property));
        });
  }
  void TearDown() override {
    // Editors returns a list of its own, so deleting a form, which changes the application's
    // components, does not disturb the loop. The editors go while the designer and the components
    // they show still exist.
    for (ide::TCollectionEditorForm* editor : Editors()) delete editor;
    ide::SetCollectionEditorShower(nullptr);
  }
  // The collection editors open now, owned by the application.
  static std::vector<ide::TCollectionEditorForm*> Editors() {
    // The order is that of the application's components; tests take the first entry for the editor
    // opened first.
    std::vector<ide::TCollectionEditorForm*> editors;
    for (ui::Component* c : ui::ApplicationOwner().Components())
      if (auto* editor = dynamic_cast<ide::TCollectionEditorForm*>(c)) editors.push_back(editor);
    return editors;
  }

  rtl::Component* New(const rtl::ClassInfo& cls) { return designer_.CreateComponent(cls, *form_); }
  // Follows the host's path: the registry gives a factory for the component's class, and the
  // factory makes the editor. Null means no editor is registered.
  std::unique_ptr<ide::TComponentEditor> ComponentEditor(rtl::Component& component) {
    const ide::TComponentEditorClass* editor = registry_.FindComponentEditor(component.GetClass());
    if (editor == nullptr) return nullptr;
    return (*editor)(component, designer_);
  }
  std::unique_ptr<ide::TPropertyEditor> PropertyEditor(std::vector<rtl::Component*> selection,
                                                       std::string_view name) {
    // The first selected component decides the class, so the selection must not be empty and the
    // class must have the property. The reference is to the class data and not to the vector, so
    // it still holds after the vector is moved.
    const rtl::ClassInfo& cls = selection.front()->GetClass();
    const ide::TPropertyEditorClass* editor =
        registry_.FindPropertyEditor(cls, *cls.FindProperty(name));
    if (editor == nullptr) return nullptr;
    return (*editor)(designer_, std::move(selection), *cls.FindProperty(name));
  }
  // Reads through the published property, the way the inspector does, so one helper serves labels,
  // buttons and panels. A value of another type makes std::get throw.
  static std::string Caption(rtl::Component* c) {
    rtl::PropertyValue value;
    EXPECT_TRUE(rtl::GetPublishedProperty(*c, "Caption", value));
    return std::get<std::string>(value);
  }
  // A step that checks the editor shows `expected` with the preview flag set, then types
  // `replacement` and presses `button`.
  static ui::testing::ScriptedModalDriver::Step Answer(std::string expected,
                                                       std::string replacement,
                                                       std::string button) {
    // The arguments are copied into the step, because it runs later, when the modal driver meets
    // the form and the caller's temporaries are gone.
    return [=](ui::Form& form) {
      auto& editor = dynamic_cast<TfrmQZHTMLEditor&>(form);
      EXPECT_EQ(editor.Preview->NameValue("EditorPreview"), "1");
      EXPECT_EQ(editor.SourceEdit->Text(), expected);
      // Just the beginning is compared: the preview's text ends with a line break that the source
      // may not have.
      EXPECT_EQ(editor.Preview->GetHTML().substr(0, expected.size()), expected);
      editor.SourceEdit->SetText(replacement);
      // Pressing the button closes the form, so the replacement has to be in the source before it.
      EXPECT_TRUE(ui::testing::PressButton(form, button));
    };
  }

  ide::Registry registry_;
  // Takes the registry by reference, so registry_ has to stay declared above it: it is then built
  // before the loader and destroyed after it.
  ide::PackageLoader loader_{registry_};
  ide::Designer designer_;
  rtl::Component* form_ = nullptr;
  std::vector<std::string> collections_shown_;
  ClassPictures pictures_;
};

TEST_F(HTMLRegisterTest, PutsFifteenClassesOnThePageAndHidesThreeHeaderProperties) {
  std::vector<std::string> names;
  // The comparison covers the order on the page as well as the names, so registering the same
  // classes in another order fails.
  for (const rtl::ClassInfo* c : registry_.PageClasses("QZ HTML")) names.emplace_back(c->Name());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "TQZHTMLLabel", "TQZHTMLHeaderControl", "TQZHTMLListBox", "TQZHTMLPanel",
                       "TQZHTMLView", "TQZHTMLButton", "TQZHTMLCheckBox", "TQZHTMLRadioButton",
                       "TQZHTMLGroupBox", "TQZHTMLCheckGroup", "TQZHTMLRadioGroup",
                       "TQZHTMLComboBox", "TQZHTMLDBLabel", "TQZHTMLDBView", "TQZHTMLStorage"}));
  // Hidden means unlisted in the registry. "Sections" is the counterexample, so a registry that
  // hides the whole class would not pass.
  const rtl::ClassInfo& header = htmlcontrols::TQZHTMLHeaderControl::StaticClass();
  for (const char* hidden : {"Images", "CheckBoxes", "Style"})
    EXPECT_TRUE(registry_.IsUnlisted(header, hidden)) << hidden;
  EXPECT_FALSE(registry_.IsUnlisted(header, "Sections"));

  // The listing of qz-designhost --list printed them.
  std::ostringstream listing;
  ListPackage(listing, registry_, "dclhtmlcontrols");
  const std::string text = listing.str();
  // The line end in the search text makes it match the whole class name and not the start of a
  // longer one.
  const std::size_t header_at = text.find("  class TQZHTMLHeaderControl\n");
  ASSERT_NE(header_at, std::string::npos);
  // Cuts out the lines from this class to the next one, so properties of other classes cannot
  // satisfy the checks. For the last class find returns npos, the count becomes larger than the
  // rest, and substr stops at the end of the text.
  const std::string header_lines =
      text.substr(header_at, text.find("  class ", header_at + 1) - header_at);
  EXPECT_NE(header_lines.find("  property Sections THeaderSections\n"), std::string::npos)
      << header_lines;
  for (const char* hidden : {"Images", "CheckBoxes", "Style"})
    EXPECT_EQ(header_lines.find(std::string("  property ") + hidden + " "), std::string::npos)
        << header_lines;

  // Unloading has to take back the palette entries and also the hidden marks, or a later load
  // would start from leftovers.
  loader_.Unload("dclhtmlcontrols");
  EXPECT_TRUE(registry_.Palette().empty());
  EXPECT_FALSE(registry_.IsUnlisted(header, "Images"));
}

// Every entry of the page showed the host's default picture.
TEST_F(HTMLRegisterTest, EachClassOnThePageShowsAPictureOfItsOwnInThreeSizes) {
  const std::vector<PalettePage> pages = BuildPalette(registry_);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].items.size(), 15u);
  std::vector<std::unique_ptr<ui::Bitmap>> pictures;
  for (const PaletteItem& item : pages[0].items) {
    const std::string name(item.component_class->Name());
    SCOPED_TRACE(name);
    EXPECT_EQ(item.picture, ide::PalettePictureName(name));
    // These two sizes are asked for by name; the third is the palette's own size, which is drawn
    // below.
    for (int size : {16, 32}) {
      ui::Bitmap scaled;
      scaled.LoadFromResourceName(ide::PalettePictureName(name, size));
      EXPECT_EQ(scaled.Width(), size);
      EXPECT_EQ(scaled.Height(), size);
    }
    // Drawn as the palette draws it: the face shows at the key corner, ink everywhere else,
    // and no picture is a copy of another.
    auto picture = std::make_unique<ui::Bitmap>(ide::kPalettePictureSize, ide::kPalettePictureSize);
    ui::Canvas& canvas = picture->GetCanvas();
    // The ground is painted in the button face first, so that pixels the picture leaves out can be
    // told from those it draws.
    canvas.GetBrush().color = ui::clBtnFace;
    canvas.FillRect({0, 0, ide::kPalettePictureSize, ide::kPalettePictureSize});
    pictures_.Draw(canvas, {0, 0}, name);
    const ui::Color face = ui::ColorToRGB(ui::clBtnFace);
    EXPECT_EQ(canvas.GetPixel(0, ide::kPalettePictureSize - 1), face);
    // Adds one for each pixel that differs from the face, so a blank or almost blank picture stays
    // below the limit.
    int ink = 0;
    for (int y = 0; y < ide::kPalettePictureSize; ++y) {
      for (int x = 0; x < ide::kPalettePictureSize; ++x) ink += canvas.GetPixel(x, y) != face;
    }
    EXPECT_GT(ink, 100);
    // Each picture is compared with those before it, which covers all pairs: 15 pictures make 15 *
    // 14 / 2 = 105. More than 20 pixels must differ, so a picture changed in a few dots still
    // counts as a copy.
    for (const auto& other : pictures) {
      int differences = 0;
      for (int y = 0; y < ide::kPalettePictureSize; ++y) {
        for (int x = 0; x < ide::kPalettePictureSize; ++x)
          differences += other->GetCanvas().GetPixel(x, y) != canvas.GetPixel(x, y);
      }
      EXPECT_GT(differences, 20);
    }
    // Added after the comparison, so that a picture is not compared with itself.
    pictures.push_back(std::move(picture));
  }

  HostWindow window(registry_);
  window.HandleNeeded();
  for (HostTheme theme : {HostTheme::kLight, HostTheme::kDark}) {
    window.Theming().SetTheme(theme);
    ASSERT_TRUE(window.ShowPalettePage("QZ HTML"));
    const std::string file = theme == HostTheme::kDark ? "dark" : "light";
    EXPECT_TRUE(ui::SaveControlToPng(
        window.Palette(), ui::testing::ArtefactDir() + "/palette_html_" + file + ".png"));
  }
  window.Theming().SetTheme(HostTheme::kLight);
}

TEST_F(HTMLRegisterTest, EachClassGetsItsComponentEditorAndVerbs) {
  const std::vector<std::string> html{"Edit HTML..."};
  // The editor is held as a reference because type_info cannot be copied. The header is the one
  // class with two verbs, and the storage the one without "Edit HTML...".
  const struct {
    const char* cls;
    const std::type_info& editor;
    std::vector<std::string> verbs;
  } cases[] = {
      {"TQZHTMLLabel", typeid(TQZHTMLControlEditor), html},
      {"TQZHTMLHeaderControl", typeid(TQZHTMLHeaderEditor), {"Edit HTML...", "Edit Sections..."}},
      {"TQZHTMLListBox", typeid(TQZHTMLControlEditor), html},
      {"TQZHTMLPanel", typeid(TQZHTMLControlEditor), html},
      {"TQZHTMLView", typeid(TQZHTMLControlEditor), html},
      {"TQZHTMLButton", typeid(TQZHTMLDefaultEditor), html},
      {"TQZHTMLCheckBox", typeid(TQZHTMLDefaultEditor), html},
      {"TQZHTMLRadioButton", typeid(TQZHTMLDefaultEditor), html},
      {"TQZHTMLGroupBox", typeid(TQZHTMLControlEditor), html},
      {"TQZHTMLCheckGroup", typeid(TQZHTMLDefaultEditor), html},
      {"TQZHTMLRadioGroup", typeid(TQZHTMLDefaultEditor), html},
      {"TQZHTMLComboBox", typeid(TQZHTMLControlEditor), html},
      {"TQZHTMLDBLabel", typeid(TQZHTMLControlEditor), html},
      {"TQZHTMLDBView", typeid(TQZHTMLControlEditor), html},
      {"TQZHTMLStorage", typeid(TQZHTMLStorageEditor), {"Edit Items..."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls);
    const rtl::ClassInfo* cls = nullptr;
    // The class is looked up on the palette page by its name, so the test works with what the
    // package registered and not with a class it names directly.
    for (const rtl::ClassInfo* page_class : registry_.PageClasses("QZ HTML"))
      if (page_class->Name() == c.cls) cls = page_class;
    ASSERT_NE(cls, nullptr);
    auto editor = ComponentEditor(*New(*cls));
    ASSERT_NE(editor, nullptr);
    // Compares the exact class of the object. A dynamic_cast would also accept a derived editor
    // and so miss, for instance, a control editor registered where the default one belongs.
    EXPECT_EQ(typeid(*editor), c.editor);
    std::vector<std::string> verbs;
    for (int i = 0; i < editor->GetVerbCount(); ++i) verbs.push_back(editor->GetVerb(i));
    EXPECT_EQ(verbs, c.verbs);
  }
}

TEST_F(HTMLRegisterTest, PropertiesGetTheirEditorsByType) {
  const struct {
    rtl::Component* component;
    const char* property;
    const char* editor;
  } cases[] = {
      {New(htmlcontrols::TQZHTMLLabel::StaticClass()), "Caption", "TQZHTMLCaptionProperty"},
      {New(htmlcontrols::TQZHTMLListBox::StaticClass()), "Items", "TQZHTMLStringsProperty"},
      {New(htmlcontrols::TQZHTMLView::StaticClass()), "HTML", "TQZHTMLStringsProperty"},
      {New(commonlib::TQZHTMLStorage::StaticClass()), "Items", "TQZHTMLStorageItemsProperty"},
      {New(htmlcontrols::TQZHTMLHeaderControl::StaticClass()), "Sections",
       "TQZHTMLHeaderSectionsProperty"},
  };
  for (const auto& c : cases) {
    const rtl::ClassInfo& cls = c.component->GetClass();
    std::string name;
    // The last argument receives the name of the editor that was found, so the check is on which
    // editor wins for the property and not just that there is one.
    EXPECT_NE(registry_.FindPropertyEditor(cls, *cls.FindProperty(c.property), &name), nullptr);
    EXPECT_EQ(name, c.editor) << cls.Name();
  }
  using enum ide::TPropertyAttribute;
  // paMultiSelect lets a caption be edited for several components at once. The string list below
  // has the dialog attribute alone.
  EXPECT_EQ(PropertyEditor({cases[0].component}, "Caption")->GetAttributes(),
            ide::TPropertyAttributes({paDialog, paMultiSelect, paAutoUpdate, paRevertable}));
  EXPECT_EQ(PropertyEditor({cases[1].component}, "Items")->GetAttributes(),
            ide::TPropertyAttributes({paDialog}));
}

TEST_F(HTMLRegisterTest, VerbEditsTheHTMLOnOkOnlyAndDoubleClicksFollowTheEditorKind) {
  rtl::Component* label = New(htmlcontrols::TQZHTMLLabel::StaticClass());
  rtl::Component* button = New(htmlcontrols::TQZHTMLButton::StaticClass());
  dynamic_cast<IQZHTMLControl&>(*label).SetHTML("<b>old</b>");
  // Taken after the label got its HTML, so the preparation cannot be mistaken for a change made by
  // the editor.
  const int changes = designer_.ModifiedCount();
  ui::testing::ScriptedModalDriver driver;
  driver.Then(Answer("<b>old</b>", "<i>cancelled</i>", "Cancel"));
  driver.Then([](ui::Form& form) {
    EXPECT_TRUE(ui::SaveControlToPng(form, ui::testing::ArtefactDir() + "/html_editor_form.png"));
    // The tag list left of the source, the buttons ending the form, OK before Cancel.
    auto& editor = dynamic_cast<TfrmQZHTMLEditor&>(form);
    EXPECT_LT(editor.TagList->Left() + editor.TagList->Width(), editor.SourceEdit->Left());
    EXPECT_EQ(editor.ButtonPanel->Top() + editor.ButtonPanel->Height(), form.ClientHeight());
    EXPECT_LT(editor.OkButton->Left(), editor.CancelButton->Left());
    // Answer returns a step, which is run here at once with the same form: the layout is checked
    // first, because the step closes the form.
    Answer("<b>old</b>", "<i>new</i>", "Ok")(form);
  });
  driver.Then(Answer("", "<u>button</u>", "Ok"));

  auto label_editor = ComponentEditor(*label);
  // Uses up the first answer, Cancel. Caption and change count must both be as before, so a
  // cancelled edit may not mark the form as modified.
  label_editor->Edit();  // the double click opens the HTML editor
  EXPECT_EQ(Caption(label), "<b>old</b>");
  EXPECT_EQ(designer_.ModifiedCount(), changes);
  label_editor->ExecuteVerb(0);
  EXPECT_EQ(Caption(label), "<i>new</i>");
  // One confirmed edit counts as one change. The cancelled one before it added nothing.
  EXPECT_EQ(designer_.ModifiedCount(), changes + 1);

  auto button_editor = ComponentEditor(*button);
  button_editor->Edit();  // the default double click: no HTML editor
  // Still the two forms of the label: the button's double click must leave the third answer for
  // the verb that follows.
  EXPECT_EQ(driver.Shown(), 2);
  button_editor->ExecuteVerb(0);
  EXPECT_EQ(Caption(button), "<u>button</u>");
  EXPECT_EQ(driver.Unscripted(), 0);
}

TEST_F(HTMLRegisterTest, HeaderDoubleClickEditsHTMLAndTheLastVerbItsSections) {
  rtl::Component* header = New(htmlcontrols::TQZHTMLHeaderControl::StaticClass());
  ui::testing::ScriptedModalDriver driver;
  driver.Then(Answer("", "<b>h</b>", "Ok"));
  auto editor = ComponentEditor(*header);
  editor->Edit();
  EXPECT_EQ(dynamic_cast<IQZHTMLControl&>(*header).GetHTML(), "<b>h</b>");
  EXPECT_TRUE(Editors().empty());
  // Verb 0 is "Edit HTML..." and verb 1 "Edit Sections...". The double click above ran the first
  // and must not have opened a collection editor.
  editor->ExecuteVerb(1);
  rtl::Component* storage = New(commonlib::TQZHTMLStorage::StaticClass());
  // The component editor is a temporary and is gone after this statement; the form it opened
  // belongs to the application and stays.
  ComponentEditor(*storage)->ExecuteVerb(0);

  // Each verb opens the host's collection editor of its own class, with every option.
  const std::vector<ide::TCollectionEditorForm*> editors = Editors();
  ASSERT_EQ(editors.size(), 2u);
  EXPECT_NE(dynamic_cast<TQZHTMLHeaderSectionsEditor*>(editors[0]), nullptr);
  EXPECT_EQ(editors[0]->Caption(), "Editing " + header->Name() + ".Sections");
  // The same object, not an equal one: the editor has to work on the header's own sections, or its
  // changes would be lost.
  EXPECT_EQ(editors[0]->GetCollection(),
            &static_cast<htmlcontrols::TQZHTMLHeaderControl*>(header)->Sections());
  EXPECT_NE(dynamic_cast<TQZHTMLStorageItemsEditor*>(editors[1]), nullptr);
  EXPECT_EQ(editors[1]->Caption(), "Editing " + storage->Name() + ".Items");
  for (ide::TCollectionEditorForm* opened : editors)
    EXPECT_EQ(opened->Options(), ide::coAdd | ide::coDelete | ide::coMove);
  EXPECT_TRUE(collections_shown_.empty());
  // One form for the HTML edit. The two collection editors are not modal and so do not pass
  // through the driver.
  EXPECT_EQ(driver.Shown(), 1);
}

// The collection properties open the same editors; each editor's rows are the host's, so
// adding and moving items counts changes as the host's editor does.
TEST_F(HTMLRegisterTest, CollectionPropertiesOpenTheItemEditorsOverTheHostsRows) {
  auto* header = static_cast<htmlcontrols::TQZHTMLHeaderControl*>(
      New(htmlcontrols::TQZHTMLHeaderControl::StaticClass()));
  rtl::Component* storage = New(commonlib::TQZHTMLStorage::StaticClass());
  PropertyEditor({header}, "Sections")->Edit();
  PropertyEditor({storage}, "Items")->Edit();
  std::vector<ide::TCollectionEditorForm*> editors = Editors();
  ASSERT_EQ(editors.size(), 2u);
  auto* sections = dynamic_cast<TQZHTMLHeaderSectionsEditor*>(editors[0]);
  ASSERT_NE(sections, nullptr);
  EXPECT_NE(dynamic_cast<TQZHTMLStorageItemsEditor*>(editors[1]), nullptr);

  // Taken after both editors are open, so the count below holds just the clicks.
  const int changes = designer_.ModifiedCount();
  sections->AddClick();
  sections->AddClick();
  EXPECT_EQ(header->Sections().Count(), 2);
  EXPECT_EQ(sections->ListView().Count(), 2);
  sections->MoveUpClick();
  // Two additions and one move make three changes.
  EXPECT_EQ(designer_.ModifiedCount(), changes + 3);
  // The second section was added at index 1 and is the current one. Moving it up puts it at 0, and
  // the selection has to follow it there.
  EXPECT_TRUE(sections->ListView().Selected(0));
  EXPECT_TRUE(collections_shown_.empty());
}

// Every instance of the item editors is shown in the host's theme.
TEST_F(HTMLRegisterTest, CollectionEditorsRegisterTheirClassWithTheHostsTheme) {
  HostTheming theming;
  // Set before the verb is run, because the class is registered with the theme in the course of
  // opening the editor.
  ide::IDEServices().theming = &theming;
  rtl::Component* storage = New(commonlib::TQZHTMLStorage::StaticClass());
  ComponentEditor(*storage)->ExecuteVerb(0);
  // The pointer is taken out while `theming` still exists; TearDown closes the editor after this
  // local is gone.
  ide::IDEServices().theming = nullptr;
  EXPECT_TRUE(theming.IsFormClassRegistered("TQZHTMLStorageItemsEditor"));
}

TEST_F(HTMLRegisterTest, AComponentWithoutTheHTMLInterfaceRaisesAnInvalidCast) {
  rtl::Component* storage = New(commonlib::TQZHTMLStorage::StaticClass());
  ui::testing::ScriptedModalDriver driver;
  // Built by hand, because the registry gives a storage its own editor, which has no HTML verb.
  // This way the default editor meets a component without IQZHTMLControl.
  TQZHTMLDefaultEditor editor(*storage, designer_);
  EXPECT_THROW(editor.ExecuteVerb(0), rtl::InvalidCast);
  // The cast fails before a form is shown, so the person does not get an editor whose text could
  // not be written back.
  EXPECT_EQ(driver.Shown(), 0);
}

// A Caption edited in the host's inspector was not shown in bold, although a form
// stores it in place of its default.
TEST_F(HTMLRegisterTest, ACaptionEditedInTheInspectorShowsInBold) {
  HostWindow window(registry_);
  window.Show();
  // Made through the window's own designer and form, not the fixture's, since the inspector shows
  // the selection of that window.
  ASSERT_NE(window.Designer().CreateComponent(htmlcontrols::TQZHTMLLabel::StaticClass(),
                                              window.Form().Root()),
            nullptr);
  InspectorModel& inspector = window.Inspector();
  InspectorView& view = window.InspectorPanel();
  const int caption = inspector.FindRow("Caption");
  ASSERT_GE(caption, 0);
  // A new label has its default caption, which is not stored and so is not drawn bold. This is the
  // state the end of the test returns to.
  EXPECT_FALSE(inspector.IsStoredValue(caption));

  ui::testing::ScriptedModalDriver driver;
  // Queued before the click, because the click does not return until the editor it opens is
  // closed.
  driver.Then(Answer("", "Hello", "Ok"));
  const ui::Rect ellipsis = view.EllipsisRect(caption);
  ui::testing::ClickAt(view, ui::testing::CenterOf(ellipsis));
  EXPECT_EQ(driver.Shown(), 1);
  EXPECT_EQ(inspector.ValueText(caption), "Hello");
  EXPECT_TRUE(inspector.IsStoredValue(caption));
  // Drawn bold: more ink than the same text has in the regular face.
  const ui::Rect value = view.ValueRect(caption);
  const ui::Color paper = ui::ColorToRGB(view.GetColor());
  // Counts the pixels in the rectangle that differ from the paper. Bold strokes are wider, so the
  // same word gives a higher count.
  const auto ink = [&](ui::Canvas& canvas, const ui::Rect& r) {
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) count += canvas.GetPixel(x, y) != paper;
    }
    return count;
  };
  const std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(view);
  // The comparison piece: the same word in the view's own font, on a bitmap the size of the value
  // cell and with the same paper.
  ui::Bitmap regular(value.Width(), value.Height());
  ui::Canvas& canvas = regular.GetCanvas();
  canvas.GetBrush().color = paper;
  canvas.FillRect({0, 0, value.Width(), value.Height()});
  canvas.SetFont(view.GetFont());
  ui::Rect text{0, 0, value.Width(), value.Height()};
  canvas.DrawText("Hello", text, ui::tfVCenter | ui::tfSingleLine);
  // The cell needs more than a quarter extra ink: with 100 pixels in the regular face it must have
  // over 125. A few stray pixels therefore do not pass for bold.
  EXPECT_GT(ink(shot->GetCanvas(), value), ink(canvas, text) * 5 / 4);
  EXPECT_TRUE(
      ui::SaveControlToPng(view, ui::testing::ArtefactDir() + "/inspector_html_caption.png"));

  // Back to the empty default: not bold again.
  driver.Then(Answer("Hello", "", "Ok"));
  ui::testing::ClickAt(view, ui::testing::CenterOf(ellipsis));
  // An empty caption equals the default, so the value counts as not stored again, although it was
  // set through the editor.
  EXPECT_FALSE(inspector.IsStoredValue(caption));
}

TEST_F(HTMLRegisterTest, CaptionWithSeveralSelectedIsWrittenToAllOnOkOnly) {
  // Two different classes, so the editor has to write through the property that both have and not
  // through one class.
  rtl::Component* a = New(htmlcontrols::TQZHTMLLabel::StaticClass());
  rtl::Component* b = New(htmlcontrols::TQZHTMLPanel::StaticClass());
  dynamic_cast<IQZHTMLControl&>(*a).SetHTML("first");
  dynamic_cast<IQZHTMLControl&>(*b).SetHTML("second");
  const int changes = designer_.ModifiedCount();
  ui::testing::ScriptedModalDriver driver;
  // With several selected the editor starts from the text of the first, here "first", and not from
  // an empty source.
  driver.Then(Answer("first", "<b>x</b>", "Cancel"));
  driver.Then(Answer("first", "<b>both</b>", "Ok"));
  auto editor = PropertyEditor({a, b}, "Caption");
  editor->Edit();
  EXPECT_EQ(Caption(a), "first");
  EXPECT_EQ(Caption(b), "second");
  EXPECT_EQ(designer_.ModifiedCount(), changes);
  // The same property editor is used again after the cancelled round and must read the value
  // afresh.
  editor->Edit();
  EXPECT_EQ(Caption(a), "<b>both</b>");
  EXPECT_EQ(Caption(b), "<b>both</b>");
  // Two captions written, but one change: the edit counts as a whole and not per component.
  EXPECT_EQ(designer_.ModifiedCount(), changes + 1);
}

TEST_F(HTMLRegisterTest, AReadOnlyCaptionIsNeverWritten) {
  rtl::Component* label = New(htmlcontrols::TQZHTMLLabel::StaticClass());
  dynamic_cast<IQZHTMLControl&>(*label).SetHTML("fixed");
  rtl::PropertyInfo read_only = *label->GetClass().FindProperty("Caption");
  // An empty setter marks the property as read only. It is taken from a copy, so the Caption of
  // the label class stays writable for the other tests.
  read_only.set = {};
  const int changes = designer_.ModifiedCount();
  ui::testing::ScriptedModalDriver driver;
  driver.Then(Answer("fixed", "changed", "Ok"));
  // The editor gets the altered property directly, since the registry would look up the class's
  // own.
  TQZHTMLCaptionProperty editor(designer_, {label}, read_only);
  editor.Edit();
  // The form was shown and closed with Ok, yet the text "changed" is dropped and no change is
  // counted.
  EXPECT_EQ(Caption(label), "fixed");
  EXPECT_EQ(designer_.ModifiedCount(), changes);
  EXPECT_EQ(driver.Shown(), 1);
}

TEST_F(HTMLRegisterTest, StringListsAndCollectionItemsAreEditedAsOneText) {
  auto* list =
      static_cast<htmlcontrols::TQZHTMLListBox*>(New(htmlcontrols::TQZHTMLListBox::StaticClass()));
  list->HTMLStrings().SetText("<b>1</b>\r\n<i>2</i>");
  auto* header = static_cast<htmlcontrols::TQZHTMLHeaderControl*>(
      New(htmlcontrols::TQZHTMLHeaderControl::StaticClass()));
  header->Sections().Add().SetText("<b>s</b>");
  auto* storage =
      static_cast<commonlib::TQZHTMLStorage*>(New(commonlib::TQZHTMLStorage::StaticClass()));
  storage->Items().Add().HTML().SetText("<p>a</p>");

  ui::testing::ScriptedModalDriver driver;
  // A string list comes as lines, each ended by CR LF, so its expected text has a line break at
  // the end. A section's text is a single string and has none.
  driver.Then(Answer("<b>1</b>\r\n<i>2</i>\r\n", "<b>3</b>", "Ok"));
  driver.Then(Answer("<b>s</b>", "<i>t</i>", "Ok"));
  driver.Then(Answer("<p>a</p>\r\n", "<p>b</p>", "Cancel"));
  PropertyEditor({list}, "Items")->Edit();
  // The text typed without a line break becomes one line, and the second line of the old list is
  // gone.
  EXPECT_EQ(list->HTMLStrings().Lines(), std::vector<std::string>{"<b>3</b>"});

  PropertyEditor({header}, "Sections")->Edit();
  auto& sections = dynamic_cast<TQZHTMLHeaderSectionsEditor&>(*Editors().at(0));
  // Opening the sections editor shows no modal form, so the second answer is still waiting when
  // the calls below are tried.
  const int changes = designer_.ModifiedCount();
  // The collection has one section, so 0 is the sole valid index. Both calls have to be ignored
  // and leave the driver's count at 1.
  sections.ListDblClick(-1);  // no selection
  sections.ListDblClick(1);   // beyond the collection
  // Enter without Ctrl is left to the list: false means the key was not used.
  EXPECT_FALSE(sections.ListKeyDown(ui::vkReturn, 0, 0));
  EXPECT_EQ(driver.Shown(), 1);
  // Ctrl+Enter on the list's row: the key is taken.
  sections.ListView().SetItemIndex(0);
  std::uint16_t key = ui::vkReturn;
  // The key is passed by reference and comes back as 0 when the editor has handled it, which keeps
  // the list from acting on it too.
  sections.ListView().OnKeyDown(&sections.ListView(), key, ui::ssCtrl);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(header->Sections().Items(0).Text(), "<i>t</i>");
  EXPECT_EQ(sections.ListView().Item(0), "0 - <i>t</i>");  // the row shows the section's text
  EXPECT_EQ(designer_.ModifiedCount(), changes + 1);

  ComponentEditor(*storage)->ExecuteVerb(0);
  // The sections editor is still open and comes first, so the storage's editor is the second.
  auto& items = dynamic_cast<TQZHTMLStorageItemsEditor&>(*Editors().at(1));
  items.ListView().SetItemIndex(0);
  // The third answer is Cancel: the item keeps its text with the line end, and the change count
  // stays where the section's edit left it.
  items.ListView().OnDblClick(&items.ListView());  // cancelled
  EXPECT_EQ(storage->Items().Items(0).HTML().Text(), "<p>a</p>\r\n");
  EXPECT_EQ(designer_.ModifiedCount(), changes + 1);
  EXPECT_EQ(driver.Unscripted(), 0);
}

// An item's HTML editor, closed, gives the focus back to the collection editor it was opened
// from, so the next Delete takes the item and not the storage; a Delete on the host's form of a
// component that holds items asks first, one without items goes at once.
TEST_F(HTMLRegisterTest, AClosedItemEditorGivesBackTheFocusAndDeletingItemsAsksFirst) {
  HostWindow window(registry_);
  window.Show();
  ASSERT_TRUE(ui::testing::ActivateForm(window));
  DesignForm& form = window.Form();
  rtl::Component* storage = form.Drop(commonlib::TQZHTMLStorage::StaticClass(), {40, 40});
  // Turns false once the component is deleted, so the test can ask about the storage without
  // touching a pointer that may be dangling.
  ui::ComponentRef<rtl::Component> storage_alive(storage);
  auto& items = static_cast<commonlib::TQZHTMLStorage*>(storage)->Items();
  (*registry_.FindComponentEditor(storage->GetClass()))(*storage, window.Designer())
      ->ExecuteVerb(0);  // Edit Items...
  ASSERT_EQ(Editors().size(), 1u);
  ide::TCollectionEditorForm& editor = *Editors().front();
  ASSERT_TRUE(ui::testing::ActivateForm(editor));
  // From here on keys go through the real focus, unlike direct calls of the handlers, because
  // where the focus lands is what is being tested.
  editor.ListView().SetFocus();
  // Insert adds an item and makes it the current one, so after two presses the second item is the
  // one Ctrl+Enter edits.
  ui::testing::PressKey(ui::vkInsert);
  ui::testing::PressKey(ui::vkInsert);
  ASSERT_EQ(items.Count(), 2);

  ui::testing::ScriptedModalDriver driver;
  driver.Then(Answer("", "<p>kept</p>", "Ok"));
  ui::testing::PressKey(ui::vkReturn, ui::ssCtrl);  // edits the second item
  EXPECT_EQ(driver.Shown(), 1);
  EXPECT_EQ(items.Items(1).HTML().Text(), "<p>kept</p>\r\n");
  EXPECT_EQ(ui::Screen::ActiveForm(), &editor);
  EXPECT_TRUE(editor.ListView().Focused());
  // Without the focus back on the list, this key could reach the host's form and delete the
  // storage. It has to remove one item, which leaves the single item named in the question below.
  ui::testing::PressKey(ui::vkDelete);
  EXPECT_TRUE(storage_alive);
  EXPECT_EQ(items.Count(), 1);

  // On the host's form: No keeps the storage and its item, Yes deletes them.
  ASSERT_TRUE(ui::testing::ActivateForm(window));
  // Now Delete is meant for the form's designer, so the focus is moved there and the storage
  // selected.
  window.FormView().SetFocus();
  window.Designer().Select({storage});
  for (const char* answer : {"&No", "&Yes"}) {
    driver.Then([answer](ui::Form& box) {
      EXPECT_TRUE(box.ForEachDescendant([](ui::Control& c) {
        return c.Caption() ==
               "Delete HTMLStorage1 and its 1 item? Deleted items cannot be brought back.";
      }));
      // Should the button be missing, the box is closed with a result anyway, so the test fails
      // instead of waiting in the modal loop.
      if (!ui::testing::PressButton(box, answer)) box.SetModalResult(ui::mrCancel);
    });
    ui::testing::PressKey(ui::vkDelete);
    // The comparison goes through std::string to compare the letters and not two pointers. After
    // No the storage must live, after Yes it must be gone.
    EXPECT_EQ(static_cast<bool>(storage_alive), answer == std::string("&No"));
  }
  // One HTML editor and two questions make three forms.
  EXPECT_EQ(driver.Shown(), 3);
  EXPECT_FALSE(storage_alive);
  // The editor of the deleted storage closes through the message queue, so the queue has to run
  // before the open editors are counted.
  ui::Application::ProcessMessages();  // the editor of its items goes with it
  EXPECT_TRUE(Editors().empty());

  rtl::Component* label = form.Drop(htmlcontrols::TQZHTMLLabel::StaticClass(), {40, 40});
  ui::ComponentRef<rtl::Component> label_alive(label);
  // No Select call comes before this: Drop leaves the new label selected. It has no items and its
  // caption is untouched, so it goes without a question and the count of forms stays at three.
  ui::testing::PressKey(ui::vkDelete);
  EXPECT_FALSE(label_alive);
  EXPECT_EQ(driver.Shown(), 3);
  EXPECT_EQ(driver.Unscripted(), 0);
}

// A component that holds what a person typed (here a label's HTML caption) is deleted only once
// the person said so.
TEST_F(HTMLRegisterTest, DeletingAComponentWithTypedValuesAsksFirst) {
  HostWindow window(registry_);
  window.Show();
  ASSERT_TRUE(ui::testing::ActivateForm(window));
  DesignForm& form = window.Form();
  rtl::Component* label = form.Drop(htmlcontrols::TQZHTMLLabel::StaticClass(), {40, 40});
  ui::ComponentRef<rtl::Component> label_alive(label);
  const rtl::PropertyInfo* caption = label->GetClass().FindProperty("Caption");
  ASSERT_NE(caption, nullptr);
  // The caption is written through the published property's setter, as an inspector edit would do.
  // A caption that differs from its default is what makes the designer ask.
  caption->set(*label, std::string("<b>typed</b>"));
  window.FormView().SetFocus();
  window.Designer().Select({label});
  ui::testing::ScriptedModalDriver driver;
  for (const char* answer : {"&No", "&Yes"}) {
    // The name is copied into the step when it is queued, so the expected question does not depend
    // on the label while it is being deleted.
    driver.Then([answer, name = label->Name()](ui::Form& box) {
      EXPECT_TRUE(box.ForEachDescendant([&](ui::Control& c) {
        return c.Caption() == "Delete " + name +
                                  " with what was set in Caption? A deleted component cannot be "
                                  "brought back.";
      }));
      if (!ui::testing::PressButton(box, answer)) box.SetModalResult(ui::mrCancel);
    });
    // The key press returns after the question is answered, so the state of the label can be
    // checked at once: alive after No, deleted after Yes.
    ui::testing::PressKey(ui::vkDelete);
    EXPECT_EQ(static_cast<bool>(label_alive), answer == std::string("&No"));
  }
  EXPECT_EQ(driver.Shown(), 2);
  EXPECT_EQ(driver.Unscripted(), 0);
}

}  // namespace
}  // namespace qz::design
