// The compare of two reports drawn: a chart of the performed sectors, old and new.
#pragma once

#include <cstddef>

#include "merger/compare.h"
#include "report/svg_chart.h"

// The chart of the first `drawn` rows: a band per row in its order with a bar of the old
// and a bar of the new performed sectors (SR-Pfrm plus SW-Pfrm) on one scale, the figures
// and the change beside them (red where more sectors moved, green where fewer), files of
// one report marked; a heading with both reports' names and the totals.
Chart compare_chart(const Compare& compare, std::size_t drawn, const CompareSource& source);
