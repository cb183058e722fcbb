// The visual HTML editor: the text is loaded into a web browser whose body is editable, the tool
// bar runs the browser's editing commands, and the body's HTML comes back when the user confirms.
// The page's own scripts never run and nothing is loaded from the network.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/qz_export.h"
#include "platform/ui/color.h"
#include "platform/ui/color_dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/tool_bar.h"
#include "platform/ui/web/web_browser.h"

namespace qz {

class TQZIdeTheming;

namespace design {

// Creates a new file "~XXXXXXXX<ext>" (eight upper-case hexadecimal digits from `random`) in
// `folder`, exclusively and readable by the user only, holding `content`; a name some file already
// has is never used. Returns its path; throws rtl::Exception when no file can be created.
QZ_EXPORT std::string MakeTempHtmlFile(const std::string& folder, const std::string& ext,
                                       const std::string& content,
                                       const std::function<std::uint32_t()>& random);

// A colour as the browser's colour commands take it: "#RRGGBB".
QZ_EXPORT std::string HtmlColorText(ui::Color color);

class QZ_EXPORT TQZHTMLWysiwygEditDlg : public ui::Form {
  QZ_UI_CLASS(TQZHTMLWysiwygEditDlg)
  explicit TQZHTMLWysiwygEditDlg(ui::Component* owner);
  ~TQZHTMLWysiwygEditDlg() override;

  // Loads `text` for editing through a temporary file in a private folder, removed once loaded.
  // Throws rtl::Exception when the file cannot be written or the page does not load in time.
  void EditText(const std::string& text);
  // The body's HTML as the browser holds it ("" without a document or body).
  std::string GetText();

  // The tool button with this hint, or null.
  ui::ToolButton* ButtonByHint(const std::string& hint) const;

  ui::WebBrowser* wbBrowser;
  ui::Panel* pnlBottom;
  ui::Button* btnOK;
  ui::Button* btnCancel;
  ui::ToolBar* tlb_Edit;
  ui::ImageList* ImageList1;
  ui::ColorDialog* ColorDialog1;
  // The open action's file dialog.
  ui::OpenDialog* FileOpen1Dialog;

 private:
  void FormCreate();
  void FormShow();
  void Action1Execute();
  void FileOpen1Accept();
  void wbBrowserDocumentComplete();
  void wbBrowserCommandStateChange();
  void IdeThemeChanged(TQZIdeTheming& theming);
  // A tool button showing `glyph` (a letter or sign drawn as its picture).
  void AddButton(const std::string& hint, const std::string& glyph, std::function<void()> click);
  void AddSeparator();
  // Runs `command` with `value` on the selection, then re-reads the button states.
  void Exec(const std::string& command, const std::string& value = std::string());
  void EditAction(ui::WebEditAction action);
  void ExecColor(const std::string& command);
  void ExecPrompted(const std::string& command, const std::string& caption,
                    const std::string& prompt);
  void Find();
  // Runs `script` and waits (bounded) for its result; throws when the browser does not answer.
  std::string RunAndWait(const std::string& script);

  TQZIdeTheming* FTheming = nullptr;
  std::string find_text_;
  // Callbacks from the browser check this token: they may come while the form is torn down.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace design
}  // namespace qz
