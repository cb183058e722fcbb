// Nullable records, any-values, uploads, downloads and value holders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.DataTypesTest.h"
#include "platform/rtl/stream.h"

namespace qz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(QZNullableTest, NullReadsAsTheEmptyValue) {
  // A new record is null, so the default is used. Zero is a value like any other and suppresses
  // it, until assigning QZNull takes it away again.
  QZInteger i;
  EXPECT_EQ(i.ValueOrDefault(5), 5);
  i = 0;
  EXPECT_EQ(i.ValueOrDefault(5), 0);
  i = QZNull;
  // Null has two readings: the conversion quietly yields 0, while Value() throws. Code that must
  // tell null from zero cannot use the conversion.
  EXPECT_EQ(static_cast<std::int32_t>(i), 0);
  EXPECT_THAT([&] { i.Value(); }, ThrowsMessage<EQZNullError>(StrEq("Value is null")));
}

// Comparing with a literal once could not pick between the std::string and the record forms.
TEST(QZNullableTest, StringsCompareWithLiteralsAsWithStdString) {
  struct Row {
    QZString value;
    const char* text;
    bool equal;
  };
  // A null string equals no text, not even the empty one.
  const Row kRows[] = {
      {"abc", "abc", true}, {"abc", "abd", false}, {"abc", "ab", false},
      {"", "", true},       {QZNull, "", false},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.text);
    // The std::string form sets the expected answer; the literal on either side and the negated
    // form must agree with it.
    EXPECT_EQ(row.value == std::string(row.text), row.equal);
    EXPECT_EQ(row.value == row.text, row.equal);
    EXPECT_EQ(row.text == row.value, row.equal);
    EXPECT_EQ(row.value != row.text, !row.equal);
  }
  const QZString abc = "abc";
  EXPECT_TRUE(abc == "abc");
  EXPECT_TRUE("abc" == abc);
  EXPECT_TRUE(abc != "abd");
  EXPECT_EQ(abc, "abc");
}

TEST(QZAnyTest, HoldsJsonText) {
  EXPECT_EQ(QZAny::FromJson("  null ").GetJson(), "null");
  EXPECT_FALSE(QZAny::FromJson("null").GetHasValue());
  EXPECT_EQ(QZAny::FromJson(" {} ").GetJson(), "{}");
  EXPECT_EQ(QZAny("say \"hi\"/").GetJson(), R"("say \"hi\"\/")");
  EXPECT_EQ(QZAny(2.5).GetJson(), "2.5");
  // This is 2^53 + 1, which a double cannot hold; a detour through one would print
  // 9007199254740992.
  EXPECT_EQ(QZAny(std::int64_t{9007199254740993}).GetJson(), "9007199254740993");
  EXPECT_EQ(QZAny(true).GetJson(), "true");
  EXPECT_EQ(QZAny(QZNull).GetJson(), "null");
  struct Row {
    const char* text;
    bool valid;
  };
  for (const Row& row : {Row{"[1, 2]", true}, Row{"[1, 2", false}, Row{"", false},
                         Row{"1, \"y\": 2", true}, Row{"tru", false}}) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(QZAny::IsValidJson(row.text), row.valid);
  }
}

TEST(TQZValDataTest, CopiesShareStorageAndClearFreesOnlyOwnedObjects) {
  QZList<QZString> list;
  list.Add("x");
  TQZValData source{};
  // A raw pointer that adds no reference: the list still holds the only one, so source needs no
  // clearing.
  source.p = list.Untyped().Data();
  TQZValData copy{};
  // The copy takes a reference to the same storage, which raises the count from 1 to 2; Clear
  // below gives just that one back.
  TQZValData::CopyNotNull(TypeOf<QZList<QZString>>(), copy, source);
  EXPECT_EQ(copy.p, source.p);
  EXPECT_EQ(list.Untyped().Data()->RefCount(), 2);
  copy.Clear(TypeOf<QZList<QZString>>(), true);
  EXPECT_EQ(list.Untyped().Data()->RefCount(), 1);

  auto object = std::make_unique<TQZObjectA>();
  TQZValData cell{};
  cell.p = object.get();
  cell.Clear(TypeOf<TQZObjectA>(), false);  // not owned: the object stays alive
  EXPECT_EQ(cell.p, nullptr);
  // Writing to the object touches its memory, so a sanitizer build would report it if Clear had
  // freed it.
  object->SetPropInt(1);
}

TEST(QZUploadTest, CopiesShareDataOnceItExists) {
  rtl::MemoryStream stream;
  QZUpload early;
  // Copied while there is nothing to share, so the two records stay separate, and the stream set
  // next reaches only early.
  QZUpload copy = early;
  early.SetStream(&stream);
  EXPECT_EQ(copy.GetStream(), nullptr);  // no data to share yet
  // By now early has data, so this copy shares it and sees the MIME type that is set afterwards.
  QZUpload late = early;
  early.SetMimeType("text/plain");
  EXPECT_EQ(late.GetMimeType(), "text/plain");
  QZUpload typed_only;
  typed_only.SetMimeType("image/png");
  // A MIME type without a stream is enough to count as content.
  EXPECT_FALSE(typed_only.IsEmpty());
  EXPECT_TRUE(QZUpload(QZEmpty).IsEmpty());
  QZDownload download;
  EXPECT_THAT([&] { download.CheckStream(); },
              ThrowsMessage<EQZStreamError>(StrEq("Stream not specified")));
  download.SetStream(&stream);
  EXPECT_EQ(download.CheckStream(), &stream);
}

TEST(TQZValueHolderTest, OwnsObjectsOnlyWhenAsked) {
  TQZObjectA* kept = nullptr;
  {
    TQZValueHolder holder(TypeOf<TQZObjectA>(), false);
    holder.Set<TQZObjectA>(std::make_unique<TQZObjectA>());
    kept = holder.Get<TQZObjectA>();
  }
  // The holder did not own the object, so the test has to take it over or it would leak.
  std::unique_ptr<TQZObjectA> owned(kept);  // survived the holder
  {
    TQZValueHolder holder(TypeOf<TQZObjectA>(), true);
    holder.Set<TQZObjectA>(std::make_unique<TQZObjectA>());
    EXPECT_EQ(holder.ToString(), "{}");
  }  // freed with the holder (the sanitizer build checks)
  TQZValueHolder text(TypeOf<QZString>(), true);
  EXPECT_EQ(text.ToString(), "null");
  text.Set<QZString>("abc");
  // A string comes out as bare text, without the quotes JSON would give it.
  EXPECT_EQ(text.ToString(), "abc");
  EXPECT_EQ(text.Get<QZString>(), "abc");
}

TEST(TQZValueHolderTest, ListHoldersMaterialiseOnReferenceAccess) {
  TQZValueHolder holder(TypeOf<QZList<QZString>>(), true);
  holder.Set<QZList<QZString>>(QZList<QZString>());
  // A list that was never filled has no storage yet, and the holder counts that as no value.
  EXPECT_FALSE(holder.HasValue());
  TQZValData* p = nullptr;
  // Asking for a reference creates the storage, and p then points at the holder's own cell.
  EXPECT_TRUE(holder.GetByRef(p));
  ASSERT_NE(p->p, nullptr);
  // The temporary list wraps the same storage, so what it adds is still in the holder after it is
  // gone.
  QZList<QZString>(QZList<>(TQZRefPtr(static_cast<IQZListData*>(p->p)))).Add("x");
  EXPECT_TRUE(holder.HasValue());
  // Copies made with GetVar share the list's storage.
  TQZVariable copy;
  holder.GetVar(copy);
  EXPECT_EQ(copy.data.p, p->p);
  // The variable is released through its type, which knows what the raw pointer refers to.
  TypeOf<QZList<QZString>>()->ClearVariable(copy);
}

}  // namespace
}  // namespace qz
