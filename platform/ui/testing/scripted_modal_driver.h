// A modal driver for tests: each form that goes modal runs the next scripted step; a form with no
// step left is closed with mrCancel and counted, so a broken test fails instead of hanging.
#pragma once

#include <deque>
#include <functional>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace qz::ui::testing {

class ScriptedModalDriver : public ModalDriver {
 public:
  using Step = std::function<void(Form&)>;
  ScriptedModalDriver();
  ~ScriptedModalDriver() override;
  void Then(Step step) { steps_.push_back(std::move(step)); }
  void ModalShown(Form& form) override;
  int Unscripted() const { return unscripted_; }
  int Shown() const { return shown_; }

 private:
  ModalDriver* previous_;
  std::deque<Step> steps_;
  int unscripted_ = 0;
  int shown_ = 0;
};

}  // namespace qz::ui::testing
