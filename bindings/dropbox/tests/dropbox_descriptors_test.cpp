// The registered descriptors of the Dropbox binding equal the strings its definition file keeps:
// every data class, every operation record and the service, with references of the right kind
// pointing at the right types, and the parsed service listing its hosts, scopes and operations.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <map>
#include <string>
#include <string_view>

#include "bindings/dropbox/QZ.Connection.DropBox.h"
#include "bindings/dropbox/internal/dropbox_generated.h"

namespace qz {
namespace {

namespace dom = simdjson::dom;

class DropBoxDescriptorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    definition_ = parser_.load(QZ_DROPBOX_DEFINITION);
    for (const TQZTypeNode* node : dropbox_internal::DataTypeNodes()) {
      types_[Unqualified(node->name)] = node;
    }
    for (const TQZTypeNode* node : dropbox_internal::OperationNodes()) {
      records_[Unqualified(node->name)] = node;
    }
  }

  static std::string Unqualified(std::string_view name) {
    return std::string(name.substr(name.rfind('.') + 1));
  }

  // The type a definition file's reference names: a data class or "TQZDropBox.T<operation>".
  const TQZTypeInfo* Named(std::string_view name) const {
    const std::string last = Unqualified(name);
    const auto& table = name.starts_with("TQZDropBox.") ? records_ : types_;
    return TQZTypeInfo::GetRef(*table.at(last));
  }

  // A reference as the definition file spells it: "\"text\"" for a string, a type name, the
  // class itself first; placeholders are checked by kind only.
  void ExpectRef(const TQZRef& ref, std::string_view spelled, bool is_class, bool is_union) const {
    SCOPED_TRACE(spelled);
    if (is_class) {
      EXPECT_EQ(ref.Kind(), is_union ? TQZRef::TKind::kUnionClass : TQZRef::TKind::kObjectClass);
    } else if (spelled.starts_with('"')) {
      ASSERT_EQ(ref.Kind(), TQZRef::TKind::kString);
      EXPECT_EQ(std::string_view(ref.Text()), spelled.substr(1, spelled.size() - 2));
    } else if (spelled == "<ExecProc>") {
      EXPECT_EQ(ref.Kind(), TQZRef::TKind::kExec);
    } else if (spelled.starts_with('<') || spelled.starts_with("ROOT_") ||
               spelled.starts_with("MANAGE_")) {
      EXPECT_EQ(ref.Kind(), TQZRef::TKind::kString);
    } else if (spelled == "TQZDropBoxState") {
      ASSERT_EQ(ref.Kind(), TQZRef::TKind::kStateClass);
      EXPECT_EQ(ref.StateClass()(), TQZDropBoxState::ClassRef());
    } else {
      ASSERT_EQ(ref.Kind(), TQZRef::TKind::kType);
      EXPECT_EQ(ref.Type()(), Named(spelled));
    }
  }

  void ExpectNode(const TQZTypeNode& node, std::string_view descriptor, dom::array refs,
                  bool has_class, bool is_union) {
    EXPECT_EQ(node.descriptor, descriptor);
    ASSERT_EQ(node.refs.size(), refs.size());
    std::size_t i = 0;
    for (dom::element ref : refs) {
      ExpectRef(node.refs[i], ref.get_string().value(), has_class && i == 0, is_union);
      ++i;
    }
  }

  dom::parser parser_;
  dom::element definition_;
  std::map<std::string, const TQZTypeNode*> types_, records_;
};

TEST_F(DropBoxDescriptorTest, DataClassesRegisterTheKeptDescriptors) {
  ASSERT_EQ(types_.size(), 304u);
  for (dom::element type : definition_["types"].get_array()) {
    const std::string name(type["name"].get_string().value());
    SCOPED_TRACE(name);
    ExpectNode(*types_.at(name), type["descriptor"].get_string().value(),
               type["refs"].get_array().value(), true,
               type["kind"].get_string().value() == "union");
  }
}

TEST_F(DropBoxDescriptorTest, OperationRecordsRegisterTheKeptDescriptors) {
  ASSERT_EQ(records_.size(), 109u);
  for (dom::element op : definition_["operations"].get_array()) {
    const std::string name(op["name"].get_string().value());
    SCOPED_TRACE(name);
    const TQZTypeNode& node = *records_.at("T" + name);
    ExpectNode(node, op["descriptor"].get_string().value(), op["refs"].get_array().value(), false,
               false);
    auto* type = static_cast<const QZObject::TTypeInfo*>(TQZTypeInfo::GetRef(node));
    EXPECT_EQ(type->DefConf(), op["configuration"].get_string().value());
    EXPECT_TRUE(type->Confs().empty());
    EXPECT_EQ(type->Description(), op["description"].get_string().value());
    EXPECT_NE(type->ExecProc(), nullptr);
  }
}

TEST_F(DropBoxDescriptorTest, ServiceRegistersTheKeptDescriptorAndListsItsOperations) {
  ExpectNode(TQZDropBox::type_node, definition_["service_descriptor"].get_string().value(),
             definition_["service_refs"].get_array().value(), false, false);
  EXPECT_EQ(TQZDropBox::type_node.descriptor.size(), 2264u);
  EXPECT_EQ(TQZDropBox::type_node.refs.size(), 200u);

  bool listed = false;
  for (const TQZTypeNode* service : TQZTypeInfo::Services())
    listed |= service == &TQZDropBox::type_node;
  EXPECT_TRUE(listed);

  auto* service =
      static_cast<const TQZServiceTypeInfo*>(TQZTypeInfo::GetRef(TQZDropBox::type_node));
  EXPECT_EQ(service->Server(), "api.dropboxapi.com");
  EXPECT_EQ(service->StateClass(), TQZDropBoxState::ClassRef());
  ASSERT_EQ(service->Scopes().size(), 2u);
  EXPECT_EQ(service->Scopes()[0].scope, "root_readwrite");
  EXPECT_TRUE(service->Scopes()[0].is_default);
  EXPECT_EQ(service->Scopes()[1].scope, "manage_enterprise");
  EXPECT_FALSE(service->Scopes()[1].is_default);

  const dom::array ops = definition_["operations"].get_array();
  ASSERT_EQ(service->Operations().size(), ops.size());
  std::size_t i = 0;
  for (dom::element op : ops) {
    const TQZServiceTypeInfo::TOper& oper = service->Operations()[i++];
    const std::string name(op["name"].get_string().value());
    SCOPED_TRACE(name);
    EXPECT_EQ(oper.name, name);
    EXPECT_EQ(oper.request, TQZTypeInfo::GetRef(*records_.at("T" + name)));
    const std::string_view kind = op["result"]["kind"].get_string();
    if (kind == "none") {
      EXPECT_EQ(oper.response, nullptr);
    } else if (kind == "download") {
      EXPECT_EQ(oper.response, TQZTypeInfo::GetPrimitive(vkDownload));
    } else {
      std::string_view result = op["result"]["type"].get_string();
      const TQZTypeInfo* element = Named(result.substr(result.rfind(' ') + 1));
      EXPECT_EQ(oper.response, kind == "list" ? element->GetListOf() : element);
    }
  }
}

}  // namespace
}  // namespace qz
