/*
 * Checks what passes through the registry store from one explorer frame to the next. The tests set
 * options and tokens on a service's component, have them written by OptionsModified, SaveOptions
 * or closing the explorer, and then search the store file or open a new explorer and read what it
 * loaded. Where a test plants or alters stored values itself, it does so while no explorer is
 * open, so that the next OpenExplorer has to load them. Items are looked up again after each
 * opening.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/datatypes/service_state.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "design/apiexplorer/tests/explorer_fixture.h"
#include "platform/registry/protected_values.h"
#include "platform/registry/registry_key.h"
#include "platform/registry/registry_store.h"
#include "platform/rtl/stream.h"

namespace qz::apiexplorer_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class ServiceOptionsTest : public ExplorerTest {
 protected:
  static std::string DriveKey() { return TQZServiceItem::RegistryKey("TQZTestDrive"); }
  static std::optional<registry::RegistryKey> StoredDrive() {
    return registry::RegistryKey::OpenReadOnly(registry::Store::CurrentUser(), DriveKey());
  }
  // Reads the whole store file, so a value is found under whichever key it lies. A file that
  // cannot be opened gives an empty string, on which a check for absence passes by itself; the
  // first test therefore also looks for the client id, which is stored unsealed.
  static std::string StoreBytes() {
    std::ifstream in(registry::Store::CurrentUser().File(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Stores a sealed token record under the service's key, as a saved token would be.
  static void StoreToken(const std::string& class_name, const registry::Binary& record) {
    const registry::Store store = registry::Store::CurrentUser();
    registry::RegistryKey key =
        registry::RegistryKey::OpenForWriting(store, TQZServiceItem::RegistryKey(class_name));
    // Goes through ProtectedValues, so the record arrives properly sealed and a refusal is due to
    // its content.
    registry::ProtectedValues(store).Write(key, "Token", record);
  }
  static registry::Binary TokenRecord(TQZRestService& service) {
    rtl::MemoryStream stream;
    service.SaveToken(stream);
    return stream.TakeData();
  }
};

TEST_F(ServiceOptionsTest, OptionsAndTokenSurviveTheNextFrameProtected) {
  OpenExplorer();
  TQZServiceItem& drive = Item("TQZTestDrive");
  drive.Component().SetClientId("client-7");
  drive.Component().SetSecret("s3cr3t-value");
  drive.Component().SetRedirectUrl("http://localhost:8080/cb");
  drive.Component().SetScopes({"https://test.invalid/auth/drive.readonly", "openid"});
  // Called before the token is set, because reporting changed options drops a saved token, as the
  // end of this test shows.
  drive.OptionsModified();
  drive.Component().State().SetToken("access-token-1", "refresh-token-1", 47000.5);
  CloseExplorer();  // keeps the token obtained while it was open

  const std::string bytes = StoreBytes();
  EXPECT_THAT(bytes, HasSubstr("client-7"));
  EXPECT_THAT(bytes, Not(HasSubstr("s3cr3t")));
  EXPECT_THAT(bytes, Not(HasSubstr("access-token-1")));

  OpenExplorer();
  TQZRestService& again = Item("TQZTestDrive").Component();
  EXPECT_EQ(again.GetClientId(), "client-7");
  EXPECT_EQ(again.GetSecret(), "s3cr3t-value");
  EXPECT_EQ(again.GetRedirectUrl(), "http://localhost:8080/cb");
  EXPECT_THAT(again.Scopes(), ElementsAre("https://test.invalid/auth/drive.readonly", "openid"));
  EXPECT_EQ(again.Token(), "access-token-1");
  EXPECT_EQ(again.Refresh(), "refresh-token-1");
  EXPECT_TRUE(Item("TQZTestDrive").IsConfigured());

  // Any change of the options drops the saved token.
  again.SetRedirectUrl("http://localhost:9090/cb");
  Item("TQZTestDrive").OptionsModified();
  // StoredDrive opens the key anew on each call and so sees the store as it is now. The assertion
  // stops the test before an empty optional would be dereferenced.
  ASSERT_TRUE(StoredDrive());
  EXPECT_FALSE(StoredDrive()->ValueExists("Token"));
  EXPECT_EQ(StoredDrive()->ReadString("RedirectUrl"), "http://localhost:9090/cb");
}

// A redirect URL whose port no listener can open is refused by the component; one stored before
// would stop the explorer from loading the service's options.
TEST_F(ServiceOptionsTest, StoredRedirectUrlThatNoListenerServesIsLeftOut) {
  // The expected URL comes from a fresh component, so this test holds whatever the default is.
  const std::string default_url = TQZTestDrive().GetRedirectUrl();
  {
    registry::RegistryKey key =
        registry::RegistryKey::OpenForWriting(registry::Store::CurrentUser(), DriveKey());
    key.WriteString("ClientId", "client-8");
    // 99999 lies above 65535, the highest TCP port. The client id beside it shows that the
    // remaining options still load.
    key.WriteString("RedirectUrl", "http://localhost:99999/cb");
  }
  OpenExplorer();
  const TQZRestService& drive = Item("TQZTestDrive").Component();
  EXPECT_EQ(drive.GetClientId(), "client-8");
  EXPECT_EQ(drive.GetRedirectUrl(), default_url);
}

TEST_F(ServiceOptionsTest, ApiKeyIsStoredSealedAndLoadingSavesNothing) {
  OpenExplorer();
  TQZServiceItem& mail = Item("TQZTestMail");
  mail.Component().SetApiKey("AIza-key-123");
  mail.SaveOptions();
  EXPECT_THAT(StoreBytes(), Not(HasSubstr("AIza")));
  CloseExplorer();
  // Read after the close, because closing can write as well; a later difference can then come only
  // from opening and reading.
  const std::string before = StoreBytes();

  OpenExplorer();
  EXPECT_EQ(Item("TQZTestMail").Component().GetApiKey(), "AIza-key-123");
  EXPECT_EQ(Item("TQZTestMail").Component().GetClientId(), "");
  EXPECT_EQ(StoreBytes(), before);  // reading the options wrote nothing back
}

// A stored token the component refuses no longer stops the explorer.
TEST_F(ServiceOptionsTest, RefusedStoredTokenIsDeletedAndTheFrameGoesOn) {
  TQZTestDrive keyed;
  // The key is set before the record is made. The record thus comes from the right class but from
  // a component with a different API key.
  keyed.SetApiKey("another-key");
  keyed.State().SetToken("foreign", "", 47000.0);
  const registry::Binary foreign = TokenRecord(keyed);
  TQZTestMail good;
  good.State().SetToken("mail-token", "mail-refresh", 47000.0);
  const registry::Binary good_record = TokenRecord(good);

  struct Row {
    const char* what;
    registry::Binary record;
  };
  // The last row keeps the first 6 bytes of a record that is accepted when whole, so it begins
  // correctly and ends too soon.
  const Row kRows[] = {{"unknown version", {9, 0, 0, 0}},
                       {"another API key", foreign},
                       {"cut short", registry::Binary(good_record.begin(), good_record.begin() + 6)}};
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    StoreToken("TQZTestDrive", row.record);
    // The mail service gets a good record in each pass, as proof that one refused token does not
    // keep another from loading.
    StoreToken("TQZTestMail", good_record);
    ASSERT_NO_THROW(OpenExplorer());
    EXPECT_EQ(Item("TQZTestDrive").Component().Token(), "");
    ASSERT_TRUE(StoredDrive());
    EXPECT_FALSE(StoredDrive()->ValueExists("Token"));
    EXPECT_EQ(Item("TQZTestMail").Component().Token(), "mail-token");  // the others load on
    CloseExplorer();
  }
}

TEST_F(ServiceOptionsTest, TamperedSecretReadsAbsent) {
  OpenExplorer();
  Item("TQZTestDrive").Component().SetClientId("client-7");
  Item("TQZTestDrive").Component().SetSecret("s3cr3t-value");
  Item("TQZTestDrive").SaveOptions();
  CloseExplorer();
  {
    registry::RegistryKey key =
        registry::RegistryKey::OpenForWriting(registry::Store::CurrentUser(), DriveKey());
    registry::Binary sealed = *key.ReadBinary("Secret");
    // Flips the lowest bit of the last byte, for example 0x41 to 0x40. That is enough for the
    // secret to read as empty, while the client id under the same key still loads.
    sealed.back() ^= 1;
    key.WriteBinary("Secret", sealed);
  }
  OpenExplorer();
  EXPECT_EQ(Item("TQZTestDrive").Component().GetClientId(), "client-7");
  EXPECT_EQ(Item("TQZTestDrive").Component().GetSecret(), "");
}

}  // namespace
}  // namespace qz::apiexplorer_testing
