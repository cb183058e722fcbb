// The three registration packages loaded through the host's loader, in-process, as the host loads
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/package_loader.h"
#include "platform/ide/palette_picture.h"
#include "platform/ide/property_editor.h"
#include "platform/ide/registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/testing/gui_test_environment.h"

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

// The classes of dclgapis that show the host's default picture.
const std::set<std::string> kWithoutPicture = {
      "TQZGAccessApproval", "TQZGAccessContextManager", "TQZGAdExchangeBuyer2", "TQZGAdMob",
      "TQZGAlertCenter", "TQZGAndroidPublisher", "TQZGBigQueryConnection",
      "TQZGBigQueryReservation", "TQZGBigTableAdmin", "TQZGBinaryAuthorization", "TQZGChat",
      "TQZGCloudAsset", "TQZGCloudBuild", "TQZGCloudidentity", "TQZGCloudkms", "TQZGCloudprofiler",
      "TQZGCloudScheduler", "TQZGCloudSearch", "TQZGComposer", "TQZGContainerAnalysis",
      "TQZGDataCatalog", "TQZGDataStore", "TQZGDocs", "TQZGDomainsrdap", "TQZGDriveActivity",
      "TQZGFactCheckTools", "TQZGFcm", "TQZGFile", "TQZGFirebase", "TQZGFirebaseRules",
      "TQZGFirestore", "TQZGHealthcare", "TQZGHomeGraph", "TQZGIamcredentials", "TQZGIap",
      "TQZGIndexing", "TQZGLanguage", "TQZGLibraryAgent", "TQZGLifeSciences",
      "TQZGManagedIdentities", "TQZGMemCache", "TQZGNetworkManagement", "TQZGOAuth2",
      "TQZGOsConfig", "TQZGOsLogin", "TQZGPolicyTroubleshooter", "TQZGProdTtSasPortal",
      "TQZGRecommender", "TQZGRedis", "TQZGRemoteBuildExecution", "TQZGRun", "TQZGSasPortal",
      "TQZGSecretManager", "TQZGSecurityCenter", "TQZGServiceManagement", "TQZGServiceNetworking",
      "TQZGServiceUsage", "TQZGTextToSpeech", "TQZGVerifiedAccess", "TQZGVideoIntelligence",
      "TQZGWebSecurityScanner",
};

bool HasPictures(std::string_view class_name) {
  return std::ranges::all_of(std::array{16, 24, 32}, [&](int size) {
    return ui::ImageResourceExists(ide::PalettePictureName(class_name, size));
  });
}
bool HasAnyPicture(std::string_view class_name) {
  return std::ranges::any_of(std::array{16, 24, 32}, [&](int size) {
    return ui::ImageResourceExists(ide::PalettePictureName(class_name, size));
  });
}

TEST(RegistrationTest, PackagesCarryPicturesOfExactlyTheirListedNames) {
  ide::Registry registry;
  ide::PackageLoader loader(registry);
  loader.Load(QZ_DCLGAPIS);
  loader.Load(QZ_DCLBOXAPI);
  loader.Load(QZ_DCLCLOUDWRAP);
  ASSERT_EQ(kWithoutPicture.size(), 61u);
  int with = 0;
  for (const rtl::ClassInfo* c : registry.PageClasses(kPage)) {
    const bool expected = !kWithoutPicture.contains(std::string(c->Name()));
    with += expected;
    EXPECT_EQ(HasPictures(c->Name()), expected) << c->Name();
    if (!expected) {
      EXPECT_FALSE(HasAnyPicture(c->Name())) << c->Name();
    }
  }
  EXPECT_EQ(with, 112 + 1);  // and TQZBoxNet
  for (const char* orphan : {"TQZGCOMPUTE", "TQZGDFAREPORTING", "TQZGPLUS", "TQZGVISION",
                             "TQZONEDRIVEWRAPPER"})
    EXPECT_TRUE(HasPictures(orphan)) << orphan;
  for (const rtl::ClassInfo* c : registry.PageClasses("QZ Connection Wrappers"))
    EXPECT_EQ(HasPictures(c->Name()), c->Name() != "TQZGPeopleWrapper") << c->Name();

  ui::testing::EnsureGuiForTests();
  for (int size : {16, 24, 32}) {
    ui::Bitmap picture;
    picture.LoadFromResourceName(ide::PalettePictureName("TQZGDrive", size));
    ASSERT_EQ(picture.Width(), size);
    ASSERT_EQ(picture.Height(), size);
    // A tile on the transparent key: the corner is the key, the edge of the tile is not.
    EXPECT_EQ(picture.GetCanvas().GetPixel(0, size - 1), ui::RGB(0xFF, 0x00, 0xFF));
    EXPECT_NE(picture.GetCanvas().GetPixel(size / 2, size / 8 + 1), ui::RGB(0xFF, 0x00, 0xFF));
  }
}

}  // namespace
}  // namespace qz::design
