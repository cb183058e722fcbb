// TQZAuthUI: the abstract sign-in user interface and the process-wide registry of its
// implementations. A sign-in library registers its class when it is loaded; the OAuth flow asks
// the registry for the class with the highest priority that offers the features a redirect URL
// needs, creates one object of it per sign-in and waits in its ShowModal.
//
// Threads: a sign-in runs on the thread that needs the token (one per service state at a time)
// and pumps that thread's event loop; a class showing a window needs that to be the UI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/enum_set.h"

namespace qz {

// afSystemBrowser: opens the system browser and relies on the local listener; afBrowseEvents:
// reports the navigations and title changes of its own browser.
enum class TAuthFeature { afSystemBrowser, afBrowseEvents };
using TAuthFeatures = rtl::EnumSet<TAuthFeature>;

enum class TAuthEvent { aeNavigateToURL, aeTitleChanged, aeCanceled };
using TAuthEvents = rtl::EnumSet<TAuthEvent>;

using TAuthProc = std::function<void(TAuthEvent event, const std::string& value)>;

class TQZAuthUI;

// A sign-in class as a value: its class functions and its constructor.
struct QZ_EXPORT TQZAuthUIClassInfo {
  const char* name;
  int (*priority)();
  TAuthFeatures (*supports)();
  std::unique_ptr<TQZAuthUI> (*create)();

  int Priority() const { return priority(); }
  TAuthFeatures Supports() const { return supports(); }
  // True when the class offers every feature of `required`.
  bool Supports(TAuthFeatures required) const { return supports().ContainsAll(required); }
  std::unique_ptr<TQZAuthUI> Create() const { return create(); }
};
using TAuthUIClass = const TQZAuthUIClassInfo*;

// The class reference of T, which derives from TQZAuthUI, can be default-constructed and may hide
// the static Priority and Supports. Give each class one out-of-line accessor returning this, so
// that every library sees the same reference.
template <class T>
TAuthUIClass AuthUIClassOf(const char* name) {
  static const TQZAuthUIClassInfo info{
      name, &T::Priority, &T::Supports,
      []() -> std::unique_ptr<TQZAuthUI> { return std::make_unique<T>(); }};
  return &info;
}

class QZ_EXPORT TQZAuthUI {
 public:
  TQZAuthUI();
  TQZAuthUI(const TQZAuthUI&) = delete;
  TQZAuthUI& operator=(const TQZAuthUI&) = delete;
  virtual ~TQZAuthUI();

  const TAuthProc& OnEvent() const { return on_event_; }
  void SetOnEvent(TAuthProc on_event) { on_event_ = std::move(on_event); }

  // Calls OnEvent when set. Implementations report navigations, title changes and cancellation.
  virtual void DoEvent(TAuthEvent event, const std::string& value);
  // The page the local listener answers a successful redirect with: S_AUTH_CUSTOM_RESPONCE when
  // set, otherwise the built-in page with the title and texts filled in.
  virtual std::string DoGetResponse();

  static int Priority() { return 0; }
  static TAuthFeatures Supports() { return {}; }

  // Shows the sign-in for the authorization URL and returns when it is closed. While waiting it
  // must pump the calling thread's rtl::EventLoop, which serves the local redirect listener.
  virtual void ShowModal(TAuthFeatures required, const std::string& url) = 0;
  // Ends ShowModal; called from inside an event while ShowModal waits.
  virtual void Close() = 0;

  // Appends a class to the registry unless it is already listed.
  static void Register(TAuthUIClass ui_class);
  // The first registered class with the highest priority among those supporting `required`;
  // nullptr when none fits.
  static TAuthUIClass Find(TAuthFeatures required);

 private:
  TAuthProc on_event_;
};

// Texts of the listener's answer page; an application may translate them. A non-empty custom
// page replaces the whole built-in page.
QZ_EXPORT extern std::string S_AUTH_CUSTOM_RESPONCE;
QZ_EXPORT extern std::string S_AUTH_RESPONCE_TITLE;
QZ_EXPORT extern std::string S_AUTH_RESPONCE_TEXT1;
QZ_EXPORT extern std::string S_AUTH_RESPONCE_TEXT2;

}  // namespace qz
