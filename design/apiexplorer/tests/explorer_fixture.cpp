/*
 * Registers two small test services during static initialisation and hosts explorer frames that
 * list them. The services are described by constant type nodes, whose strings name the members and
 * whose reference tables supply hosts, texts, scopes and operation types. A test calls
 * OpenExplorer first, as Item and the pages reach the frame through the shared shell pointer.
 * Navigation is posted, so Settle must run before its result can be checked.
 */
#include "design/apiexplorer/tests/explorer_fixture.h"

#include "core/datatypes/service_state.h"
#include "platform/ui/application.h"
#include "platform/ui/frame.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::apiexplorer_testing {
namespace {

// Each number makes a distinct class with a node of its own, so one template serves all the
// operations; the specializations below fill in the nodes.
template <int N>
struct TestOperation {
  static TQZTypeNode type_node;
};

// The tables hold this function's address instead of its result, so they can be constants and the
// type info is looked up only when the function is called.
template <class T>
const TQZTypeInfo* NodeType() {
  return TQZTypeInfo::GetRef(T::type_node);
}

// The text has no final full stop; the page tests expect "Lists the user's files." with one.
constexpr TQZRef kListRefs[] = {"Lists the user's files"};
constexpr TQZRef kGetRefs[] = {"Gets a file's metadata or content by ID."};
constexpr TQZRef kAboutRefs[] = {""};
constexpr TQZRef kSendRefs[] = {"Sends the specified message"};
constexpr TQZRef kForwardRefs[] = {"Adds a forwarding address once its owner confirms it"};
template <>
constinit TQZTypeNode TestOperation<1>::type_node{"Test.Files_List", "O<.dsr>@<q>S", kListRefs};
template <>
constinit TQZTypeNode TestOperation<2>::type_node{"Test.Files_Get", "O<.dsr>@<fileId>S", kGetRefs};
template <>
constinit TQZTypeNode TestOperation<3>::type_node{"Test.About_Get", "O<.dsr>@", kAboutRefs};
template <>
constinit TQZTypeNode TestOperation<4>::type_node{"Test.Messages_Send", "O<.dsr>@", kSendRefs};
template <>
constinit TQZTypeNode TestOperation<5>::type_node{
    "Test.Users_Settings_ForwardingAddresses_CreateAfterVerification", "O<.dsr>@", kForwardRefs};

// The entries follow the order of the @ marks in the service's type string, one for each: state,
// host, description, two scopes and three operations make eight. Adding or moving a member means
// changing both.
constexpr TQZRef kDriveRefs[] = {TQZRef(&TQZServiceState::ClassRef),
                                 "drive.test.invalid",
                                 "Manages files in a test drive",
                                 "https://test.invalid/auth/drive",
                                 "https://test.invalid/auth/drive.readonly",
                                 static_cast<TQZTypeFunc>(&NodeType<TestOperation<1>>),
                                 static_cast<TQZTypeFunc>(&NodeType<TestOperation<2>>),
                                 static_cast<TQZTypeFunc>(&NodeType<TestOperation<3>>)};
// Five entries for the five @ marks of the mail service's type string.
constexpr TQZRef kMailRefs[] = {TQZRef(&TQZServiceState::ClassRef), "mail.test.invalid",
                                "Reads and sends test mail.",
                                static_cast<TQZTypeFunc>(&NodeType<TestOperation<4>>),
                                static_cast<TQZTypeFunc>(&NodeType<TestOperation<5>>)};

// The constant exists for its initialiser: the comma expression makes both AddService calls before
// main and then yields true. The nodes are constinit, so they are complete by then although they
// are defined further down.
[[maybe_unused]] const bool kListed =
    (TQZTypeInfo::AddService(TQZTestDrive::type_node, &TQZTestDrive::StaticClass),
     TQZTypeInfo::AddService(TQZTestMail::type_node, &TQZTestMail::StaticClass), true);

}  // namespace

constinit TQZTypeNode TQZTestDrive::type_node{
    "Test.Explorer.TQZTestDrive",
    "R<.stt>@<.svr>@<.dsr>@<.scp>@[D]<.scp>@<Files_List>@V<Files_Get>@V<About_Get>@V", kDriveRefs};
constinit TQZTypeNode TQZTestMail::type_node{
    "Test.Explorer.TQZTestMail",
    "R<.stt>@<.svr>@<.dsr>@<Messages_Send>@V"
    "<Users_Settings_ForwardingAddresses_CreateAfterVerification>@V",
    kMailRefs};
QZ_DEFINE_COMPONENT_CLASS(TQZTestDrive, TQZRestService)
QZ_DEFINE_COMPONENT_CLASS(TQZTestMail, TQZRestService)

ExplorerTest::ExplorerTest() : xdg_config_home_("XDG_CONFIG_HOME", config_.path().string()) {
  // The user interface has to be up before the first form is made.
  ui::testing::EnsureGuiForTests();
  ui::Screen::SetSize(1920, 1200);  // a display that holds the whole window
}

// Closes the explorer while the configuration folder and the environment variable still exist,
// since members go only after this body.
ExplorerTest::~ExplorerTest() {
  CloseExplorer();
  ui::Screen::SetSize(0, 0);
}

TQZShellFrame& ExplorerTest::OpenExplorer() {
  CloseExplorer();
  form_ = std::make_unique<ui::Form>(nullptr);
  form_->SetBounds(0, 0, 1000, 640);
  // The form owns the frame, so the raw pointer is valid only until the form is reset.
  shell_ = ui::NewOwned<TQZShellFrame>(*form_);
  shell_->SetParent(form_.get());
  shell_->SetAlign(ui::Align::alClient);
  form_->Show();
  // The first page is shown by posted navigation; without this the stack would not be ready for
  // the caller.
  Settle();
  return *shell_;
}

void ExplorerTest::CloseExplorer() {
  // Destroys the frame along with its form, and the pointer is cleared right after. With no form
  // open this does nothing, so closing twice is fine.
  form_.reset();
  shell_ = nullptr;
  Settle();
}

void ExplorerTest::Settle() { ui::Application::ProcessMessages(); }

std::unique_ptr<TQZShellPage> ExplorerTest::PlainPage(const std::string& caption) {
  return std::make_unique<TQZShellPage>(caption, std::make_unique<ui::Frame>(nullptr), nullptr,
                                        nullptr, nullptr);
}

// Needs an open explorer. The name must match exactly, including case, and the first match wins;
// an unknown name throws, which ends the test at the lookup.
TQZServiceItem& ExplorerTest::Item(const std::string& name) {
  for (int i = 0; i < shell_->ServiceCount(); ++i) {
    if (shell_->Services(i)->Name() == name) return *shell_->Services(i);
  }
  throw std::runtime_error("no service item " + name);
}

}  // namespace qz::apiexplorer_testing
