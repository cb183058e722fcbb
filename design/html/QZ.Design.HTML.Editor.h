// The HTML source editor: the source in a rich edit coloured by the HTML highlighter, a list of
// tag templates inserted at the caret (wrapping the selection where a template has a closing
// tag), a colour picker, a preview page, loading and saving files, the clipboard, and the IDE's
// light or dark theme.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/htmlcontrols/html_controls.h"
#include "platform/qz_export.h"
#include "platform/ui/color_dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/page_control.h"
#include "platform/ui/rich_edit.h"
#include "platform/ui/shape.h"
#include "platform/ui/splitter.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/tool_bar.h"

namespace qz {

class TQZIdeTheming;

namespace design {

class THtmlHighlighter;

class QZ_EXPORT TfrmQZHTMLEditor : public ui::Form {
  QZ_UI_CLASS(TfrmQZHTMLEditor)
  explicit TfrmQZHTMLEditor(ui::Component* owner);
  ~TfrmQZHTMLEditor() override;

  // Shows the editor on an empty source; the edited source after OK, "" after Cancel.
  static std::string Execute();

  // Inserts `html` at the caret. A template with "><" is split there and wraps the selection,
  // leaving the caret after the wrapped text; any other template replaces the selection. One undo
  // step.
  void PerformAction(const std::string& html);
  // Asks for a colour and inserts it as "#RRGGBB"; a cancelled dialog inserts nothing.
  void ColorAction();
  void IdeThemeChanged(TQZIdeTheming& theming);

  // The current tag-list entry's action, when it has one (as a double click runs it).
  void TagListDblClick();
  // Load or save through the file dialogs; a file that cannot be read or written throws
  // rtl::FileOpenError (or rtl::FileWriteError) and leaves the source as it was.
  void OpenClick();
  void SaveClick();

  ui::ToolBar* ToolBar;
  ui::ImageList* ToolImages;
  ui::ToolButton* OpenButton;
  ui::ToolButton* SaveButton;
  ui::ToolButton* CutButton;
  ui::ToolButton* CopyButton;
  ui::ToolButton* PasteButton;
  ui::ToolButton* ColorButton;
  ui::PageControl* Pages;
  ui::TabSheet* EditPage;
  ui::TabSheet* PreviewPage;
  htmlcontrols::TQZHTMLListBox* TagList;
  ui::Splitter* TagSplitter;
  ui::Shape* MarginShape;
  ui::RichEdit* SourceEdit;
  ui::Panel* PreviewPanel;
  htmlcontrols::TQZHTMLView* Preview;
  ui::CheckBox* WordWrap;
  ui::Panel* ButtonPanel;
  ui::Button* OkButton;
  ui::Button* CancelButton;
  ui::Button* EditorXButton;
  ui::OpenDialog* OpenDialog;
  ui::SaveDialog* SaveDialog;
  ui::ColorDialog* ColorDialog;

  // The highlighter colouring the source edit.
  THtmlHighlighter& Syntax() const { return *FSyntax; }

 private:
  void BuildToolBar();
  void BuildEditPage();
  void BuildPreviewPage();
  void BuildButtons();
  void FormCreate();
  void FormKeyDown(std::uint16_t& key, ui::ShiftState shift);
  void InitActions();
  void PreviewPageShow();
  void EditorXClick();

  TQZIdeTheming* FTheming = nullptr;  // owned by the form
  std::map<std::string, std::function<void()>> FActions;
  std::unique_ptr<THtmlHighlighter> FSyntax;
};

}  // namespace design
}  // namespace qz
