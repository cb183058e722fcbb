#include "platform/commonlib/html_to_text.h"

#include <gtest/gtest.h>

namespace qz::commonlib {
namespace {

TEST(HTMLToTextTest, DropsTagsBreaksLinesAndDecodesReferences) {
  const struct {
    const char* html;
    const char* text;
  } cases[] = {
      {"<b>Bold</b>", "Bold"},
      {"  <I>Italic</I> ", "  Italic "},
      {"a<br>b<BR/>c", "a\r\nb\r\nc"},
      {"<p>one</p><p>two</p>", "one\r\ntwo\r\n"},
      {"&lt;b&gt; &amp; &quot;x&quot;", "<b> & \"x\""},
      {"&#65;&#x42;&#x20AC;", "AB\xE2\x82\xAC"},
      {"&nbsp;", "\xC2\xA0"},
      {"a & b &unknown; &#xD800;", "a & b &unknown; &#xD800;"},
      {"<font color=\"#FF0000\">red</font>", "red"},
      {"open <b", "open "},
  };
  for (const auto& c : cases) EXPECT_EQ(QZHTMLToText(c.html), c.text) << c.html;
}

}  // namespace
}  // namespace qz::commonlib
