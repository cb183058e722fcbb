// The three registration packages loaded through the host's loader, in-process, as the host loads
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/ide/package_loader.h"
#include "platform/ide/property_editor.h"
#include "platform/ide/registry.h"

namespace qz::design {
namespace {

constexpr char kPage[] = "QZ Connection";

std::vector<std::string> Names(const std::vector<const rtl::ClassInfo*>& classes) {
  std::vector<std::string> names;
  for (const rtl::ClassInfo* c : classes) names.emplace_back(c->Name());
  return names;
}

TEST(RegistrationTest, GooglePackagePutsItsClassesOnThePageInNameOrder) {
  ide::Registry registry;
  ide::PackageLoader loader(registry);
  ASSERT_EQ(loader.Load(QZ_DCLGAPIS), "dclgapis");
  const std::vector<std::string> names = Names(registry.PageClasses(kPage));
  ASSERT_EQ(names.size(), 173u);
  EXPECT_EQ(names.front(), "TQZGAbusiveExperienceReport");
  EXPECT_EQ(names.back(), "TQZGYoutubeReporting");
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const auto& a, const auto& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
  }));
  for (const char* outside : {"TQZGCalendars", "TQZGPeople", "TQZGSheets", "TQZGBooks"})
    EXPECT_NE(std::find(names.begin(), names.end(), outside), names.end()) << outside;
  ASSERT_NE(registry.DemandLoadState("dclgapis"), nullptr);
  EXPECT_EQ(static_cast<int>(*registry.DemandLoadState("dclgapis")), 1);
  EXPECT_TRUE(registry.PropertyEditors().empty());
  // Every class on the page has a virtual constructor.
  for (const rtl::ClassInfo* c : registry.PageClasses(kPage)) EXPECT_TRUE(c->CanCreate());
}

TEST(RegistrationTest, BoxPackageJoinsThePageWhicheverLoadsFirst) {
  for (bool box_first : {true, false}) {
    ide::Registry registry;
    ide::PackageLoader loader(registry);
    if (box_first) loader.Load(QZ_DCLBOXAPI);
    loader.Load(QZ_DCLGAPIS);
    if (!box_first) loader.Load(QZ_DCLBOXAPI);
    const std::vector<std::string> names = Names(registry.PageClasses(kPage));
    ASSERT_EQ(names.size(), 174u);
    EXPECT_EQ(box_first ? names.front() : names.back(), "TQZBoxNet");
    EXPECT_EQ(static_cast<int>(*registry.DemandLoadState("dclboxapi")), 1);

    loader.Unload("dclboxapi");
    EXPECT_EQ(registry.PageClasses(kPage).size(), 173u);
    EXPECT_EQ(registry.DemandLoadState("dclboxapi"), nullptr);
    loader.Unload("dclgapis");
    EXPECT_TRUE(registry.Palette().empty());
  }
}

TEST(RegistrationTest, WrapperPackageRegistersSixClassesAndTheScopesEditor) {
  ide::Registry registry;
  ide::PackageLoader loader(registry);
  ASSERT_EQ(loader.Load(QZ_DCLCLOUDWRAP), "dclcloudwrap");
  EXPECT_EQ(Names(registry.PageClasses("QZ Connection Wrappers")),
            (std::vector<std::string>{"TQZGDriveWrapper", "TQZGTasksWrapper",
                                      "TQZGCalendarsWrapper", "TQZGPeopleWrapper",
                                      "TQZDropBoxWrapper", "TQZBoxNetWrapper"}));
  for (const rtl::ClassInfo* c : registry.PageClasses("QZ Connection Wrappers")) {
    const rtl::PropertyInfo* scopes = c->FindProperty("Scopes");
    ASSERT_NE(scopes, nullptr) << c->Name();
    EXPECT_EQ(scopes->type_name, "TStrings");
    std::string editor;
    EXPECT_NE(registry.FindPropertyEditor(*c, *scopes, &editor), nullptr);
    EXPECT_EQ(editor, "TQZScopesPropEditor") << c->Name();
  }
  loader.Unload("dclcloudwrap");
  EXPECT_TRUE(registry.PropertyEditors().empty());
  EXPECT_TRUE(registry.Palette().empty());
}

}  // namespace
}  // namespace qz::design
