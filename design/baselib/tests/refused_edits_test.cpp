// What the host's editors leave behind for the font, a number and a string: an edit is taken,
// while OK without an edit and a value the property refuses leave the property as it was. The
// font dialog shows a face the machine lacks as a substitute, the spin edit clamps what
// passes its limits as its setter does, and a refused text stays in the string editor.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>

#include "design/baselib/pPXTCPGetBase.h"
#include "design/baselib/pPXTGlobalEditors.h"
#include "design/baselib/pPXTOIEnh.h"
#include "platform/baselibui/pxt_sh_spin_edit.h"
#include "platform/ide/designer.h"
#include "platform/ide/property_editor.h"
#include "platform/rtl/published_property.h"
#include "platform/ui/application.h"
#include "platform/ui/font_dialog.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::design {
namespace {

// A component with a font and a redirect address whose setter keeps the old one for an address
// that is not http or https.
class Linked : public rtl::Component {
  QZ_CLASS(Linked)
  using rtl::Component::Component;
  ui::Font font;
  std::string redirect = "https://app.example/cb";
};
QZ_DEFINE_COMPONENT_CLASS(Linked, rtl::Component,
                          {rtl::PropertyInfo{"Font", nullptr, nullptr, "TFont",
                                             [](rtl::Object& o) -> rtl::Object* {
                                               return &static_cast<Linked&>(o).font;
                                             }},
                           rtl::PropertyInfo{"RedirectUrl",
                                             [](const rtl::Object& o) -> rtl::PropertyValue {
                                               return static_cast<const Linked&>(o).redirect;
                                             },
                                             [](rtl::Object& o, const rtl::PropertyValue& v) {
                                               const std::string& url = std::get<std::string>(v);
                                               if (url.starts_with("https://") ||
                                                   url.starts_with("http://"))
                                                 static_cast<Linked&>(o).redirect = url;
                                             },
                                             "string"}})

bool ShowsText(ui::Form& form, const std::string& text) {
  bool found = false;
  form.ForEachDescendant([&](ui::Control& c) {
    if (c.Caption() == text) found = true;
    return found;
  });
  return found;
}

// The rows' lambdas reach the fixture through a reference: its members are public.
class RefusedEditsTest : public ::testing::Test {
 public:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    linked_ = static_cast<Linked*>(designer_.CreateComponent(Linked::StaticClass(), form_));
    spin_.SetMinValue(0);
    spin_.SetMaxValue(100);
  }
  void Reset() {
    linked_->font = ui::Font();
    linked_->font.SetName("Frutiger");  // on no machine of ours
    linked_->font.SetSize(8);
    linked_->redirect = "https://app.example/cb";
    spin_.SetValue(50);
  }
  // The error box of a refusal, showing `message`, is answered.
  static void ExpectError(ui::testing::ScriptedModalDriver& driver, std::string message) {
    driver.Then([message](ui::Form& box) {
      EXPECT_TRUE(ShowsText(box, message)) << message;
      EXPECT_TRUE(ui::testing::PressButton(box, "OK"));
    });
  }
  const rtl::PropertyInfo& Prop(const char* name) {
    return *Linked::StaticClass().FindProperty(name);
  }
  std::string FontText() { return TPXTFontProperty(designer_, {linked_}, Prop("Font")).GetValue(); }

  ide::Designer designer_;
  rtl::Component& form_ = designer_.CreateDesignForm("Form1");
  Linked* linked_ = nullptr;
  TPXTShSpinEdit spin_{nullptr};
};

TEST_F(RefusedEditsTest, OnlyAnEditChangesTheProperty) {
  using Driver = ui::testing::ScriptedModalDriver;
  struct Row {
    const char* name;
    std::function<std::string(RefusedEditsTest&)> value;  // the property as the host shows it
    std::function<void(RefusedEditsTest&, Driver&)> edit;
    const char* after;  // nullptr: the value it had before
  };
  auto font_dialog = [](std::function<void(ui::FontDialogForm&)> act, ui::ModalResult result) {
    return [act, result](RefusedEditsTest& t, Driver& driver) {
      driver.Then([act, result](ui::Form& form) {
        if (!act) {  // Enter, as a person confirms what the picker shows
          ASSERT_TRUE(ui::testing::ActivateForm(form));
          ui::testing::PressKey(ui::vkReturn);
          return;
        }
        act(dynamic_cast<ui::FontDialogForm&>(form));
        form.SetModalResult(result);
      });
      TPXTFontProperty(t.designer_, {t.linked_}, t.Prop("Font")).Edit();
    };
  };
  // Typed into the inspector, which shows a refusal's error (`error`; nullptr for none).
  auto typed_number = [](const char* text, const char* error) {
    return [text, error](RefusedEditsTest& t, Driver& driver) {
      if (error) ExpectError(driver, error);
      ide::TPropertyEditor editor(t.designer_, {&t.spin_},
                                  *TPXTShSpinEdit::StaticClass().FindProperty("Value"));
      try {
        editor.SetValue(text);
      } catch (...) {
        ui::Application::HandleException(std::current_exception());  // as the inspector shows it
      }
    };
  };
  auto string_editor = [](const char* typed, bool refused) {
    return [typed, refused](RefusedEditsTest& t, Driver& driver) {
      TPXTStrEditorDlg* editor = nullptr;
      driver.Then([&editor, typed](ui::Form& form) {
        editor = &dynamic_cast<TPXTStrEditorDlg&>(form);
        if (typed) editor->str->SetText(typed);
        EXPECT_TRUE(ui::testing::PressButton(form, "OK"));
      });
      if (refused) {
        driver.Then([&editor, typed](ui::Form& box) {
          EXPECT_TRUE(ShowsText(box, "Invalid property value"));
          EXPECT_TRUE(ui::testing::PressButton(box, "OK"));
          // The editor stays open with the text, for the person to mend or cancel.
          ui::Application::PostTask([&editor, typed] {
            EXPECT_TRUE(editor->Showing());
            EXPECT_EQ(editor->str->Text(), typed);
            editor->SetModalResult(ui::mrCancel);
          });
        });
      }
      TPXTStringProperty(t.designer_, {t.linked_}, t.Prop("RedirectUrl")).Edit();
    };
  };
  auto sized = [](int size) {
    return [size](ui::FontDialogForm& d) {
      ui::Font other = d.GetFont();
      other.SetSize(size);
      d.SetFont(other);
    };
  };
  auto font = [](RefusedEditsTest& t) { return t.FontText(); };
  auto number = [](RefusedEditsTest& t) { return std::to_string(t.spin_.Value()); };
  auto redirect = [](RefusedEditsTest& t) { return t.linked_->redirect; };
  const Row kRows[] = {
      {"font, OK without an edit", font, font_dialog(nullptr, ui::mrOk), nullptr},
      {"font, cancelled edit", font, font_dialog(sized(20), ui::mrCancel), nullptr},
      {"font, size edited", font, font_dialog(sized(12), ui::mrOk), "(Frutiger, 12, clWindowText)"},
      {"number, refused text", number, typed_number("abc", "'abc' is not a valid integer value"),
       nullptr},
      // Clamped silently, as the spin edit's setter does when code sets the value.
      {"number, past the limit", number, typed_number("150", nullptr), "100"},
      {"number, below the limit", number, typed_number("-5", nullptr), "0"},
      {"number, within the limits", number, typed_number("70", nullptr), "70"},
      {"string, OK without an edit", redirect, string_editor(nullptr, false), nullptr},
      {"string, refused address", redirect, string_editor("ftp://app.example/cb", true), nullptr},
      {"string, edited", redirect, string_editor("http://127.0.0.1:8080/", false),
       "http://127.0.0.1:8080/"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    Reset();
    const std::string before = row.value(*this);
    Driver driver;
    row.edit(*this, driver);
    EXPECT_EQ(row.value(*this), row.after ? std::string(row.after) : before);
    EXPECT_EQ(driver.Unscripted(), 0);  // no error box that the row did not expect
  }
}

}  // namespace
}  // namespace qz::design
