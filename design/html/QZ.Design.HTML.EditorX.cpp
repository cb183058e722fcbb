/*
 * Drives a modal editor in which a web browser with an editable body does the editing, and the
 * form translates tool bar clicks into scripts or edit actions for it. EditText puts the text in
 * by way of a temporary file, and GetText reads the body's HTML back through RunAndWait. Each
 * finished load goes through wbBrowserDocumentComplete, which is where a page becomes editable.
 * Script answers arrive by callback, so RunAndWait waits for them, while Exec and the button
 * refresh carry on and check the alive_ token when the answer comes. Button states follow the
 * selection: a selection change or an edit command queries the browser again and sets the buttons,
 * which are found by their hints.
 */
#include "design/html/QZ.Design.HTML.EditorX.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "design/html/tool_glyph.h"
#include "design/outside/dclcommonlib/QZ.IdeTheming.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/input_query.h"

namespace qz::design {
namespace {

// The longest the dialog waits for the browser: a load of the text, or a script's answer.
constexpr int kBrowserWaitMs = 30000;

// A script's text argument as a JavaScript string literal.
std::string JsString(const std::string& text) {
  // Quotes, backslashes and line breaks are escaped so that the text can't end the literal early.
  // A "<" becomes \x3C, which the script reads as the same character, so no markup such as a
  // closing script tag appears in the source. For example, a"b<c turns into "a\"b\x3Cc".
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '<': out += "\\x3C"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

// The commands whose state the buttons show, with the hints of those buttons.
struct StateButton {
  const char* command;
  const char* hint;
};
// The order here is the order of the digits in the state script's answer, so one table serves both
// the query and its decoding. Each hint must equal the one passed to AddButton exactly, or that
// button is no longer updated; note that the command Underline belongs to the hint Underscore.
constexpr StateButton kStateButtons[] = {
    {"Bold", "Bold"},
    {"Underline", "Underscore"},
    {"Italic", "Italic"},
    {"JustifyLeft", "Left Justify"},
    {"JustifyRight", "Right Justify"},
    {"JustifyCenter", "Center"},
    {"insertunorderedlist", "Bulleted List"},
    {"insertorderedlist", "Numbered List"},
};

// A folder of the system's temporary folder only the user can enter; removed with its files.
class PrivateFolder {
 public:
  PrivateFolder() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string, and afterwards it holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "qz-html-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw rtl::Exception("Cannot create a temporary folder for the HTML editor: " +
                           std::string(std::strerror(errno)));
    path_ = pattern;
  }
  ~PrivateFolder() {
    // The error_code overload reports failure without throwing, which matters because this
    // destructor also runs while an exception from EditText is unwinding.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would own the same folder and remove it while the other object still uses it.
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

std::string MakeTempHtmlFile(const std::string& folder, const std::string& ext,
                             const std::string& content,
                             const std::function<std::uint32_t()>& random) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[16];
    // The remainder is at most 7FFFFFFE, so eight digits always suffice and the name takes 10 of
    // the 16 bytes with its terminator. A random value of 255 gives "~000000FF".
    std::snprintf(name, sizeof name, "~%08X", random() % 2147483647u);
    const std::string path = (std::filesystem::path(folder) / (name + ext)).string();
    // O_CREAT with O_EXCL makes the existence check and the creation one step, so an existing file
    // is never opened or truncated. A taken name gives EEXIST and a new draw, up to 100 times; any
    // other error ends the search at once.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      throw rtl::Exception("Cannot create the temporary file " + path + ": " +
                           std::strerror(errno));
    }
    std::size_t written = 0;
    // write may accept only part of the data, so the loop continues from the count reached so far.
    // An interrupted call is repeated, and a result of zero counts as failure, which keeps the
    // loop from spinning. Empty content skips the loop and leaves an empty file.
    while (written < content.size()) {
      const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // Saved first because close and unlink may overwrite errno before the message is built.
        const int error = errno;
        ::close(fd);
        ::unlink(path.c_str());
        throw rtl::Exception("Cannot write the temporary file " + path + ": " +
                             std::strerror(error));
      }
      written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return path;
  }
  throw rtl::Exception("Cannot find a free temporary file name in " + folder);
}

std::string HtmlColorText(ui::Color color) {
  const ui::Color rgb = ui::ColorToRGB(color);
  // Exactly "#", six digits and the terminator. Red 255, green 128 and blue 0 give "#FF8000".
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", ui::GetRValue(rgb), ui::GetGValue(rgb),
                ui::GetBValue(rgb));
  return text;
}

QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLWysiwygEditDlg, Form)

TQZHTMLWysiwygEditDlg::TQZHTMLWysiwygEditDlg(ui::Component* owner) : ui::Form(owner) {
  SetName("QZHTMLWysiwygEditDlg");
  SetCaption("HTML Editor");
  SetClientSize(649, 354);
  SetPosition(ui::FormPosition::poScreenCenter);
  SetShowHint(true);

  tlb_Edit = ui::NewOwned<ui::ToolBar>(*this);
  tlb_Edit->SetName("tlb_Edit");
  tlb_Edit->SetParent(this);
  tlb_Edit->SetAlign(ui::Align::alTop);
  tlb_Edit->SetButtonSize(23, 23);
  tlb_Edit->SetHeight(25);
  tlb_Edit->SetShowHint(true);
  ImageList1 = ui::NewOwned<ui::ImageList>(*this);
  ImageList1->SetName("ImageList1");
  tlb_Edit->SetImages(ImageList1);

  pnlBottom = ui::NewOwned<ui::Panel>(*this);
  pnlBottom->SetName("pnlBottom");
  pnlBottom->SetParent(this);
  pnlBottom->SetAlign(ui::Align::alBottom);
  pnlBottom->SetHeight(45);
  pnlBottom->SetBevelOuter(ui::BevelStyle::bvNone);
  auto add_button = [&](const char* name, const char* caption, ui::ModalResult result, int left) {
    auto* button = ui::NewOwned<ui::Button>(*this);
    button->SetName(name);
    button->SetParent(pnlBottom);
    button->SetCaption(caption);
    button->SetModalResult(result);
    button->SetBounds(left, 10, 75, 25);
    button->SetAnchors(ui::akRight | ui::akTop);
    return button;
  };
  // OK spans 483 to 558 and Cancel 564 to 639, which leaves a gap of 6 and a right margin of 10 at
  // the initial width of 649. The right anchor keeps these distances when the form is resized.
  btnOK = add_button("btnOK", "OK", ui::mrOk, 649 - 166);
  btnOK->SetDefault(true);
  btnCancel = add_button("btnCancel", "Cancel", ui::mrCancel, 649 - 85);
  btnCancel->SetCancel(true);

  wbBrowser = ui::NewOwned<ui::WebBrowser>(*this);
  wbBrowser->SetName("wbBrowser");
  wbBrowser->SetScriptsEnabled(false);
  wbBrowser->SetRemoteLoadsAllowed(false);
  wbBrowser->SetParent(this);
  wbBrowser->SetAlign(ui::Align::alClient);
  // Both handlers are attached before FormCreate starts the first navigation, so the initial blank
  // page is made editable like any later one.
  wbBrowser->OnLoadEnd = [this](ui::Object*, bool) { wbBrowserDocumentComplete(); };
  wbBrowser->OnSelectionChange = [this](ui::Object*) { wbBrowserCommandStateChange(); };
  SetActiveControl(wbBrowser);

  ColorDialog1 = ui::NewOwned<ui::ColorDialog>(*this);
  ColorDialog1->SetName("ColorDialog1");

  FileOpen1Dialog = ui::NewOwned<ui::OpenDialog>(*this);
  FileOpen1Dialog->SetName("FileOpen1Dialog");
  FileOpen1Dialog->SetFileName("*.html");
  FileOpen1Dialog->SetFilter("HTML-Dateien|*.html|HTML-Dateien|*.htm");

  AddButton("Action1", "N", [this] { Action1Execute(); });
  AddButton("Öffnen|Vorhandene Datei öffnen", "O", [this] {
    if (FileOpen1Dialog->Execute()) FileOpen1Accept();
  });
  AddSeparator();
  AddButton("Indent", "→", [this] { Exec("Indent"); });
  AddButton("Outdent", "←", [this] { Exec("Outdent"); });
  AddSeparator();
  AddButton("Bulleted List", "•", [this] { Exec("insertunorderedlist"); });
  AddButton("Numbered List", "1", [this] { Exec("insertorderedlist"); });
  AddSeparator();
  AddButton("Left Justify", "L", [this] { Exec("JustifyLeft"); });
  AddButton("Center", "C", [this] { Exec("JustifyCenter"); });
  AddButton("Right Justify", "R", [this] { Exec("JustifyRight"); });
  AddSeparator();
  AddButton("Bold", "B", [this] { Exec("Bold"); });
  AddButton("Italic", "I", [this] { Exec("Italic"); });
  AddButton("Underscore", "U", [this] { Exec("Underline"); });
  AddSeparator();
  AddButton("Select Background Color", "▆", [this] { ExecColor("BackColor"); });
  AddButton("Select Foreground Color", "A", [this] { ExecColor("ForeColor"); });
  AddSeparator();
  AddButton("Cut", "✂", [this] { EditAction(ui::WebEditAction::waCut); });
  AddButton("Copy", "Cp", [this] { EditAction(ui::WebEditAction::waCopy); });
  AddButton("Paste", "P", [this] { EditAction(ui::WebEditAction::waPaste); });
  AddSeparator();
  AddButton("Find", "F", [this] { Find(); });
  AddSeparator();
  AddButton("Undo", "↶", [this] { EditAction(ui::WebEditAction::waUndo); });
  AddButton("Redo", "↷", [this] { EditAction(ui::WebEditAction::waRedo); });
  AddSeparator();
  AddButton("Insert Hyperlink", "@",
            [this] { ExecPrompted("createlink", "Insert Hyperlink", "Address:"); });
  AddSeparator();
  AddButton("Insert Image", "▣", [this] { ExecPrompted("InsertImage", "Insert Image", "Address:"); });
  AddSeparator();
  AddButton("Make Absulute", "M", [] {});
  ButtonByHint("Make Absulute")->SetVisible(false);

  OnShow = [this](ui::Object*) { FormShow(); };
  // Comes last because it navigates the browser and hands the form to the theming, so the controls
  // and handlers must already exist.
  FormCreate();
}

// Releasing the token here expires the weak copies held by pending script callbacks before the
// base class is destroyed, so a late answer no longer touches the form.
TQZHTMLWysiwygEditDlg::~TQZHTMLWysiwygEditDlg() { alive_.reset(); }

void TQZHTMLWysiwygEditDlg::AddButton(const std::string& hint, const std::string& glyph,
                                      std::function<void()> click) {
  auto* button = ui::NewOwned<ui::ToolButton>(*this);
  button->SetImageIndex(AddToolGlyph(*ImageList1, glyph));
  button->SetParent(tlb_Edit);
  button->SetHint(hint);
  button->OnClick = [click = std::move(click)](ui::Object*) { click(); };
}

void TQZHTMLWysiwygEditDlg::AddSeparator() {
  auto* button = ui::NewOwned<ui::ToolButton>(*this);
  button->SetParent(tlb_Edit);
  button->SetButtonStyle(ui::ToolButtonStyle::tbsSeparator);
}

// Compares the hint exactly and returns the first match; the state refresh relies on this, so
// hints act as keys as well as visible text.
ui::ToolButton* TQZHTMLWysiwygEditDlg::ButtonByHint(const std::string& hint) const {
  for (int i = 0; i < tlb_Edit->ButtonCount(); ++i) {
    if (tlb_Edit->Buttons(i)->Hint() == hint) return tlb_Edit->Buttons(i);
  }
  return nullptr;
}

void TQZHTMLWysiwygEditDlg::FormCreate() {
  FTheming = TQZIdeTheming::ThemeComponent(
      *this, [this](TQZIdeTheming& theming) { IdeThemeChanged(theming); });
  wbBrowser->Navigate("about:blank");
}

void TQZHTMLWysiwygEditDlg::FormShow() { wbBrowser->SetFocus(); }

void TQZHTMLWysiwygEditDlg::IdeThemeChanged(TQZIdeTheming&) {}

void TQZHTMLWysiwygEditDlg::Action1Execute() { wbBrowser->Navigate("about:blank"); }

// The completed load makes the opened document editable.
void TQZHTMLWysiwygEditDlg::FileOpen1Accept() {
  wbBrowser->Navigate("file://" + FileOpen1Dialog->FileName());
}

void TQZHTMLWysiwygEditDlg::EditText(const std::string& text) {
  // Declared first so that it outlives the load: the folder and its file vanish when this method
  // returns or throws.
  PrivateFolder folder;
  std::random_device seed;
  std::mt19937 random(seed());
  // The mark tells the browser the file is UTF-8.
  const std::string path =
      MakeTempHtmlFile(folder.Path(), ".html", "\xEF\xBB\xBF" + text, [&] { return random(); });
  wbBrowser->Navigate("file://" + path);
  // The browser reads the file after Navigate returns, so the method must stay here until loading
  // ends, or the folder would be removed too early.
  if (!ui::Application::WaitUntil([&] { return !wbBrowser->Loading(); }, kBrowserWaitMs))
    throw rtl::Exception("The HTML editor could not load the text: the browser did not finish "
                         "loading within 30 seconds.");
  // The load handler sends the same script without waiting. Repeating it here with a wait means
  // the body has been made editable by the time the caller continues, and setting the attribute
  // twice changes nothing.
  RunAndWait("if (document.body) document.body.setAttribute('contentEditable', 'true'); ''");
}

std::string TQZHTMLWysiwygEditDlg::GetText() {
  // Only the content inside the body is returned; a doctype, the head and the body tag's own
  // attributes are not part of it.
  return RunAndWait("document.body ? document.body.innerHTML : ''");
}

std::string TQZHTMLWysiwygEditDlg::RunAndWait(const std::string& script) {
  // The callback shares ownership of the result, so an answer that arrives after the timeout has
  // thrown still writes to valid memory. The separate flag is needed because an empty string is a
  // legitimate answer.
  auto result = std::make_shared<std::pair<bool, std::string>>(false, std::string());
  wbBrowser->RunScript(script, [result](const std::string& value) {
    result->first = true;
    result->second = value;
  });
  if (!ui::Application::WaitUntil([&] { return result->first; }, kBrowserWaitMs))
    throw rtl::Exception("The HTML editor's browser did not answer within 30 seconds.");
  return result->second;
}

void TQZHTMLWysiwygEditDlg::wbBrowserDocumentComplete() {
  wbBrowser->RunScript(
      "if (document.body) document.body.setAttribute('contentEditable', 'true'); ''", nullptr);
}

void TQZHTMLWysiwygEditDlg::wbBrowserCommandStateChange() {
  // Builds one script that returns a digit per table row, so a single round trip covers all the
  // buttons. Bold, centred text outside a list answers "10000100". The comma after the last
  // element adds no entry to a JavaScript array.
  std::string script = "[";
  for (const StateButton& state : kStateButtons)
    script += std::string("document.queryCommandState('") + state.command + "') ? '1' : '0',";
  script += "].join('')";
  std::weak_ptr<int> alive = alive_;
  wbBrowser->RunScript(script, [this, alive](const std::string& states) {
    // The token is tested before anything reaches the form through this. An answer of another
    // length, such as an empty one, can't be matched to the table and leaves the buttons as they
    // are.
    if (alive.expired() || states.size() != std::size(kStateButtons)) return;
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (ui::ToolButton* button = ButtonByHint(kStateButtons[i].hint))
        button->SetDown(states[i] == '1');
    }
  });
}

void TQZHTMLWysiwygEditDlg::Exec(const std::string& command, const std::string& value) {
  std::weak_ptr<int> alive = alive_;
  // Both arguments pass through JsString because the value may be an address the user typed. The
  // states are queried from the callback, so they reflect the document after the command has run.
  wbBrowser->RunScript(
      "document.execCommand(" + JsString(command) + ", false, " + JsString(value) + "); ''",
      [this, alive](const std::string&) {
        if (!alive.expired()) wbBrowserCommandStateChange();
      });
}

void TQZHTMLWysiwygEditDlg::EditAction(ui::WebEditAction action) {
  wbBrowser->EditAction(action);
  wbBrowserCommandStateChange();
}

void TQZHTMLWysiwygEditDlg::ExecColor(const std::string& command) {
  if (ColorDialog1->Execute()) Exec(command, HtmlColorText(ColorDialog1->GetColor()));
}

void TQZHTMLWysiwygEditDlg::ExecPrompted(const std::string& command, const std::string& caption,
                                         const std::string& prompt) {
  std::string address;
  // A cancelled prompt and an empty address both leave the document unchanged.
  if (ui::InputQuery(caption, prompt, address) && !address.empty()) Exec(command, address);
}

void TQZHTMLWysiwygEditDlg::Find() {
  // The search text is a member, so the next prompt starts with the previous search.
  if (ui::InputQuery("Find", "Find what:", find_text_) && !find_text_.empty())
    wbBrowser->FindText(find_text_, nullptr);
}

}  // namespace qz::design
