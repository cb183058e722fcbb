// The expandable section of a running task dialog: the expander's width, the animation that
// grows or shrinks the window when it opens or closes, and the loading of the expanded text from
// a file or a stream the application names.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/QVDialog.h"
#include "dialogs/QVLabel.h"
#include "platform/rtl/bytes.h"
#include "platform/rtl/private_file.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/manual_clock.h"

namespace qz {
namespace {

// Text as a string list loads it: a UTF-8 byte-order mark is not part of the text.
std::string WithoutBom(std::string text) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

}  // namespace

bool TQVCustomDialog::IsExpanded() const {
  auto* expander = dynamic_cast<TQVCustomMoreLabel*>(FShowMoreButton.get());
  return expander != nullptr && expander->Expanded() && !FExpanding && !FCollapsing;
}

int TQVCustomDialog::GetShowMoreButtonWidth() {
  if (FShowMoreButtonWidth != -1) return FShowMoreButtonWidth;
  if (!FShowMoreButton) CreateExpandoButton();
  auto* expander = dynamic_cast<TQVCustomMoreLabel*>(FShowMoreButton.get());
  if (expander == nullptr) return 0;
  const int w1 = expander->Width() + FHorzSpacing;
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(expander->GetFont());
  // NOTE: the text measured is ShowText while showing and HideText otherwise, as it always was.
  int w2 = canvas.TextWidth(FExpando->Showing() ? FExpando->ShowText() : FExpando->HideText());
  if (expander->Glyph().HasGraphic()) w2 += expander->Glyph().Width() + expander->Spacing();
  w2 += FHorzSpacing;
  FShowMoreButtonWidth = std::max(w1, w2);
  return FShowMoreButtonWidth;
}

void TQVCustomDialog::DoExpand() {
  if (OnDialogExpand) OnDialogExpand(this);
}

void TQVCustomDialog::DoCollapse() {
  if (OnDialogCollapse) OnDialogCollapse(this);
}

// The animation processes pending messages between steps, so a click may close the dialog, its
// timer may release the window or a handler may free the dialog meanwhile: each step checks that
// both still live and that the window is not closing, a release that comes in the meantime waits
// for the end, and the steps are bounded (the window manager may refuse a height).
void TQVCustomDialog::ExpandDialog(bool Expand) {
  ui::ComponentRef<ui::Component> self(this);
  FExpanding = Expand;
  FCollapsing = !Expand;
  struct Flags {
    TQVCustomDialog& d;
    ui::ComponentRef<ui::Component>& self;
    ~Flags() {
      if (!self) return;
      d.FExpanding = false;
      d.FCollapsing = false;
    }
  } flags{*this, self};

  auto* expander = dynamic_cast<TQVCustomMoreLabel*>(FShowMoreButton.get());
  if (Expand) {
    if (expander != nullptr) expander->SetCaption(FExpando->HideText());
    DoExpand();
  } else {
    if (expander != nullptr) expander->SetCaption(FExpando->ShowText());
    if (FMoreLinesLabel) FMoreLinesLabel->SetVisible(false);
    DoCollapse();
  }
  if (!self) return;
  if (FExpando->Animate().Enabled() && FForm && !FClosing && !AnimateExpansion(Expand)) return;
  FExpanding = false;
  FCollapsing = false;
  if (!FForm) return;
  int height = 0, width = 0;
  CalculateAutoSize(height, width, true);
  if (Expand && FMoreRichEdit && !FMoreRichEdit->Visible()) {
    FMoreRichEdit->SetWidth(FClientWidth - 2 * FHorzSpacing);
  }
  if (!FExpando->ShowInFooter()) FForm->Invalidate();
  PositionControls();
  if (FReleaseDeferred) {
    FReleaseDeferred = false;
    if (auto* window = dynamic_cast<TQVTaskDialogForm*>(FForm.get())) window->PostRelease();
  }
}

bool TQVCustomDialog::AnimateExpansion(bool Expand) {
  ui::ComponentRef<ui::Component> self(this);
  ui::ComponentRef<TQVCustomTaskDialogForm> window = FForm;
  const int step = std::max<int>(1, FExpando->Animate().Step());
  const unsigned speed = FExpando->Animate().Speed();
  FExpandedAmount = 0;
  FExpandedHeight = 0;
  int target_height = 0, target_width = 0;
  CalculateAutoSize(target_height, target_width, false);
  FExpandedHeight = target_height;
  const int client = window->ClientHeight();
  FExpandedAmount = Expand ? target_height - client : client - target_height;
  FExpandedLeftOver = Expand ? 0 : FExpandedAmount;
  const int max_steps = std::abs(FExpandedAmount) / step + 2;
  int h = window->Height();
  for (int n = 0; n < max_steps; ++n) {
    const int before = window->ClientHeight();
    if (Expand ? before >= FExpandedHeight : FExpandedHeight >= before) break;
    if (Expand) {
      h += step;
      FExpandedLeftOver += step;
      ui::Sleep(speed);
      window->SetHeight(h);
    } else {
      h -= step;
      FExpandedLeftOver -= step;
      window->SetHeight(h);
      ui::Sleep(speed);
    }
    if (!FExpando->ShowInFooter()) window->Invalidate();
    ui::Application::ProcessMessages();
    if (!self) return false;  // the dialog was freed meanwhile: touch nothing
    if (!window || FClosing) break;
    if (FMoreRichEdit && FExpando->ShowInFooter() && FExpando->MoreFormat() == mfRTF) {
      PositionMoreRichEdit();
    }
    if (window->ClientHeight() == before) break;  // the height was refused
  }
  FExpandedHeight = -1;
  return true;
}

bool TQVCustomDialog::LoadLines(ui::Strings& Strings) {
  switch (FExpando->MoreSource()) {
    case msFile: {
      std::string file_name;
      DoGetMoreFileName(file_name);
      if (file_name.empty()) return true;
      // A file that cannot be read, or is no regular file (a FIFO is not waited on, a device not
      // read without end), shows nothing.
      try {
        const rtl::Bytes data = rtl::ReadWholeFile(file_name);
        Strings.SetText(WithoutBom(std::string(data.begin(), data.end())));
      } catch (const rtl::FileOpenError&) {
      }
      return true;
    }
    case msStream: {
      // The handler may fill this stream or hand back its own: whichever the pointer holds at the
      // end is read and freed once; one it replaced was freed as it was replaced.
      auto stream = std::make_unique<rtl::MemoryStream>();
      DoGetMoreStream(stream);
      if (stream) {
        stream->Seek(0, rtl::SeekOrigin::kBegin);
        const rtl::Bytes& data = stream->Data();
        Strings.SetText(WithoutBom(std::string(data.begin(), data.end())));
      }
      return true;
    }
    default:
      return false;
  }
}

void TQVCustomDialog::DoGetMoreFileName(std::string& FileName) {
  if (OnGetMoreFileName) OnGetMoreFileName(this, FileName);
}

void TQVCustomDialog::DoGetMoreStream(std::unique_ptr<rtl::MemoryStream>& Stream) {
  if (OnGetMoreStream) OnGetMoreStream(this, Stream);
}

// Rich text (starting "{\rtf") is read as such; anything else as plain text.
void TQVCustomDialog::LoadStringIntoRichEdit(const std::string& Text) {
  if (!FMoreRichEdit) return;
  FMoreRichEdit->SetPlainText(false);
  FMoreRichEdit->LoadFromText(Text);
}

// The rich edit keeps the plain text beside the formatting: no hidden second edit is needed.
std::string TQVCustomDialog::RetrievePlainTextFromRichEdit() {
  if (!FMoreRichEdit) return {};
  const std::vector<std::string> lines = FMoreRichEdit->Lines();
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

}  // namespace qz
