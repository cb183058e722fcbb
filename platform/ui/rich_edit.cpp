#include "platform/ui/rich_edit.h"

#include <QAbstractTextDocumentLayout>
#include <algorithm>
#include <QKeySequence>
#include <QTextLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>

#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/guarded.h"
#include "platform/ui/internal/published_properties.h"
#include "platform/ui/internal/qt_convert.h"
#include "platform/ui/internal/typed_text_limit.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"

namespace qz::ui {
namespace {

constexpr std::u16string_view kPrefixes[] = {u"http://", u"https://", u"ftp://",
                                             u"mailto:", u"file:",    u"www."};

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return LowerCase(text.substr(0, prefix.size())) == prefix;
}

bool EndsUrl(char16_t ch) {
  return ch <= u' ' || ch == u'<' || ch == u'>' || ch == u'"' || ch == u'{' || ch == u'}';
}

class LinkBrowser : public ui_internal::Bridged<QTextBrowser> {
 public:
  explicit LinkBrowser(RichEdit* edit) : Bridged<QTextBrowser>(edit) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    viewport()->installEventFilter(this);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool paste = event->matches(QKeySequence::Paste) ||
                       (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier);
    if (paste && control_ != nullptr) {
      bool taken = true;  // also when the hook threw
      ui_internal::Guarded([&] { taken = static_cast<RichEdit*>(control_)->PasteByHook(); });
      if (taken) return;
    }
    Bridged<QTextBrowser>::keyPressEvent(event);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == viewport() && event->type() == QEvent::MouseButtonPress && control_ != nullptr) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        QPoint p = mouse->position().toPoint();
        bool taken = true;  // also when the press handler threw
        ui_internal::Guarded(
            [&] { taken = static_cast<RichEdit*>(control_)->PressAt(p.x(), p.y()); });
        if (taken) return true;
      }
    }
    return QTextBrowser::eventFilter(watched, event);
  }
};

// CR LF and lone CR become LF.
std::string WithLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
  return out;
}

std::string JoinRuns(const std::vector<RtfRun>& runs) {
  std::string text;
  for (const RtfRun& run : runs) text += run.text;
  return text;
}

QTextBrowser* Browser(const RichEdit& edit, ui_internal::ControlHandle& handle) {
  (void)edit;
  return static_cast<QTextBrowser*>(handle.widget.data());
}

}  // namespace

std::vector<std::pair<int, int>> FindUrls(std::u16string_view text) {
  std::vector<std::pair<int, int>> links;
  std::size_t i = 0;
  while (i < text.size()) {
    bool at_word_start =
        i == 0 || EndsUrl(text[i - 1]) || text[i - 1] == u'(' || text[i - 1] == u'[';
    bool matched = false;
    if (at_word_start) {
      for (std::u16string_view prefix : kPrefixes) {
        if (!StartsWithIgnoringCase(text.substr(i), prefix)) continue;
        std::size_t end = i + prefix.size();
        while (end < text.size() && !EndsUrl(text[end])) ++end;
        while (end > i + prefix.size() &&
               std::u16string_view(u".,;:!?)]'").find(text[end - 1]) != std::u16string_view::npos)
          --end;
        if (end > i + prefix.size()) {
          links.emplace_back(static_cast<int>(i), static_cast<int>(end - i));
          i = end;
          matched = true;
        }
        break;
      }
    }
    if (!matched) ++i;
  }
  return links;
}

QZ_UI_DEFINE_COMPONENT_CLASS(RichEdit, WinControl,
                             {ui_internal::PublishedMaxLength<RichEdit>()})

RichEdit::RichEdit(Component* owner) : WinControl(owner) {
  SetBounds(0, 0, 185, 89);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

void RichEdit::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  if (HandleAllocated()) UpdateNativeWidget();
}

void RichEdit::SetScrollBars(ScrollStyle style) {
  scroll_bars_ = style;
  if (HandleAllocated()) UpdateNativeWidget();
}

void RichEdit::SetAutoUrlDetect(bool on) {
  auto_url_detect_ = on;
  if (HandleAllocated()) UpdateNativeWidget();
}

std::vector<std::string> RichEdit::Lines() const {
  Strings lines;
  lines.SetText(Text());
  return lines.Lines();
}

void RichEdit::SetLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  SetPlainContent(text);
}

void RichEdit::SetPlainContent(const std::string& text) {
  const bool was_rich = !runs_.empty();
  runs_.clear();
  if (text != Text()) {
    SetText(text);
  } else if (was_rich && HandleAllocated()) {
    UpdateNativeWidget();
  }
}

std::string RichEdit::LoadFromText(std::string_view data) {
  if (plain_text_ || !IsRichText(data)) {
    SetPlainContent(WithLineFeeds(data));
    return {};
  }
  RtfDocument document = ReadRtf(data);
  // The last paragraph's closing break starts no new line.
  if (!document.runs.empty() && !document.runs.back().text.empty() &&
      document.runs.back().text.back() == '\n') {
    document.runs.back().text.pop_back();
    if (document.runs.back().text.empty()) document.runs.pop_back();
  }
  runs_ = std::move(document.runs);
  const std::string text = JoinRuns(runs_);
  if (text == Text()) {
    if (HandleAllocated()) UpdateNativeWidget();
  } else {
    SetText(text);
  }
  return document.error;
}

void RichEdit::TextChanged() {
  if (!runs_.empty() && JoinRuns(runs_) != Text()) runs_.clear();
  WinControl::TextChanged();
  if (hook_ != nullptr) hook_->TextChanged();
}

void RichEdit::ShowRuns() {
  QTextBrowser* browser = Browser(*this, Native());
  browser->clear();
  QTextCursor cursor(browser->document());
  for (const RtfRun& run : runs_) {
    QTextCharFormat format;
    format.setFontWeight(run.format.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.format.italic);
    format.setFontUnderline(run.format.underline);
    cursor.insertText(ui_internal::ToQString(run.text), format);
  }
}

void RichEdit::CreateNativeWidget() {
  recreated_ = made_before_;
  made_before_ = true;
  auto* browser = new LinkBrowser(this);
  // As a memo without WantTabs: Tab and Shift+Tab move the focus on, they type no tab.
  browser->setTabChangesFocus(true);
  QObject::connect(browser, &QTextBrowser::textChanged, [this, browser] {
    ui_internal::Guarded([&] {
      {
        QSignalBlocker block(browser);
        ui_internal::CutTypedExcess(*browser->document(), browser->textCursor(), max_length_);
      }
      std::string text = ui_internal::FromQString(browser->toPlainText());
      if (text != Text()) {
        Control::SetCaption(text);
        if (OnChange) OnChange(this);
      }
    });
  });
  Native().widget = browser;
}

void RichEdit::UpdateNativeWidget() {
  QTextBrowser* browser = Browser(*this, Native());
  {
    QSignalBlocker block(browser);
    // Formatted text is shown by MarkLinks, which lays the links over it.
    const bool rich = !runs_.empty() && JoinRuns(runs_) == Text();
    if (!rich && browser->toPlainText() != ui_internal::ToQString(Text())) {
      browser->setPlainText(ui_internal::ToQString(Text()));
    }
    browser->setReadOnly(read_only_);
    browser->setUndoRedoEnabled(!read_only_);
    const bool vertical =
        scroll_bars_ == ScrollStyle::ssVertical || scroll_bars_ == ScrollStyle::ssBoth;
    const bool horizontal =
        scroll_bars_ == ScrollStyle::ssHorizontal || scroll_bars_ == ScrollStyle::ssBoth;
    browser->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    browser->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded
                                                     : Qt::ScrollBarAlwaysOff);
  }
  MarkLinks();
  if (recreated_) {
    recreated_ = false;
    if (hook_ != nullptr) hook_->WindowRecreated();
  }
}

void RichEdit::MarkLinks() {
  QTextBrowser* browser = Browser(*this, Native());
  QSignalBlocker block(browser);
  if (!runs_.empty() && JoinRuns(runs_) == Text()) {
    ShowRuns();
    formatted_ = true;
  } else if (formatted_) {
    // Only formatting of ours is taken away: a change of format is an undo step of its own.
    QTextCursor all(browser->document());
    all.select(QTextCursor::Document);
    all.setCharFormat(QTextCharFormat());
    formatted_ = false;
  }
  links_.clear();
  if (!auto_url_detect_) return;
  std::u16string text = ToUtf16(ui_internal::FromQString(browser->toPlainText()));
  links_ = FindUrls(text);
  formatted_ = formatted_ || !links_.empty();
  for (auto [start, length] : links_) {
    QTextCursor cursor(browser->document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(ui_internal::ToQString(std::u16string_view(text).substr(start, length)));
    format.setForeground(QColor(0, 0, 255));
    format.setFontUnderline(true);
    cursor.mergeCharFormat(format);
  }
}

bool RichEdit::PressAt(int x, int y) {
  if (!HandleAllocated() || !auto_url_detect_) return false;
  QTextBrowser* browser = Browser(*this, Native());
  if (browser->anchorAt(QPoint(x, y)).isEmpty()) return false;
  int position = browser->cursorForPosition(QPoint(x, y)).position();
  for (auto [start, length] : links_) {
    if (position >= start && position <= start + length) {
      if (OnLinkPressed) OnLinkPressed(start, length);
      return true;
    }
  }
  return false;
}

void RichEdit::SetSelection(int start, int length) {
  HandleNeeded();
  QTextBrowser* browser = Browser(*this, Native());
  QTextCursor cursor(browser->document());
  cursor.setPosition(start);
  cursor.setPosition(start + length, QTextCursor::KeepAnchor);
  browser->setTextCursor(cursor);
}

int RichEdit::SelStart() const {
  if (!HandleAllocated()) return 0;
  return Browser(*this, Native())->textCursor().selectionStart();
}

int RichEdit::SelLength() const {
  if (!HandleAllocated()) return 0;
  QTextCursor c = Browser(*this, Native())->textCursor();
  return c.selectionEnd() - c.selectionStart();
}

std::string RichEdit::SelText() const {
  if (!HandleAllocated()) return {};
  // The document marks line ends in a selection as paragraph or line separators.
  QString text = Browser(*this, Native())->textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  return ui_internal::FromQString(text);
}

int RichEdit::LineCount() const {
  if (!HandleAllocated()) return 0;
  return Browser(*this, Native())->document()->blockCount();
}

int RichEdit::FirstVisibleLine() const {
  if (!HandleAllocated()) return 0;
  return Browser(*this, Native())->cursorForPosition(QPoint(0, 0)).blockNumber();
}

void RichEdit::LineScroll(int lines) {
  if (!HandleAllocated()) return;
  QTextBrowser* browser = Browser(*this, Native());
  int line_height = browser->fontMetrics().lineSpacing();
  QScrollBar* bar = browser->verticalScrollBar();
  bar->setValue(bar->value() + lines * line_height);
}

int RichEdit::LineIndex(int line) const {
  if (!HandleAllocated()) return -1;
  QTextDocument* document = Browser(*this, Native())->document();
  QTextBlock block = document->findBlockByNumber(line);
  if (!block.isValid()) return document->characterCount() - 1;
  return block.position();
}

void RichEdit::ScrollCaret() {
  if (HandleAllocated()) Browser(*this, Native())->ensureCursorVisible();
}

void RichEdit::ReplaceSelection(const std::string& text) {
  HandleNeeded();
  QTextBrowser* browser = Browser(*this, Native());
  QTextCursor cursor = browser->textCursor();
  // An edit block of its own, never merged with the typing before or after it: the document
  // merges typing into a block that ends with an insertion, so this one ends with a format step
  // that changes nothing.
  cursor.beginEditBlock();
  cursor.insertText(ui_internal::ToQString(text));
  cursor.setBlockFormat(cursor.blockFormat());
  cursor.endEditBlock();
  browser->setTextCursor(cursor);
}

bool RichEdit::CanUndo() const {
  return HandleAllocated() && Browser(*this, Native())->document()->isUndoAvailable();
}

void RichEdit::Undo() {
  if (HandleAllocated()) Browser(*this, Native())->undo();
}

void RichEdit::Redo() {
  if (HandleAllocated()) Browser(*this, Native())->redo();
}

void RichEdit::CutToClipboard() {
  if (HandleAllocated()) Browser(*this, Native())->cut();
}

void RichEdit::CopyToClipboard() {
  if (HandleAllocated()) Browser(*this, Native())->copy();
}

void RichEdit::PasteFromClipboard() {
  HandleNeeded();
  if (!PasteByHook()) Browser(*this, Native())->paste();
}

bool RichEdit::PasteByHook() { return hook_ != nullptr && hook_->PasteRequested(); }

RichEditHook* RichEdit::SetHook(RichEditHook* hook) { return std::exchange(hook_, hook); }

void RichEdit::SetLayoutColor(int start, int length, Color color) {
  if (length <= 0) return;
  HandleNeeded();
  QTextDocument* document = Browser(*this, Native())->document();
  QTextCharFormat format;
  format.setForeground(ui_internal::ToQColor(color));
  const int end = start + length;
  for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    const int from = std::max(start - block.position(), 0);
    const int to = std::min(end - block.position(), block.length());
    // What the block had outside the new range stays; the new range goes on top.
    QList<QTextLayout::FormatRange> kept;
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
      const int range_end = range.start + range.length;
      if (range.start < from) kept.append({range.start, std::min(range_end, from) - range.start,
                                           range.format});
      if (range_end > to) {
        const int tail = std::max(range.start, to);
        kept.append({tail, range_end - tail, range.format});
      }
    }
    kept.append({from, to - from, format});
    block.layout()->setFormats(kept);
  }
  dirty_from_ = dirty_from_ < 0 ? start : std::min(dirty_from_, start);
  dirty_to_ = std::max(dirty_to_, end);
  if (layout_updates_ == 0) EndLayoutUpdate();
}

std::optional<Color> RichEdit::LayoutColor(int start, int length) const {
  if (!HandleAllocated() || length <= 0) return std::nullopt;
  QTextDocument* document = Browser(*this, Native())->document();
  const int end = start + length;
  std::optional<QColor> found;
  int covered = start;  // everything before this is coloured with `found`
  for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    QList<QTextLayout::FormatRange> ranges = block.layout()->formats();
    std::sort(ranges.begin(), ranges.end(),
              [](const auto& a, const auto& b) { return a.start < b.start; });
    for (const QTextLayout::FormatRange& range : ranges) {
      const int from = std::max(block.position() + range.start, start);
      const int to = std::min(block.position() + range.start + range.length, end);
      if (from >= to) continue;
      if (from > covered || !range.format.hasProperty(QTextFormat::ForegroundBrush))
        return std::nullopt;
      QColor color = range.format.foreground().color();
      if (found && *found != color) return std::nullopt;
      found = color;
      covered = std::max(covered, to);
    }
  }
  if (!found || covered < end) return std::nullopt;
  return ui_internal::FromQColor(*found);
}

void RichEdit::BeginLayoutUpdate() { ++layout_updates_; }

void RichEdit::EndLayoutUpdate() {
  if (layout_updates_ > 0) --layout_updates_;
  if (layout_updates_ > 0 || dirty_from_ < 0 || !HandleAllocated()) return;
  QTextDocument* document = Browser(*this, Native())->document();
  const int from = dirty_from_, to = std::min(dirty_to_, document->characterCount());
  dirty_from_ = dirty_to_ = -1;
  if (to > from) document->markContentsDirty(from, to - from);
}

}  // namespace qz::ui
