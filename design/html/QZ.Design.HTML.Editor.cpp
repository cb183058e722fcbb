/*
 * Builds a modal dialog for editing HTML source, with a list of insertable tags beside the text
 * and a second page that renders it. One table of tags feeds both the list lines and the map of
 * actions; a double click turns the line back into its plain name, finds the action and inserts
 * the template around the selection. The constructor creates the controls first and only then
 * attaches the highlighter, the theme callback and the actions, which rely on them. The preview
 * takes the source text when its page is shown, and Execute hands the text to the caller.
 */
#include "design/html/QZ.Design.HTML.Editor.h"

#include <string_view>

#include "design/html/QZ.Design.HTML.EditorX.h"
#include "design/html/QZ.Design.HTML.Highlighter.h"
#include "design/html/html_file_text.h"
#include "design/html/tool_glyph.h"
#include "design/outside/dclcommonlib/QZ.IdeTheming.h"
#include "platform/commonlib/html_to_text.h"
#include "platform/ui/text.h"

namespace qz::design {
namespace {

// Captions and patterns alternate between bars, and a semicolon separates the patterns of one
// entry.
constexpr char kFileFilter[] =
    "HTML files|*.htm; *.html|Text files|*.txt|All knwown|*.htm; *.html; *.txt|All files|*.*";
constexpr char kColorEntry[] = "Color...";

// A row of the tag list: a group header, or an entry with the template it inserts (the colour
// entry has none: it asks for a colour).
struct TagRow {
  // Headers and the colour entry both have a null html, so this flag is what tells them apart.
  bool header;
  // Doubles as the key of the action map, so entries need distinct names; a repeated one would
  // overwrite the earlier action.
  const char* name;
  const char* html;
};

// The first "><" in a template marks where the selected text goes and where the caret lands, as in
// "<b></b>". A template without that pair, such as "<br>", replaces the selection.
constexpr TagRow kTagRows[] = {
    {true, "Standard Tags", nullptr},
    {false, "Body", "<body bgColor=\"\" bgGolorTo=\"\" borderColor=\"\">"},
    {false, "Image (index)", "<img src=\"index:0\" valign=\"middle\">"},
    {false, "Image (file)", "<img src=\"file:fileName\" valign=\"middle\">"},
    {false, "Image (resource)", "<img src=\"res:resourceName\" valign=\"middle\">"},
    {false, "Indentation", "<ind width=\"\" pos=\"abs\">"},
    {false, "Line break", "<br>"},
    {false, "Paragraph", "<p></p>"},
    {false, "Paragraph (left)", "<p align=\"left\"></p>"},
    {false, "Paragraph (center)", "<p align=\"center\"></p>"},
    {false, "Paragraph (right)", "<p align=\"right\"></p>"},
    {false, "Horizontal line", "<hr width=\"\" height=\"\" lightcolor=\"\" shadowcolor=\"\">"},
    {false, "Horizontal line (default)", "<hr>"},
    {true, "Format Tags", nullptr},
    {false, kColorEntry, nullptr},
    {false, "Bold", "<b></b>"},
    {false, "Font", "<font face=\"\" size=\"\" color=\"\" bgcolor=\"\"></font>"},
    {false, "Font (color)", "<font color=\"\"></font>"},
    {false, "Font (size)", "<font size=\"+1\"></font>"},
    {false, "Citation", "<cite></cite>"},
    {false, "Emphasize", "<em></em>"},
    {false, "Italic", "<i></i>"},
    {false, "Strike", "<s></s>"},
    {false, "Strong", "<strong></strong>"},
    {false, "Subscript", "<sub></sub>"},
    {false, "Superscript", "<sup></sup>"},
    {false, "Underline", "<u></u>"},
    {true, "List Tags", nullptr},
    {false, "Ordered", "<ol><li></li></ol>"},
    {false, "Unordered", "<ul><li></li></ul>"},
    {true, "Link Tags", nullptr},
    {false, "Link", "<a href=\"\"></a>"},
    {false, "Mail", "<a href=\"mailto:\"></a>"},
    {true, "QZ Tags", nullptr},
    {false, "Control", "<control type=\"TEdit\" name=\"MyEdit\" valign=\"middle\">"},
    {false, "Control (size)", "<control type=\"TEdit\" name=\"MyEdit\" width=\"25\" height=\"75\">"},
    {false, "Variable", "<~~MyVariable>"},
};

// The list line of a row: a bold header, or an indented entry whose parenthesised qualifier is
// grey.
std::string TagLine(const TagRow& row) {
  const std::string name = row.name;
  if (row.header) return "<b>" + name + "</b>";
  std::string line = "<ind width=20 abs=true>";
  // For "Image (index)" the position is 5: "Image" stays in the normal colour and "(index)" turns
  // grey. The single space between them is written back, so that stripping the markup yields the
  // table's name again, which TagListDblClick depends on.
  const std::size_t open = name.find(" (");
  if (open == std::string::npos) return line + name;
  return line + name.substr(0, open) + " <FONT color=\"gray\">" + name.substr(open + 1) +
         "</FONT>";
}

// Works on a copy, so a control's font changes only once the result is passed to SetFont. The
// negative height asks for a character height in pixels rather than a cell height.
ui::Font NamedFont(ui::Font font, const char* name, int pixels) {
  font.SetName(name);
  font.SetHeight(-pixels);
  return font;
}

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(TfrmQZHTMLEditor, Form)

TfrmQZHTMLEditor::TfrmQZHTMLEditor(ui::Component* owner) : ui::Form(owner) {
  SetName("frmQZHTMLEditor");
  SetCaption("QZ HTML Editor");
  SetClientSize(686, 528);
  SetFont(NamedFont(GetFont(), "Segoe UI", 12));
  // Lets the form see keys before the focused control, so that Ctrl+Enter and Escape reach
  // FormKeyDown even while the caret is in the source edit.
  SetKeyPreview(true);
  SetPosition(ui::FormPosition::poScreenCenter);
  OnKeyDown = [this](ui::Object*, std::uint16_t& key, ui::ShiftState shift) {
    FormKeyDown(key, shift);
  };

  BuildToolBar();
  BuildButtons();
  Pages = ui::NewOwned<ui::PageControl>(*this);
  Pages->SetName("Pages");
  Pages->SetParent(this);
  Pages->SetAlign(ui::Align::alClient);
  BuildEditPage();
  BuildPreviewPage();
  Pages->SetActivePage(EditPage);
  SetActiveControl(SourceEdit);

  OpenDialog = ui::NewOwned<ui::OpenDialog>(*this);
  SaveDialog = ui::NewOwned<ui::SaveDialog>(*this);
  // The casts give the list a common element type, as the two dialogs have different classes.
  for (ui::FileDialog* dialog : {static_cast<ui::FileDialog*>(OpenDialog),
                                 static_cast<ui::FileDialog*>(SaveDialog)}) {
    dialog->SetDefaultExt("*.htm");
    dialog->SetFilter(kFileFilter);
  }
  ColorDialog = ui::NewOwned<ui::ColorDialog>(*this);

  // Last, because the theme handler it registers writes to the tag list, splitter, margin, preview
  // and panel created above.
  FormCreate();
}

TfrmQZHTMLEditor::~TfrmQZHTMLEditor() {
  // The highlighter gives the source edit its handler back while the edit still exists.
  FSyntax.reset();
  FActions.clear();
}

void TfrmQZHTMLEditor::BuildToolBar() {
  ToolBar = ui::NewOwned<ui::ToolBar>(*this);
  ToolBar->SetName("ToolBar");
  ToolBar->SetParent(this);
  ToolBar->SetAlign(ui::Align::alTop);
  ToolBar->SetButtonSize(30, 30);
  ToolBar->SetHeight(32);
  ToolBar->SetShowHint(true);
  ToolImages = ui::NewOwned<ui::ImageList>(*this);
  ToolImages->SetName("ToolImages");
  ToolBar->SetImages(ToolImages);
  // Pictures 0 to 5 in the order of the buttons; the bar shows pictures, the caption is the
  // hint.
  auto add = [this](const char* caption, const char* glyph, std::function<void()> click) {
    auto* button = ui::NewOwned<ui::ToolButton>(*this);
    button->SetParent(ToolBar);
    button->SetHint(caption);
    button->SetImageIndex(AddToolGlyph(*ToolImages, glyph));
    button->OnClick = [click = std::move(click)](ui::Object*) { click(); };
    return button;
  };
  auto separator = [this] {
    auto* button = ui::NewOwned<ui::ToolButton>(*this);
    button->SetParent(ToolBar);
    button->SetButtonStyle(ui::ToolButtonStyle::tbsSeparator);
  };
  OpenButton = add("Open HTML...", "O", [this] { OpenClick(); });
  SaveButton = add("Save HTML...", "S", [this] { SaveClick(); });
  separator();
  // SourceEdit is not created yet at this point. The handlers capture the form and read the member
  // when clicked, by which time the edit page has been built.
  CutButton = add("Cut", "\u2702", [this] { SourceEdit->CutToClipboard(); });
  CopyButton = add("Copy", "Cp", [this] { SourceEdit->CopyToClipboard(); });
  PasteButton = add("Paste", "P", [this] { SourceEdit->PasteFromClipboard(); });
  separator();
  ColorButton = add("Insert color...", "\u25CF", [this] { ColorAction(); });
}

void TfrmQZHTMLEditor::BuildEditPage() {
  EditPage = Pages->AddSheet("Edit");
  EditPage->SetName("EditPage");

  TagList = ui::NewOwned<htmlcontrols::TQZHTMLListBox>(*this);
  TagList->SetName("TagList");
  TagList->SetParent(EditPage);
  TagList->SetAlign(ui::Align::alLeft);
  TagList->SetWidth(185);
  TagList->SetAlignWithMargins(true);
  TagList->SetMargins({.left = 8, .top = 8, .right = 0, .bottom = 8});
  TagList->SetItemHeight(18);
  TagList->SetLineGap(1);
  // Headers are added too, so a line has the same index as its table row.
  for (const TagRow& row : kTagRows) TagList->HTMLStrings().Add(TagLine(row));
  TagList->OnDblClick = [this](ui::Object*) { TagListDblClick(); };

  TagSplitter = ui::NewOwned<ui::Splitter>(*this);
  TagSplitter->SetName("TagSplitter");
  TagSplitter->SetParent(EditPage);
  TagSplitter->SetAlign(ui::Align::alLeft);
  // A position just past the list's right edge places the splitter after it among the left-aligned
  // controls: a list at 8 with a width of 185 gives 194. The margin shape follows the splitter in
  // the same way.
  TagSplitter->SetLeft(TagList->Left() + TagList->Width() + 1);
  TagSplitter->SetWidth(8);

  MarginShape = ui::NewOwned<ui::Shape>(*this);
  MarginShape->SetName("MarginShape");
  MarginShape->SetParent(EditPage);
  MarginShape->SetAlign(ui::Align::alLeft);
  MarginShape->SetLeft(TagSplitter->Left() + TagSplitter->Width() + 1);
  MarginShape->SetWidth(8);

  SourceEdit = ui::NewOwned<ui::RichEdit>(*this);
  SourceEdit->SetName("SourceEdit");
  SourceEdit->SetParent(EditPage);
  SourceEdit->SetAlign(ui::Align::alClient);
  SourceEdit->SetPlainText(true);
  SourceEdit->SetScrollBars(ui::ScrollStyle::ssVertical);
  ui::Font font = NamedFont(SourceEdit->GetFont(), "Segoe UI", 13);
  font.SetCharset(204);  // Cyrillic
  // Detached from the form's 12-pixel font, so that the edit keeps its own 13-pixel one.
  SourceEdit->SetParentFont(false);
  SourceEdit->SetFont(font);
}

void TfrmQZHTMLEditor::BuildPreviewPage() {
  PreviewPage = Pages->AddSheet("Preview");
  PreviewPage->SetName("PreviewPage");
  PreviewPage->OnShow = [this](ui::Object*) { PreviewPageShow(); };

  PreviewPanel = ui::NewOwned<ui::Panel>(*this);
  PreviewPanel->SetName("PreviewPanel");
  PreviewPanel->SetParent(PreviewPage);
  PreviewPanel->SetAlign(ui::Align::alClient);
  PreviewPanel->SetBevelOuter(ui::BevelStyle::bvNone);
  PreviewPanel->SetCaption("");
  PreviewPanel->SetParentColor(false);
  PreviewPanel->SetColor(ui::clWindow);

  WordWrap = ui::NewOwned<ui::CheckBox>(*this);
  WordWrap->SetName("WordWrap");
  WordWrap->SetParent(PreviewPanel);
  WordWrap->SetAlign(ui::Align::alBottom);
  WordWrap->SetAlignWithMargins(true);
  WordWrap->SetMargins({.left = 8, .top = 0, .right = 8, .bottom = 8});
  WordWrap->SetHeight(19);
  WordWrap->SetCaption("&Word wrap");
  WordWrap->SetChecked(true);
  // Attached after the initial SetChecked, because Preview is created only below and a handler
  // running earlier would have no view to change. The starting state is therefore set on the view
  // by hand.
  WordWrap->OnClick = [this](ui::Object*) { Preview->SetWordWrap(WordWrap->Checked()); };

  Preview = ui::NewOwned<htmlcontrols::TQZHTMLView>(*this);
  Preview->SetName("Preview");
  Preview->SetParent(PreviewPanel);
  Preview->SetAlign(ui::Align::alClient);
  Preview->SetAlignWithMargins(true);
  Preview->SetMargins({.left = 8, .top = 8, .right = 8, .bottom = 8});
  Preview->SetTransparent(false);
  Preview->SetParentColor(false);
  Preview->SetWordWrap(true);
}

void TfrmQZHTMLEditor::BuildButtons() {
  ButtonPanel = ui::NewOwned<ui::Panel>(*this);
  ButtonPanel->SetName("ButtonPanel");
  ButtonPanel->SetParent(this);
  ButtonPanel->SetBevelOuter(ui::BevelStyle::bvNone);
  ButtonPanel->SetCaption("");
  ButtonPanel->SetAlign(ui::Align::alBottom);
  ButtonPanel->SetHeight(45);
  auto add = [this](const char* name, const char* caption, ui::ModalResult result, int left,
                    ui::Anchors anchors) {
    auto* button = ui::NewOwned<ui::Button>(*this);
    button->SetName(name);
    button->SetParent(ButtonPanel);
    button->SetCaption(caption);
    button->SetModalResult(result);
    button->SetBounds(left, 10, 75, 25);
    button->SetAnchors(anchors);
    return button;
  };
  // The offsets assume the client width of 686 set in the constructor. Ok spans 520 to 595 and
  // Cancel 601 to 676, leaving a gap of 6 and a right margin of 10, which the right anchor
  // preserves on resizing. A new form width has to be repeated here.
  const ui::Anchors right = ui::akRight | ui::akTop;
  OkButton = add("OkButton", "Ok", ui::mrOk, 686 - 166, right);
  CancelButton = add("CancelButton", "Cancel", ui::mrCancel, 686 - 85, right);
  CancelButton->SetCancel(true);
  EditorXButton = add("EditorXButton", "Editor", ui::mrOk, 8, ui::akLeft | ui::akTop);
  EditorXButton->SetVisible(false);
  EditorXButton->OnClick = [this](ui::Object*) { EditorXClick(); };
}

void TfrmQZHTMLEditor::FormCreate() {
  // The highlighter has to exist before the theme callback is handed over, as IdeThemeChanged
  // dereferences it.
  FSyntax = std::make_unique<THtmlHighlighter>(*SourceEdit);
  FTheming = TQZIdeTheming::ThemeComponent(
      *this, [this](TQZIdeTheming& theming) { IdeThemeChanged(theming); });
  InitActions();
}

void TfrmQZHTMLEditor::InitActions() {
  for (const TagRow& row : kTagRows) {
    // Skipped before html is tested: a header's html is null as well, and it would otherwise
    // receive the colour action.
    if (row.header) continue;
    const std::string key = row.name;
    if (row.html == nullptr) {
      FActions[key] = [this] { ColorAction(); };
    } else {
      FActions[key] = [this, html = std::string(row.html)] { PerformAction(html); };
    }
  }
}

// Cancelling returns an empty string, and so does confirming an empty text, so the caller cannot
// tell the two apart.
std::string TfrmQZHTMLEditor::Execute() {
  TfrmQZHTMLEditor form(nullptr);
  return form.ShowModal() == ui::mrOk ? form.SourceEdit->Text() : std::string();
}

// With "abc" selected, "<b></b>" splits at index 2 into "<b>" and "</b>", and "<b>abc</b>"
// replaces the selection. The caret then moves back by the 4 units of the closing part, to just
// after "abc". With nothing selected it ends up between the tags, ready for typing.
void TfrmQZHTMLEditor::PerformAction(const std::string& html) {
  // Counted in UTF-16 units, as the edit counts its caret.
  const std::u16string tmpl = ui::ToUtf16(html);
  std::u16string selected = ui::ToUtf16(SourceEdit->SelText());
  std::u16string opening = tmpl, closing;
  if (const std::size_t split = tmpl.find(u"><"); split != std::u16string::npos) {
    // The added 1 keeps the ">" with the opening part and starts the closing part at "<".
    opening = tmpl.substr(0, split + 1);
    closing = tmpl.substr(split + 1);
  } else {
    // There is no closing part to put the text in front of, so the template alone takes its place.
    selected.clear();
  }
  SourceEdit->ReplaceSelection(ui::ToUtf8(opening + selected + closing));
  SourceEdit->SetSelection(SourceEdit->SelStart() - static_cast<int>(closing.size()), 0);
  // The tool bar belongs to the form, not to the edit page, so an insertion can happen while the
  // preview hides the edit and it cannot take the focus.
  if (SourceEdit->CanFocus()) SourceEdit->SetFocus();
}

void TfrmQZHTMLEditor::ColorAction() {
  if (ColorDialog->Execute()) PerformAction(HtmlColorText(ColorDialog->GetColor()));
}

void TfrmQZHTMLEditor::TagListDblClick() {
  const int index = TagList->ItemIndex();
  // The index is negative when no line is selected.
  if (index < 0) return;
  // Stripping the tags and trimming what the indentation leaves turns the line of "Image (index)"
  // back into that name. A header's name is not in the map, so double-clicking one does nothing.
  const std::string key =
      ui::Trim(commonlib::QZHTMLToText(TagList->HTMLStrings().Lines().at(index)));
  if (const auto action = FActions.find(key); action != FActions.end()) action->second();
}

void TfrmQZHTMLEditor::FormKeyDown(std::uint16_t& key, ui::ShiftState shift) {
  if (key == ui::vkReturn && (shift & ui::ssCtrl) != 0) {
    SetModalResult(ui::mrOk);
    // A key set to zero counts as handled and does not go on to the focused control, so Ctrl+Enter
    // adds no line break. Plain Enter is left alone and reaches the edit.
    key = 0;
  } else if (key == ui::vkEscape) {
    SetModalResult(ui::mrCancel);
    key = 0;
  }
}

void TfrmQZHTMLEditor::OpenClick() {
  if (OpenDialog->Execute()) SourceEdit->SetLines(LoadHtmlFileLines(OpenDialog->FileName()));
}

void TfrmQZHTMLEditor::SaveClick() {
  if (SaveDialog->Execute()) SaveHtmlFileLines(SaveDialog->FileName(), SourceEdit->Lines());
}

// The view holds a copy of the text from this moment; later changes to the source appear the next
// time the page is shown.
void TfrmQZHTMLEditor::PreviewPageShow() { Preview->SetHTML(SourceEdit->Text()); }

void TfrmQZHTMLEditor::EditorXClick() {
  TQZHTMLWysiwygEditDlg dialog(nullptr);
  dialog.EditText(SourceEdit->Text());
  // The source is overwritten only on OK, so cancelling the visual editor leaves it as it was.
  if (dialog.ShowModal() == ui::mrOk) SourceEdit->SetText(dialog.GetText());
}

void TfrmQZHTMLEditor::IdeThemeChanged(TQZIdeTheming& theming) {
  const ui::Color window = theming.GetSystemColor(ui::clWindow);
  const ui::Color window_text = theming.GetSystemColor(ui::clWindowText);
  TagList->SetColor(window);
  TagList->GetFont().SetColor(window_text);
  Preview->SetColor(window);
  PreviewPanel->SetColor(window);
  Preview->GetFont().SetColor(window_text);
  TagSplitter->SetColor(theming.GetSystemColor(ui::clBtnFace));
  TagSplitter->OnPaint = theming.GetDialogSplitterPaint();
  // Brush and pen both take the window colour, so the strip shows no outline and looks like part
  // of the edit's left margin.
  MarginShape->SetBrush({.color = window});
  MarginShape->SetPen({.color = window});

  using T = TQZIdeTheming;
  const bool dark = theming.IsDarkTheme();
  THtmlHighlighter& syntax = *FSyntax;
  syntax.SetTextColor(window_text);
  // Colour numbers hold blue, green and red from the highest byte down, so 0x944C00 is a dark blue
  // and not a brown.
  syntax.SetTagColor(dark ? T::Blend(0xDFB68C, 0xFFBC6C, 50) : T::Blend(0x944C00, 0x703A00, 50));
  syntax.SetValueColor(dark ? T::Blend(0x4959D7, 0x5366FF, 100)
                            : T::Blend(0x4959D7, 0x0014A8, 100));
  // Mixed from the theme's own window and text colours, which already follow the theme, so it
  // needs no separate dark variant.
  syntax.SetVariableColor(T::Blend(window, window_text, 60));
  syntax.SetCommentColor(dark ? T::Blend(0x759E4C, 0xBEFF7D, 40)
                              : T::Blend(0x759E4C, 0x358000, 100));
  // Comes after the last setter, so the highlighter updates with the complete new set of colours.
  syntax.Update(false);
}

}  // namespace qz::design
