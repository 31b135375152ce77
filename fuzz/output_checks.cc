// The checks of the views' and the compare's outputs.
#include "fuzz/output_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "dos/byte_source.h"
#include "merger/report_reader.h"
#include "run/message_stream.h"
#include "stats/file_table.h"
#include "tests/support/memory_streams.h"

namespace {
// The output with every byte outside printable ASCII as \xHH, cut to what a finding needs.
std::string escaped(std::string_view text) {
  // The limit counts bytes of the input, not of the result, which can be up to four times as long
  // because one byte may become \xHH. A longer text is cut there and marked with dots.
  constexpr std::size_t SHOWN = 4000;
  std::string out;
  for (std::size_t index = 0; index < text.size() && index < SHOWN; ++index) {
    auto byte = static_cast<unsigned char>(text[index]);
    if (byte == '\n') {
      // A newline shows as a visible \n and then really breaks the line, so the dump keeps the
      // line structure of the output.
      out += "\\n\n";
    } else if (byte < 0x20 || byte >= 0x7F || byte == '\\') {
      // The backslash is escaped along with the controls, so that a literal \x41 in the output
      // shows as \x5Cx41 and can't be mistaken for an escape made here.
      static constexpr char DIGITS[] = "0123456789ABCDEF";
      out += "\\x";
      out += DIGITS[byte >> 4];
      out += DIGITS[byte & 15];
    } else {
      out += static_cast<char>(byte);
    }
  }
  if (text.size() > SHOWN) out += "...";
  return out;
}

// Decodes the UTF-8 sequence at `index`, moving past it; false where none is well formed.
bool next_code_point(std::string_view text, std::size_t& index, char32_t& code) {
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  // Callers must pass an index inside the text, since the lead byte is read before any length
  // test.
  const unsigned char lead = byte(index);
  std::size_t length = 1;
  if (lead < 0x80) {
    code = lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    // C0 and C1 are kept out of this range because they could only start overlong forms of codes
    // below 0x80. Like stray continuation bytes and F5 to FF, they end in the final branch.
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return false;
  }
  // The index moves only after the whole sequence has passed, so on failure it still points at the
  // lead byte, which is the position that the callers report.
  if (text.size() - index < length) return false;
  for (std::size_t at = index + 1; at < index + length; ++at) {
    if ((byte(at) & 0xC0) != 0x80) return false;
    code = (code << 6) | (byte(at) & 0x3Fu);
  }
  // Indexed by sequence length, this refuses overlong forms. E0 80 80 decodes to 0, below the
  // 0x800 that three bytes must reach. ED A0 80 gives the surrogate 0xD800, and F4 90 80 80 gives
  // 0x110000, past the last code point.
  constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < SMALLEST[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
  index += length;
  return true;
}

// Encodes without checking, so the code must be at most 0x10FFFF and no surrogate; both callers
// make sure of that first. For example 0xE9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void append_utf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A recursive descent over one JSON text; every fault aborts with the whole output shown.
class JsonParser {
 public:
  JsonParser(std::string_view text, const char* what) : text_(text), what_(what) {}

  JsonValue document() {
    skip_blanks();
    JsonValue value = parse_value(0);
    skip_blanks();
    expect(at_ == text_.size(), "text after the document");
    return value;
  }

 private:
  // The writers nest three deep; a bound keeps a broken writer from exhausting the stack.
  static constexpr int DEPTH_MAX = 64;

  // Does not return when the condition fails, because require() aborts. The parsing methods rely
  // on this: they read or step past bytes right after a check, with no error path of their own.
  void expect(bool holds, const char* fault) {
    if (holds) return;
    std::fprintf(stderr, "JSON fault at byte %zu: %s\n", at_, fault);
    require(false, what_, text_);
  }
  bool more() const { return at_ < text_.size(); }
  // The end of the text reads as NUL, which no grammar rule accepts, so a cut document fails in
  // take() or parse_number() like any wrong character.
  char peek() const { return more() ? text_[at_] : '\0'; }
  void skip_blanks() {
    while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at_;
  }
  void take(char c) {
    expect(peek() == c, "unexpected character");
    ++at_;
  }
  void take_word(std::string_view word) {
    // The substring is shortened at the end of the text, so a cut literal such as "tru" compares
    // unequal instead of reading past the end.
    expect(text_.substr(at_, word.size()) == word, "unknown literal");
    at_ += word.size();
  }

  JsonValue parse_value(int depth) {
    // The document's value has depth 0 and every array or object adds one for its items. So 64
    // nested arrays pass when the innermost is empty, and a value inside that one fails.
    expect(depth < DEPTH_MAX, "nested too deep");
    JsonValue value;
    switch (peek()) {
      case '{':
        value.kind = JsonValue::Kind::object;
        parse_object(value, depth);
        break;
      case '[':
        value.kind = JsonValue::Kind::array;
        parse_array(value, depth);
        break;
      case '"':
        value.kind = JsonValue::Kind::string;
        value.text = parse_string();
        break;
      case 't':
        // Both literals give the same kind and leave the text unset; which of the two was read is
        // not recorded.
        value.kind = JsonValue::Kind::boolean;
        take_word("true");
        break;
      case 'f':
        value.kind = JsonValue::Kind::boolean;
        take_word("false");
        break;
      case 'n':
        take_word("null");
        break;
      default:
        // Whatever starts no other value lands here, the end of the text and a stray bracket
        // included; parse_number() then fails on the missing digit.
        value.kind = JsonValue::Kind::number;
        value.text = parse_number();
        break;
    }
    return value;
  }

  void parse_object(JsonValue& value, int depth) {
    take('{');
    skip_blanks();
    if (peek() == '}') {
      ++at_;
      return;
    }
    for (;;) {
      skip_blanks();
      std::string key = parse_string();
      skip_blanks();
      take(':');
      skip_blanks();
      // Keys and items grow in step, so that the key at one index names the item at the same
      // index; JsonValue::member() depends on it. Duplicate keys are all kept.
      value.keys.push_back(std::move(key));
      value.items.push_back(parse_value(depth + 1));
      skip_blanks();
      if (peek() == '}') {
        ++at_;
        return;
      }
      take(',');
    }
  }

  void parse_array(JsonValue& value, int depth) {
    take('[');
    skip_blanks();
    if (peek() == ']') {
      ++at_;
      return;
    }
    for (;;) {
      skip_blanks();
      // After a comma a value must follow: in "[1,]" the closing bracket reaches parse_value() and
      // is refused as a number. Objects refuse a trailing comma likewise, as parse_string() wants
      // a quote.
      value.items.push_back(parse_value(depth + 1));
      skip_blanks();
      if (peek() == ']') {
        ++at_;
        return;
      }
      take(',');
    }
  }

  unsigned hex4() {
    // The position never passes the end, so the subtraction can't wrap, and the four reads below
    // need no further test.
    expect(text_.size() - at_ >= 4, "short \\u escape");
    unsigned code = 0;
    for (int digit = 0; digit < 4; ++digit) {
      char c = text_[at_++];
      unsigned value = c >= '0' && c <= '9'   ? static_cast<unsigned>(c - '0')
                       : c >= 'a' && c <= 'f' ? static_cast<unsigned>(c - 'a' + 10)
                       : c >= 'A' && c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                              : 16;
      expect(value < 16, "bad hex digit in \\u escape");
      code = code * 16 + value;
    }
    return code;
  }

  std::string parse_string() {
    take('"');
    std::string value;
    for (;;) {
      expect(more(), "unterminated string");
      char c = text_[at_];
      if (c == '"') {
        ++at_;
        return value;
      }
      // JSON lets control characters into a string only as escapes, so a raw newline or ESC from a
      // file name is a fault here.
      expect(static_cast<unsigned char>(c) >= 0x20, "control byte in a string");
      if (c != '\\') {
        char32_t code = 0;
        std::size_t start = at_;
        expect(next_code_point(text_, at_, code), "ill-formed UTF-8 in a string");
        value += text_.substr(start, at_ - start);
        continue;
      }
      ++at_;
      expect(more(), "escape at the end");
      char escape = text_[at_++];
      switch (escape) {
        case '"':
        case '\\':
        case '/':
          value += escape;
          break;
        case 'b':
          value += '\b';
          break;
        case 'f':
          value += '\f';
          break;
        case 'n':
          value += '\n';
          break;
        case 'r':
          value += '\r';
          break;
        case 't':
          value += '\t';
          break;
        case 'u': {
          char32_t code = hex4();
          if (code >= 0xD800 && code <= 0xDBFF) {
            take('\\');
            take('u');
            char32_t low = hex4();
            expect(low >= 0xDC00 && low <= 0xDFFF, "high surrogate without a low one");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else {
            expect(code < 0xDC00 || code > 0xDFFF, "lone low surrogate");
          }
          append_utf8(value, code);
          break;
        }
        default:
          expect(false, "unknown escape");
      }
    }
  }

  // Returns the number as written rather than converted, so that no digit is lost to rounding.
  std::string parse_number() {
    std::size_t start = at_;
    auto digits = [&] {
      std::size_t first = at_;
      while (more() && peek() >= '0' && peek() <= '9') ++at_;
      return at_ - first;
    };
    if (peek() == '-') ++at_;
    std::size_t first = at_;
    std::size_t count = digits();
    expect(count > 0, "not a value");
    // The first digit is taken after the sign, so "-01" is refused as well as "012", while "0" and
    // "-0.5" pass with a single digit before the point.
    expect(count == 1 || text_[first] != '0', "leading zero");
    if (peek() == '.') {
      ++at_;
      expect(digits() > 0, "no digit after the point");
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      expect(digits() > 0, "no digit in the exponent");
    }
    return std::string(text_.substr(start, at_ - start));
  }

  std::string_view text_;
  const char* what_;
  std::size_t at_ = 0;
};

// The elements the writers make, and the attributes they give them: anything else in an
// output came from the data.
const std::set<std::string_view> SVG_ELEMENTS = {"svg", "title", "desc", "rect", "text", "g", "line"};
// Allowed in a page on top of the SVG elements, since a page may hold charts; in a plain SVG these
// names are refused. A new element in a writer must be added to the right set, or tag() aborts.
const std::set<std::string_view> PAGE_ELEMENTS = {"html",  "head",  "meta",   "title", "style",   "body",
                                                  "h1",    "p",     "figure", "table", "caption", "thead",
                                                  "tbody", "tfoot", "tr",     "th",    "td"};
// One list serves all elements: tag() doesn't check which attribute belongs to which element. The
// comparison is exact in case, as for viewBox.
const std::set<std::string_view> ATTRIBUTES = {
    "xmlns",       "width",        "height",      "viewBox", "role",   "aria-labelledby",
    "font-family", "font-size",    "font-weight", "id",      "x",      "y",
    "fill",        "class",        "x1",          "y1",      "x2",     "y2",
    "stroke",      "stroke-width", "text-anchor", "lang",    "charset"};

// Wider than the writers' own names, so that a foreign one such as xlink:href is read whole and
// then refused for what it is.
bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ':' ||
         c == '_' || c == '.';
}

// One pass over the markup with the stack of open elements.
class MarkupScanner {
 public:
  MarkupScanner(std::string_view text, Markup markup, const char* what) : text_(text), markup_(markup), what_(what) {}

  // Returns the file names found in the markup, in document order and with references resolved.
  // tag() keeps the stack and opens an empty entry for each name; on_text() fills it.
  std::vector<std::string> scan() {
    std::string_view prolog =
        markup_ == Markup::svg ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" : "<!DOCTYPE html>\n";
    expect(text_.starts_with(prolog), "no XML declaration or doctype first");
    at_ = prolog.size();
    bool root_seen = false;
    while (at_ < text_.size()) {
      if (text_[at_] == '<') {
        // The first tag may come with nothing open; once a root has been seen, a tag outside any
        // element would start another one.
        expect(!root_seen || !stack_.empty(), "a second root element");
        tag();
        root_seen = true;
      } else {
        std::string content = text();
        expect(!stack_.empty() || content.find_first_not_of(" \n") == std::string::npos, "text outside the root");
        on_text(content);
      }
    }
    expect(root_seen && stack_.empty(), "elements left open");
    return names_;
  }

 private:
  // One entry for each element not yet closed. The child count covers only text, td and th
  // elements, which is enough to tell the name from the figures after it.
  struct Open {
    std::string name;
    bool band = false;      // a <g class="band"> of a chart
    unsigned children = 0;  // the <text>s of a band, the cells of a row
  };

  void expect(bool holds, const char* fault) {
    if (holds) return;
    std::fprintf(stderr, "markup fault at byte %zu: %s\n", at_, fault);
    require(false, what_, text_);
  }
  bool more() const { return at_ < text_.size(); }
  char peek() const { return more() ? text_[at_] : '\0'; }
  void skip_blanks() {
    while (more() && (peek() == ' ' || peek() == '\n' || peek() == '\t' || peek() == '\r')) ++at_;
  }
  std::string_view name() {
    std::size_t start = at_;
    while (more() && is_name_character(peek())) ++at_;
    expect(at_ > start, "no name");
    return text_.substr(start, at_ - start);
  }

  // Characters up to the next '<' (or, in an attribute value, the closing quote) with
  // their references resolved; only characters that XML allows.
  std::string text(char end = '<') {
    std::string content;
    // Also stops at the end of the text, so the caller reading an attribute value has to check for
    // the closing quote itself.
    while (more() && peek() != end) {
      expect(end == '<' || peek() != '<', "'<' in an attribute value");
      if (peek() == '&') {
        content += reference();
        continue;
      }
      char32_t code = 0;
      std::size_t start = at_;
      expect(next_code_point(text_, at_, code), "ill-formed UTF-8");
      expect(allowed_in_xml(code), "a character that XML forbids");
      content += text_.substr(start, at_ - start);
    }
    return content;
  }

  static bool allowed_in_xml(char32_t code) {
    // Surrogates need no test here for plain text, because next_code_point() never yields them;
    // reference() can, and tests for them separately.
    return code == 0x09 || code == 0x0A || code == 0x0D || (code >= 0x20 && code != 0xFFFE && code != 0xFFFF);
  }

  std::string reference() {
    std::size_t end = text_.find(';', at_);
    // The longest reference needed, &#x10FFFF; or &#1114111;, has its semicolon nine bytes after
    // the ampersand. The bound keeps a bare ampersand from pairing with a semicolon far down the
    // text.
    expect(end != std::string_view::npos && end - at_ <= 10, "a bare '&'");
    std::string_view entity = text_.substr(at_ + 1, end - at_ - 1);
    at_ = end + 1;
    if (entity == "lt") return "<";
    if (entity == "gt") return ">";
    if (entity == "amp") return "&";
    if (entity == "quot") return "\"";
    if (entity == "apos") return "'";
    expect(entity.size() >= 2 && entity[0] == '#', "an entity that XML does not define");
    char32_t code = 0;
    // Only a lower-case x marks hexadecimal, as in XML; in "&#X41;" the X is taken as a decimal
    // digit and refused.
    bool hex = entity[1] == 'x';
    std::string_view digits = entity.substr(hex ? 2 : 1);
    expect(!digits.empty(), "a character reference without digits");
    for (char c : digits) {
      unsigned value = c >= '0' && c <= '9'          ? static_cast<unsigned>(c - '0')
                       : hex && c >= 'a' && c <= 'f' ? static_cast<unsigned>(c - 'a' + 10)
                       : hex && c >= 'A' && c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                                     : 99;
      expect(value < (hex ? 16u : 10u), "a bad digit in a character reference");
      code = code * (hex ? 16 : 10) + value;
      // Tested after each digit, so the code is at most 0x10FFFF before the next multiplication
      // and can't overflow 32 bits.
      expect(code <= 0x10FFFF, "a character reference past U+10FFFF");
    }
    expect(allowed_in_xml(code) && (code < 0xD800 || code > 0xDFFF), "a reference to a character XML forbids");
    std::string content;
    append_utf8(content, code);
    return content;
  }

  void tag() {
    ++at_;
    expect(peek() != '!' && peek() != '?', "a comment, CDATA or processing instruction");
    if (peek() == '/') {
      ++at_;
      std::string_view closed = name();
      skip_blanks();
      expect(peek() == '>', "an end tag not closed by '>'");
      ++at_;
      expect(!stack_.empty() && stack_.back().name == closed, "an end tag of an element not open");
      stack_.pop_back();
      // A name ends only when its own element closes. With the name at depth 3, closing a child
      // goes from 4 to 3 and keeps it open; closing the element itself leaves 2 and clears it.
      if (stack_.size() < name_open_) name_open_ = 0;
      return;
    }
    Open element;
    element.name = std::string(name());
    bool known =
        SVG_ELEMENTS.contains(element.name) || (markup_ == Markup::html && PAGE_ELEMENTS.contains(element.name));
    expect(known, "an element the writers do not make");
    expect(!stack_.empty() || element.name == (markup_ == Markup::svg ? "svg" : "html"), "the wrong root element");
    for (;;) {
      // Must be noted before the blanks are skipped; otherwise two attributes run together, as in
      // x="1"y="2", would pass.
      bool blank = more() && (peek() == ' ' || peek() == '\n');
      skip_blanks();
      if (peek() == '/' || peek() == '>') break;
      expect(blank, "attributes not apart");
      std::string_view attribute = name();
      std::string lower;
      // HTML ignores case in attribute names, so ONLOAD has to count as an event attribute. The
      // exact list below would refuse these names too; testing them first gives the more telling
      // message.
      for (char c : attribute) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      expect(!lower.starts_with("on"), "an event attribute");
      expect(lower.find("href") == std::string::npos && lower != "src", "a link attribute");
      expect(ATTRIBUTES.contains(attribute), "an attribute the writers do not give");
      expect(peek() == '=', "an attribute without a value");
      ++at_;
      expect(peek() == '"', "an attribute value without quotes");
      ++at_;
      std::string value = text('"');
      expect(peek() == '"', "an unterminated attribute value");
      ++at_;
      // The value has its references resolved already, so "&#117;rl(" is caught as "url(".
      expect(value.find("url(") == std::string::npos && value.find("script:") == std::string::npos,
             "a reference outside the document");
      if (element.name == "g" && attribute == "class" && value == "band") element.band = true;
    }
    bool counted = element.name == "text" || element.name == "td" || element.name == "th";
    // Counted on the parent before the tests below, so the first child sees 1. The new element
    // itself is not on the stack yet.
    if (!stack_.empty() && counted) ++stack_.back().children;
    if (element.name == "text" && !stack_.empty() && stack_.back().band && stack_.back().children == 1) {
      // The first text of a band is the file's name.
      name_pending_ = true;
    }
    // The top of the stack is thus the row and the entry under it the table section, which leaves
    // out the cells of thead and tfoot. In a body row the first two cells are names and the third,
    // with a count of 3, is not.
    if (element.name == "td" && stack_.size() >= 2 && stack_[stack_.size() - 2].name == "tbody" &&
        stack_.back().children <= 2) {
      name_pending_ = true;  // the name and the extension cells
    }
    if (peek() == '/') {
      ++at_;
      expect(peek() == '>', "'/' not followed by '>'");
      ++at_;
      // An element closed at once still gets an empty entry, so that the list stays in step with
      // the rows and bands.
      if (name_pending_) names_.emplace_back();
      name_pending_ = false;
      return;
    }
    ++at_;
    stack_.push_back(std::move(element));
    if (name_pending_) {
      names_.emplace_back();
      name_pending_ = false;
      // Taken after the push, so it equals the stack size while the reader is directly inside the
      // element: svg, g, text gives 3.
      name_open_ = stack_.size();
    }
  }

  void on_text(const std::string& content) {
    // Text of nested elements is left out. It is appended because a child element splits the text
    // of its parent into several pieces.
    if (name_open_ != 0 && stack_.size() == name_open_) names_.back() += content;
  }

  std::string_view text_;
  Markup markup_;
  const char* what_;
  std::size_t at_ = 0;
  std::vector<Open> stack_;
  std::vector<std::string> names_;
  bool name_pending_ = false;
  std::size_t name_open_ = 0;  // the depth of the element whose text is a name, or 0
};
}  // namespace

// Never returns when the check fails. The output is escaped first, so its control bytes can't act
// on the terminal and a NUL in it can't cut the printed text short.
void require(bool holds, const char* what, std::string_view output) {
  if (holds) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  if (!output.empty()) std::fprintf(stderr, "in the output:\n%s\n", escaped(output).c_str());
  std::abort();
}

void require_utf8(std::string_view text, const char* what) {
  // There is no increment because next_code_point() advances by at least one byte on success, and
  // a failure aborts.
  for (std::size_t index = 0; index < text.size();) {
    char32_t code = 0;
    if (!next_code_point(text, index, code)) {
      std::fprintf(stderr, "ill-formed UTF-8 at byte %zu\n", index);
      require(false, what, text);
    }
  }
}

void require_terminal_text(std::string_view text, const char* what) {
  for (std::size_t index = 0; index < text.size(); ++index) {
    auto byte = static_cast<unsigned char>(text[index]);
    bool control = (byte < 0x20 && byte != '\n') || byte == 0x7F;
    // U+0080 to U+009F are encoded as C2 followed by 80 to 9F: C2 9B is refused, while C2 A0, a
    // no-break space, passes. Whether the text is well-formed UTF-8 is left to require_utf8().
    bool c1_control = byte == 0xC2 && index + 1 < text.size() && static_cast<unsigned char>(text[index + 1]) >= 0x80 &&
                      static_cast<unsigned char>(text[index + 1]) <= 0x9F;
    if (control || c1_control) {
      std::fprintf(stderr, "a control at byte %zu\n", index);
      require(false, what, text);
    }
  }
}

// Returns the first item under the key, or null when it is absent or the value is no object. The
// pointer leads into this value's own items, so it must not outlive the value.
const JsonValue* JsonValue::member(std::string_view key) const {
  if (kind != Kind::object) return nullptr;
  for (std::size_t index = 0; index < keys.size(); ++index) {
    if (keys[index] == key) return &items[index];
  }
  return nullptr;
}

JsonValue parse_json(std::string_view text, const char* what) { return JsonParser(text, what).document(); }

// Strict on purpose of checking: the first record sets the number of fields, every record ends in
// LF, the last included, and CR LF is a fault. The line a,"b ""c""" gives the fields a and b "c".
std::vector<std::vector<std::string>> parse_csv(std::string_view text, const char* what) {
  std::vector<std::vector<std::string>> records;
  std::size_t at = 0;
  auto expect = [&](bool holds, const char* fault) {
    if (holds) return;
    std::fprintf(stderr, "CSV fault at byte %zu: %s\n", at, fault);
    require(false, what, text);
  };
  expect(!text.empty(), "no header");
  while (at < text.size()) {
    std::vector<std::string> record;
    for (;;) {
      std::string field;
      if (at < text.size() && text[at] == '"') {
        ++at;
        for (;;) {
          expect(at < text.size(), "an unterminated quoted field");
          if (text[at] == '"') {
            if (at + 1 < text.size() && text[at + 1] == '"') {
              field += '"';
              at += 2;
              continue;
            }
            ++at;
            break;
          }
          // Inside quotes commas, line ends and control bytes are plain data, so a record may span
          // several lines.
          field += text[at++];
        }
      } else {
        while (at < text.size() && text[at] != ',' && text[at] != '\n') {
          auto byte = static_cast<unsigned char>(text[at]);
          expect(byte != '"', "a quote in an unquoted field");
          expect(byte >= 0x20, "a control byte in an unquoted field");
          field += text[at++];
        }
      }
      record.push_back(std::move(field));
      expect(at < text.size(), "a record not ended by LF");
      expect(text[at] == ',' || text[at] == '\n', "a quoted field followed by more than a comma or LF");
      // A comma always leads to another field, so "A,\n" gives A and an empty field.
      if (text[at++] == '\n') break;
    }
    records.push_back(std::move(record));
    expect(records.back().size() == records.front().size(), "a record with another number of fields than the header");
  }
  return records;
}

std::vector<std::string> check_markup(std::string_view text, Markup markup, const char* what) {
  // Checks the whole text first, since the scanner decodes UTF-8 only in character data and
  // attribute values.
  require_utf8(text, what);
  return MarkupScanner(text, markup, what).scan();
}

// Runs the output through the real report reader and requires that no file comes out of it, so
// that a view handed over as a report adds nothing to a merge. The reader's messages are collected
// and ignored.
void require_nothing_merged(std::string_view text, const char* what) {
  MemorySource source(text);
  FileTable table;
  StringSink errors;
  MessageStream messages(errors, "vep");
  read_report(source, "OUTPUT", table, messages);
  require(table.file_count() == 0, what, text);
}

// The lines are views into the text, which must outlive them. A final newline adds no empty line,
// but an empty line between others is kept: "A\n\nB" gives three.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Only spaces separate words, and runs of them count as one, so columns padded to a width come out
// without empty words. The words are copies.
std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start < line.size();) {
    start = line.find_first_not_of(' ', start);
    if (start == std::string_view::npos) break;
    std::size_t end = std::min(line.find(' ', start), line.size());
    words.emplace_back(line.substr(start, end - start));
    start = end;
  }
  return words;
}

// Below 0x21 takes in the space as well as the controls. 0xC2 counts whatever follows it, as the
// byte that starts a C1 control in UTF-8.
bool is_replaced_name_byte(unsigned char byte) { return byte < 0x21 || byte == 0x7F || byte == '*' || byte == 0xC2; }
