/*
 * Builds a modal help dialog entirely in code and paints its rows itself as two columns, key and
 * description. The constructor loads the "key|description" lines unsplit into an owner-drawn list
 * box, and each paint of a row splits its line again. Colours reach the rows at paint time, from
 * the list box and from FTheming. Theming is therefore attached last, once the controls that its
 * callback recolours exist.
 */
#include "design/apiexplorer/QZ.Connection.ShortcutsInfo.h"

#include <array>

#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "design/apiexplorer/internal/page_controls_using.h"
#include "design/outside/dclcommonlib/QZ.IdeTheming.h"
#include "platform/rtl/ascii_text.h"
#include "platform/ui/canvas.h"

namespace qz {
namespace {

// Key and description, in the order the dialog lists them (the texts are the product's own,
// "Intert" included).
constexpr std::array<std::string_view, 10> kLines = {
    "Intert|Show available object properties or insert new array element after selected line",
    "Shift+Insert|Show available object properties or insert new array element before selected "
    "line",
    "DoubleClick|Show available object properties or insert new array element for object or "
    "array lines",
    "DoubleClick|Show file select dialog for upload line",
    "Enter|Accept currently editing value",
    "Escape|Cancel currently editing value",
    "Escape|Hide unspecified properties",
    "Ctrl+Delete|Reset property value to unspecified or remove array element",
    "Alt+Up|Move object property or array element up inside its parent",
    "Alt+Down|Move object property or array element down inside its parent",
};

}  // namespace

QZ_DEFINE_COMPONENT_CLASS(TQZShortcutsInfoDialog, ui::Form)

TQZShortcutsInfoDialog::TQZShortcutsInfoDialog(ui::Component* owner) : ui::Form(owner) {
  SetName("QZShortcutsInfoDialog");
  SetCaption("Data editor shortcuts");
  SetBorderStyle(ui::FormBorderStyle::bsDialog);
  SetBorderIcons(ui::biSystemMenu);
  SetPosition(ui::FormPosition::poMainFormCenter);
  SetColor(ui::clWindow);
  SetFont(PageFont(12));
  SetClientSize(588, 363);

  // The bottom panel takes its 64 pixels from the form, and MainPanel, aligned to the client area,
  // fills what is left above it.
  BottomPanel = MakePanel(*this, this, "BottomPanel");
  BottomPanel->SetHeight(64);
  BottomPanel->SetAlign(ui::Align::alBottom);
  CloseButton = MakeControl<ui::Button>(*this, BottomPanel, "CloseButton");
  CloseButton->SetCaption("Close");
  // Default and Cancel together let both Enter and Escape press this button, whose modal result
  // then ends ShowModal.
  CloseButton->SetDefault(true);
  CloseButton->SetCancel(true);
  CloseButton->SetModalResult(ui::mrClose);
  CloseButton->SetWidth(152);
  // The 16 pixel margins above and below leave the button 32 of the panel's 64 pixels; the 32 on
  // the right keeps it off the edge.
  CloseButton->SetMargins({0, 16, 32, 16});
  CloseButton->SetAlignWithMargins(true);
  CloseButton->SetAlign(ui::Align::alRight);

  MainPanel = MakePanel(*this, this, "MainPanel");
  MainPanel->SetParentColor(false);
  MainPanel->SetColor(ui::clWindow);
  MainPanel->SetAlign(ui::Align::alClient);

  HeaderLabel = MakeControl<ui::Label>(*this, MainPanel, "HeaderLabel");
  HeaderLabel->SetCaption("Shortcuts");
  HeaderLabel->SetParentFont(false);
  HeaderLabel->SetFont(PageFont(27));
  HeaderLabel->SetAutoSize(true);
  HeaderLabel->SetMargins({32, 16, 32, 16});
  HeaderLabel->SetAlignWithMargins(true);
  HeaderLabel->SetAlign(ui::Align::alTop);

  // This label stays hidden: it holds the font of the key column, which ListBoxDrawItem copies to
  // the canvas for each row.
  ShortcutFontLabel = MakeControl<ui::Label>(*this, MainPanel, "ShortcutFontLabel");
  ShortcutFontLabel->SetParentFont(false);
  ShortcutFontLabel->SetFont(PageFont(12));
  ShortcutFontLabel->SetVisible(false);

  ListBox = MakeControl<ui::ListBox>(*this, MainPanel, "ListBox");
  ListBox->SetListStyle(ui::ListBoxStyle::lbOwnerDrawFixed);
  ListBox->SetItemHeight(42);
  ListBox->SetAlign(ui::Align::alClient);
  for (std::string_view line : kLines) ListBox->AddItem(std::string(line));
  ListBox->OnDrawItem = [this](ui::Control*, int index, const ui::Rect& rect, ui::OwnerDrawState) {
    ListBoxDrawItem(index, rect);
  };

  // The callback uses MainPanel and ListBox without a null check, so both must be created before
  // this call. Painting in turn dereferences FTheming.
  FTheming = TQZIdeTheming::ThemeComponent(*this, [this](TQZIdeTheming& t) { IdeThemeChanged(t); });
}

TQZShortcutsInfoDialog::~TQZShortcutsInfoDialog() = default;

// "Alt+Up|Move" has its bar at index 6, so the key is characters 0 to 5 and the text starts at 7.
// Without a bar the whole line becomes the key and the text is empty. The parts are returned as
// strings of their own, so they stay valid when `line` is a view of a temporary.
std::pair<std::string, std::string> TQZShortcutsInfoDialog::SplitLine(std::string_view line) {
  const std::size_t bar = line.find('|');
  const std::string_view key = line.substr(0, bar);
  const std::string_view text = bar == std::string_view::npos ? "" : line.substr(bar + 1);
  return {std::string(rtl::TrimBlanks(key)), std::string(rtl::TrimBlanks(text))};
}

void TQZShortcutsInfoDialog::IdeThemeChanged(TQZIdeTheming& t) {
  MainPanel->SetColor(t.GetSystemColor(ui::clWindow));
  ListBox->SetColor(t.GetSystemColor(ui::clWindow));
  ListBox->GetFont().SetColor(t.GetSystemColor(ui::clWindowText));
  // The rows are drawn by hand, so they show the new colours after a repaint.
  ListBox->Invalidate();
}

void TQZShortcutsInfoDialog::ListBoxDrawItem(int index, const ui::Rect& rect) {
  ui::Canvas& canvas = *ListBox->GetCanvas();
  const auto [key, text] = SplitLine(ListBox->Item(index));
  canvas.GetBrush().color = ListBox->GetColor();
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.FillRect(rect);
  // With a clear brush the text is drawn over the filled row without a background box of its own.
  canvas.GetBrush().style = ui::BrushStyle::bsClear;

  // The font goes in before its colour: SetFont replaces the canvas font, so a colour set earlier
  // would be lost.
  canvas.SetFont(ShortcutFontLabel->GetFont());
  canvas.GetFont().SetColor(TQZShellFrame::LINK_COLORS[FTheming->IsDarkTheme() ? 1 : 0]);
  canvas.TextOut(rect.left + 32, rect.top + 4, key);

  canvas.SetFont(ListBox->GetFont());
  // In a row from 0 to 588 and 42 high, the description gets x 128 to 556 and a height of 34. It
  // wraps inside that box and ends in an ellipsis if it is still too long.
  ui::Rect text_rect{rect.left + 128, rect.top + 4, rect.right - 32, rect.bottom - 4};
  canvas.DrawText(text, text_rect,
                  ui::tfLeft | ui::tfWordBreak | ui::tfEndEllipsis | ui::tfNoPrefix);
}

}  // namespace qz
