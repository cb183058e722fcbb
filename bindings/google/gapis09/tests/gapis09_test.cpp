// Typed round trips of gapis09 where its APIs depart from the common pattern: FireBaseRemoteConfig
// names that keep their slashes and its maps of objects, uploads that only have the simple form
// (FusionTables, GamesConfiguration) and a FusionTables download without a leading "/".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/google/gapis09/QZ.Connection.GoogleFireBaseRemoteConfig.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleFusionTables.h"
#include "bindings/google/gapis09/QZ.Connection.GoogleGamesConfiguration.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace remoteconfig = google::firebaseremoteconfig;
namespace fusiontables = google::fusiontables;
namespace games = google::gamesconfiguration;

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Gapis09Test = bindings_testing::RoundTripTest;

// Reads a configuration and then writes one through the same path, with GET and PUT telling the
// two calls apart.
TEST_F(Gapis09Test, RemoteConfigKeepsTheSlashAndReadsAMapOfParameters) {
  remoteconfig::TQZGFireBaseRemoteConfig service;
  // The answer nests a map inside a map: the parameter "welcome" has its own conditional values,
  // keyed by the name of a condition.
  Serve(service, R"({"parameters":{"welcome":{"defaultValue":{"value":"hi"},)"
                 R"("conditionalValues":{"android":{"useInAppDefault":true}}}},)"
                 R"("conditions":[{"name":"android","expression":"device.os == 'android'"}]})");
  const auto config = service.Projects_GetRemoteConfig().Project("projects/p1").Execute();
  EXPECT_EQ(Sent().method, "GET");
  EXPECT_THAT(Sent().target, StartsWith("/v1/projects/p1/remoteConfig"));
  ASSERT_NE(config, nullptr);
  // An entry of the map is reached as a pointer, so it is asserted before its members are read.
  auto* welcome = config->GetParameters()["welcome"];
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(welcome->GetDefaultValue()->GetValue().Value(), "hi");
  EXPECT_EQ(welcome->GetConditionalValues()["android"]->GetUseInAppDefault().Value(), true);
  EXPECT_EQ(config->GetConditions()[0]->GetName().Value(), "android");

  // Only the next answer is queued, because the service keeps the setup that Serve gave it for the
  // first call.
  server_.Enqueue(qz::testing::ScriptedResponse::Json("{}"));
  // Nothing is set on this object, so the body must be exactly "{}": unset members are left out,
  // but the body itself is still sent.
  auto update = std::make_unique<remoteconfig::TQZRemoteConfig>();
  service.Projects_UpdateRemoteConfig()
      .Project("projects/p1")
      .ValidateOnly(true)
      .Body(std::move(update))
      .Execute();
  EXPECT_EQ(Sent().method, "PUT");
  // validateOnly was set on the call, not on the object, so it belongs in the query and must not
  // show up in the body.
  EXPECT_THAT(Sent().target,
              AllOf(StartsWith("/v1/projects/p1/remoteConfig?"), HasSubstr("validateOnly=true")));
  EXPECT_EQ(bindings_testing::WithoutBlanks(Sent().body), "{}");
}

// The accepted uploads come first, one with a bare stream and one with typed data; the refusals
// afterwards reuse the same services and data.
TEST_F(Gapis09Test, SimpleOnlyUploadsSendTheMediaAndRefuseMultipart) {
  fusiontables::TQZGFusionTables tables;
  // The row count arrives as a quoted string and is read as the number 2.
  Serve(tables, R"({"kind":"fusiontables#import","numRowsReceived":"2"})");
  rtl::MemoryStream rows = StreamOf("a,b\n1,2\n");
  const auto imported =
      tables.Table_ImportRowsUpload().UploadType("media").TableId("t").Data(&rows).Execute();
  EXPECT_THAT(Sent().target, AllOf(StartsWith("/upload/fusiontables/v2/tables/t/import?"),
                                   HasSubstr("uploadType=media")));
  // The stream names no content type, so application/octet-stream is expected here, while the icon
  // further down keeps its own image/png.
  ExpectMediaOnly("application/octet-stream", "a,b\n1,2\n");
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(imported->GetNumRowsReceived().Value(), 2);

  games::TQZGGamesConfiguration configuration;
  Serve(configuration, R"({"url":"https://img.example/1","imageType":"ACHIEVEMENT_ICON"})");
  const QZUpload data = UploadOf("icon", "image/png");
  const auto image = configuration.ImageConfigurations_Upload()
                         .UploadType("media")
                         .ResourceId("r1")
                         .ImageType("ACHIEVEMENT_ICON")
                         .Data(data)
                         .Execute();
  // The image type is a path segment here, not a query parameter, and it follows the resource id.
  EXPECT_THAT(Sent().target,
              StartsWith("/upload/games/v1configuration/images/r1/imageType/ACHIEVEMENT_ICON?"));
  ExpectMediaOnly("image/png", "icon");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetUrl().Value(), "https://img.example/1");

  // This is another method than the import above, so the rule is checked for it separately. The
  // rows were already used by the first upload, which does not matter when the refusal comes
  // before sending.
  ExpectRefusedBeforeSending([&] {
    tables.Table_ImportTableUpload().UploadType("multipart").Name("n").Data(&rows).Execute();
  });
  // Apart from the upload type, the arguments equal those of the accepted call, so nothing else
  // can be the cause of the refusal.
  ExpectRefusedBeforeSending([&] {
    configuration.ImageConfigurations_Upload()
        .UploadType("multipart")
        .ResourceId("r1")
        .ImageType("ACHIEVEMENT_ICON")
        .Data(data)
        .Execute();
  });
}

// The result of the query is written to the caller's stream as plain text and is not parsed into
// an object.
TEST_F(Gapis09Test, FusionTablesDownloadsAQueryResult) {
  fusiontables::TQZGFusionTables service;
  ServeText(service, "a,b\n1,2\n");
  rtl::MemoryStream result;
  // A parameter set to false is still sent, as hdrs=false. Dropping it as if it were unset would
  // leave the choice to the service.
  service.Query_SqlGetDownload().Sql("SELECT * FROM t").Hdrs(false).Execute(QZDownload(&result));
  EXPECT_EQ(Sent().method, "GET");
  EXPECT_THAT(Sent().target, AllOf(StartsWith("/download/fusiontables/v2/query?"),
                                   HasSubstr("hdrs=false"), HasSubstr("alt=media")));
  EXPECT_EQ(TextOf(result), "a,b\n1,2\n");
}

}  // namespace
}  // namespace qz
