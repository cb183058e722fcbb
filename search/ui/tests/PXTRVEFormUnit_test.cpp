// The visual search builder through the modal driver: installation, the simple buttons, Evaluate,
// the extended interface's tree edits reaching the component, the keyboard, placement, and
// renderings.
#include "search/ui/PXTRVEFormUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/utf16.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/manual_clock.h"
#include "platform/ui/notebook.h"
#include "platform/ui/page_control.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/menu_keys.h"
#include "platform/ui/testing/mouse.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/tree_view.h"
#include "search/PXTRefineCompile.h"
#include "search/PXTRefineUnit.h"
#include "search/PXTSearchFileGrep.h"

namespace qz {
namespace {

using ui::testing::PressButton;
using ui::testing::PressKey;
using ui::testing::TypeText;

TPXTRVEForm& Builder(ui::Form& form) { return dynamic_cast<TPXTRVEForm&>(form); }

// Waits for the rebuild timer to show `nodes` top-level nodes.
bool TreeShows(TPXTRVEForm& form, int nodes) {
  return ui::Application::WaitUntil([&] { return form.VETree->Count() == nodes; }, 3000);
}

bool HasLabel(const ui::Form& form, const std::string& caption) {
  return form.ForEachDescendant([&](ui::Control& c) {
    return dynamic_cast<ui::Label*>(&c) != nullptr && c.Caption() == caption;
  });
}

std::string Png(const std::string& name) { return ui::testing::ArtefactDir() + "/" + name; }

// A node as shown, or as the model holds it: its kind (0 group, 1 word, 2 operator), operator
// tag, NOT and caption.
struct Node {
  int kind;
  int tag;
  bool negated;
  std::string caption;
  std::vector<Node> children;
};

Node FromView(const ui::TreeNode& view) {
  Node node{view.StateIndex(),
            static_cast<int>(view.Data() & 0x7FFF),
            (view.Data() & kPXTRVENotFlag) != 0,
            view.Text(),
            {}};
  for (int i = 0; i < view.Count(); ++i) node.children.push_back(FromView(*view.Item(i)));
  return node;
}

Node FromModel(const TPXTRVENode& model) {
  Node node{static_cast<int>(model.Kind()),
            model.GetTag(),
            model.GetNOT(),
            rtl::Utf16ToUtf8(model.Caption),
            {}};
  for (const auto& child : model.Children()) node.children.push_back(FromModel(*child));
  return node;
}

// What a tree means, whole: each operator over every operand it holds (a NEAR's third one too),
// a group's operands joined by the operator around it, one operand alone as itself (but a NEAR
// shows what it holds, however little), nested AND (or OR) as one. The words are the captions, as
// their quotes are no part of them.
struct Meaning {
  std::string op, word;
  bool negated = false;
  std::vector<Meaning> operands;
  bool Empty() const { return op.empty() && word.empty(); }
  std::string Text() const {
    std::string text = negated ? "NOT " : "";
    if (!word.empty()) return text + word;
    text += op + "(";
    for (std::size_t i = 0; i < operands.size(); ++i) {
      text += (i > 0 ? ", " : "") + operands[i].Text();
    }
    return text + ")";
  }
};

Meaning Compose(const std::string& op, const std::vector<Node>& nodes, bool negated);

Meaning MeaningOf(const Node& node, const std::string& around) {
  if (node.kind == static_cast<int>(TPXTRVENodeKind::Word)) {
    Meaning word;
    word.word = node.caption;
    word.negated = node.negated && !node.caption.empty();
    return word;
  }
  const bool group = node.kind == static_cast<int>(TPXTRVENodeKind::Group);
  return Compose(group ? around : rtl::Utf16ToUtf8(TPXTRVETree::OperatorName(node.tag)),
                 node.children, node.negated);
}

Meaning Compose(const std::string& op, const std::vector<Node>& nodes, bool negated) {
  Meaning meaning;
  meaning.op = op;
  for (const Node& node : nodes) {
    Meaning part = MeaningOf(node, op);
    if (part.Empty()) continue;
    if (op != "NEAR" && part.op == op && !part.negated) {
      for (Meaning& inner : part.operands) meaning.operands.push_back(std::move(inner));
    } else {
      meaning.operands.push_back(std::move(part));
    }
  }
  const bool near_op = op == "NEAR";
  if (meaning.operands.empty() && !near_op) return {};
  if (meaning.operands.size() == 1 && !near_op) {
    Meaning only = meaning.operands.front();
    only.negated = only.negated != negated;
    return only;
  }
  meaning.negated = negated;
  return meaning;
}

// What the builder's tree shows, as a meaning.
std::string Shown(const TPXTRVEForm& form) {
  std::vector<Node> roots;
  for (int i = 0; i < form.VETree->Count(); ++i) roots.push_back(FromView(*form.VETree->Item(i)));
  return Compose("AND", roots, false).Text();
}

// What the text compiles to, as a meaning.
std::string Compiled(const std::string& text) {
  TSegment code;
  std::vector<std::u16string> errors;
  if (!PXTCompileRefine(rtl::Utf8ToUtf16(text), code, errors)) return "a syntax error";
  TPXTRVETree tree;
  tree.BuildTree(code);
  std::vector<Node> roots;
  for (const auto& root : tree.Roots()) roots.push_back(FromModel(*root));
  return Compose("AND", roots, false).Text();
}

// The view's node at `path` (indices from the top level down).
ui::TreeNode* ViewAt(const TPXTRVEForm& form, const std::vector<int>& path) {
  ui::TreeNode* node = form.VETree->Item(path.front());
  for (std::size_t i = 1; i < path.size(); ++i) node = node->Item(path[i]);
  return node;
}

// Selects the nodes at `paths`, in order, as clicks with Ctrl would.
void SelectAt(TPXTRVEForm& form, const std::vector<std::vector<int>>& paths) {
  bool first = true;
  for (const auto& path : paths) {
    form.VETree->Select(ViewAt(form, path), first ? 0 : ui::ssCtrl);
    first = false;
  }
}

void AddWord(TPXTRVEForm& form, const std::string& word) {
  form.WordEdit->SetText(word);
  form.UpdateBtn();
  form.AddButton->Click();
}

void PressInTree(TPXTRVEForm& form, std::uint16_t key, ui::ShiftState shift = 0) {
  form.VETree->KeyDown(key, shift);
}

class PXTRVEFormTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  ui::testing::ScriptedModalDriver driver_;
};

// Runs first: loading the library installed the form and the invalid-template box.
TEST_F(PXTRVEFormTest, LoadingOrInstallingMakesItTheBuilderDialog) {
  TPXTRefine refine;
  driver_.Then([](ui::Form& form) {
    EXPECT_EQ(form.Caption(), "Visual Search Builder");
    EXPECT_TRUE(PressButton(form, "Cancel"));
  });
  EXPECT_FALSE(refine.ShowDialog(nullptr, -1, -1));
  EXPECT_EQ(driver_.Shown(), 1);

  SetPXTBuilderDialogRunner(nullptr);
  EXPECT_FALSE(refine.ShowDialog(nullptr, -1, -1));
  EXPECT_EQ(driver_.Shown(), 1);
  InstallPXTRVEForm();
  driver_.Then([](ui::Form& form) { EXPECT_TRUE(PressButton(form, "OK")); });
  EXPECT_TRUE(refine.ShowDialog(nullptr, -1, -1));

  driver_.Then([](ui::Form& form) {
    EXPECT_TRUE(HasLabel(form, "Invalid search expression"));
    EXPECT_TRUE(PressButton(form, "&Yes"));
  });
  TPXTSearchFileGrep grep;
  grep.SetTemplate(u"a b");
  EXPECT_EQ(driver_.Shown(), 3);
  EXPECT_EQ(driver_.Unscripted(), 0);
}

TEST_F(PXTRVEFormTest, SimpleButtonsAppendEvaluateAndOkWritesBack) {
  TPXTRefine refine;
  refine.SetTemplate(u"apple");
  refine.AnySingleCharacter = u'_';
  driver_.Then([this](ui::Form& form) {
    TPXTRVEForm& f = Builder(form);
    EXPECT_EQ(f.ClientWidth(), 563);
    EXPECT_EQ(f.ClientHeight(), 310);
    EXPECT_EQ(f.Pages->ActivePage(), "SimplePage");
    EXPECT_EQ(f.QuestButton->Caption(), "_");
    EXPECT_EQ(f.SearchMemo->SelStart(), 5);  // the caret after the expression
    f.AndBtn->Click();
    f.OpenBBtn->Click();
    f.AsteriskButton->Click();
    f.OrBtn->Click();
    f.QuestButton->Click();
    f.CloseBBtn->Click();
    EXPECT_EQ(f.SearchMemo->Text(), "apple AND (* OR _)");
    EXPECT_EQ(f.SearchMemo->SelStart(), 18);
    EXPECT_EQ(f.SearchMemo->SelLength(), 0);
    EXPECT_TRUE(f.EvaluateButton->Enabled());
    EXPECT_TRUE(TreeShows(f, 1));
    EXPECT_EQ(f.VETree->Item(0)->Text(), "Operator AND");
    EXPECT_TRUE(ui::SaveControlToPng(form, Png("builder_simple.png")));

    driver_.Then([](ui::Form& box) {
      EXPECT_TRUE(HasLabel(box, "Expression syntax is correct!"));
      EXPECT_TRUE(PressButton(box, "OK"));
    });
    EXPECT_TRUE(PressButton(form, "&Evaluate"));
    f.NearBtn->Click();
    driver_.Then([](ui::Form& box) {
      EXPECT_TRUE(HasLabel(box, "Syntax error! Please check expression and fix syntax error."));
      EXPECT_TRUE(PressButton(box, "OK"));
    });
    EXPECT_TRUE(PressButton(form, "&Evaluate"));
    EXPECT_TRUE(TreeShows(f, 0));  // an invalid text empties the tree
    f.SearchMemo->SetText("pear");
    f.MCCheck->SetChecked(true);
    EXPECT_TRUE(PressButton(form, "OK"));
  });
  EXPECT_TRUE(refine.ShowDialog(nullptr, -1, -1));
  EXPECT_EQ(refine.Template(), u"pear");
  EXPECT_TRUE(refine.MatchCase);

  driver_.Then([](ui::Form& form) {
    Builder(form).SearchMemo->SetText("changed");
    Builder(form).WWCheck->SetChecked(true);
    EXPECT_TRUE(PressButton(form, "Cancel"));
  });
  EXPECT_FALSE(refine.ShowDialog(nullptr, -1, -1));
  EXPECT_EQ(refine.Template(), u"pear");
  EXPECT_FALSE(refine.WholeWordsOnly);
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// The tree's edits reach the memo, which OK reads; tree captions are written so that they compile.
TEST_F(PXTRVEFormTest, ExtendedInterfaceTreeEditsReachTheComponent) {
  TPXTSearchFileGrep grep;
  grep.SetTemplate(u"apple AND pear");
  grep.DlgBuilderOptions.Exclude(TPXTSPDialogOption::vboSimpleInterface);
  grep.DlgBuilderOptions.Include(TPXTSPDialogOption::vboShowHelpButton);
  int help = 0;
  grep.OnDlgHelpClick = [&](TCustomForm*) { ++help; };
  std::u16string reported;
  driver_.Then([&](ui::Form& form) {
    TPXTRVEForm& f = Builder(form);
    f.OnChangeSearchString = [&](ui::Object*, const std::u16string& text) { reported = text; };
    EXPECT_EQ(f.Pages->ActivePage(), "ExtPage");
    EXPECT_TRUE(PressButton(form, "&Help"));
    ASSERT_TRUE(TreeShows(f, 1));
    ui::TreeNode* op = f.VETree->Item(0);
    op->Expand(true);
    ui::TreeNode* pear = op->Item(1);

    // A click on a word's picture toggles its NOT flag.
    const ui::Rect icon = f.VETree->IconRect(pear);
    f.VETree->MouseDown(ui::MouseButton::mbLeft, 0, icon.left + 4, icon.top + 4);
    EXPECT_EQ(f.SearchMemo->Text(), "apple AND NOT pear");
    EXPECT_EQ(reported, u"apple AND NOT pear");

    // The operator's menu: NEAR is not offered over a NOT word.
    f.VETree->SetSelected(op);
    bool near_enabled = true;
    ui::SetPopupMenuChooser([&](ui::PopupMenu& menu, ui::Point) {
      near_enabled = f.NEAR1->Enabled();
      EXPECT_TRUE(f.AND1->Checked());
      return menu.Items(1);  // OR
    });
    EXPECT_FALSE(f.VETree->EditText(op));
    ui::SetPopupMenuChooser(nullptr);
    EXPECT_FALSE(near_enabled);
    EXPECT_EQ(op->Text(), "Operator OR");
    EXPECT_EQ(f.SearchMemo->Text(), "apple OR NOT pear");

    // A new word with a blank is written as a phrase.
    f.VETree->SetSelected(op);
    f.WordEdit->SetText("pie crust");
    f.UpdateBtn();
    EXPECT_TRUE(f.AddButton->Enabled());
    f.AddButton->Click();
    EXPECT_EQ(f.SearchMemo->Text(), "apple OR NOT pear OR \"pie crust\"");
    EXPECT_TRUE(ui::SaveControlToPng(form, Png("builder_extended.png")));
    f.PageControl1->SetActivePage(f.OptionsPage);
    f.WWCheck->SetChecked(true);
    EXPECT_TRUE(ui::SaveControlToPng(form, Png("builder_options.png")));
    EXPECT_TRUE(PressButton(form, "OK"));
  });
  EXPECT_TRUE(grep.ShowBuilderDialog(nullptr, -1, -1));
  EXPECT_EQ(help, 1);
  EXPECT_EQ(grep.GetTemplate(), u"apple OR NOT pear OR \"pie crust\"");
  EXPECT_TRUE(grep.TemplateValid());
  EXPECT_TRUE(grep.SearchOptions().WholeWordsOnly());
  EXPECT_EQ(driver_.Unscripted(), 0);
}

TEST_F(PXTRVEFormTest, ExtendedButtonsAndInPlaceEditKeepTheMemoInStep) {
  TPXTRVEForm form(nullptr);
  form.SetSimpleInterface(false);
  form.SetSearchString(u"a OR b");
  ui::TreeNode* op = form.VETree->Item(0);
  op->Expand(true);

  // In-place edit: words only; a caption with a blank becomes a phrase, one with both quotes
  // is refused.
  int menus = 0;
  ui::SetPopupMenuChooser([&](ui::PopupMenu&, ui::Point) -> ui::MenuItem* {
    ++menus;
    return nullptr;
  });
  EXPECT_FALSE(form.VETree->EditText(op));  // an operator opens its menu instead
  ui::SetPopupMenuChooser(nullptr);
  EXPECT_EQ(menus, 1);
  ASSERT_TRUE(form.VETree->EditText(op->Item(1)));
  form.VETree->EditControl()->SetText("big cat");
  form.VETree->EndEdit(true);
  EXPECT_EQ(form.SearchMemo->Text(), "a OR \"big cat\"");
  ASSERT_TRUE(form.VETree->EditText(op->Item(1)));
  form.VETree->EditControl()->SetText("it's \"x\"");
  form.VETree->EndEdit(true);
  EXPECT_EQ(op->Item(1)->Text(), "big cat");

  // Enter in the word edit adds the word next to the selected top-level node.
  form.VETree->SetSelected(op);
  form.WordEdit->SetText("c");
  form.UpdateBtn();
  std::uint16_t key = ui::vkReturn;
  form.WordEdit->KeyDown(key, 0);
  EXPECT_EQ(form.SearchMemo->Text(), "a OR \"big cat\" OR c");

  // Group two words, ungroup them again, delete one. Adding the word rebuilt the tree, so the
  // operator node is looked up again.
  op = form.VETree->Item(0);
  form.VETree->Select(op->Item(0), 0);
  form.VETree->Select(op->Item(2), ui::ssCtrl);
  EXPECT_TRUE(form.GroupBtn->Enabled());
  EXPECT_TRUE(form.NEARRadio->Enabled());
  form.GroupBtn->Click();
  EXPECT_EQ(form.SearchMemo->Text(), "(\"big cat\") AND (a AND c)");
  form.VETree->SetSelected(form.VETree->Item(1));
  EXPECT_TRUE(form.UngroupBtn->Enabled());
  form.UngroupBtn->Click();
  EXPECT_EQ(form.SearchMemo->Text(), "(\"big cat\") AND a AND c");
  form.VETree->SetSelected(form.VETree->Item(1));
  form.DelBtn->Click();
  EXPECT_EQ(form.SearchMemo->Text(), "(\"big cat\") AND c");
  EXPECT_EQ(form.VETree->Selected(), form.VETree->Item(1));

  form.UpdateOnShow();
  EXPECT_EQ(form.SearchMemo->Text(), "");
  EXPECT_EQ(form.VETree->Count(), 0);
  EXPECT_EQ(form.Pages->ActivePage(), "ExtPage");
}

// The builder showed what it did not return: a word added under a NEAR of two went in as a third
// operand that is not written, a NEAR left with one operand wrote nothing, grouping or ungrouping
// both its operands left an empty NEAR, and a NOT could be given to a node in the tree by the
// mouse only (and by no key with nothing selected). The word goes beside such a NEAR, a NEAR left
// with one operand becomes it and one left with none goes, its operands are not grouped, and
// Space or the node's menu gives a NOT as the click does, to the node the focus mark shows when
// none is selected; the text OK returns always compiles to the tree shown.
TEST_F(PXTRVEFormTest, TheReturnedTextCompilesToTheTreeShown) {
  using Act = std::function<void(TPXTRVEForm&)>;
  using Paths = std::vector<std::vector<int>>;
  struct Row {
    const char* name;
    std::u16string start;
    Act act;
    std::string returned;
  };
  auto add_at = [](Paths paths) -> Act {
    return [paths](TPXTRVEForm& f) {
      SelectAt(f, paths);
      AddWord(f, "plum");
    };
  };
  auto delete_at = [](Paths paths) -> Act {
    return [paths](TPXTRVEForm& f) {
      SelectAt(f, paths);
      f.DelBtn->Click();
    };
  };
  auto press_at = [](Paths paths, std::uint16_t key) -> Act {
    return [paths, key](TPXTRVEForm& f) {
      SelectAt(f, paths);
      PressInTree(f, key);
    };
  };
  // Presses the button as a person can: when it is enabled.
  auto click_at = [](Paths paths, ui::SpeedButton* TPXTRVEForm::*button) -> Act {
    return [paths, button](TPXTRVEForm& f) {
      SelectAt(f, paths);
      if ((f.*button)->Enabled()) (f.*button)->Click();
    };
  };
  // Opens a menu by `key` and chooses `item` in it when it is enabled there.
  auto choose_at = [](Paths paths, std::uint16_t key, ui::PopupMenu* TPXTRVEForm::*menu,
                      ui::MenuItem* TPXTRVEForm::*item) -> Act {
    return [paths, key, menu, item](TPXTRVEForm& f) {
      ui::SetPopupMenuChooser([&f, menu, item](ui::PopupMenu& opened, ui::Point) {
        return &opened == f.*menu && (f.*item)->Enabled() ? f.*item : nullptr;
      });
      SelectAt(f, paths);
      PressInTree(f, key);
      ui::SetPopupMenuChooser(nullptr);
    };
  };
  const Row kRows[] = {
      {"a NEAR of two", u"",
       [](TPXTRVEForm& f) {
         AddWord(f, "apple");
         AddWord(f, "pear");
         SelectAt(f, {{0}, {1}});
         f.NEARRadio->SetChecked(true);
         f.UpdateBtn();
         f.AddOperatorBtn->Click();
       },
       "apple NEAR pear"},
      {"an add beside a word", u"apple", add_at({{0}}), "apple AND plum"},
      {"an add under OR", u"apple OR pear", add_at({{0}}), "apple OR pear OR plum"},
      {"an add under a full NEAR", u"apple NEAR pear", add_at({{0}}), "(apple NEAR pear) AND plum"},
      {"an add with the NEAR's operands selected", u"apple NEAR pear", add_at({{0, 0}, {0, 1}}),
       "(apple NEAR pear) AND plum"},
      {"a NEAR operand deleted", u"(apple OR pear) AND (plum NEAR fig)", delete_at({{0, 1, 0}}),
       "(apple OR pear) AND fig"},
      {"the NEAR's other operand deleted", u"plum NEAR fig", delete_at({{0, 1}}), "plum"},
      {"both NEAR operands grouped", u"apple NEAR pear",
       click_at({{0, 0}, {0, 1}}, &TPXTRVEForm::GroupBtn), "apple NEAR pear"},
      {"an operator over both NEAR operands", u"fig OR (apple NEAR pear)",
       click_at({{0, 1, 0}, {0, 1, 1}}, &TPXTRVEForm::AddOperatorBtn), "fig OR (apple NEAR pear)"},
      {"both NEAR operands ungrouped", u"apple NEAR pear",
       [click_at](TPXTRVEForm& f) {
         AddWord(f, "fig");
         AddWord(f, "kiwi");
         click_at({{1}, {2}}, &TPXTRVEForm::GroupBtn)(f);
         click_at({{0, 0}, {0, 1}, {1, 0}}, &TPXTRVEForm::UngroupBtn)(f);  // with fig
       },
       "apple AND pear AND fig AND (kiwi)"},
      {"NOT by a click on a word's picture", u"apple AND pear",
       [](TPXTRVEForm& f) {
         const ui::Rect icon = f.VETree->IconRect(ViewAt(f, {0, 1}));
         f.VETree->MouseDown(ui::MouseButton::mbLeft, 0, icon.left + 4, icon.top + 4);
       },
       "apple AND NOT pear"},
      {"NOT by Space on a word", u"apple AND pear", press_at({{0, 1}}, ui::vkSpace),
       "apple AND NOT pear"},
      {"NOT by Space on an operator", u"apple OR pear", press_at({{0}}, ui::vkSpace),
       "NOT (apple OR pear)"},
      {"NOT from the node's menu", u"apple OR pear",
       choose_at({{0}}, ui::vkApps, &TPXTRVEForm::NodeMenu, &TPXTRVEForm::NOT1),
       "NOT (apple OR pear)"},
      {"Space on a NEAR operand", u"apple NEAR pear", press_at({{0, 0}}, ui::vkSpace),
       "apple NEAR pear"},
      // With nothing selected the keys act on the node the focus mark shows, the first.
      {"Space on the marked node", u"apple OR pear", press_at({}, ui::vkSpace),
       "NOT (apple OR pear)"},
      {"the node's menu on the marked node", u"apple OR pear",
       choose_at({}, ui::vkApps, &TPXTRVEForm::NodeMenu, &TPXTRVEForm::NOT1),
       "NOT (apple OR pear)"},
      {"F2's OR on the marked operator", u"apple AND pear",
       choose_at({}, ui::vkF2, &TPXTRVEForm::OperatorMenu, &TPXTRVEForm::OR1), "apple OR pear"},
      {"F2 on the marked word", u"apple",
       [](TPXTRVEForm& f) {
         PressInTree(f, ui::vkF2);
         if (!f.VETree->IsEditing()) return;
         f.VETree->EditControl()->SetText("pear");
         f.VETree->EndEdit(true);
       },
       "pear"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    TPXTRVEForm form(nullptr);
    form.SetSimpleInterface(false);
    form.SetSearchString(row.start);
    row.act(form);
    const std::string returned = form.SearchMemo->Text();
    EXPECT_EQ(returned, row.returned);
    EXPECT_EQ(Shown(form), Compiled(returned));
  }
}

// F2 opened the operator's menu wherever the mouse happened to be, away from the node the keys
// work on; the node's own menu had no key; with nothing selected, neither key opened a menu. Both
// open below the selected node's caption, or with none selected below the node the focus mark
// shows.
TEST_F(PXTRVEFormTest, MenusByKeyOpenAtTheSelectedNode) {
  TPXTRVEForm form(nullptr);
  form.SetSimpleInterface(false);
  form.SetBounds(200, 150, form.Width(), form.Height());
  form.SetSearchString(u"apple OR pear AND plum");
  ui::Mouse::SetCursorPos({5, 5});
  struct Row {
    const char* name;
    std::uint16_t key;
    ui::ShiftState shift;
    ui::PopupMenu* menu;
  };
  const Row kRows[] = {
      {"F2", ui::vkF2, 0, form.OperatorMenu},
      {"the menu key", ui::vkApps, 0, form.NodeMenu},
      {"Shift+F10", ui::vkF10, ui::ssShift, form.NodeMenu},
  };
  struct Place {
    const char* name;
    std::vector<int> selected, at;  // nothing selected: at the node the focus mark shows
  };
  const Place kPlaces[] = {{"on the top node", {0}, {0}},
                           {"on the inner node", {0, 1}, {0, 1}},
                           {"with nothing selected", {}, {0}}};
  for (const Row& row : kRows) {
    for (const Place& place : kPlaces) {
      SCOPED_TRACE(std::string(row.name) + " " + place.name);
      form.VETree->SetSelected(place.selected.empty() ? nullptr : ViewAt(form, place.selected));
      const ui::TreeNode* view = ViewAt(form, place.at);
      const ui::Rect label = form.VETree->LabelRect(view);
      const ui::Point below = form.VETree->ClientToScreen({label.left, label.bottom});
      ui::PopupMenu* opened = nullptr;
      ui::Point at{-1, -1};
      ui::SetPopupMenuChooser([&](ui::PopupMenu& menu, ui::Point point) -> ui::MenuItem* {
        opened = &menu;
        at = point;
        return nullptr;
      });
      PressInTree(form, row.key, row.shift);
      ui::SetPopupMenuChooser(nullptr);
      EXPECT_EQ(opened, row.menu);
      EXPECT_EQ(at.x, below.x);
      EXPECT_EQ(at.y, below.y);
    }
  }
  EXPECT_EQ(form.SearchMemo->Text(), "apple OR pear AND plum");
}

// The node's menu and the operator's menu opened by a key marked no entry: the Enter that
// followed only marked the first, and a second Enter chose it. Opened by a key they mark their
// first entry, as a menu bar's do, so one Enter takes it; opened by the mouse, none. The menus are
// the real ones, driven by keys.
TEST_F(PXTRVEFormTest, MenusOpenedByKeyMarkTheirFirstEntry) {
  struct Row {
    const char* name;
    std::function<void(TPXTRVEForm&)> open;
    std::uint16_t in_menu;  // the key pressed in the menu
    std::string marked, returned;
  };
  const Row kRows[] = {
      {"the menu key", [](TPXTRVEForm&) { PressKey(ui::vkApps); }, ui::vkReturn, "NOT\tSpace",
       "NOT (apple OR pear)"},
      {"Shift+F10", [](TPXTRVEForm&) { PressKey(ui::vkF10, ui::ssShift); }, ui::vkReturn,
       "NOT\tSpace", "NOT (apple OR pear)"},
      {"F2 on the operator", [](TPXTRVEForm&) { PressKey(ui::vkF2); }, ui::vkReturn, "AND",
       "apple AND pear"},
      {"a right click",
       [](TPXTRVEForm& f) {
         const ui::Rect label = f.VETree->LabelRect(ViewAt(f, {0}));
         ui::testing::ClickAt(*f.VETree, ui::testing::CenterOf(label), ui::MouseButton::mbRight);
       },
       ui::vkEscape, "", "apple OR pear"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    TPXTRefine refine;
    refine.DlgBuilderOptions.Exclude(TPXTSPDialogOption::vboSimpleInterface);
    refine.SetTemplate(u"apple OR pear");
    std::vector<ui::testing::MenuKeys::Shown> menus;
    driver_.Then([&](ui::Form& form) {
      TPXTRVEForm& f = Builder(form);
      ASSERT_TRUE(ui::testing::ActivateForm(form));
      ASSERT_TRUE(TreeShows(f, 1));
      f.VETree->SetFocus();
      f.VETree->SetSelected(ViewAt(f, {0}));
      {
        ui::testing::MenuKeys keys(ui::testing::MenuKeys::Script{{row.in_menu}});
        row.open(f);
        menus = keys.Menus();
      }
      EXPECT_TRUE(PressButton(form, "OK"));
    });
    EXPECT_TRUE(refine.ShowDialog(nullptr, -1, -1));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].marked, row.marked);
    EXPECT_EQ(rtl::Utf16ToUtf8(refine.Template()), row.returned);
  }
  EXPECT_EQ(driver_.Unscripted(), 0);
}

TEST_F(PXTRVEFormTest, AutoSelectSelectsTheWholeExpression) {
  TPXTRefine refine;
  refine.SetTemplate(u"a AND b");
  refine.DlgBuilderOptions.Include(TPXTSPDialogOption::vboAutoSelect);
  TPXTRVEForm form(nullptr);
  PXTSPSetUpDialog(&form, &refine);
  EXPECT_EQ(form.SearchMemo->SelStart(), 0);
  EXPECT_EQ(form.SearchMemo->SelLength(), 7);
  EXPECT_EQ(form.ActiveControl(), form.SearchMemo);
  PXTSPSetUpDialog(nullptr, &refine);
  PXTSPAssignDialogValues(nullptr, &refine);
}

// Tab typed tab characters into the memo, so the keyboard never reached the buttons
// or the page tabs.
TEST_F(PXTRVEFormTest, TabLeavesTheMemoAndReachesTheButtonsAndTheTabs) {
  TPXTRefine refine;
  refine.SetTemplate(u"apple");
  driver_.Then([](ui::Form& form) {
    TPXTRVEForm& f = Builder(form);
    ASSERT_TRUE(ui::testing::ActivateForm(form));
    EXPECT_TRUE(f.SearchMemo->Focused());
    std::vector<ui::Control*> reached = {f.SearchMemo};
    for (int i = 0; i < 30; ++i) {
      PressKey(ui::vkTab);
      if (ui::Screen::ActiveControl() == f.SearchMemo) break;  // round the form and back
      reached.push_back(ui::Screen::ActiveControl());
    }
    EXPECT_EQ(ui::Screen::ActiveControl(), f.SearchMemo);
    EXPECT_EQ(f.SearchMemo->Text(), "apple");
    auto at = [&](ui::Control* control) {
      return std::find(reached.begin(), reached.end(), control) - reached.begin();
    };
    EXPECT_LT(at(f.PageControl1), static_cast<std::ptrdiff_t>(reached.size()));
    EXPECT_LT(at(f.EvaluateButton), static_cast<std::ptrdiff_t>(reached.size()));
    EXPECT_EQ(at(f.OKButton), at(f.EvaluateButton) + 1);  // left to right along the bottom row
    EXPECT_EQ(at(f.CancelButton), at(f.OKButton) + 1);
    PressKey(ui::vkEscape);
  });
  EXPECT_FALSE(refine.ShowDialog(nullptr, -1, -1));
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// The extended interface opened with the focus on the page tabs: typing "orange" switched to the
// Options page and the text was lost. It opens in its word edit, where Enter adds the word.
TEST_F(PXTRVEFormTest, ExtendedInterfaceOpensWithTheFocusInTheWordEdit) {
  TPXTRefine refine;
  refine.DlgBuilderOptions.Exclude(TPXTSPDialogOption::vboSimpleInterface);
  driver_.Then([](ui::Form& form) {
    TPXTRVEForm& f = Builder(form);
    ASSERT_TRUE(ui::testing::ActivateForm(form));
    EXPECT_TRUE(f.WordEdit->Focused());
    TypeText("orange");
    PressKey(ui::vkReturn);
    EXPECT_EQ(f.PageControl1->ActivePage(), f.VESheet);
    EXPECT_EQ(f.SearchMemo->Text(), "orange");
    EXPECT_TRUE(PressButton(form, "OK"));
  });
  EXPECT_TRUE(refine.ShowDialog(nullptr, -1, -1));
  EXPECT_EQ(refine.Template(), u"orange");
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// The extended interface's operators, grouping and delete were buttons that Tab never reached,
// and the tree selected one node by keyboard: OR, NEAR, a group and a delete needed the mouse. Tab
// reaches every button, which marks its focus, and Enter or Space presses it; Shift with the arrows
// selects the nodes they act on; Space and the node's menu give a node its NOT.
TEST_F(PXTRVEFormTest, ExtendedInterfaceWorksByKeyboard) {
  ui::ManualClock clock;  // the tree is rebuilt from the text only when time moves
  TPXTRefine refine;
  refine.DlgBuilderOptions.Exclude(TPXTSPDialogOption::vboSimpleInterface);
  driver_.Then([](ui::Form& form) {
    TPXTRVEForm& f = Builder(form);
    // Tab until `control` has the focus; false when Tab never reaches it.
    auto tab_to = [](ui::Control* control) {
      for (int i = 0; i < 40 && ui::Screen::ActiveControl() != control; ++i) PressKey(ui::vkTab);
      return ui::Screen::ActiveControl() == control;
    };
    // In the tree: the row `row` (from the top), then `extend` rows more with Shift.
    auto select = [&](int row, int extend) {
      ASSERT_TRUE(tab_to(f.VETree));
      for (int i = 0; i < 12; ++i) PressKey(ui::vkUp);
      for (int i = 0; i < row; ++i) PressKey(ui::vkDown);
      for (int i = 0; i < extend; ++i) PressKey(ui::vkDown, ui::ssShift);
    };
    // Tab to the checked operator, arrow on to the next one, Tab to the operator button.
    auto add_operator = [&](ui::RadioButton* checked) {
      ASSERT_TRUE(tab_to(checked));
      PressKey(ui::vkRight);
      ASSERT_TRUE(tab_to(f.AddOperatorBtn));
      PressKey(ui::vkSpace);
    };
    auto steps = [&] {
      ASSERT_TRUE(ui::testing::ActivateForm(form));
      for (const std::string word : {"apple", "pear", "plum", "fig", "kiwi"}) {
        ASSERT_TRUE(tab_to(f.WordEdit));
        TypeText(word);
        PressKey(ui::vkReturn);
        for (std::size_t i = 0; i < word.size(); ++i) PressKey(ui::vkBack);
      }
      ASSERT_EQ(f.SearchMemo->Text(), "apple AND pear AND plum AND fig AND kiwi");
      select(4, 0);
      ASSERT_TRUE(tab_to(f.DelBtn));
      const auto focused = ui::SnapshotControl(*f.DelBtn);
      PressKey(ui::vkSpace);
      EXPECT_EQ(f.SearchMemo->Text(), "apple AND pear AND plum AND fig");
      select(2, 1);
      // The focus mark: the button looks other than with the focus elsewhere.
      const auto unfocused = ui::SnapshotControl(*f.DelBtn);
      bool differs = false;
      for (int y = 0; y < focused->Height(); ++y) {
        for (int x = 0; x < focused->Width(); ++x) {
          differs |= focused->GetCanvas().GetPixel(x, y) != unfocused->GetCanvas().GetPixel(x, y);
        }
      }
      EXPECT_TRUE(differs);
      ASSERT_TRUE(tab_to(f.GroupBtn));
      PressKey(ui::vkReturn);
      EXPECT_EQ(f.SearchMemo->Text(), "apple AND pear AND (plum AND fig)");
      select(0, 1);
      add_operator(f.ANDRadio);
      EXPECT_EQ(f.SearchMemo->Text(), "(plum AND fig) AND (apple OR pear)");
      select(1, 1);  // plum and fig, in their group
      add_operator(f.ORRadio);
      EXPECT_EQ(f.SearchMemo->Text(), "(apple OR pear) AND (plum NEAR fig)");
      // NOT on the OR, by Space and back by the node's menu (the menu key, Shift+F10).
      select(1, 0);
      PressKey(ui::vkSpace);
      EXPECT_EQ(f.SearchMemo->Text(), "NOT (apple OR pear) AND (plum NEAR fig)");
      int menus = 0;
      ui::SetPopupMenuChooser([&](ui::PopupMenu& menu, ui::Point) {
        ++menus;
        return &menu == f.NodeMenu && f.NOT1->Checked() ? f.NOT1 : nullptr;
      });
      PressKey(ui::vkApps);
      EXPECT_EQ(f.SearchMemo->Text(), "(apple OR pear) AND (plum NEAR fig)");
      PressKey(ui::vkF10, ui::ssShift);
      ui::SetPopupMenuChooser(nullptr);
      EXPECT_EQ(menus, 2);
    };
    steps();
    EXPECT_TRUE(PressButton(form, "OK"));
  });
  EXPECT_TRUE(refine.ShowDialog(nullptr, -1, -1));
  EXPECT_EQ(refine.Template(), u"(apple OR pear) AND (plum NEAR fig)");
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// OK took an expression that Evaluate refused, and the refusal opened behind the
// builder under the title "qz".
TEST_F(PXTRVEFormTest, OkRefusesWhatEvaluateRefusesWithItsMessageInFront) {
  TPXTRefine refine;
  refine.SetTemplate(u"apple");
  TPXTRVEForm* builder = nullptr;
  bool kept_open = false;
  driver_.Then([&](ui::Form& form) {
    builder = &Builder(form);
    ASSERT_TRUE(ui::testing::ActivateForm(form));
    TypeText(" AND (pear OR");
    PressKey(ui::vkReturn);  // OK, the default button
  });
  driver_.Then([&](ui::Form& box) {
    EXPECT_EQ(box.Caption(), "searchui_test");
    EXPECT_EQ(box.PopupParent(), builder);
    EXPECT_TRUE(HasLabel(box, "Syntax error! Please check expression and fix syntax error."));
    EXPECT_TRUE(PressButton(box, "OK"));
    ui::Application::PostTask([&] {
      kept_open = builder->Modal() && builder->Visible();
      ASSERT_TRUE(ui::testing::ActivateForm(*builder));
      EXPECT_TRUE(builder->SearchMemo->Focused());
      TypeText(" plum)");
      PressKey(ui::vkReturn);
    });
  });
  EXPECT_TRUE(refine.ShowDialog(nullptr, -1, -1));
  EXPECT_TRUE(kept_open);
  EXPECT_EQ(refine.Template(), u"apple AND (pear OR plum)");
  EXPECT_EQ(driver_.Shown(), 2);
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// An operator after a blank left two ("(pear OR  NOT plum)").
TEST_F(PXTRVEFormTest, OperatorButtonsLeaveOneBlank) {
  TPXTRVEForm form(nullptr);
  struct Row {
    const char* memo;
    ui::SpeedButton* button;
    const char* expected;
  };
  const Row kRows[] = {
      {"(pear OR ", form.NotBtn, "(pear OR NOT "},
      {"(pear OR", form.NotBtn, "(pear OR NOT "},
      {"", form.AndBtn, "AND "},
      {"a ", form.OpenBBtn, "a ("},
      {"a", form.NearBtn, "a NEAR "},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.memo);
    form.SearchMemo->SetText(row.memo);
    row.button->Click();
    EXPECT_EQ(form.SearchMemo->Text(), row.expected);
  }
}

TEST_F(PXTRVEFormTest, PlacementByOwnerPointOrScreen) {
  ui::Screen::SetSize(1200, 900);
  ui::Form owner(nullptr);
  owner.SetBounds(100, 50, 800, 600);
  TPXTRefine refine;
  ui::Rect seen;
  auto record = [&seen](ui::Form& form) {
    seen = form.BoundsRect();
    EXPECT_TRUE(PressButton(form, "Cancel"));
  };
  driver_.Then(record);
  refine.ShowDialog(&owner, 5, 5);
  EXPECT_EQ(seen.left, 100 + (800 - seen.Width()) / 2);
  EXPECT_EQ(seen.top, 50 + (600 - seen.Height()) / 2);

  refine.DlgBuilderOptions.Exclude(TPXTSPDialogOption::vboCenterDialog);
  driver_.Then(record);
  refine.ShowDialog(nullptr, 10, 20);
  EXPECT_EQ(seen.left, 10);
  EXPECT_EQ(seen.top, 20);

  refine.DlgBuilderOptions.Include(TPXTSPDialogOption::vboCenterDialog);
  driver_.Then(record);
  refine.ShowDialog(nullptr, 10, 20);
  EXPECT_EQ(seen.left, (1200 - seen.Width()) / 2);
  EXPECT_EQ(seen.top, (900 - seen.Height()) / 2);
  ui::Screen::SetSize(0, 0);
  EXPECT_EQ(driver_.Unscripted(), 0);
}

TEST_F(PXTRVEFormTest, RowsAndButtonsLieInTheirPlaces) {
  TPXTRVEForm form(nullptr);
  const ui::Control* row[] = {form.OpenBBtn, form.CloseBBtn, form.AsteriskButton, form.QuestButton,
                              form.AndBtn,   form.OrBtn,     form.NotBtn,         form.NearBtn};
  for (size_t i = 1; i < std::size(row); ++i) {
    EXPECT_EQ(row[i]->Top(), row[0]->Top());
    EXPECT_GT(row[i]->Left(), row[i - 1]->Left() + row[i - 1]->Width());
  }
  EXPECT_LE(form.NearBtn->Left() + form.NearBtn->Width(), form.SearchMemo->Width());
  EXPECT_EQ(form.OKButton->Top(), form.CancelButton->Top());
  EXPECT_EQ(form.CancelButton->Left() + form.CancelButton->Width(), 563 - 6);
  EXPECT_LT(form.OKButton->Left() + form.OKButton->Width(), form.CancelButton->Left());
  EXPECT_GT(form.OKButton->Top(), form.PageControl1->Top() + form.PageControl1->Height());
  EXPECT_EQ(form.OKButton->Caption(), "OK");
  EXPECT_EQ(form.MCCheck->Caption(), "Match &Case");
  EXPECT_EQ(form.WWCheck->Caption(), "&Whole Words");
  EXPECT_FALSE(form.HelpButton->Visible());
}

// From a worker thread the builder made its form there (Qt warned of children in another thread)
// and customised it before the main-thread error came. The error comes before anything is made.
TEST_F(PXTRVEFormTest, ShowDialogFromAnotherThreadRaisesBeforeTheFormIsMade) {
  TPXTRefine refine;
  bool customised = false;
  refine.OnDlgCustomize = [&](TCustomForm*) { customised = true; };
  std::string raised = "returned";
  std::thread worker([&] {
    try {
      refine.ShowDialog(nullptr, -1, -1);
    } catch (const std::exception& error) {
      raised = error.what();
    }
  });
  worker.join();
  EXPECT_EQ(raised, "Windows belong to the main thread: ShowModal was called from another thread");
  EXPECT_FALSE(customised);
  EXPECT_EQ(driver_.Shown(), 0);
}

}  // namespace
}  // namespace qz
