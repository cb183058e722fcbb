#include "core/http/http_form.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(TQZHttpFormTest, JoinsEncodedPairsWithAmpersands) {
  auto form = TQZHttpForm::BeginForm();
  form.Prop("grant type", "a/b c").Prop("x", "").Prop("n~", "\xC3\xA4").EndForm();
  EXPECT_EQ(form.ToString(), "grant+type=a%2Fb+c&x=&n%7E=%C3%A4");
  const std::string text = form.ToString();
  EXPECT_EQ(form.ToUrlEncoded(), rtl::Bytes(text.begin(), text.end()));
}

TEST(TQZHttpFormTest, CopiesShareOneForm) {
  auto form = TQZHttpForm::BeginForm();
  auto copy = form;
  copy.Prop("a", "1");
  form.Prop("b", "2");
  EXPECT_EQ(copy.ToString(), "a=1&b=2");
  EXPECT_EQ(TQZHttpForm::BeginForm().ToString(), "");
}

}  // namespace
}  // namespace qz
