// Tests of DOS names as UTF-8, CSV fields and JSON strings.
#include "dos/text_export.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string cp437(std::string_view text, Glyphs glyphs = Glyphs::high) {
  std::string out;
  append_cp437_utf8(out, text, glyphs);
  return out;
}
std::string csv(std::string_view text) {
  std::string out;
  append_csv_field(out, text);
  return out;
}
std::string json(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}
std::string host(std::string_view text) {
  std::string out;
  append_xml_host_text(out, text);
  return out;
}
}  // namespace

TEST(TextExport, HighBytesAreTheirCodePage437Characters) {
  EXPECT_EQ(cp437("MAIN.C"), "MAIN.C");
  // FFh is the no-break space, written as an escape since it would look like a blank here.
  EXPECT_EQ(cp437("\x80\x81\x9B\x9E\xB0\xC9\xDB\xE1\xE3\xFB\xFF"), "Çü¢₧░╔█ßπ√\u00A0");
  // With the default `Glyphs::high`, control bytes pass through unchanged.
  EXPECT_EQ(cp437("\x01\x1F\x7F"), "\x01\x1F\x7F");
  EXPECT_EQ(cp437("\x01\x0A\x1F\x7F", Glyphs::high_and_control), "☺◙▼⌂");
}

TEST(TextExport, CsvFieldsAreQuotedOnlyWhereTheyMustBe) {
  EXPECT_EQ(csv("main"), "main");
  EXPECT_EQ(csv(""), "");
  EXPECT_EQ(csv("*total"), "*total");
  EXPECT_EQ(csv("a,b"), "\"a,b\"");
  EXPECT_EQ(csv("say\"hi"), "\"say\"\"hi\"");
  // Line ends inside the quotes stay as they are; only the field around them changes.
  EXPECT_EQ(csv("cr\rlf\n"), "\"cr\rlf\n\"");
  EXPECT_EQ(csv("tab\t"), "\"tab\t\"");
  EXPECT_EQ(csv("\x01"), "\"\x01\"");
  EXPECT_EQ(csv("caf\x82"), "café");
  EXPECT_EQ(csv("\x82,"), "\"é,\"");
  // 7Fh is a control byte but not below 20h, so it brings no quotes.
  EXPECT_EQ(csv("del\x7F"), "del\x7F");
}

TEST(TextExport, JsonStringsEscapeQuotesBackslashesAndControlBytes) {
  EXPECT_EQ(json("main"), "\"main\"");
  EXPECT_EQ(json(""), "\"\"");
  EXPECT_EQ(json("a\"b\\c"), "\"a\\\"b\\\\c\"");
  // The newline takes the same four-digit form as the others, not the short \n that JSON also
  // allows.
  EXPECT_EQ(json("\x01\n\x1F"), "\"\\u0001\\u000A\\u001F\"");
  EXPECT_EQ(json("\x82t\xE9"), "\"étΘ\"");
  // JSON permits an escaped slash but does not require it.
  EXPECT_EQ(json("/"), "\"/\"");
}

TEST(TextExport, HostNamesKeepTheirUtf8AndReplaceWhatXmlCannotHold) {
  EXPECT_EQ(host("day 1/mon.rpt"), "day 1/mon.rpt");
  EXPECT_EQ(host("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"), "café € 😀 \U0010FFFF");
  EXPECT_EQ(host("a<b&c"), "a&lt;b&amp;c");
  EXPECT_EQ(host("tab\there\r\n"), "tab\there\r\n");
  // One U+FFFD for each maximal ill-formed subpart: a lone continuation byte, a lead
  // that can start nothing, a sequence cut short (at the end, or by a byte that cannot
  // go on with it), an overlong form, a surrogate, a code above U+10FFFF.
  const struct {
    const char* bytes;
    const char* text;
  } ILL_FORMED[] = {
      {"\x82", "\uFFFD"},
      {"\xC0\xAF", "\uFFFD\uFFFD"},
      {"\xC3", "\uFFFD"},
      {"\xE2\x82", "\uFFFD"},
      {"\xE2\x82x", "\uFFFDx"},
      {"\xF0\x9F\x98", "\uFFFD"},
      {"\xE0\x80\x80", "\uFFFD\uFFFD\uFFFD"},
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xF5\xFF", "\uFFFD\uFFFD"},
      {"a\xE2\x82\xE2\x82\xAC"
       "b",
       "a\uFFFD€b"},
  };
  for (const auto& [bytes, text] : ILL_FORMED) EXPECT_EQ(host(bytes), text) << bytes;
  // Well-formed, but no character of XML.
  EXPECT_EQ(host("\xEF\xBF\xBE\xEF\xBF\xBF"), "\uFFFD\uFFFD");
  EXPECT_EQ(host("\x01\x1B[8m\x7F"), "\uFFFD\uFFFD[8m\x7F");
  EXPECT_EQ(host("\xEF\xBF\xBD"), "\uFFFD");
}
