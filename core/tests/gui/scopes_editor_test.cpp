// The scopes editor driven as a user would: boxes for the descriptor's scopes, ticks from the
// component's scopes, restoring the defaults, Ok and Cancel, the caption, and the wheel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QZ.Connection.ScopesEditor.h"
#include "core/datatypes/service_state.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz {
namespace {

using Scopes = std::vector<std::string>;

// Scopes "scope.a" (default), "scope.b" and "scope.c".
constexpr TQZRef kThreeRefs[] = {TQZRef(&TQZServiceState::ClassRef), "api.test", "scope.a",
                                 "scope.b", "scope.c"};
constinit TQZTypeNode g_three_node{"QZ.Test.TThreeScopes",
                                   "R<.stt>@<.svr>@<.scp>@[D]<.scp>@<.scp>@", kThreeRefs};

// Twelve scopes, more than the dialog shows at once.
constexpr TQZRef kTwelveRefs[] = {TQZRef(&TQZServiceState::ClassRef),
                                  "api.test",
                                  "s01",
                                  "s02",
                                  "s03",
                                  "s04",
                                  "s05",
                                  "s06",
                                  "s07",
                                  "s08",
                                  "s09",
                                  "s10",
                                  "s11",
                                  "s12"};
constinit TQZTypeNode g_twelve_node{
    "QZ.Test.TTwelveScopes",
    "R<.stt>@<.svr>@<.scp>@<.scp>@<.scp>@<.scp>@<.scp>@<.scp>@<.scp>@<.scp>@<.scp>@<.scp>@<.scp>@"
    "<.scp>@",
    kTwelveRefs};

class TTestService : public TQZRestService {
 public:
  explicit TTestService(const TQZTypeNode& node) : TQZRestService(node, nullptr) {}
};

class ScopesEditorTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }

  static TQZScopesEditorDialog& Dialog(ui::Form& form) {
    return dynamic_cast<TQZScopesEditorDialog&>(form);
  }
  static std::vector<ui::CheckBox*> Boxes(TQZScopesEditorDialog& dialog) {
    std::vector<ui::CheckBox*> boxes;
    for (int i = 0; i < dialog.ScopesPanel->ControlCount(); ++i)
      boxes.push_back(dynamic_cast<ui::CheckBox*>(dialog.ScopesPanel->Controls(i)));
    return boxes;
  }
  static std::vector<bool> Ticks(TQZScopesEditorDialog& dialog) {
    std::vector<bool> ticks;
    for (ui::CheckBox* box : Boxes(dialog)) ticks.push_back(box->Checked());
    return ticks;
  }
};

TEST_F(ScopesEditorTest, ShowsTicksRestoresDefaultsAndOkWritesTheTickedScopes) {
  TTestService service(g_three_node);
  service.SetName("Drive1");
  service.SetScopes({"scope.b"});
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) {
    TQZScopesEditorDialog& dialog = Dialog(form);
    EXPECT_EQ(dialog.Caption(), "Scopes Editor: Drive1");
    std::vector<std::string> captions;
    for (ui::CheckBox* box : Boxes(dialog)) captions.push_back(box->Caption());
    EXPECT_EQ(captions, (Scopes{"  scope.a (default)", "  scope.b", "  scope.c"}));
    EXPECT_EQ(Ticks(dialog), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(ui::SaveControlToPng(form, ui::testing::ArtefactDir() + "/scopes_editor.png"));
    EXPECT_TRUE(ui::testing::PressButton(form, "Restore default scopes"));
    EXPECT_EQ(Ticks(dialog), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(ui::testing::PressButton(form, "Ok"));
  });
  EXPECT_TRUE(TQZScopesEditorDialog::Execute(service));
  EXPECT_EQ(service.Scopes(), Scopes{"scope.a"});
}

TEST_F(ScopesEditorTest, TicksIgnoreLetterCaseAndOkDropsUndeclaredScopes) {
  TTestService service(g_three_node);
  service.SetScopes({"other.scope", "SCOPE.C"});
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) {
    EXPECT_EQ(form.Caption(), "Scopes Editor: ");
    EXPECT_EQ(Ticks(Dialog(form)), (std::vector<bool>{false, false, true}));
    Boxes(Dialog(form))[0]->SetChecked(true);
    EXPECT_TRUE(ui::testing::PressButton(form, "Ok"));
  });
  EXPECT_TRUE(TQZScopesEditorDialog::Execute(service));
  EXPECT_EQ(service.Scopes(), (Scopes{"scope.a", "scope.c"}));
}

TEST_F(ScopesEditorTest, CancelAfterRestoringDefaultsLeavesTheScopes) {
  TTestService service(g_three_node);
  service.SetScopes({"scope.b", "other.scope"});
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) {
    EXPECT_TRUE(ui::testing::PressButton(form, "Restore default scopes"));
    EXPECT_TRUE(ui::testing::PressButton(form, "Cancel"));
  });
  EXPECT_FALSE(TQZScopesEditorDialog::Execute(service));
  EXPECT_EQ(service.Scopes(), (Scopes{"scope.b", "other.scope"}));
}

TEST_F(ScopesEditorTest, ButtonsAndBoxesAreLaidOutAsDesigned) {
  TTestService service(g_three_node);
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) {
    TQZScopesEditorDialog& dialog = Dialog(form);
    EXPECT_EQ(dialog.ClientWidth(), 560);
    EXPECT_EQ(dialog.ClientHeight(), 329);
    EXPECT_EQ(dialog.ButtonPanel->Width(), 560);
    EXPECT_EQ(dialog.DefScopesButton->Left(), 16);
    EXPECT_EQ(dialog.OkButton->Left(), 386);
    EXPECT_EQ(dialog.CancelButton->Left(), 469);
    EXPECT_EQ(dialog.OkButton->Top(), 16);
    EXPECT_EQ(dialog.OkButton->Height(), 25);
    EXPECT_EQ(dialog.ScopesPanel->Left(), 24);
    EXPECT_EQ(dialog.ScopesPanel->Top(),
              dialog.HeaderLabel->Top() + dialog.HeaderLabel->Height() + 8);
    const auto boxes = Boxes(dialog);
    for (std::size_t i = 1; i < boxes.size(); ++i)
      EXPECT_EQ(boxes[i]->Top(), boxes[i - 1]->Top() + boxes[i - 1]->Height() + 10);
    EXPECT_EQ(dialog.ScopesPanel->Height(), boxes.back()->Top() + boxes.back()->Height() + 10);
    form.SetModalResult(ui::mrCancel);
  });
  TQZScopesEditorDialog::Execute(service);
}

TEST_F(ScopesEditorTest, WheelScrollsByTheIncrementAndOnlyMovesCountAsHandled) {
  TTestService service(g_twelve_node);
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) {
    TQZScopesEditorDialog& dialog = Dialog(form);
    const ui::ControlScrollBar& bar = dialog.ScrollBox->VertScrollBar();
    EXPECT_TRUE(bar.IsScrollBarVisible());
    EXPECT_TRUE(bar.Tracking());
    const int header_top = dialog.HeaderLabel->Top();
    // At the top a turn away from the user moves nothing and is not handled.
    EXPECT_FALSE(dialog.MouseWheelHandler(0, 120, {0, 0}));
    EXPECT_EQ(bar.Position(), 0);
    // The form passes the turn on to the scroll box, which scrolls by 96.
    EXPECT_TRUE(dialog.MouseWheelHandler(0, -120, {0, 0}));
    EXPECT_EQ(bar.Position(), 96);
    EXPECT_EQ(dialog.HeaderLabel->Top(), header_top - 96);
    // Down to the end: the last turn that moves is clamped, the next one is not handled.
    while (dialog.MouseWheelHandler(0, -120, {0, 0})) {
    }
    EXPECT_EQ(bar.Position(), bar.Range() - dialog.ScrollBox->ClientHeight());
    EXPECT_TRUE(dialog.MouseWheelHandler(0, 120, {0, 0}));
    form.SetModalResult(ui::mrCancel);
  });
  EXPECT_FALSE(TQZScopesEditorDialog::Execute(service));
}

}  // namespace
}  // namespace qz
