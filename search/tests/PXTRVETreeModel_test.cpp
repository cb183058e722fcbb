/*
 * Checks the tree behind the query builder: compiled code becomes nodes, edits rearrange them, and
 * BuildSearchString writes them back as an expression. Build compiles a text and loads the tree,
 * Dump writes the tree on one line for comparison, and Compiles tells whether a written text would
 * be accepted again. Many edits act on the current selection, so the tests call Select first and
 * then look at the tree, the written text or the new selection. NEAR gets the closest attention
 * because it takes exactly two plain words, while AND and OR may hold more or fewer operands.
 */
#include "search/PXTRVETreeModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/utf16.h"
#include "search/PXTRefineCompile.h"

namespace qz {
namespace {

// "caption:picture" with the children in brackets, top-level nodes separated by " | ".
std::string Dump(const TPXTRVENode& node) {
  // The picture number combines the kind of node with its NOT: 0 is a group, 1 a word, 2 an
  // operator, 3 a negated word and 4 a negated operator. A negated b therefore shows as b:3.
  std::string text = rtl::Utf16ToUtf8(node.Caption) + ":" + std::to_string(node.ImageIndex());
  // An operator or group without children shows no brackets, so an emptied one can be told from
  // one that still holds something.
  if (node.Children().empty()) return text;
  text += "[";
  for (size_t i = 0; i < node.Children().size(); ++i) {
    if (i > 0) text += ", ";
    text += Dump(*node.Children()[i]);
  }
  return text + "]";
}

std::string Dump(const TPXTRVETree& tree) {
  std::string text;
  for (const auto& root : tree.Roots()) text += (text.empty() ? "" : " | ") + Dump(*root);
  return text;
}

// Compiles as the builder does (case kept); false on a syntax error.
bool Build(TPXTRVETree& tree, const std::u16string& text) {
  TSegment code;
  std::vector<std::u16string> errors;
  const bool ok = PXTCompileRefine(text, code, errors);
  // The tree is rebuilt even after a failed compile. The code is then empty, so the old nodes go
  // and none replace them.
  tree.BuildTree(code);
  return ok;
}

bool Compiles(const std::u16string& text) {
  TSegment code;
  std::vector<std::u16string> errors;
  return PXTCompileRefine(text, code, errors);
}

TEST(TPXTRVETreeTest, TextToTreeAndBack) {
  struct Row {
    std::u16string text;
    std::string tree;
    std::u16string back;
  };
  // The text that comes back may differ from the one that went in while meaning the same: "a - b"
  // returns as "a AND NOT b", a double NOT cancels out, and operators return in capitals.
  const Row kRows[] = {
      {u"a AND NOT b", "Operator AND:2[a:1, b:3]", u"a AND NOT b"},
      {u"a - b", "Operator AND:2[a:1, b:3]", u"a AND NOT b"},
      {u"(a OR b) AND c", "Operator AND:2[Operator OR:2[a:1, b:1], c:1]", u"(a OR b) AND c"},
      {u"(a AND b) AND (c OR d)",
       "Operator AND:2[Operator AND:2[a:1, b:1], Operator OR:2[c:1, d:1]]",
       u"(a AND b) AND (c OR d)"},
      {u"NOT (a AND b)", "Operator AND:4[a:1, b:1]", u"NOT (a AND b)"},
      {u"NOT NOT a", "a:1", u"a"},
      {u"Apple and pear*", "Operator AND:2[Apple:1, pear*:1]", u"Apple AND pear*"},
      {u"a NEAR \"x y\"", "Operator NEAR:2[a:1, x y:1]", u"a NEAR \"x y\""},
      {u"\"and\" OR \"it's\"", "Operator OR:2[and:1, it's:1]", u"\"and\" OR \"it's\""},
      {u"a b", "", u""},
      {u"", "", u""},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(rtl::Utf16ToUtf8(row.text));
    TPXTRVETree tree;
    // Loading another tree first shows that BuildTree replaces the nodes instead of adding to
    // them.
    Build(tree, u"stale AND tree");
    Build(tree, row.text);
    EXPECT_EQ(Dump(tree), row.tree);
    // A null node asks for the whole tree. The second argument joins top-level parts, so it has no
    // effect on the single root of these rows.
    const std::u16string back = tree.BuildSearchString(nullptr, u"AND");
    EXPECT_EQ(back, row.back);
    // The written text compiles to the same tree.
    TPXTRVETree again;
    // This also holds for the row that fails to compile, since its written text is empty and an
    // empty text compiles to an empty tree.
    EXPECT_TRUE(Build(again, back));
    EXPECT_EQ(Dump(again), row.tree);
  }
}

TEST(TPXTRVETreeTest, TopLevelPartsKeepTheirParentheses) {
  TPXTRVETree tree;
  // The tree is put together by hand because this test needs two operators side by side at the
  // top, which one expression does not give.
  TPXTRVENode* and_node = tree.AddOperator(nullptr, kPXTRVETagAnd);
  tree.Add(and_node, TPXTRVENodeKind::Word, u"a");
  tree.Add(and_node, TPXTRVENodeKind::Word, u"b");
  TPXTRVENode* or_node = tree.AddOperator(nullptr, kPXTRVETagOr);
  tree.Add(or_node, TPXTRVENodeKind::Word, u"c");
  tree.Add(or_node, TPXTRVENodeKind::Word, u"d");
  tree.Add(nullptr, TPXTRVENodeKind::Group, u"Group");  // empty: left out
  // Operators that share the top level keep their parentheses even where the joining word equals
  // their own, so (a AND b) is not merged into the outer AND. The empty group leaves no dangling
  // AND at the end.
  EXPECT_EQ(tree.BuildSearchString(nullptr, u"AND"), u"(a AND b) AND (c OR d)");
  EXPECT_EQ(tree.BuildSearchString(nullptr, u"OR"), u"(a AND b) OR (c OR d)");
}

TEST(TPXTRVETreeTest, TagAndNotArePackedApart) {
  TPXTRVETree tree;
  TPXTRVENode* op = tree.AddOperator(nullptr, kPXTRVETagNear);
  op->SetNOT(true);
  // NEAR has tag 2 and NOT is the bit 0x8000, which together give 0x8002.
  EXPECT_EQ(op->Data(), 0x8002);
  // Changing the tag must keep the NOT bit, so 0x8002 turns into 0x8001.
  op->SetTag(kPXTRVETagAnd);
  EXPECT_EQ(op->Data(), 0x8001);
  EXPECT_TRUE(op->GetNOT());
  // The reverse must hold too: clearing NOT leaves the AND tag in place, and the picture drops
  // back from 4 to 2.
  op->SetNOT(false);
  EXPECT_EQ(op->GetTag(), kPXTRVETagAnd);
  EXPECT_EQ(op->ImageIndex(), 2);
}

TEST(TPXTRVETreeTest, NotTogglesOnWordsAndOperatorsOnly) {
  TPXTRVETree tree;
  Build(tree, u"a OR b");
  TPXTRVENode* op = tree.Roots()[0].get();
  TPXTRVENode* a = op->Children()[0].get();
  EXPECT_TRUE(tree.ToggleNOT(a));
  EXPECT_EQ(a->ImageIndex(), 3);
  EXPECT_EQ(tree.BuildSearchString(nullptr, u"AND"), u"NOT a OR b");
  // A second toggle undoes the first, so the word returns to picture 1.
  EXPECT_TRUE(tree.ToggleNOT(a));
  EXPECT_EQ(a->ImageIndex(), 1);
  EXPECT_TRUE(tree.ToggleNOT(op));
  EXPECT_EQ(op->ImageIndex(), 4);
  TPXTRVENode* group = tree.Add(nullptr, TPXTRVENodeKind::Group, u"Group");
  EXPECT_FALSE(tree.ToggleNOT(group));
  // The refused toggle must not have changed the group.
  EXPECT_EQ(group->ImageIndex(), 0);
}

// NEAR joins two plain search words; anything else it is offered over is refused, and a tree
// that holds it anyway writes a text that does not compile rather than a different expression.
TEST(TPXTRVETreeTest, NearOnlyOverTwoPlainWords) {
  TPXTRVETree tree;
  Build(tree, u"a NEAR b");
  TPXTRVENode* near_node = tree.Roots()[0].get();
  // In the grammar "NOT a NEAR b" negates the whole NEAR, so a NOT on one operand could not be
  // written.
  EXPECT_FALSE(tree.ToggleNOT(near_node->Children()[0].get()));
  EXPECT_TRUE(tree.CheckForNearParam(near_node->Children()[0].get()));

  tree.Add(near_node, TPXTRVENodeKind::Word, u"c");  // a third child is not written
  EXPECT_EQ(Dump(tree), "Operator NEAR:2[a:1, b:1, c:1]");
  EXPECT_EQ(tree.BuildSearchString(nullptr, u"AND"), u"a NEAR b");
  // The node is a NEAR already, but the request is still refused because the check looks at its
  // children.
  EXPECT_FALSE(tree.SetOperator(near_node, kPXTRVETagNear));  // three children
  EXPECT_TRUE(tree.SetOperator(near_node, kPXTRVETagOr));
  // The caption has to follow the operator, since it is stored apart from the tag.
  EXPECT_EQ(near_node->Caption, u"Operator OR");

  TPXTRVETree words;
  Build(words, u"a AND NOT b");
  TPXTRVENode* and_node = words.Roots()[0].get();
  // Two children are not enough here: b carries a NOT, which a NEAR operand may not have.
  EXPECT_FALSE(words.SetOperator(and_node, kPXTRVETagNear));
  words.Select({and_node->Children()[0].get(), and_node->Children()[1].get()});
  // The button state and the edit itself apply the same rule, so an operator that the button does
  // not offer is refused when called directly too.
  EXPECT_FALSE(words.UpdateBtn(u"").Near);
  EXPECT_EQ(words.AddOperatorOverSelection(kPXTRVETagNear), nullptr);
  // Removing the NOT lifts the refusal. The selection made above is still in force, so UpdateBtn
  // judges the same two words again.
  words.ToggleNOT(and_node->Children()[1].get());
  EXPECT_TRUE(words.UpdateBtn(u"").Near);
  EXPECT_TRUE(words.SetOperator(and_node, kPXTRVETagNear));
  EXPECT_EQ(words.BuildSearchString(nullptr, u"AND"), u"a NEAR b");

  // Trees that hold other NEAR operands: NOT words, operators, groups.
  TPXTRVETree odd;
  TPXTRVENode* op = odd.AddOperator(nullptr, kPXTRVETagNear);
  // Setting NOT on the node directly bypasses the refusal in ToggleNOT, which makes it possible to
  // build this tree.
  odd.Add(op, TPXTRVENodeKind::Word, u"a")->SetNOT(true);
  odd.Add(op, TPXTRVENodeKind::Word, u"b");
  EXPECT_EQ(odd.BuildSearchString(nullptr, u"AND"), u"(NOT a) NEAR b");
  EXPECT_FALSE(Compiles(odd.BuildSearchString(nullptr, u"AND")));
  odd.Add(op, TPXTRVENodeKind::Group, u"Group");
  // The group moves from third place to first and pushes b to third, where a NEAR no longer writes
  // it.
  odd.MoveBefore(op->Children()[2].get(), op->Children()[0].get());
  // After the move, child 0 is the group. It needs a word inside, as an empty group is left out of
  // the text.
  odd.Add(op->Children()[0].get(), TPXTRVENodeKind::Word, u"g");
  EXPECT_EQ(odd.BuildSearchString(nullptr, u"AND"), u"((g)) NEAR (NOT a)");
  EXPECT_FALSE(Compiles(odd.BuildSearchString(nullptr, u"AND")));
}

// The builder showed what it did not return: a word added under a NEAR of two became a third
// operand that is not written, a NEAR left with one operand wrote nothing at all, and grouping or
// ungrouping both its operands left an empty NEAR. The word goes beside the NEAR, a NEAR left with
// one operand becomes that operand and one left with none goes, and a NEAR's operands are not
// grouped, as they take no NOT; so the text compiles to the tree shown. Other operators keep what
// they hold.
TEST(TPXTRVETreeTest, NearHoldsTwoOperandsOrBecomesItsOne) {
  struct Row {
    const char* name;
    std::u16string text;
    std::function<void(TPXTRVETree&)> edit;
    std::string tree;
    std::u16string back;
  };
  // Follows a path of positions down from the top level: {0, 1, 0} is the first root, its second
  // child, and that child's first child.
  auto at = [](TPXTRVETree& tree, std::vector<int> path) {
    TPXTRVENode* node = tree.Roots()[path[0]].get();
    for (size_t i = 1; i < path.size(); ++i) node = node->Children()[path[i]].get();
    return node;
  };
  // Selects the nodes at `selection`, in order, then does `act`.
  auto on = [at](std::vector<std::vector<int>> selection, std::function<void(TPXTRVETree&)> act) {
    return [at, selection, act](TPXTRVETree& tree) {
      std::vector<TPXTRVENode*> nodes;
      // The paths are resolved together before the edit, since the edit may shift the positions
      // they count.
      for (const auto& path : selection) nodes.push_back(at(tree, path));
      tree.Select(nodes);
      act(tree);
    };
  };
  auto add_with = [on](std::vector<std::vector<int>> selection) {
    return on(selection, [](TPXTRVETree& tree) { tree.AddWord(u"plum", false); });
  };
  auto delete_at = [on](std::vector<int> path) {
    return on({path}, [](TPXTRVETree& tree) { tree.DeleteSelected(); });
  };
  auto group = [](TPXTRVETree& tree) { tree.GroupSelection(); };
  auto or_over = [](TPXTRVETree& tree) { tree.AddOperatorOverSelection(kPXTRVETagOr); };
  auto ungroup = [](TPXTRVETree& tree) { tree.UngroupSelection(); };
  // When a NEAR drops to one operand, that operand takes its place along with its NOT: "NOT (apple
  // NEAR pear)" without apple becomes pear:3. An OR in the same position stays an operator, as in
  // Operator OR:2[pear:1], and writes just its remaining word.
  const Row kRows[] = {
      {"add under the NEAR", u"apple NEAR pear", add_with({{0}}),
       "Operator NEAR:2[apple:1, pear:1] | plum:1", u"(apple NEAR pear) AND plum"},
      {"add with its operands selected", u"apple NEAR pear", add_with({{0, 0}, {0, 1}}),
       "Operator NEAR:2[apple:1, pear:1] | plum:1", u"(apple NEAR pear) AND plum"},
      {"add under a NEAR inside OR", u"fig OR apple NEAR pear", add_with({{0, 1}}),
       "Operator OR:2[fig:1, Operator NEAR:2[apple:1, pear:1], plum:1]",
       u"fig OR (apple NEAR pear) OR plum"},
      {"add under AND", u"apple AND pear", add_with({{0}}),
       "Operator AND:2[apple:1, pear:1, plum:1]", u"apple AND pear AND plum"},
      {"delete the first operand", u"(fig OR kiwi) AND (apple NEAR pear)", delete_at({0, 1, 0}),
       "Operator AND:2[Operator OR:2[fig:1, kiwi:1], pear:1]", u"(fig OR kiwi) AND pear"},
      {"delete the second operand", u"apple NEAR pear", delete_at({0, 1}), "apple:1", u"apple"},
      {"delete from a NOT NEAR", u"NOT (apple NEAR pear)", delete_at({0, 0}), "pear:3",
       u"NOT pear"},
      {"ungroup an operand", u"apple NEAR pear", on({{0, 0}}, ungroup), "apple:1 | pear:1",
       u"apple AND pear"},
      {"ungroup both operands", u"fig AND (apple NEAR pear)", on({{0, 1, 0}, {0, 1, 1}}, ungroup),
       "Operator AND:2[fig:1, apple:1, pear:1]", u"fig AND apple AND pear"},
      {"group both operands", u"apple NEAR pear", on({{0, 0}, {0, 1}}, group),
       "Operator NEAR:2[apple:1, pear:1]", u"apple NEAR pear"},
      {"an operator over both operands", u"fig OR (apple NEAR pear)",
       on({{0, 1, 0}, {0, 1, 1}}, or_over),
       "Operator OR:2[fig:1, Operator NEAR:2[apple:1, pear:1]]", u"fig OR (apple NEAR pear)"},
      {"delete from OR", u"apple OR pear", delete_at({0, 0}), "Operator OR:2[pear:1]", u"pear"},
      // An emptied AND or OR stays: a word added with it selected goes into it.
      {"group both operands of AND", u"apple AND pear",
       on({{0, 0}, {0, 1}},
          [group](TPXTRVETree& tree) {
            // Grouping moves both words into a new top-level group after the AND, which stays at
            // position 0 with no children.
            group(tree);
            tree.Select({tree.Roots()[0].get()});
            // Because the empty AND is selected, the word becomes its child and does not land
            // beside the group.
            tree.AddWord(u"plum", false);
          }),
       "Operator AND:2[plum:1] | Group:0[apple:1, pear:1]", u"(plum) AND (apple AND pear)"},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    TPXTRVETree tree;
    // The edits start from root 0, so a text that did not compile must stop the test here.
    ASSERT_TRUE(Build(tree, row.text));
    row.edit(tree);
    EXPECT_EQ(Dump(tree), row.tree);
    const std::u16string back = tree.BuildSearchString(nullptr, u"AND");
    EXPECT_EQ(back, row.back);
    // The expected text in the table could itself be invalid, so it is compiled as well as
    // compared.
    EXPECT_TRUE(Compiles(back));
    for (const TPXTRVENode* node : tree.Selection()) {
      bool found = false;  // the selection holds live nodes only
      // A std::function gives the lambda a name by which it can call itself for the children.
      std::function<void(const TPXTRVENode&)> walk = [&](const TPXTRVENode& n) {
        // The selected pointer is compared by address and not followed, so one left over from a
        // removed node fails the check without being read.
        found |= &n == node;
        for (const auto& child : n.Children()) walk(*child);
      };
      for (const auto& root : tree.Roots()) walk(*root);
      EXPECT_TRUE(found);
    }
  }
}

TEST(TPXTRVETreeTest, CaptionsAreQuotedWhenTheyAreNoPlainWord) {
  struct Row {
    std::u16string caption, written;
  };
  // Quotes are added where the bare caption would be read as something else: with a space, an
  // operator word in either case, or a sign such as a hyphen. Double quotes come first, and single
  // quotes serve when the caption contains a double one. Letters outside ASCII need none.
  const Row kRows[] = {
      {u"apple", u"apple"},
      {u"temp*", u"temp*"},
      {u"3.5", u"3.5"},
      {u"Gr\u00f6\u00dfe", u"Gr\u00f6\u00dfe"},
      {u"\u0141\u00f3d\u017a", u"\u0141\u00f3d\u017a"},
      {u"two words", u"\"two words\""},
      {u"and", u"\"and\""},
      {u"Near", u"\"Near\""},
      {u"a-b", u"\"a-b\""},
      {u"(x)", u"\"(x)\""},
      {u"it's", u"\"it's\""},
      {u"say \"hi\"", u"'say \"hi\"'"},
      {u"caf\u00e9 \u2013 bar", u"\"caf\u00e9 \u2013 bar\""},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(rtl::Utf16ToUtf8(row.caption));
    EXPECT_EQ(TPXTRVETree::QuoteCaption(row.caption), row.written);
    // The written caption compiles to one term holding the caption.
    TSegment code;
    std::vector<std::u16string> errors;
    ASSERT_TRUE(PXTCompileRefine(row.written, code, errors));
    // One term takes two values, the 0 and its string, so the caption is at index 1. The assertion
    // guards that access.
    ASSERT_EQ(code.Count(), 2);
    EXPECT_EQ(std::get<std::u16string>(code.GetCode(1)), row.caption);
  }
  const std::u16string both = u"it's \"x\"";
  // A caption with both kinds of quote mark can be enclosed in neither, so it cannot be written at
  // all.
  EXPECT_FALSE(TPXTRVETree::CaptionWritable(both));
  TPXTRVETree tree;
  // Add normally depends on there being a typed word, but a word that cannot be written keeps it
  // off.
  EXPECT_FALSE(tree.UpdateBtn(both).Add);
  EXPECT_EQ(tree.AddWord(both, false), nullptr);
  EXPECT_TRUE(tree.Roots().empty());
}

TEST(TPXTRVETreeTest, AddWordGoesWhereTheSelectionSays) {
  TPXTRVETree tree;
  Build(tree, u"a OR b");
  TPXTRVENode* op = tree.Roots()[0].get();
  tree.Select({op});
  // A selected operator takes the word as its last child. The second argument adds it negated,
  // hence c:3.
  tree.AddWord(u"c", true);
  tree.Select({op->Children()[0].get()});
  // With a word selected, the new one goes to the end of the same parent and not directly after
  // the selected word, so d follows c.
  tree.AddWord(u"d", false);
  TPXTRVENode* group = tree.Add(nullptr, TPXTRVENodeKind::Group, u"Group");
  TPXTRVENode* inner = tree.Add(group, TPXTRVENodeKind::Word, u"e");
  tree.Select({inner});
  tree.AddWord(u"f", false);
  tree.Select({group});
  // A selected group does not take the word in, unlike an operator: g lands beside it at the top
  // level. To add to a group, a word inside it has to be selected, as for f.
  tree.AddWord(u"g", false);
  tree.Select({});
  tree.AddWord(u"h", false);
  EXPECT_EQ(Dump(tree), "Operator OR:2[a:1, b:1, c:3, d:1] | Group:0[e:1, f:1] | g:1 | h:1");
  // The words of a group are joined by the same word that joins the top-level parts, here AND.
  EXPECT_EQ(tree.BuildSearchString(nullptr, u"AND"),
            u"(a OR b OR NOT c OR d) AND (e AND f) AND g AND h");
}

TEST(TPXTRVETreeTest, OperatorsGroupsUngroupAndDelete) {
  TPXTRVETree tree;
  Build(tree, u"a");
  tree.AddWord(u"b", false);
  tree.AddWord(u"c", false);
  // Looks the root up again at each call, because the edits below change which node stands at a
  // position.
  auto node = [&tree](size_t i) { return tree.Roots()[i].get(); };
  // The selection order becomes the order in the group: c was selected before a, so the group
  // holds c and then a, and it goes after the remaining b.
  tree.Select({node(2), node(0)});
  ASSERT_NE(tree.GroupSelection(), nullptr);
  EXPECT_EQ(Dump(tree), "b:1 | Group:0[c:1, a:1]");
  EXPECT_EQ(tree.BuildSearchString(nullptr, u"OR"), u"b OR (c OR a)");

  tree.Select({node(1)});
  // The children take the group's place in their order, and the group itself disappears.
  tree.UngroupSelection();
  EXPECT_EQ(Dump(tree), "b:1 | c:1 | a:1");

  tree.Select({node(0), node(2)});
  // Both words leave the top level for the new operator, which is added at the end, so c moves up
  // to position 0.
  TPXTRVENode* op = tree.AddOperatorOverSelection(kPXTRVETagOr);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(Dump(tree), "c:1 | Operator OR:2[b:1, a:1]");
  EXPECT_EQ(tree.BuildSearchString(nullptr, u"AND"), u"c AND (b OR a)");

  tree.Select({op->Children()[1].get()});  // a child of an operator moves in front of it
  tree.UngroupSelection();
  EXPECT_EQ(Dump(tree), "c:1 | a:1 | Operator OR:2[b:1]");

  tree.Select({node(1)});
  tree.DeleteSelected();  // the next sibling takes the selection
  EXPECT_EQ(Dump(tree), "c:1 | Operator OR:2[b:1]");
  // Position 1 now belongs to the OR, which moved up when a was deleted.
  EXPECT_EQ(tree.Selected(), node(1));
  tree.Select({node(1)->Children()[0].get()});
  tree.DeleteSelected();  // no next sibling: the node before it
  // The deleted b was the first child, so the node before it is its parent, the OR, which remains
  // although it is empty.
  EXPECT_EQ(tree.Selected(), node(1));
  // Each deletion uses the selection left by the one before: this removes the OR, the next one c,
  // and then there is nothing left to select.
  tree.DeleteSelected();
  EXPECT_EQ(tree.Selected(), node(0));
  tree.DeleteSelected();
  EXPECT_EQ(tree.Selected(), nullptr);
  EXPECT_TRUE(tree.Roots().empty());
}

TEST(TPXTRVETreeTest, UpdateBtnRules) {
  TPXTRVETree tree;
  Build(tree, u"(a OR b) AND c");
  // These pointers stay usable while more roots are added below, because the lists hold the nodes
  // through smart pointers and growing a list does not move them.
  TPXTRVENode* top = tree.Roots()[0].get();
  TPXTRVENode* or_node = top->Children()[0].get();
  TPXTRVENode* a = or_node->Children()[0].get();
  TPXTRVENode* b = or_node->Children()[1].get();
  TPXTRVENode* c = top->Children()[1].get();
  TPXTRVENode* group = tree.Add(nullptr, TPXTRVENodeKind::Group, u"Group");
  TPXTRVENode* g = tree.Add(group, TPXTRVENodeKind::Word, u"g");
  TPXTRVENode* near_node = tree.AddOperator(nullptr, kPXTRVETagNear);
  TPXTRVENode* x = tree.Add(near_node, TPXTRVENodeKind::Word, u"x");
  TPXTRVENode* y = tree.Add(near_node, TPXTRVENodeKind::Word, u"y");
  struct Row {
    const char* name;
    std::vector<TPXTRVENode*> selection;
    std::u16string word;
    TPXTRVEButtonStates want;
  };
  // Add follows the typed word and Del the selection, independently of each other. Group needs
  // nodes with one parent, so a with b qualifies and a with c does not. Near also needs both to be
  // words. The operands of an existing NEAR allow neither, although they are two words under one
  // parent.
  const Row kRows[] = {
      {"nothing", {}, u"", {false, false, false, false, false}},
      {"word typed", {}, u"x", {true, false, false, false, false}},
      {"one word", {a}, u"", {false, true, false, false, false}},
      {"two words, one parent", {a, b}, u"", {false, true, true, true, false}},
      {"word and operator", {or_node, c}, u"", {false, true, true, false, false}},
      {"two parents", {a, c}, u"", {false, true, false, false, false}},
      {"group", {group}, u"", {false, true, false, false, true}},
      {"word in group", {g}, u"x", {true, true, false, false, true}},
      {"a NEAR's operands", {x, y}, u"", {false, true, false, false, false}},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // The rows share one tree, which works because they change just the selection and leave the
    // nodes alone.
    tree.Select(row.selection);
    const TPXTRVEButtonStates got = tree.UpdateBtn(row.word);
    EXPECT_EQ(got.Add, row.want.Add);
    EXPECT_EQ(got.Del, row.want.Del);
    EXPECT_EQ(got.Group, row.want.Group);
    EXPECT_EQ(got.Near, row.want.Near);
    EXPECT_EQ(got.Ungroup, row.want.Ungroup);
  }
}

}  // namespace
}  // namespace qz
