// Every operation of every registered service, run generically: each parameter set to a sample
// value of its type, the default configuration applied against a loopback server that stands in
// for every host the service uses, the request sent, and method, path and query checked; then
// each further configuration applied on top and sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.Http.h"
#include "platform/rtl/stream.h"
#include "tests/support/loopback_server.h"

namespace qz {
namespace {

using testing::LoopbackServer;
using testing::RecordedRequest;

constexpr char kSample[] = "sample";

// Sets every parameter of a request's parameter object to a sample value of its type.
class SampleFiller {
 public:
  void Fill(QZObject* data, const QZObject::TTypeInfo& type) {
    for (const QZObject::TProperty& prop : type.Props()) Set(data, prop);
  }

 private:
  void Set(QZObject* o, const QZObject::TProperty& prop) {
    using D = QZObject::TData;
    const TQZTypeInfo* t = prop.type;
    switch (t->Kind()) {
      case vkString:
        D::SetS(o, prop.id, QZString(kSample));
        break;
      case vkInteger:
        D::SetI(o, prop.id, 1);
        break;
      case vkInt64:
        D::SetL(o, prop.id, 2);
        break;
      case vkBoolean:
        D::SetB(o, prop.id, true);
        break;
      case vkFloat:
        D::SetF(o, prop.id, 1.5);
        break;
      case vkDateTime:
        D::SetT(o, prop.id, 45000.5);
        break;
      case vkDate:
        D::SetD(o, prop.id, 45000);
        break;
      case vkAny:
        D::SetY(o, prop.id, QZAny(kSample));
        break;
      case vkUpload:
        D::SetU(o, prop.id, QZUpload(&upload_));
        break;
      case vkObject:
        D::SetO(o, prop.id, static_cast<const QZObject::TTypeInfo*>(t)->CreateInstance());
        break;
      case vkUnion:
        SelectTag(D::GetN(o, prop.id));
        break;
      case vkList: {
        QZList<> list = D::GetA(o, prop.id);  // one element, so that query lists expand
        TQZValData* p = nullptr;
        const TQZTypeInfo* elem = list.Data()->ElemType();
        if (IsPrimitive(elem) && list.Add(true, p)) Write(elem, p);
        break;
      }
      case vkMap: {
        QZMap<> map = D::GetM(o, prop.id);
        TQZValData* p = nullptr;
        const TQZTypeInfo* elem = map.Data()->ElemType();
        if (IsPrimitive(elem) && map.SetItem("key", true, p)) Write(elem, p);
        break;
      }
      default:
        break;
    }
  }

  // The first tag without value, so that the union has a JSON form without further samples.
  static void SelectTag(QZUnion* u) {
    for (const QZUnion::TTag& tag : QZUnion::TData::Type(u)->Tags()) {
      if (!tag.type) return QZUnion::TData::SetV(u, tag.id, true);
    }
  }

  static bool IsPrimitive(const TQZTypeInfo* t) { return t->Kind() <= vkDate; }
  static void Write(const TQZTypeInfo* elem, TQZValData* p) {
    switch (elem->Kind()) {
      case vkString:
        p->SetStr(kSample);
        break;
      case vkInteger:
        p->i = 1;
        break;
      case vkInt64:
        p->l = 2;
        break;
      case vkBoolean:
        p->b = true;
        break;
      default:
        p->f = 45000;
        break;
    }
  }

  rtl::MemoryStream upload_{rtl::Bytes{'d', 'a', 't', 'a'}};
};

// The host of an absolute URL at the start of a configuration ('RP"https://host/..."'), or "".
std::string AbsoluteHost(const std::string& config) {
  static const std::regex kAbsolute(R"(^R."https?://([^/"]+))");
  std::smatch match;
  return std::regex_search(config, match, kAbsolute) ? match[1].str() : std::string();
}

// The path a configuration's URL template gives with the sample values, or "" when a reference
// has a kind whose text the samples do not fix.
std::string ExpectedPath(const std::string& config, const QZObject::TTypeInfo& type) {
  static const std::regex kUrl(R"(^R."(?:https?://[^/"]+)?/?([^"?]*))");
  static const std::regex kRef(R"(<\+?(\d+)>)");
  std::smatch url;
  if (!std::regex_search(config, url, kUrl)) return {};
  const std::string tmpl = url[1].str();
  std::string path = "/";
  auto last = tmpl.cbegin();
  for (auto it = std::sregex_iterator(tmpl.begin(), tmpl.end(), kRef); it != std::sregex_iterator();
       ++it) {
    path.append(last, (*it)[0].first);
    switch (type.GetPropById(std::stoi((*it)[1]))->type->Kind()) {
      case vkString:
        path += kSample;
        break;
      case vkInteger:
        path += "1";
        break;
      case vkInt64:
        path += "2";
        break;
      default:
        return {};
    }
    last = (*it)[0].second;
  }
  return path.append(last, tmpl.cend());
}

// The names a configuration's query items give: "Q<NN>" the property's, 'Q"name"' its own.
std::set<std::string> QueryNames(const std::string& config, const QZObject::TTypeInfo& type) {
  static const std::regex kQuery(R"(Q(?:<\+?(\d+)>|"([^"]*)\"))");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(config.begin(), config.end(), kQuery);
       it != std::sregex_iterator(); ++it) {
    names.insert((*it)[1].matched ? std::string(type.GetPropById(std::stoi((*it)[1]))->name)
                                : (*it)[2].str());
  }
  return names;
}

// The services in shares, a case each share, so that they run side by side and each case stays
// well within its time in a sanitizer build.
constexpr int kServiceShares = 8;

class AllOperationsTest : public ::testing::TestWithParam<int> {};

TEST_P(AllOperationsTest, EveryOperationConfiguresAndSends) {
  const auto services = TQZTypeInfo::Services();
  ASSERT_FALSE(services.empty());
  if (static_cast<std::size_t>(GetParam()) >= services.size()) GTEST_SKIP() << "no service here";
  int operations = 0;
  for (auto s = static_cast<std::size_t>(GetParam()); s < services.size(); s += kServiceShares) {
    const TQZTypeNode* node = services[s];
    SCOPED_TRACE(node->name);
    LoopbackServer server;
    TQZRestService service(*node, nullptr);
    service.SetApiKey("sample-key");  // no sign-in: the key goes in the query
    service.Http().SetHostOverride(service.ServiceType().Server(), server.Url(""));
    for (const TQZServiceTypeInfo::TOper& op : service.ServiceType().Operations()) {
      SCOPED_TRACE(op.name);
      const std::string config(op.request->DefConf());
      if (const std::string host = AbsoluteHost(config); !host.empty()) {
        service.Http().SetHostOverride(host, server.Url(""));
      }
      QZRequest request(&service, op.request);
      SampleFiller samples;  // holds the upload stream until the request is sent
      samples.Fill(request.Data(), *op.request);
      TQZHttpRequest http = request.Configure();
      ASSERT_NO_THROW(http.Execute());
      ++operations;

      const RecordedRequest sent = server.LastRequest();
      static const std::map<char, std::string> kMethods = {{'G', "GET"},   {'P', "POST"},
                                                           {'U', "PUT"},   {'D', "DELETE"},
                                                           {'A', "PATCH"}, {'O', "OPTIONS"}};
      EXPECT_EQ(sent.method, kMethods.at(config[1]));
      const std::string path = sent.target.substr(0, sent.target.find('?'));
      EXPECT_EQ(path.find_first_of("<>"), std::string::npos) << path;
      EXPECT_EQ(path.find("%3C"), std::string::npos) << path;
      if (const std::string expected = ExpectedPath(config, *op.request); !expected.empty()) {
        EXPECT_EQ(path, expected);
      }
      const std::string query = sent.target.substr(path.size());
      EXPECT_THAT(query, ::testing::StartsWith("?key=sample-key"));
      for (const std::string& name : QueryNames(config, *op.request)) {
        EXPECT_THAT(query, ::testing::HasSubstr("&" + TQZHttpClient::UrlEncode(name, true) + "="));
      }

      // The further configurations (the bodies of a media upload) apply on top of the default one.
      for (std::size_t i = 0; i < op.request->Confs().size(); ++i) {
        TQZHttpRequest upload = request.Configure();
        request.Configure(static_cast<int>(i), upload);
        ASSERT_NO_THROW(upload.Execute()) << op.request->Confs()[i];
      }
    }
  }
  EXPECT_GT(operations, 0);
}

INSTANTIATE_TEST_SUITE_P(Shares, AllOperationsTest, ::testing::Range(0, kServiceShares));

}  // namespace
}  // namespace qz
