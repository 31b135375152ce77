// A horizontal bar chart as one self-contained SVG picture: the drawing that the report's
// chart and the compare's chart share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The colours of the bars, each a fill that the legend shows too.
inline constexpr char COLOUR_READS_REQUESTED[] = "#9ecae1";
inline constexpr char COLOUR_READS_PERFORMED[] = "#08519c";
inline constexpr char COLOUR_WRITES_REQUESTED[] = "#fdae6b";
inline constexpr char COLOUR_WRITES_PERFORMED[] = "#a63603";
inline constexpr char COLOUR_OLD[] = "#969696";
inline constexpr char COLOUR_NEW[] = "#08519c";
inline constexpr char COLOUR_TEXT[] = "#000000";
inline constexpr char COLOUR_MORE[] = "#b2182b";  // a change that moved more sectors
inline constexpr char COLOUR_LESS[] = "#1a7837";  // one that moved fewer

// One bar: its figure and its fill.
struct ChartBar {
  std::uint64_t value = 0;
  const char* colour = COLOUR_TEXT;
};

// Bars drawn one under the other without a gap, with one line of figures beside them.
struct ChartGroup {
  std::vector<ChartBar> bars;
  std::string figures;  // UTF-8
  const char* figures_colour = COLOUR_TEXT;
};

// One file: its name at the left, its groups one under the other.
struct ChartBand {
  std::string label;  // UTF-8
  std::vector<ChartGroup> groups;
};

struct LegendEntry {
  const char* colour;
  std::string_view text;
};

// Everything a chart shows. Texts are UTF-8 without markup: the writer escapes them.
struct Chart {
  std::string heading;      // the title line, also the picture's <title>
  std::string summary;      // the line of totals under it
  std::string description;  // the picture's <desc>, for screen readers
  std::vector<LegendEntry> legend;
  std::vector<ChartBand> bands;
};

// The geometry, in pixels, that the tests measure the rendered picture by: every bar starts
// at BARS_LEFT, and the largest figure of the chart is BARS_WIDTH long; the others are
// proportional (one linear scale for the whole picture).
inline constexpr unsigned BARS_LEFT = 120;
inline constexpr unsigned BARS_WIDTH = 480;
inline constexpr unsigned BAR_HEIGHT = 8;

// Appends the chart as an <svg> element: standalone with the XML declaration first and a
// line end after the element, or without the declaration for a page to hold inline. Each
// band is one <g class="band">, in the order of the bands, its bars <rect>s of their colours. No
// script, no reference outside the picture, generic font families only, every text as
// text. The picture is as wide as its longest text needs (figures beside the longest bar,
// the heading) and as high as its bands; the same chart always gives the same bytes.
void append_svg_chart(std::string& out, const Chart& chart, bool standalone);

// A DOS name as a DOS screen shows it, in UTF-8: code page 437 for bytes 01h-1Fh, 7Fh and
// 80h-FFh.
std::string dos_display_text(std::string_view name);

// A band's label: the name part and, after a '.', the extension, as a DOS screen shows them.
std::string shown_name(std::string_view name_part, std::string_view extension);

// A figure as a chart writes it: with a comma between thousands from five digits on
// (12,345; 9999 stays as it is), as people read figures. CSV and JSON keep them plain.
void append_grouped(std::string& out, std::uint64_t value);
// A change as a chart writes it: its sign, then the figure grouped as above ("+0", "-12,345").
void append_grouped_change(std::string& out, std::int64_t value);

// A picture's texts: the names of what was read, joined by ", ".
std::string joined_names(const std::vector<std::string>& names);
