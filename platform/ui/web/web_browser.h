// WebBrowser: the platform's web browser control over Qt WebEngine, in a library of its own so
// that programs without it never load WebEngine. Each browser has its own off-the-record profile
// (no cookies or cache shared with other browsers or kept on disk). It reports the address on
// every change (redirects included, before their load ends), title changes and the end of each
// load, and runs scripts in a world isolated from the page's own scripts. A program that links
// this library has it as the layer's browser control (BrowserControlClass).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/qz_export.h"
#include "platform/ui/browser_control.h"
#include "platform/ui/control.h"

namespace qz::ui {

using UrlEvent = std::function<void(Object* sender, const std::string& url)>;
using TitleEvent = std::function<void(Object* sender, const std::string& title)>;
using LoadEndEvent = std::function<void(Object* sender, bool ok)>;

// The browser's own editing actions on the page's selection (the clipboard ones work where a
// script's execCommand("copy"/"paste") is refused).
enum class WebEditAction { waCut, waCopy, waPaste, waUndo, waRedo, waSelectAll };

class QZ_EXPORT WebBrowser : public WinControl, public BrowserControl {
  QZ_UI_CLASS(WebBrowser)
  explicit WebBrowser(Component* owner);
  ~WebBrowser() override;

  void Navigate(const std::string& url) override;
  // Loading while a load runs, complete once it ended (the engine tells no steps between).
  BrowserReadyState ReadyState() const override;
  bool HasDocument() const override;
  // The document's address becomes about:blank. The engine shows documents of up to 2 MB this
  // way.
  void LoadDocument(const std::string& html) override;
  // The current address; "" before the first navigation.
  std::string LocationURL() const;
  std::string Title() const;
  // Runs `script` in an isolated world of the current page; `done` gets the result as text
  // ("" for none) from the event loop once the page answered.
  void RunScript(const std::string& script, std::function<void(const std::string&)> done);
  // Renders the browser's current page into a PNG file, which keeps its old bytes until the new
  // ones are whole; false when it cannot be written.
  bool SaveToPng(const std::string& path);
  // True once the view shows a rendered frame (more than one colour): the page's first frame
  // arrives a little after its load ended.
  bool HasFrame();

  // The page's own scripts run (the default); scripts given to RunScript run either way.
  bool ScriptsEnabled() const;
  void SetScriptsEnabled(bool on);
  // Loads from the network are allowed (the default); when off, only file:, data:, blob:, qrc:
  // and about: addresses load, for the page and everything it refers to.
  bool RemoteLoadsAllowed() const;
  void SetRemoteLoadsAllowed(bool on);
  // Runs one of the browser's editing actions on the current page.
  void EditAction(WebEditAction action);
  // Looks for `text` in the page (case-insensitive) and selects the next match; `done` gets
  // whether there was one, from the event loop.
  void FindText(const std::string& text, std::function<void(bool found)> done);
  // True while a load runs (from the navigation until its end).
  bool Loading() const;

  // Why the browser engine cannot start in this process, or "" when it can or already runs. Qt
  // WebEngine ends a program that runs as root with its sandbox on, so a caller asks before it
  // shows a browser. The sandbox is off when QTWEBENGINE_DISABLE_SANDBOX is set or
  // QTWEBENGINE_CHROMIUM_FLAGS holds --no-sandbox.
  static std::string StartProblem();

  // The address changed: a navigation started or a redirect was followed.
  UrlEvent OnNavigateComplete;
  // The page's title changed (WebEngine reports the address as the title until the page has one).
  TitleEvent OnTitleChange;
  // A load ended, successfully or not.
  LoadEndEvent OnLoadEnd;
  // The selection in the page changed.
  NotifyEvent OnSelectionChange;

 protected:
  void CreateNativeWidget() override;

 private:
  void ShowHtml(const std::string& html);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

namespace web_internal {
// StartProblem for a process that runs as root or not, with these two environment values (null:
// not set).
QZ_EXPORT std::string StartProblem(bool root, const char* disable_sandbox,
                                   const char* chromium_flags);

inline const bool kWebBrowserRegistered =
    (SetBrowserControlClass(&WebBrowser::StaticClass()), true);
}  // namespace web_internal

}  // namespace qz::ui
