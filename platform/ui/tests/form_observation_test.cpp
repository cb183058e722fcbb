// Following a form from outside: several subscribers, the changes they hear, subscriptions that
// end during a notification, and a form destroyed before its subscribers.
#include "platform/ui/form_observation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

class FormObservationTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureGuiForTests(); }

  // A handler that writes "<name>:<change>" into the log.
  FormChangeEvent Logger(const std::string& name) {
    return [this, name](Form&, FormChange change) {
      static const char* const kNames[] = {"moved", "resized", "closed", "destroyed"};
      log_.push_back(name + ":" + kNames[static_cast<int>(change)]);
    };
  }
  std::vector<std::string> log_;
};

TEST_F(FormObservationTest, EverySubscriberHearsMovesSizesClosesAndTheEnd) {
  auto form = std::make_unique<Form>(nullptr);
  FormSubscription a(*form, Logger("a"));
  FormSubscription b(*form, Logger("b"));
  form->SetBounds(10, 20, 320, 240);  // moved only
  form->SetWidth(400);                // resized only
  form->SetBounds(0, 0, 300, 200);    // both
  form->SetBounds(0, 0, 300, 200);    // nothing
  form->Show();
  form->Close();
  EXPECT_EQ(a.Observed(), form.get());
  form.reset();
  EXPECT_EQ(log_, (std::vector<std::string>{
                      "a:moved", "b:moved", "a:resized", "b:resized", "a:moved", "b:moved",
                      "a:resized", "b:resized", "a:closed", "b:closed", "a:destroyed",
                      "b:destroyed"}));
  // The form is forgotten: nothing points at it any more, and ending the subscriptions is safe.
  EXPECT_EQ(a.Observed(), nullptr);
  EXPECT_EQ(b.Observed(), nullptr);
  a.Reset();
}

TEST_F(FormObservationTest, RefusedClosesAreNotHeard) {
  Form form(nullptr);
  FormSubscription sub(form, Logger("s"));
  form.Show();
  form.OnCloseQuery = [](Object*, bool& can_close) { can_close = false; };
  form.Close();
  form.OnCloseQuery = nullptr;
  form.OnClose = [](Object*, CloseAction& action) { action = CloseAction::caNone; };
  form.Close();
  EXPECT_TRUE(log_.empty());
  form.OnClose = nullptr;
  form.Close();
  EXPECT_EQ(log_, std::vector<std::string>{"s:closed"});
}

TEST_F(FormObservationTest, EndedSubscriptionsHearNothingMore) {
  auto form = std::make_unique<Form>(nullptr);
  FormSubscription first, second;
  // The first handler ends the second subscription during the same notification.
  first = FormSubscription(*form, [&](Form&, FormChange change) {
    log_.push_back("first");
    if (change == FormChange::fcMoved) second.Reset();
  });
  second = FormSubscription(*form, Logger("second"));
  FormSubscription moved_away(*form, Logger("moved"));
  FormSubscription kept = std::move(moved_away);
  form->SetLeft(50);
  EXPECT_EQ(log_, (std::vector<std::string>{"first", "moved:moved"}));
  EXPECT_EQ(second.Observed(), nullptr);
  EXPECT_EQ(moved_away.Observed(), nullptr);
  log_.clear();
  kept.Reset();
  first.Reset();
  form.reset();
  EXPECT_TRUE(log_.empty());
}

TEST_F(FormObservationTest, AFormFreedByAHandlerTellsTheOthersOnlyItsEnd) {
  Form* form = new Form(nullptr);
  FormSubscription freeing(*form, [&](Form& f, FormChange change) {
    if (change == FormChange::fcMoved) delete &f;
  });
  FormSubscription other(*form, Logger("other"));
  form->SetLeft(5);
  EXPECT_EQ(log_, std::vector<std::string>{"other:destroyed"});
  EXPECT_EQ(freeing.Observed(), nullptr);
  EXPECT_EQ(other.Observed(), nullptr);
}

}  // namespace
}  // namespace qz::ui
