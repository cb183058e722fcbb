/*
 * Builds an operation's page, runs the operation and picks the rows that show its outcome. Make
 * creates the frame, both row views and the page, then has InitRequest tie the request editor to
 * FRequest. Execute puts real file streams into the request and the answer holder, sends the
 * request, takes the streams out again, and leaves its result in FErrorMessage, FAnswerLines,
 * FResponse and FResponseFilePath, from which UpdateView chooses the answer's data source. Page
 * and frame are freed together, so FreePage waits while FExecuting is set. Colours come from
 * FTheming, which is null until the first theme arrives.
 */
#include "design/apiexplorer/QZ.Connection.Execute.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/datatypes/object.h"
#include "core/internal/answer_watch.h"
#include "design/apiexplorer/QZ.Connection.AuthOptions.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "design/apiexplorer/QZ.Connection.ShortcutsInfo.h"
#include "design/apiexplorer/internal/answer_lines.h"
#include "design/apiexplorer/internal/error_lines.h"
#include "design/apiexplorer/internal/page_controls_using.h"
#include "design/apiexplorer/internal/wrapped_line.h"
#include "design/outside/dclcommonlib/QZ.IdeTheming.h"
#include "platform/rtl/file_stream.h"
#include "platform/ui/application.h"
#include "platform/ui/folder_opener.h"

namespace qz {
namespace {

// Index into the two-entry colour tables of TQZShellFrame: 1 for a dark theme, 0 for a light one
// and also while no theme is known yet.
int ThemeIndex(const TQZIdeTheming* t) { return t != nullptr && t->IsDarkTheme() ? 1 : 0; }

}  // namespace

// --- TInfoDataSource ---

TQZExecutePage::TInfoDataSource::TInfoDataSource(TQZChunkToken token, std::vector<std::string> text)
    : FTextToken(token), FText(std::move(text)) {}

TQZExecutePage::TInfoDataSource::~TInfoDataSource() = default;

void TQZExecutePage::TInfoDataSource::RefreshContent() {
  // Because this raises first, View() can be dereferenced below, and a failed call leaves the old
  // rows alone.
  BeginUpdate();  // raises without a view
  // Remembered so that ViewResized can tell a change of width from a change of height.
  FWrapWidth = WrapWidth();
  Clear();
  for (const std::string& line : FText) {
    // Starts anew for each line: a line broken into three pieces gives rows with false, true,
    // true.
    bool continues = false;
    for (std::string& piece :
         apiexplorer_internal::WrappedLine(View()->GetFont(), line, FWrapWidth)) {
      Add(std::make_unique<TInfoRow>(std::move(piece), continues));
      continues = true;
    }
  }
  EndUpdate();
}

// Rewrapping can change the view's height and so cause another resize; the comparison ends that
// cycle, since the width is then the same as at the last wrap.
void TQZExecutePage::TInfoDataSource::ViewResized() {
  if (View() != nullptr && WrapWidth() != FWrapWidth) View()->RefreshContent();
}

int TQZExecutePage::TInfoDataSource::WrapWidth() const {
  // The row's margins, and the scroll bar's room whether it shows or not.
  constexpr int kMargins = 8;
  // With a scroll bar 17 wide, for example, a view of 400 leaves 400 - 17 - 8 = 375 for the text.
  return View() == nullptr ? 0 : View()->Width() - ui::VertScrollBar::kWidth - kMargins;
}

// The cast relies on RefreshContent adding nothing but TInfoRow objects; a new kind of row would
// need its own case here.
void TQZExecutePage::TInfoDataSource::ConfigureRow(TQZViewRow& row, TQZViewRowLayout& layout) {
  // Editable, so that the line can be selected and copied; what is typed there is not kept.
  layout.AddChunk(1, static_cast<TInfoRow&>(row).Line(), true, FTextToken);
}

// --- TQZExecutePage ---

QZ_DEFINE_COMPONENT_CLASS(TQZExecutePage, ui::Frame)

TQZExecutePage::TQZExecutePage(ui::Component* owner) : ui::Frame(owner) { BuildForm(); }

TQZExecutePage::~TQZExecutePage() {
  // The streams go before the request and holder that still point at them.
  ResetUploadStream();
  ResetDownloadStream();
  // The views (freed with the frame's controls, after these fields) show the request's
  // parameters and the answer's holder: their sources go first.
  for (TQZRestView* view : {FReqView, FRespView}) {
    // The views are null in a frame that did not get as far as their creation in Make.
    if (view != nullptr) view->SetDataSource(nullptr);
  }
}

// Creates the fixed controls only. The two row views are added by Make, so code that can run
// before that has to allow for FReqView and FRespView being null.
void TQZExecutePage::BuildForm() {
  SetName("QZExecutePage");
  SetFont(PageFont(12));

  HeaderLabel = MakeLabel(*this, this, "HeaderLabel", "", 27);
  TopAligned(HeaderLabel, 0, {32, 16, 32, 8});
  InfoLabel = MakeLabel(*this, this, "InfoLabel", "");
  InfoLabel->SetWordWrap(true);
  TopAligned(InfoLabel, 60, {32, 0, 32, 16});

  ScrollBox = apiexplorer_internal::MakePageScrollBox(*this, this);
  // Alignment stays off until all children of the box are in place; ButtonsPanel does the same for
  // its own children below.
  ScrollBox->DisableAlign();
  ReqLabel = MakeLabel(*this, ScrollBox, "ReqLabel", "Request", 16);
  TopAligned(ReqLabel, 0, {32, 0, 32, 8});
  ReqPanel = MakePanel(*this, ScrollBox, "ReqPanel");
  ReqPanel->SetAutoSize(true);
  TopAligned(ReqPanel, 100, {32, 0, 32, 4});
  HelpLabel = MakeLink(*this, ScrollBox, "HelpLabel", "shortcuts info");
  HelpLabel->OnClick = [this](ui::Object*) { HelpLabelClick(); };
  TopAligned(HelpLabel, 200, {32, 0, 32, 12});

  ButtonsPanel = MakePanel(*this, ScrollBox, "ButtonsPanel");
  ButtonsPanel->SetAutoSize(true);
  TopAligned(ButtonsPanel, 300, {32, 0, 32, 16});
  ButtonsPanel->DisableAlign();
  DownloadPanel = MakePanel(*this, ButtonsPanel, "DownloadPanel");
  DownloadPanel->SetHeight(52);
  TopAligned(DownloadPanel, 0, {0, 0, 0, 12});
  DownloadHeader = MakeLabel(*this, DownloadPanel, "DownloadHeader", "Download to file");
  TopAligned(DownloadHeader, 0, {0, 0, 0, 4});
  DownloadSaveAsLabel = MakeLink(*this, DownloadPanel, "DownloadSaveAsLabel", "select file");
  DownloadSaveAsLabel->SetMargins({12, 4, 0, 0});
  DownloadSaveAsLabel->SetAlignWithMargins(true);
  DownloadSaveAsLabel->SetAlign(ui::Align::alRight);
  DownloadSaveAsLabel->OnClick = [this](ui::Object*) { DownloadSaveAs(true); };
  DownloadEdit = MakeControl<ui::Edit>(*this, DownloadPanel, "DownloadEdit");
  DownloadEdit->SetAlign(ui::Align::alClient);
  DownloadEdit->SetTextHint("Not specified");
  ExecPanel = MakePanel(*this, ButtonsPanel, "ExecPanel");
  ExecPanel->SetHeight(32);
  TopAligned(ExecPanel, 100, {0, 0, 0, 0});
  ExecButton = MakeControl<ui::Button>(*this, ExecPanel, "ExecButton");
  ExecButton->SetCaption("Execute");
  ExecButton->SetBounds(0, 0, 152, 32);
  ExecButton->OnClick = [this](ui::Object*) { ExecButtonClick(); };
  AuthOptionsButton = MakeControl<ui::Button>(*this, ExecPanel, "AuthOptionsButton");
  AuthOptionsButton->SetCaption("Configure auth options");
  AuthOptionsButton->SetBounds(160, 0, 152, 32);
  AuthOptionsButton->OnClick = [this](ui::Object*) { ServiceOptions(); };
  ButtonsPanel->EnableAlign();

  RespPanel = MakePanel(*this, ScrollBox, "RespPanel");
  RespPanel->SetAutoSize(true);
  // The answer's panel and the file link stay hidden until UpdateView has a finished run to show.
  RespPanel->SetVisible(false);
  TopAligned(RespPanel, 400, {32, 0, 32, 4});
  RespLabel = MakeLabel(*this, RespPanel, "RespLabel", "Responce", 16);
  TopAligned(RespLabel, 0, {0, 0, 0, 8});
  ShowFileLabel = MakeLink(*this, ScrollBox, "ShowFileLabel", "show in file explorer");
  ShowFileLabel->SetVisible(false);
  ShowFileLabel->OnClick = [this](ui::Object*) { ShowFileLabelClick(); };
  TopAligned(ShowFileLabel, 500, {32, 0, 32, 16});
  ScrollBox->EnableAlign();

  UploadOpenDialog = ui::NewOwned<ui::OpenDialog>(*this);
  UploadOpenDialog->SetName("UploadOpenDialog");
  DownloadSaveDialog = ui::NewOwned<ui::SaveDialog>(*this);
  DownloadSaveDialog->SetName("DownloadSaveDialog");
}

std::unique_ptr<TQZShellPage> TQZExecutePage::Make(TQZShellFrame& shell, TQZServiceItem& service,
                                                   const TOperation& operation) {
  // Moving the pointer into the page later moves ownership, not the object, so `self` and the
  // callbacks that capture it stay valid.
  auto frame = std::make_unique<TQZExecutePage>(nullptr);
  TQZExecutePage& self = *frame;
  self.FShell = &shell;
  self.FService = &service;
  self.FOperation = &operation;
  self.HeaderLabel->SetCaption(operation.name);
  self.InfoLabel->SetCaption(TQZShellFrame::FormatDescription(operation.request->Description()));
  // Only the address of this empty stream counts: an upload that carries it is recognised by
  // FindUpload, and SetUploadStream puts the real file stream in its place for the run.
  self.FStreamMark = std::make_unique<rtl::MemoryStream>();

  // Each view fills its panel's width and sizes itself to its rows; the panel follows its height.
  auto make_view = [&](ui::WinControl* panel, const char* name) {
    auto* view = ui::NewOwned<TQZRestView>(self);
    view->SetName(name);
    view->SetTop(100);  // below the panel's label, if any
    view->SetAlign(ui::Align::alTop);
    view->SetAutoSize(true);
    view->SetParent(panel);
    return view;
  };
  self.FReqView = make_view(self.ReqPanel, "ReqView");
  self.FRespView = make_view(self.RespPanel, "RespView");
  // The text is not wrapped again inside the resize itself but in a posted task, when the layout
  // under way is done.
  self.FRespView->OnResize = [&self](ui::Object*) { self.RewrapAnswerLater(); };

  // The first callback ends in FreePage. The second reports whether the service is configured, and
  // with `open` set it first goes to the options page; it also brings the buttons up to date.
  auto page = std::make_unique<TQZShellPage>(
      operation.name, std::move(frame), nullptr, [&self](TQZServiceItem&) { self.FreePage(); },
      [&self](bool open) {
        if (open) self.ServiceOptions();
        self.UpdateButtons();
        return self.FService->IsConfigured() ? TQZAuthState::asConfigured
                                             : TQZAuthState::asNotConfigured;
      });
  // A plain back pointer: the page owns this frame, and FreePage deletes the page through it.
  self.FPage = page.get();
  self.FTheming =
      TQZIdeTheming::ThemeComponent(self, [&self](TQZIdeTheming& t) { self.IdeThemeChanged(t); });
  // Needs FService, FOperation and FReqView, so it comes after all of them are set.
  self.InitRequest();
  self.UpdateView();
  return page;
}

// Valid once InitRequest has run, which gives this view a TQZObjectDataSource; the cast is
// unchecked and the source must not be null.
TQZObjectDataSource& TQZExecutePage::RequestSource() const {
  return static_cast<TQZObjectDataSource&>(*FReqView->DataSource());
}

// An operation without a response type counts as no download.
bool TQZExecutePage::IsDownload() const {
  return FOperation->response != nullptr && FOperation->response->Kind() == vkDownload;
}

void TQZExecutePage::InitRequest() {
  FRequest = QZRequest(&FService->Component(), FOperation->request);
  FResponse.reset();
  if (FOperation->response != nullptr)
    FResponse = std::make_unique<TQZValueHolder>(FOperation->response, true);

  // The source works on FRequest's own parameter object, so what is edited there is what Execute
  // sends. FRequest therefore has to be assigned before this line, and replacing it later would
  // call for a new source.
  auto source = std::make_unique<TQZObjectDataSource>(FRequest.Data(), false, true);
  source->OnGetValue = [this](TQZObjectDataSource&, const TQZTypeInfo* type, bool has_value,
                              const TQZValData*,
                              std::string& s) { RequestGetValue(type, has_value, s); };
  source->OnSetValue = [this](TQZObjectDataSource&, const TQZTypeInfo* type, const std::string& s,
                              TQZValData& v,
                              bool& handled) { RequestSetValue(type, s, v, handled); };
  source->OnUploadDialog = [this](TQZObjectDataSource&, QZUpload& upload, bool& handled) {
    RequestUploadDialog(upload, handled);
  };
  FReqView->SetDataSource(std::move(source));

  DownloadPanel->SetVisible(IsDownload());
  DownloadEdit->SetText("");
}

// Nothing runs when the edit box refuses to close, as the request would then lack the value still
// being typed.
void TQZExecutePage::ExecButtonClick() {
  if (FReqView->TryCloseEditor(true)) Execute();
}

void TQZExecutePage::Execute() {
  // Asked before anything is changed, so cancelling the dialog leaves the button and the previous
  // answer as they were.
  if (IsDownload() && !DownloadSaveAs(false)) return;
  ExecButton->SetCaption("Executing...");
  ExecButton->SetEnabled(false);
  // The run blocks this thread, so the new caption has to be painted now rather than with the next
  // paint message.
  ExecButton->Repaint();
  // From here until it is cleared, FreePage only notes the wish to free the page.
  FExecuting = true;

  // UpdateView chooses by which of these are filled, so leftovers of the previous run would show
  // as the result of this one.
  FErrorMessage.clear();
  FAnswerLines.clear();
  FResponseFilePath.clear();
  FResponseFileSize = 0;
  // An answer that gives no value is shown as it came, and one that is not the operation's JSON
  // as an error naming what is wrong with it.
  std::optional<core_internal::AnswerWatch> watch;
  // Declared outside the try blocks because the error handler reads the watched answer too. It is
  // set only when FResponse exists and is no download, which is why the code below may use
  // FResponse whenever watched() gives an answer.
  if (FResponse && !IsDownload()) watch.emplace(*FOperation->response);
  auto watched = [&watch] { return watch ? watch->Last() : nullptr; };
  try {
    try {
      SetUploadStream();
      SetDownloadStream();
      if (FResponse) {
        // A download's holder must not be cleared here: SetDownloadStream has just put the target
        // stream into it.
        if (!IsDownload()) FResponse->Clear();
        FRequest.ExecRequest(FResponse.get());
      } else {
        FRequest.ExecRequest();
      }
      // Has to come before ResetDownloadStream, which drops the stream and with it the chance to
      // commit.
      if (IsDownload()) FormatDownloadResponse();
      // The call returned, yet the holder got no value: the answer's own lines are kept for
      // display, and a fault found in it turns the result into an error.
      if (const core_internal::WatchedAnswer* answer = watched();
          answer != nullptr && !FResponse->HasValue()) {
        FAnswerLines = apiexplorer_internal::AnswerLines(*answer);
        if (!answer->fault.empty()) FErrorMessage = apiexplorer_internal::AnswerFaultLines(*answer);
      }
    } catch (...) {
      // The streams are released before the error is turned into text, so on a failure the
      // download stream goes without having been committed.
      ResetDownloadStream();
      ResetUploadStream();
      throw;
    }
    ResetDownloadStream();
    ResetUploadStream();
  } catch (const std::exception& e) {
    // Drops whatever a failed run may have left in the holder.
    if (FResponse) FResponse->Clear();
    const core_internal::WatchedAnswer* answer = watched();
    // A fault noted in the answer tells more than the exception it led to, so it is preferred;
    // without one the exception's own lines are shown.
    FErrorMessage = answer != nullptr && !answer->fault.empty()
                        ? apiexplorer_internal::AnswerFaultLines(*answer)
                        : apiexplorer_internal::ErrorLines(e);
  }

  FExecuting = false;
  // Set when FreePage was called during the run. The callers ExecButtonClick and DialogKey touch
  // no member after Execute returns, and have to stay that way.
  if (FFreePending) {
    delete FPage;  // frees this frame: nothing of it may be touched after
    return;
  }
  ExecButton->SetCaption("Execute");
  ExecButton->SetEnabled(true);
  // Set after a failed run as well, since the error is shown in the answer's view too.
  FExecuted = true;
  UpdateView();
}

// --- Uploads ---

void TQZExecutePage::RequestUploadDialog(QZUpload& upload, bool& handled) {
  // The dialog starts with the last name only if this upload already carries a stream. Cancelling
  // it leaves the name, the value and `handled` unchanged.
  UploadOpenDialog->SetFileName(upload.GetStream() != nullptr ? FUploadFileName : "");
  if (!UploadOpenDialog->Execute()) return;
  FUploadFileName = UploadOpenDialog->FileName();
  upload.SetStream(FStreamMark.get());
  handled = true;
}

void TQZExecutePage::RequestGetValue(const TQZTypeInfo* type, bool has_value, std::string& s) {
  if (type->Kind() != vkUpload) return;
  // Shows the picked file's name for a set upload, and the placeholder "file" for one without a
  // value.
  s = has_value ? FUploadFileName : "file";
}

void TQZExecutePage::RequestSetValue(const TQZTypeInfo* type, const std::string& s, TQZValData& v,
                                     bool& handled) {
  if (type->Kind() != vkUpload) return;
  // The text is kept on the page and not in the value, because the upload value itself carries
  // only a stream.
  FUploadFileName = s;
  // A typed name alone sends no file: only the dialog puts the marker in.
  if (QZUpload upload = TQZObjectDataSource::UploadOf(v); !upload.IsEmpty())
    upload.SetStream(nullptr);
  handled = true;
}

// Compares streams by address. Without a match it returns false and leaves `upload` untouched.
bool TQZExecutePage::FindUpload(const rtl::Stream* stream, QZUpload& upload) const {
  QZObject* params = FRequest.Data();
  for (const QZObject::TProperty& prop : FRequest.Type()->Props()) {
    if (prop.type->Kind() != vkUpload) continue;
    TQZValData* p = nullptr;
    if (!QZObject::TData::GetProp(params, prop.id, p) || p == nullptr || p->p == nullptr) continue;
    // `found` shares the parameter's data, so a stream set through the returned upload takes
    // effect in the request itself.
    QZUpload found(TQZRefPtr<QZUpload::TData>(static_cast<QZUpload::TData*>(p->p)));
    if (found.GetStream() == stream) {
      upload = found;
      return true;
    }
  }
  return false;
}

void TQZExecutePage::SetUploadStream() {
  QZUpload upload;
  // Without the marker no file was picked, and the request goes out as it stands.
  if (!FindUpload(FStreamMark.get(), upload)) return;
  // The file is opened before the parameter is touched: if that throws, the marker is still in
  // place and the next run can try again.
  FUploadStream = std::make_unique<rtl::FileStream>(FUploadFileName);
  upload.SetMimeType("");
  upload.SetStream(FUploadStream.get());
}

// Undoes SetUploadStream. The marker goes back in before the file stream is freed, so the request
// holds no dangling pointer and the next Execute opens the same file again. A second call does
// nothing.
void TQZExecutePage::ResetUploadStream() {
  if (!FUploadStream) return;
  QZUpload upload;
  if (FindUpload(FUploadStream.get(), upload)) {
    upload.SetMimeType("");
    upload.SetStream(FStreamMark.get());
  }
  FUploadStream.reset();
}

// --- Downloads ---

bool TQZExecutePage::DownloadSaveAs(bool force) {
  if (!IsDownload()) return true;
  // A name already in the box is enough for a plain run: with "out.bin" there and `force` false,
  // no dialog appears and the result is true.
  if (!DownloadEdit->Text().empty() && !force) return true;
  DownloadSaveDialog->SetFileName(DownloadEdit->Text());
  if (!DownloadSaveDialog->Execute()) return false;
  DownloadEdit->SetText(DownloadSaveDialog->FileName());
  return true;
}

void TQZExecutePage::SetDownloadStream() {
  if (!IsDownload() || !FResponse) return;
  // The answer goes to a file beside the target, which replaces the target only when the whole
  // answer arrived (FormatDownloadResponse); a failure leaves an existing file as it was.
  FDownloadStream = std::make_unique<rtl::ReplacingFile>(DownloadEdit->Text());
  // The holder passes the stream to the request, but FDownloadStream keeps owning it.
  FResponse->Set<QZDownload>(QZDownload(FDownloadStream.get()));
}

// As this also follows a successful download, FResponse is empty by the time UpdateView runs,
// which therefore goes by FResponseFilePath instead.
void TQZExecutePage::ResetDownloadStream() {
  if (FResponse && IsDownload()) FResponse->Clear();  // the holder forgets the stream first
  FDownloadStream.reset();
}

void TQZExecutePage::FormatDownloadResponse() {
  if (!FDownloadStream) return;
  // Read while the stream is still open for writing, before Commit finishes it.
  FResponseFileSize = FDownloadStream->Size();
  FDownloadStream->Commit();
  // Set only after Commit has returned, so a path that is not empty stands for a file that arrived
  // whole.
  FResponseFilePath = DownloadEdit->Text();
}

void TQZExecutePage::ShowFileLabelClick() { ui::ShowFileInFolder(FResponseFilePath); }

// --- View ---

void TQZExecutePage::UpdateView() {
  UpdateLabelColors();
  UpdateJsonColors();
  UpdateButtons();
  // Before the first run there is no answer: its panel, link and data source are all taken away.
  if (!FExecuted) {
    RespPanel->SetVisible(false);
    ShowFileLabel->SetVisible(false);
    FRespView->SetDataSource(nullptr);
    return;
  }
  ScrollBox->DisableAlign();
  // Top-aligned controls are stacked by their top edge, so the panel just made visible is put
  // right below the buttons: with those at 300 and 96 high it gets 397. The file link follows in
  // the same way.
  RespPanel->SetTop(ButtonsPanel->Top() + ButtonsPanel->Height() + 1);
  RespPanel->SetVisible(true);
  ShowFileLabel->SetTop(RespPanel->Top() + RespPanel->Height() + 1);
  ScrollBox->EnableAlign();

  bool show_file = false;
  // The order of the cases matters. An error wins over everything else, then comes a value, then a
  // downloaded file; what remains is a run that succeeded without giving a value.
  if (!FErrorMessage.empty()) {
    FRespView->SetDataSource(std::make_unique<TInfoDataSource>(ctError, FErrorMessage));
  } else if (!IsDownload() && FResponse && FResponse->HasValue()) {
    FRespView->SetDataSource(std::make_unique<TQZObjectDataSource>(*FResponse, false, false));
  } else if (!FResponseFilePath.empty()) {
    FRespView->SetDataSource(std::make_unique<TInfoDataSource>(
        ctNormal, std::vector<std::string>{
                      "File downloaded to:",
                      FResponseFilePath + " (" + std::to_string(FResponseFileSize) + " bytes)"}));
    show_file = true;
  } else {
    // Any lines of the answer as it came follow these two; with none, just the two rows appear.
    std::vector<std::string> lines{"Ok", "No response data"};
    lines.insert(lines.end(), FAnswerLines.begin(), FAnswerLines.end());
    FRespView->SetDataSource(std::make_unique<TInfoDataSource>(ctNormal, std::move(lines)));
  }
  ShowFileLabel->SetVisible(show_file);
  FitAnswerView();
  // The answer is what the user waits for: below the request it would be out of sight.
  ScrollBox->ScrollInView(*RespPanel);
}

void TQZExecutePage::Resize() {
  ui::Frame::Resize();
  FitAnswerView();
}

void TQZExecutePage::FitAnswerView() {
  // A resize can come before Make has created the view.
  if (FRespView == nullptr) return;
  // A long answer scrolls in its own view, which shows whole below its label in the page's
  // scroll box: a view as tall as all its rows would need memory in proportion to them.
  constexpr int kFewestRows = 4;
  // Everything in the panel's height that is not the view: a label 24 high with margins of 0 and
  // 8, plus the panel's bottom margin of 4, makes 36.
  const int label = RespLabel->Height() + RespLabel->GetMargins().top +
                    RespLabel->GetMargins().bottom + RespPanel->GetMargins().bottom;
  // With those 36, a client height of 600 allows 564. At a client height of 90 only 54 would be
  // left, so four rows of 18 set the limit at 72. The inner max keeps the limit above zero when
  // the row height is 0.
  FRespView->SetMaxAutoHeight(
      std::max(kFewestRows * std::max(1, FRespView->RowHeight()), ScrollBox->ClientHeight() - label));
}

void TQZExecutePage::RewrapAnswerLater() {
  // The page may be freed before the task runs; the reference then yields null, where a captured
  // `this` would dangle.
  ui::Application::PostTask([self = rtl::ComponentRef<TQZExecutePage>(this)] {
    TQZExecutePage* page = self.get();
    if (page == nullptr || page->FRespView == nullptr) return;
    // Only text rows are wrapped here; an object data source, or none at all, gives null.
    if (auto* info = dynamic_cast<TInfoDataSource*>(page->FRespView->DataSource()))
      info->ViewResized();
  });
}

void TQZExecutePage::UpdateButtons() {
  const bool configured = FService->IsConfigured();
  // Execute is usable just when the service is configured, and otherwise the button leading to the
  // options shows. As UpdateView calls this after a run, it has the last word over the enabling
  // done in Execute.
  ExecButton->SetEnabled(configured);
  AuthOptionsButton->SetVisible(!configured);
}

void TQZExecutePage::FreePage() {
  // A sign-in inside Execute runs a modal loop, in which the service may go: the page, which the
  // running request still uses, is then freed when the request returns.
  if (FExecuting) {
    FFreePending = true;
    return;
  }
  delete FPage;
}

void TQZExecutePage::ServiceOptions() {
  // The edit under way is applied first; if the edit box does not close, the page stays where it
  // is.
  if (FReqView->TryCloseEditor(true))
    FShell->NavigateAsync(TQZAuthOptionstPage::Make(*FShell, *FService));
}

void TQZExecutePage::IdeThemeChanged(TQZIdeTheming& t) {
  // Kept because UpdateView colours the labels and views again later, without being handed the
  // theme.
  FTheming = &t;
  SetColor(t.GetSystemColor(ui::clBtnFace));
  UpdateLabelColors();
  UpdateJsonColors();
}

void TQZExecutePage::UpdateLabelColors() {
  const int theme = ThemeIndex(FTheming);
  InfoLabel->GetFont().SetColor(TQZShellFrame::GRAY_COLORS[theme]);
  for (ui::Label* link : {HelpLabel, DownloadSaveAsLabel, ShowFileLabel})
    link->GetFont().SetColor(TQZShellFrame::LINK_COLORS[theme]);
}

void TQZExecutePage::UpdateJsonColors() {
  // The views take system colours from the theme itself, so unlike the labels they have no
  // fallback and wait for the first theme.
  if (FTheming == nullptr) return;
  const int theme = ThemeIndex(FTheming);
  for (TQZRestView* view : {FReqView, FRespView}) {
    if (view == nullptr) continue;
    view->SetColor(FTheming->GetSystemColor(ui::clWindow));
    view->GetFont().SetColor(FTheming->GetSystemColor(ui::clWindowText));
    // Mixed from the two colours set just above, so it has to follow them.
    view->SetSelectedColor(TQZIdeTheming::Blend(view->GetColor(), view->GetFont().GetColor(), 3));
    view->SetGrayColor(TQZShellFrame::GRAY_COLORS[theme]);
    view->SetSymbolColor(TQZShellFrame::LINK_COLORS[theme]);
    view->SetErrorColor(ui::clRed);
  }
}

// --- Scrolling and help ---

bool TQZExecutePage::DoMouseWheel(ui::ShiftState shift, int wheel_delta, ui::Point mouse_pos) {
  if (ui::Frame::DoMouseWheel(shift, wheel_delta, mouse_pos)) return true;
  return ScrollBox->DoMouseWheel(shift, wheel_delta, mouse_pos);
}

bool TQZExecutePage::DialogKey(std::uint16_t key, ui::ShiftState shift) {
  // The function keys have consecutive codes, so F9 is eight after F1.
  constexpr std::uint16_t kVkF9 = ui::vkF1 + 8;
  // The modifiers must match exactly: Ctrl+Shift+Enter or Shift+F9 does not execute.
  const bool execute = (key == ui::vkReturn && shift == ui::ssCtrl) || (key == kVkF9 && shift == 0);
  // While the button is disabled, the keys go on to the frame like any others, so they cannot
  // start what the button itself would refuse.
  if (!execute || !ExecButton->Enabled()) return ui::Frame::DialogKey(key, shift);
  ExecButtonClick();
  return true;
}

void TQZExecutePage::HelpLabelClick() {
  TQZShortcutsInfoDialog dialog(nullptr);
  dialog.ShowModal();
}

}  // namespace qz
