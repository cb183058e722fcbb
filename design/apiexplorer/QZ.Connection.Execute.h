// Unit QZ.Connection.Execute: the page of one operation of one explorable service. The request is
// edited in a row view (the object data source in insert mode over the request's parameters), the
// Execute button runs the operation synchronously (signing in when needed), and the answer, a
// downloaded file or the error is shown in a second row view; an answer that gives no value shows
// as it came, and as an error when it is not the operation's JSON. Uploads are sent from a file the
// user picks; downloads go to a file the user names, which is replaced only by a complete answer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/datatypes/request.h"
#include "core/datatypes/service_type_info.h"
#include "core/datatypes/upload_download.h"
#include "core/datatypes/value_holder.h"
#include "design/apiexplorer/QZ.Connection.JsonEditor.h"
#include "platform/qz_export.h"
#include "platform/rtl/replacing_file.h"
#include "platform/rtl/stream.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/frame.h"
#include "platform/ui/scroll_box.h"
#include "platform/ui/standard_controls.h"

namespace qz {

class TQZIdeTheming;
class TQZServiceItem;
class TQZShellFrame;
class TQZShellPage;

class QZ_EXPORT TQZExecutePage : public ui::Frame {
  QZ_UI_CLASS(TQZExecutePage)
  using TOperation = TQZServiceTypeInfo::TOper;

  // Lines of text as rows of one editable chunk each, all in one colour (the answer's "Ok", the
  // downloaded file, or the error's class name and message). A line wider than the view goes on
  // on the rows below it, broken to the view's width again when that changes.
  class QZ_EXPORT TInfoDataSource : public TQZDataSource {
   public:
    class TInfoRow : public TQZViewRow {
     public:
      // `continues`: the row goes on with the line of the row above.
      explicit TInfoRow(std::string line, bool continues = false)
          : FLine(std::move(line)), FContinues(continues) {}
      const std::string& Line() const { return FLine; }
      bool Continues() const { return FContinues; }

     private:
      std::string FLine;
      bool FContinues;
    };

    TInfoDataSource(TQZChunkToken token, std::vector<std::string> text);
    ~TInfoDataSource() override;
    void RefreshContent() override;
    void ConfigureRow(TQZViewRow& row, TQZViewRowLayout& layout) override;
    // Breaks the lines again when the view's width changed since they were broken.
    void ViewResized();

   private:
    // The width the rows' text may take in the view (0 without a view).
    int WrapWidth() const;

    TQZChunkToken FTextToken;
    std::vector<std::string> FText;
    int FWrapWidth = 0;
  };

  // The page of `operation` (an entry of the service's type information, which outlives the
  // page). Throws what building the page throws; nothing is left behind then.
  static std::unique_ptr<TQZShellPage> Make(TQZShellFrame& shell, TQZServiceItem& service,
                                            const TOperation& operation);

  explicit TQZExecutePage(ui::Component* owner);
  ~TQZExecutePage() override;

  // What the Execute button does: closes the request editor's edit box (applying it) and runs
  // the operation; every error ends as error rows.
  void ExecButtonClick();
  void Execute();
  // Asks for the download's target file: always with `force`, else only while none is named.
  // False when the dialog was cancelled.
  bool DownloadSaveAs(bool force);
  void ServiceOptions();
  void UpdateView();
  void UpdateButtons();
  void IdeThemeChanged(TQZIdeTheming& t);

  // A wheel turn that no control took goes on to the scroll box.
  bool DoMouseWheel(ui::ShiftState shift, int wheel_delta, ui::Point mouse_pos) override;
  // The answer's view is at most as tall as the page shows it whole.
  void Resize() override;
  // Ctrl+Enter and F9 execute (as the Execute button does).
  bool DialogKey(std::uint16_t key, ui::ShiftState shift) override;

  TQZRestView* ReqView() const { return FReqView; }
  // The request view's data source, over the request's parameters.
  TQZObjectDataSource& RequestSource() const;
  TQZRestView* RespView() const { return FRespView; }
  const QZRequest& Request() const { return FRequest; }
  // The lines of the last error, empty after a success: the class name first, or for an answer
  // that is not the operation's result what is wrong with it, then the answer as it came.
  const std::vector<std::string>& ErrorMessage() const { return FErrorMessage; }
  const std::string& ResponseFilePath() const { return FResponseFilePath; }
  std::int64_t ResponseFileSize() const { return FResponseFileSize; }
  const std::string& UploadFileName() const { return FUploadFileName; }
  // The stream an upload value carries to say "send the file UploadFileName()".
  rtl::Stream* StreamMark() const { return FStreamMark.get(); }

  // The page's controls, owned by it.
  ui::Label* HeaderLabel;
  ui::Label* InfoLabel;
  ui::ScrollBox* ScrollBox;
  ui::Label* ReqLabel;
  ui::Panel* ReqPanel;
  ui::Label* HelpLabel;
  ui::Panel* ButtonsPanel;
  ui::Panel* DownloadPanel;
  ui::Label* DownloadHeader;
  ui::Edit* DownloadEdit;
  ui::Label* DownloadSaveAsLabel;
  ui::Panel* ExecPanel;
  ui::Button* ExecButton;
  ui::Button* AuthOptionsButton;
  ui::Panel* RespPanel;
  ui::Label* RespLabel;
  ui::Label* ShowFileLabel;
  ui::OpenDialog* UploadOpenDialog;
  ui::SaveDialog* DownloadSaveDialog;

 private:
  void BuildForm();
  // Frees the page (and this frame with it) now, or once a running execution returns.
  void FreePage();
  void InitRequest();
  bool IsDownload() const;
  void RequestGetValue(const TQZTypeInfo* type, bool has_value, std::string& s);
  void RequestSetValue(const TQZTypeInfo* type, const std::string& s, TQZValData& v, bool& handled);
  void RequestUploadDialog(QZUpload& upload, bool& handled);
  // The first upload parameter, in declaration order, that is present and carries `stream`.
  bool FindUpload(const rtl::Stream* stream, QZUpload& upload) const;
  void SetUploadStream();
  void ResetUploadStream();
  void SetDownloadStream();
  void ResetDownloadStream();
  void FormatDownloadResponse();
  void ShowFileLabelClick();
  void HelpLabelClick();
  void UpdateLabelColors();
  void FitAnswerView();
  // Breaks the answer's text rows for the view's new width once its parent has placed it (a
  // change of height inside the parent's alignment would not reach the panel around it).
  void RewrapAnswerLater();
  void UpdateJsonColors();

  TQZShellPage* FPage = nullptr;
  TQZShellFrame* FShell = nullptr;
  TQZServiceItem* FService = nullptr;
  const TOperation* FOperation = nullptr;
  QZRequest FRequest;
  std::string FUploadFileName;
  std::unique_ptr<rtl::Stream> FUploadStream;
  std::unique_ptr<rtl::MemoryStream> FStreamMark;
  bool FExecuted = false;
  bool FExecuting = false;
  bool FFreePending = false;
  std::unique_ptr<TQZValueHolder> FResponse;
  std::string FResponseFilePath;
  std::int64_t FResponseFileSize = 0;
  std::unique_ptr<rtl::ReplacingFile> FDownloadStream;
  TQZRestView* FReqView = nullptr;
  TQZRestView* FRespView = nullptr;
  std::vector<std::string> FErrorMessage;
  // The last answer as it came, where it gave no value (core/internal/answer_watch.h).
  std::vector<std::string> FAnswerLines;
  TQZIdeTheming* FTheming = nullptr;  // owned by the page's theming
};

}  // namespace qz
