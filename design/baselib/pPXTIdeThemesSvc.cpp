#include "design/baselib/pPXTIdeThemesSvc.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "design/baselib/pPXTIdeTheming.h"
#include "platform/ide/services.h"

namespace qz::design {
namespace {

// One themed form's link to the host: registered with the host's notifiers while it lives.
class TPXTIdeThemingService : public IPXTIdeThemingService {
 public:
  TPXTIdeThemingService() : service_(ide::IDEServices().theming) {
    if (service_ != nullptr) {
      notifier_ = service_->AddNotifier([this] {
        if (on_theme_changed_) on_theme_changed_();
      });
    }
  }
  ~TPXTIdeThemingService() override {
    if (Offered()) service_->RemoveNotifier(notifier_);
  }

  bool IsEnabled() const override { return Offered() && service_->IDEThemingEnabled(); }
  void ApplyTheme(ui::Control& component) override {
    if (IsEnabled()) service_->ApplyTheme(static_cast<void*>(&component));
  }
  void SetNotifier(std::function<void()> on_theme_changed) override {
    on_theme_changed_ = std::move(on_theme_changed);
  }
  std::string StyleName() const override { return Offered() ? service_->StyleName() : ""; }
  // No style without the host's service (rather than asking a service that is not there).
  ui::StyleServices* GetStyle() const override {
    return Offered() ? service_->StyleServices() : nullptr;
  }

 private:
  // A host that took its service away has dropped the notifiers with it.
  bool Offered() const { return service_ != nullptr && ide::IDEServices().theming == service_; }

  ide::IThemingServices* service_;
  int notifier_ = -1;
  std::function<void()> on_theme_changed_;
};

class TPXTIdeThemingFactory : public IPXTIdeThemingFactory {
 public:
  std::unique_ptr<IPXTIdeThemingService> CreateService() override {
    return std::make_unique<TPXTIdeThemingService>();
  }
  void RegisterFormClass(const ui::ClassInfo& form_class) override {
    if (ide::IThemingServices* service = ide::IDEServices().theming)
      service->RegisterFormClass(std::string(form_class.Name()));
  }
};

std::unique_ptr<TPXTIdeThemingFactory>& KeptFactory() {
  static std::unique_ptr<TPXTIdeThemingFactory> factory;
  return factory;
}

IPXTIdeThemingFactory* TheFactory() {
  if (!KeptFactory()) KeptFactory() = std::make_unique<TPXTIdeThemingFactory>();
  return KeptFactory().get();
}

}  // namespace

void InitializeIdeThemesSvc() { PXTIdeThemingFactory() = &TheFactory; }

void FinalizeIdeThemesSvc() {
  PXTIdeThemingFactory() = nullptr;
  KeptFactory().reset();
}

}  // namespace qz::design
