// The bar chart as SVG.
#include "report/svg_chart.h"

#include <algorithm>

#include "dos/text_export.h"

namespace {
// Places and sizes are kept in hundredths of a pixel, so that every figure gives the same
// text on every machine.
using Hundredths = std::uint64_t;
constexpr Hundredths PIXEL = 100;

constexpr Hundredths MARGIN = 16 * PIXEL;
// The advance of one character of the generic monospace family, a little more than the
// common fonts' 0.6 em: at 12 px for every text but the heading, at 15 px bold for it.
constexpr Hundredths CHARACTER = 730;
constexpr Hundredths HEADING_CHARACTER = 920;
constexpr Hundredths HEADING_BASELINE = 28 * PIXEL;
constexpr Hundredths SUMMARY_BASELINE = 48 * PIXEL;
constexpr Hundredths LEGEND_TOP = 61 * PIXEL;
constexpr Hundredths SWATCH = 10 * PIXEL;
constexpr Hundredths BANDS_TOP = 84 * PIXEL;
constexpr Hundredths BAND_PADDING = 5 * PIXEL;
constexpr Hundredths GROUP_GAP = 4 * PIXEL;
constexpr Hundredths FIGURES_GAP = 6 * PIXEL;
constexpr Hundredths BAR = Hundredths{BAR_HEIGHT} * PIXEL;
// The least height of a band: room for its name.
constexpr Hundredths BAND_LEAST = 2 * BAND_PADDING + 2 * BAR;
// From the middle of a line of 12 px text to its baseline.
constexpr Hundredths TEXT_DROP = 4 * PIXEL;

// Appends a length as SVG text: whole pixels where it is whole, else with the hundredths.
void append_pixels(std::string& out, Hundredths value) {
  append_decimal(out, value / PIXEL);
  Hundredths rest = value % PIXEL;
  if (rest != 0) {
    out += '.';
    out += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0) out += static_cast<char>('0' + rest % 10);
  }
}

// Appends ` NAME="LENGTH"`.
void append_length(std::string& out, std::string_view name, Hundredths value) {
  out += ' ';
  out += name;
  out += "=\"";
  append_pixels(out, value);
  out += '"';
}

// The characters of UTF-8 text: every byte that does not continue a sequence.
Hundredths characters(std::string_view text) {
  Hundredths count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

void append_text(std::string& out, std::string_view text) { append_xml_host_text(out, text); }

// <text x y ...>TEXT</text>, with the attributes in `extra` (each with its blank before).
void append_text_element(std::string& out, Hundredths x, Hundredths y, std::string_view extra, std::string_view text) {
  out += "<text";
  append_length(out, "x", x);
  append_length(out, "y", y);
  out += extra;
  out += '>';
  append_text(out, text);
  out += "</text>\n";
}

void append_rect(std::string& out, Hundredths x, Hundredths y, Hundredths width, Hundredths height,
                 std::string_view fill) {
  out += "<rect";
  append_length(out, "x", x);
  append_length(out, "y", y);
  append_length(out, "width", width);
  append_length(out, "height", height);
  out += " fill=\"";
  out += fill;
  out += "\"/>\n";
}

Hundredths group_height(const ChartGroup& group) { return group.bars.size() * BAR; }

Hundredths band_height(const ChartBand& band) {
  Hundredths height = 2 * BAND_PADDING;
  for (std::size_t index = 0; index < band.groups.size(); ++index) {
    height += group_height(band.groups[index]) + (index > 0 ? GROUP_GAP : 0);
  }
  return std::max(height, BAND_LEAST);
}

// The distance of the scale's marks: the smallest of 1, 2 and 5 times a power of ten that
// gives at most five marks after 0 up to `largest`.
std::uint64_t round_step(std::uint64_t largest) {
  for (std::uint64_t power = 1;; power *= 10) {
    for (const std::uint64_t times : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{5}}) {
      if (largest / (times * power) <= 5) return times * power;
    }
  }
}

// The length of a bar of `value` where `largest` is BARS_WIDTH long, rounded to the
// nearest hundredth. Values are sector counts of at most 2^40, so the product fits.
Hundredths bar_length(std::uint64_t value, std::uint64_t largest) {
  if (largest == 0) return 0;
  return (value * BARS_WIDTH * PIXEL + largest / 2) / largest;
}
}  // namespace

std::string dos_display_text(std::string_view name) {
  std::string text;
  append_cp437_utf8(text, name, Glyphs::high_and_control);
  return text;
}

std::string shown_name(std::string_view name_part, std::string_view extension) {
  std::string text = dos_display_text(name_part);
  if (!extension.empty()) {
    text += '.';
    append_cp437_utf8(text, extension, Glyphs::high_and_control);
  }
  return text;
}

void append_grouped(std::string& out, std::uint64_t value) {
  std::string digits;
  append_decimal(digits, value);
  if (digits.size() < 5) {
    out += digits;
    return;
  }
  for (std::size_t index = 0; index < digits.size(); ++index) {
    if (index > 0 && (digits.size() - index) % 3 == 0) out += ',';
    out += digits[index];
  }
}

void append_grouped_change(std::string& out, std::int64_t value) {
  out += value < 0 ? '-' : '+';
  append_grouped(out, value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
}

std::string joined_names(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

void append_svg_chart(std::string& out, const Chart& chart, bool standalone) {
  std::uint64_t largest = 0;
  for (const ChartBand& band : chart.bands) {
    for (const ChartGroup& group : band.groups) {
      for (const ChartBar& bar : group.bars) largest = std::max(largest, bar.value);
    }
  }

  // The width that every text needs, the figures beside the bars above all.
  Hundredths width = (BARS_LEFT + BARS_WIDTH) * PIXEL + MARGIN;
  width = std::max(width, 2 * MARGIN + characters(chart.heading) * HEADING_CHARACTER);
  width = std::max(width, 2 * MARGIN + characters(chart.summary) * CHARACTER);
  Hundredths legend_end = MARGIN;
  for (const LegendEntry& entry : chart.legend)
    legend_end += SWATCH + 5 * PIXEL + characters(entry.text) * CHARACTER + 16 * PIXEL;
  width = std::max(width, legend_end + MARGIN);
  Hundredths bands_bottom = BANDS_TOP;
  for (const ChartBand& band : chart.bands) {
    width = std::max(width, MARGIN + characters(band.label) * CHARACTER + MARGIN);
    for (const ChartGroup& group : band.groups) {
      Hundredths longest = 0;
      for (const ChartBar& bar : group.bars) longest = std::max(longest, bar_length(bar.value, largest));
      width =
          std::max(width, BARS_LEFT * PIXEL + longest + FIGURES_GAP + characters(group.figures) * CHARACTER + MARGIN);
    }
    bands_bottom += band_height(band);
  }
  if (chart.bands.empty()) bands_bottom += BAND_LEAST;
  // The scale's last mark, whose figure is centred under it.
  const std::uint64_t step = round_step(largest);
  if (largest > 0) {
    const std::uint64_t last_mark = largest / step * step;
    std::string label;
    append_grouped(label, last_mark);
    width = std::max(
        width, BARS_LEFT * PIXEL + bar_length(last_mark, largest) + (characters(label) * CHARACTER + 1) / 2 + MARGIN);
  }
  width = (width + PIXEL - 1) / PIXEL * PIXEL;
  const Hundredths axis = bands_bottom + 6 * PIXEL;
  const Hundredths height = axis + 16 * PIXEL + MARGIN;

  if (standalone) out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\"";
  append_length(out, "width", width);
  append_length(out, "height", height);
  out += " viewBox=\"0 0 ";
  append_pixels(out, width);
  out += ' ';
  append_pixels(out, height);
  out += "\" role=\"img\" aria-labelledby=\"chart-title chart-desc\" font-family=\"monospace\" font-size=\"12\">\n";
  out += "<title id=\"chart-title\">";
  append_text(out, chart.heading);
  out += "</title>\n<desc id=\"chart-desc\">";
  append_text(out, chart.description);
  out += "</desc>\n";
  append_rect(out, 0, 0, width, height, "#ffffff");
  // Inside a page, which shows the heading and the summary above the picture, they are not
  // drawn again.
  if (standalone) {
    append_text_element(out, MARGIN, HEADING_BASELINE, " font-size=\"15\" font-weight=\"bold\"", chart.heading);
    append_text_element(out, MARGIN, SUMMARY_BASELINE, "", chart.summary);
  }
  Hundredths x = MARGIN;
  for (const LegendEntry& entry : chart.legend) {
    append_rect(out, x, LEGEND_TOP, SWATCH, SWATCH, entry.colour);
    x += SWATCH + 5 * PIXEL;
    append_text_element(out, x, LEGEND_TOP + SWATCH - PIXEL, "", entry.text);
    x += characters(entry.text) * CHARACTER + 16 * PIXEL;
  }

  Hundredths top = BANDS_TOP;
  for (std::size_t index = 0; index < chart.bands.size(); ++index) {
    const ChartBand& band = chart.bands[index];
    const Hundredths band_size = band_height(band);
    out += "<g class=\"band\">\n";
    // Every other band on a light ground, so that a name is read with its bars.
    if (index % 2 == 1) append_rect(out, 0, top, width, band_size, "#f2f2f2");
    append_text_element(out, MARGIN, top + band_size / 2 + TEXT_DROP, "", band.label);
    Hundredths group_top = top + BAND_PADDING;
    for (const ChartGroup& group : band.groups) {
      Hundredths longest = 0;
      for (std::size_t bar = 0; bar < group.bars.size(); ++bar) {
        const Hundredths length = bar_length(group.bars[bar].value, largest);
        longest = std::max(longest, length);
        if (length > 0) {
          append_rect(out, BARS_LEFT * PIXEL, group_top + bar * BAR, length, BAR, group.bars[bar].colour);
        }
      }
      std::string fill = " fill=\"";
      fill += group.figures_colour;
      fill += '"';
      append_text_element(out, BARS_LEFT * PIXEL + longest + FIGURES_GAP,
                          group_top + group_height(group) / 2 + TEXT_DROP, fill, group.figures);
      group_top += group_height(group) + GROUP_GAP;
    }
    out += "</g>\n";
    top += band_size;
  }
  if (chart.bands.empty()) append_text_element(out, BARS_LEFT * PIXEL, top + 3 * BAND_PADDING, "", "no files");

  // The scale: a line as long as the largest figure, with marks at round values (1, 2 or 5
  // times a power of ten), a few of them, and the unit at its left.
  const Hundredths axis_end = (BARS_LEFT + BARS_WIDTH) * PIXEL;
  out += "<line";
  append_length(out, "x1", BARS_LEFT * PIXEL);
  append_length(out, "y1", axis);
  append_length(out, "x2", axis_end);
  append_length(out, "y2", axis);
  out += " stroke=\"#000000\" stroke-width=\"1\"/>\n";
  append_text_element(out, MARGIN, axis + 14 * PIXEL, "", "sectors");
  for (std::uint64_t mark = 0; mark <= largest; mark += step) {
    const Hundredths mark_x = BARS_LEFT * PIXEL + bar_length(mark, largest);
    out += "<line";
    append_length(out, "x1", mark_x);
    append_length(out, "y1", axis);
    append_length(out, "x2", mark_x);
    append_length(out, "y2", axis + 4 * PIXEL);
    out += " stroke=\"#000000\" stroke-width=\"1\"/>\n";
    std::string label;
    append_grouped(label, mark);
    append_text_element(out, mark_x, axis + 14 * PIXEL, mark == 0 ? "" : " text-anchor=\"middle\"", label);
    if (largest == 0) break;
  }
  out += "</svg>";
  if (standalone) out += '\n';
}
