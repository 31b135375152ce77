// DOS names as text for today's tools.
#include "dos/text_export.h"

#include <cstdint>

namespace {
// clang-format off
// The characters of code page 437 for the control bytes 00h-1Fh (00h shows nothing).
constexpr char32_t CONTROL_GLYPHS[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr char32_t HOUSE = 0x2302;  // 7Fh
// The characters of code page 437 for 80h-FFh.
constexpr char32_t HIGH_GLYPHS[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

void append_utf8(std::string& out, char32_t code) {
  // Three lengths are enough because no code in the tables above exceeds FFFFh; a larger one would
  // need a four-byte form. The house, 2302h, becomes E2 8C 82.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // Two bytes carry 5 and 6 bits of the code: E9h gives C3 A9.
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Appends one byte of a name as `glyphs` asks.
void append_byte(std::string& out, unsigned char byte, Glyphs glyphs) {
  if (byte >= 0x80) {
    // The table starts at byte 80h, hence the offset: 82h reads entry 2, which is E9h.
    append_utf8(out, HIGH_GLYPHS[byte - 0x80]);
  } else if (glyphs == Glyphs::high_and_control && byte >= 0x01 && byte < 0x20) {
    // Byte 00h is kept out of this branch because its table entry is no character; it falls to the
    // last branch and is appended unchanged.
    append_utf8(out, CONTROL_GLYPHS[byte]);
  } else if (glyphs == Glyphs::high_and_control && byte == 0x7F) {
    append_utf8(out, HOUSE);
  } else {
    out += static_cast<char>(byte);
  }
}
// The character reference of a byte that XML text must not hold as it is, or null.
const char* xml_reference(char c) {
  switch (c) {
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '&':
      return "&amp;";
    case '"':
      return "&quot;";
    case '\'':
      // The numeric form is understood by HTML 4 as well, which does not define the named
      // reference that XML has for the apostrophe.
      return "&#39;";
    default:
      return nullptr;
  }
}

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The UTF-8 sequence at the start of `text`: its length, and its character where it is
// well-formed (shortest form, no surrogate, at most U+10FFFF). Where it is not, the length
// is that of its maximal ill-formed subpart, which Unicode replaces by one U+FFFD: the
// longest start of a well-formed sequence, or the first byte alone.
struct Utf8Sequence {
  std::size_t length;
  bool well_formed;
  char32_t code;
};

Utf8Sequence utf8_sequence(std::string_view text) {
  auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, true, lead};
  std::size_t length = 0;
  unsigned char second_low = 0x80;  // the bounds of the second byte, which the lead narrows
  unsigned char second_high = 0xBF;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
    if (lead == 0xE0) second_low = 0xA0;   // no overlong form
    if (lead == 0xED) second_high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
    if (lead == 0xF0) second_low = 0x90;   // no overlong form
    if (lead == 0xF4) second_high = 0x8F;  // nothing past U+10FFFF
  } else {
    return {1, false, 0};
  }
  for (std::size_t index = 1; index < length; ++index) {
    const unsigned char low = index == 1 ? second_low : 0x80;
    const unsigned char high = index == 1 ? second_high : 0xBF;
    if (index >= text.size() || byte(index) < low || byte(index) > high) return {index, false, 0};
    code = (code << 6) | (byte(index) & 0x3Fu);
  }
  return {length, true, code};
}

// Whether XML allows `code` in its text: not the C0 controls but TAB, LF and CR, and not
// U+FFFE and U+FFFF (UTF-8 holds no surrogates).
bool allowed_in_xml(char32_t code) {
  if (code < 0x20) return code == '\t' || code == '\n' || code == '\r';
  return code != 0xFFFE && code != 0xFFFF;
}
}  // namespace

void append_cp437_utf8(std::string& out, std::string_view text, Glyphs glyphs) {
  for (char c : text) append_byte(out, static_cast<unsigned char>(c), glyphs);
}

void append_csv_field(std::string& out, std::string_view text) {
  bool quoted = false;
  // Without the cast, bytes from 80h up would be negative where char is signed, would count as
  // below 20h and would force quotes around a name such as "caf\x82".
  for (char c : text) quoted = quoted || c == ',' || c == '"' || static_cast<unsigned char>(c) < 0x20;
  if (!quoted) {
    append_cp437_utf8(out, text);
    return;
  }
  out += '"';
  for (char c : text) {
    // This adds the extra quote; the one from the text follows through append_byte.
    if (c == '"') out += '"';
    append_byte(out, static_cast<unsigned char>(c), Glyphs::high);
  }
  out += '"';
}

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  out += '"';
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      // Byte 1Fh gives the digits 1 and F after the two fixed zeros.
      out += DIGITS[byte >> 4];
      out += DIGITS[byte & 15];
    } else {
      append_byte(out, byte, Glyphs::high);
    }
  }
  out += '"';
}

void append_json_host_string(std::string& out, std::string_view text) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  out += '"';
  for (std::size_t index = 0; index < text.size();) {
    const char c = text[index];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
      ++index;
      continue;
    }
    if (byte < 0x20) {
      out += "\\u00";
      out += DIGITS[byte >> 4];
      out += DIGITS[byte & 15];
      ++index;
      continue;
    }
    const Utf8Sequence sequence = utf8_sequence(text.substr(index));
    if (sequence.well_formed) {
      out += text.substr(index, sequence.length);
    } else {
      append_utf8(out, REPLACEMENT_CHARACTER);
    }
    index += sequence.length;
  }
  out += '"';
}

void append_xml_host_text(std::string& out, std::string_view text) {
  for (std::size_t index = 0; index < text.size();) {
    if (const char* reference = xml_reference(text[index])) {
      out += reference;
      ++index;
      continue;
    }
    const Utf8Sequence sequence = utf8_sequence(text.substr(index));
    if (sequence.well_formed && allowed_in_xml(sequence.code)) {
      out += text.substr(index, sequence.length);
    } else {
      append_utf8(out, REPLACEMENT_CHARACTER);
    }
    index += sequence.length;
  }
}

void append_decimal(std::string& out, std::uint64_t value) {
  char digits[20];
  char* begin = digits + sizeof digits;
  do {
    *--begin = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  out.append(begin, digits + sizeof digits);
}

namespace {
std::uint64_t magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}
}  // namespace

void append_change(std::string& out, std::int64_t value) {
  out += value < 0 ? '-' : '+';
  append_decimal(out, magnitude(value));
}

void append_plain_signed(std::string& out, std::int64_t value) {
  if (value < 0) out += '-';
  append_decimal(out, magnitude(value));
}
