#include "design/html/QZ.Design.HTML.Highlighter.h"

#include "platform/ui/clipboard.h"
#include "platform/ui/text.h"

namespace qz::design {
namespace {

using TToken = THtmlHighlighter::TToken;

// The state a token starts in, by the kind of the token before it.
constexpr TToken kStartState[] = {
    THtmlHighlighter::tOther,     THtmlHighlighter::tTagInside, THtmlHighlighter::tOther,
    THtmlHighlighter::tTagInside, THtmlHighlighter::tTagInside, THtmlHighlighter::tOther,
    THtmlHighlighter::tOther,     THtmlHighlighter::tEOf};

bool Follows(const char16_t* p, std::u16string_view next) {
  for (std::size_t i = 0; i < next.size(); ++i) {
    if (p[i + 1] != next[i]) return false;  // stops at the terminating zero
  }
  return true;
}

// The twin that always shares a token's colour.
TToken Twin(TToken token) {
  switch (token) {
    case THtmlHighlighter::tTagInside: return THtmlHighlighter::tTagEnded;
    case THtmlHighlighter::tTagEnded: return THtmlHighlighter::tTagInside;
    case THtmlHighlighter::tStringS: return THtmlHighlighter::tStringD;
    case THtmlHighlighter::tStringD: return THtmlHighlighter::tStringS;
    default: return token;
  }
}

// The text as the control's document holds it: CR LF and a lone CR are one line break there, so
// the positions of the colours match the document's.
std::u16string DocumentText(const std::string& text) {
  std::u16string out = ui::ToUtf16(text);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == u'\r') {
      if (i + 1 < out.size() && out[i + 1] == u'\n') continue;
      out[kept++] = u'\n';
    } else {
      out[kept++] = out[i];
    }
  }
  out.resize(kept);
  return out;
}

}  // namespace

THtmlHighlighter::THtmlHighlighter(ui::RichEdit& edit)
    : FEdit(edit),
      FOldHook(edit.SetHook(this)),
      FColors{ui::clWindowText, 0x800000, 0x800000, 0x000080,
              0x000080,         ui::clGrayText, 0x008000, ui::clNone} {}

THtmlHighlighter::~THtmlHighlighter() { FEdit.SetHook(FOldHook); }

THtmlHighlighter::TToken THtmlHighlighter::NextToken(TToken prev, const char16_t*& p) {
  const char16_t* const start = p;
  TToken state = kStartState[prev];
  for (;;) {
    TToken switch_to = state;
    switch (*p) {
      case u'\0':
        return p == start ? tEOf : state;
      case u'"':
        if (state == tTagInside) {
          switch_to = tStringD;
        } else if (state == tStringD) {
          ++p;
          return tStringD;
        }
        break;
      case u'\'':
        if (state == tTagInside) {
          switch_to = tStringS;
        } else if (state == tStringS) {
          ++p;
          return tStringS;
        }
        break;
      case u'-':
        if (state == tComment && Follows(p, u"->")) {
          p += 3;
          return tComment;
        }
        break;
      case u'<':
        if (state == tOther) {
          if (Follows(p, u"!--")) {
            switch_to = tComment;
          } else if (Follows(p, u"~~")) {
            switch_to = tVariable;
          } else {
            switch_to = tTagInside;
          }
        }
        break;
      case u'>':
        if (state == tTagInside) {
          ++p;
          return tTagEnded;
        }
        if (state == tVariable) {
          ++p;
          return tVariable;
        }
        break;
      default:
        break;
    }
    if (switch_to != state) {
      // The character begins the next token unless this one has not started yet.
      if (p != start) return state;
      state = switch_to;
    }
    ++p;
  }
}

void THtmlHighlighter::SetColor(TToken token, ui::Color color) {
  if (FColors[token] == color) return;
  FColors[token] = color;
  FColors[Twin(token)] = color;
  FValid = false;
  FEdit.Invalidate();
}

void THtmlHighlighter::Parse(std::u16string_view text) {
  std::u16string terminated(text);
  const char16_t* const begin = terminated.c_str();
  const char16_t* p = begin;
  TToken prev = tOther;
  do {
    const char16_t* q = p;
    prev = NextToken(prev, p);
    Apply(static_cast<int>(q - begin), static_cast<int>(p - q), prev);
  } while (prev != tEOf);
}

void THtmlHighlighter::Apply(int start, int length, TToken token) {
  if (length <= 0) return;
  ui::Color color = ui::ColorToRGB(FColors[token]);
  if (FEdit.LayoutColor(start, length) != color) FEdit.SetLayoutColor(start, length, color);
}

void THtmlHighlighter::Update(bool force) {
  if (FUpdating) return;
  std::u16string text = DocumentText(FEdit.Text());
  // A colour changed since the last pass (FValid false) recolours like a forced pass: the
  // layer repaints without telling the edit's owner, so no other notification would follow.
  if (!force && FValid && text == FText) return;
  // One relayout for the whole pass; colours are layout formats, so there is no undo to suspend.
  FUpdating = true;
  FEdit.BeginLayoutUpdate();
  try {
    FText = std::move(text);
    Parse(FText);
  } catch (...) {
    FEdit.EndLayoutUpdate();
    FUpdating = false;
    throw;
  }
  FEdit.EndLayoutUpdate();
  FUpdating = false;
  FValid = true;
}

void THtmlHighlighter::PastePlainText() {
  if (ui::Clipboard::HasText()) FEdit.ReplaceSelection(ui::Clipboard::GetText());
}

void THtmlHighlighter::TextChanged() {
  FValid = false;
  Update(!FValid);
  FValid = true;
  if (FOldHook != nullptr) FOldHook->TextChanged();
}

bool THtmlHighlighter::PasteRequested() {
  PastePlainText();
  return true;
}

void THtmlHighlighter::WindowRecreated() {
  FText.clear();  // the new window is coloured afresh
  Update(true);
  if (FOldHook != nullptr) FOldHook->WindowRecreated();
}

}  // namespace qz::design
