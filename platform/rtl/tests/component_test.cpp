#include "platform/rtl/component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qz::rtl {
namespace {

class Tracked : public Component {
 public:
  Tracked(Component* owner, std::vector<std::string>& log, std::string name)
      : Component(owner), log_(log) {
    SetName(std::move(name));
  }
  ~Tracked() override { log_.push_back(Name()); }

 private:
  std::vector<std::string>& log_;
};

TEST(ComponentTest, OwnerFreesWhatItOwnsAndChildrenLeaveWhenFreedFirst) {
  std::vector<std::string> freed;
  {
    auto owner = std::make_unique<Tracked>(nullptr, freed, "owner");
    Component::CreateOwned<Tracked>(*owner, freed, "a");
    Tracked* b = Component::CreateOwned<Tracked>(*owner, freed, "b");
    Component::CreateOwned<Tracked>(*b, freed, "b1");
    EXPECT_EQ(owner->Components().size(), 2u);
    EXPECT_EQ(b->Owner(), owner.get());
    delete b;  // an owned component may still be freed on its own
    EXPECT_EQ(owner->Components().size(), 1u);
    EXPECT_EQ(freed, (std::vector<std::string>{"b", "b1"}));
  }
  EXPECT_EQ(freed, (std::vector<std::string>{"b", "b1", "owner", "a"}));
}

TEST(ComponentTest, LoadingLastsUntilLoaded) {
  Component component;
  EXPECT_FALSE(component.IsLoading());
  component.BeginLoading();
  EXPECT_TRUE(component.IsLoading());
  component.Loaded();
  EXPECT_FALSE(component.IsLoading());
}

}  // namespace
}  // namespace qz::rtl
