#!/usr/bin/env python3
"""The chart, the page and the compare, checked by other programs than ours.

    check_views.py CHECK VEK VEP SAMPLE_DIR WORK_DIR

CHECK is one of:
  xml      every SVG and page is well-formed XML (xmllint)
  render   every SVG rendered (rsvg-convert, DejaVu fonts): each bar as long as its figure
           on the picture's scale within one pixel, and nothing drawn outside the picture
  browser  the page loaded in headless Chromium: the names in the document it builds are
           the code page 437 characters of their bytes, markup characters included
  compare  vep --compare against a compare computed here from the two reports' tables

A check whose tool is missing prints "skipped: REASON (install PACKAGE)" and exits 77.
"""
import csv
import html.parser
import io
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import checks  # noqa: E402
from checks import fail, log_of, run  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"
# The geometry the chart promises: bars start at BARS_LEFT, the largest is BARS_WIDTH long.
BARS_LEFT = 120
BARS_WIDTH = 480
READS_REQUESTED, READS_PERFORMED = "#9ecae1", "#08519c"
WRITES_REQUESTED, WRITES_PERFORMED = "#fdae6b", "#a63603"
OLD, NEW = "#969696", "#08519c"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"

def skip(reason, package):
    print("skipped: %s (install %s)" % (reason, package))
    sys.exit(77)










# Names with markup characters, control bytes and bytes 80h-FFh, and what a DOS screen
# shows for them as the report prints them (A-Z in lower case, the rest as they are).
ODD_NAMES = [
    (b"A<B.&C", "a<b", "&c"),
    (b"\x01\x1f.\x7f", "\u263a\u25bc", "\u2302"),
    (b"\x80\xe1Q.\xff", "\u00c7\u00dfq", "\u00a0"),
    (b"Q\"T'S.>", "q\"t's", ">"),
    (b"PLAIN.TXT", "plain", "txt"),
]


def make_inputs(sample):
    logs = {"session.log": os.path.join(sample, "session.log"), "session2.log": os.path.join(sample, "session2.log")}
    with open("odd.log", "wb") as out:
        out.write(log_of([(name, 10 * (i + 1), 5 * (i + 1), i, i) for i, (name, _, _) in enumerate(ODD_NAMES)]))
    logs["odd.log"] = "odd.log"
    # Figures of ten digits, and a file name as long as a title can get.
    long_name = "a-session-log-with-a-very-long-name-of-its-own-" + "x" * 40 + ".log"
    with open(long_name, "wb") as out:
        out.write(log_of([(b"BIG.DAT", 4000000000, 3999999999, 65535, 1), (b"SMALL.DAT", 1, 1, 0, 0)]))
    logs["long"] = long_name
    with open("empty.log", "wb"):
        pass
    logs["empty.log"] = "empty.log"
    return logs


def pictures(vek, vep, sample):
    """(label, svg bytes, csv rows of the drawn rows, kind) for every chart, and the pages."""
    logs = make_inputs(sample)
    for name in ("session.log", "session2.log"):
        with open(name + ".rpt", "wb") as out:
            out.write(run(vek, "-q", logs[name]))
    charts, pages = [], []
    for label, log in logs.items():
        charts.append((label, run(vek, "-q", "--format=svg", log),
                       run(vek, "-q", "--format=csv", "--sort=pfrm", "--top=25", log), "report"))
        pages.append((label, run(vek, "-q", "--format=html", log)))
    charts.append(("odd.log --top=all --sort=name", run(vek, "-q", "--format=svg", "--top=all", "--sort=name", "odd.log"),
                   run(vek, "-q", "--format=csv", "--sort=name", "odd.log"), "report"))
    reports = ["session.log.rpt", "session2.log.rpt"]
    charts.append(("vep", run(vep, "-q", "--format=svg", *reports),
                   run(vep, "-q", "--format=csv", "--sort=pfrm", "--top=25", *reports), "report"))
    charts.append(("vep --compare", run(vep, "-q", "--compare", "--format=svg", *reports),
                   run(vep, "-q", "--compare", "--format=csv", "--top=25", *reports), "compare"))
    # The views by program draw programs, or programs and files, as the report draws files.
    for by in ("program", "program,file"):
        charts.append(("session.log --by=" + by, run(vek, "-q", "--format=svg", "--by=" + by, logs["session.log"]),
                       run(vek, "-q", "--format=csv", "--top=25", "--by=" + by, logs["session.log"]), "report"))
    for by in ("program", "run", "program,file"):
        pages.append(("session.log --by=" + by, run(vek, "-q", "--format=html", "--by=" + by, logs["session.log"])))
    pages.append(("vep", run(vep, "-q", "--format=html", *reports)))
    pages.append(("vep --compare", run(vep, "-q", "--compare", "--format=html", *reports)))
    return charts, pages


def check_xml(vek, vep, sample):
    if not shutil.which("xmllint"):
        skip("xmllint not found", "libxml2-utils")
    charts, pages = pictures(vek, vep, sample)
    runs = ("session.log --by=run", run(vek, "-q", "--format=svg", "--by=run", make_inputs(sample)["session.log"]))
    for label, text in [(label, svg) for label, svg, _, _ in charts] + [runs] + pages:
        result = subprocess.run(["xmllint", "--noout", "-"], input=text, capture_output=True)
        if result.returncode != 0:
            fail("%s: not well-formed: %s" % (label, result.stderr.decode(errors="replace")))
    for label, text in pages:
        if not text.startswith(b"<!DOCTYPE html>\n") or b"<script" in text or b"src=" in text or b"href=" in text:
            fail("%s: not a self-contained page" % label)


def read_png(data):
    """The pixels of an 8-bit RGB or RGBA PNG, as rows of RGBA bytes (4 a pixel)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    position, idat = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "an 8-bit RGB or RGBA PNG"
            size = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    raw = zlib.decompress(idat)
    stride = width * size
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - size] if x >= size else 0
            b = previous[x]
            c = previous[x - size] if x >= size else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if size == 3:
            rows.append(b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3)))
        else:
            rows.append(bytes(line))
        previous = line
    return width, height, rows


def render(svg_text, name):
    with open(name, "wb") as out:
        out.write(svg_text)
    subprocess.run(["rsvg-convert", "-f", "png", "-o", name + ".png", name], check=True)
    with open(name + ".png", "rb") as png:
        return read_png(png.read())


def colour_of(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def measured_length(rows, y, colour):
    """The pixels of `colour` on row y from BARS_LEFT on, a pixel counting for the part of
    it the colour covers (an edge is drawn blended with the ground)."""
    line = rows[y]
    length = 0.0
    x = BARS_LEFT - 1
    ground = None
    while x < len(line) // 4:
        pixel = line[4 * x:4 * x + 3]
        if x == BARS_LEFT - 1:
            ground = pixel
        elif pixel == bytes(colour):
            length += 1
        else:
            # The share of the bar's colour in a blended pixel, by its most different channel.
            channel = max(range(3), key=lambda i: abs(colour[i] - ground[i]))
            span = colour[channel] - ground[channel]
            share = (pixel[channel] - ground[channel]) / span if span else 0
            if 0.05 < share < 1:
                length += share
            break
        x += 1
    return length


def expected_bars(rows, kind):
    """For each drawn row, its bars' colours and figures, in the picture's order."""
    bars = []
    for row in rows:
        if kind == "report":
            bars.append([(READS_REQUESTED, int(row["sr_requested"])), (READS_PERFORMED, int(row["sr_performed"])),
                         (WRITES_REQUESTED, int(row["sw_requested"])), (WRITES_PERFORMED, int(row["sw_performed"]))])
        else:
            bars.append([(OLD, int(row["old_sr_performed"]) + int(row["old_sw_performed"])),
                         (NEW, int(row["new_sr_performed"]) + int(row["new_sw_performed"]))])
    return bars


def check_render(vek, vep, sample):
    if not shutil.which("rsvg-convert"):
        skip("rsvg-convert not found", "librsvg2-bin")
    if not os.path.exists(FONT):
        skip("the DejaVu fonts not found", "fonts-dejavu-core")
    charts, _ = pictures(vek, vep, sample)
    for number, (label, svg_text, csv_text, kind) in enumerate(charts):
        root = ElementTree.fromstring(svg_text)
        width, height = int(root.get("width")), int(root.get("height"))
        rows = [row for row in csv.DictReader(io.StringIO(csv_text.decode("utf-8")))
                if row["name"] not in ("*total", "*totals")]
        expected = expected_bars(rows, kind)
        largest = max([value for bars in expected for _, value in bars] + [0])
        bands = root.findall(SVG + "g")
        if len(bands) != len(rows):
            fail("%s: %d bands for %d rows" % (label, len(bands), len(rows)))
            continue
        png_width, png_height, pixels = render(svg_text, "chart%d.svg" % number)
        if (png_width, png_height) != (width, height):
            fail("%s: rendered %dx%d, not %dx%d" % (label, png_width, png_height, width, height))
        for band, bars, row in zip(bands, expected, rows):
            rects = {rect.get("fill"): rect for rect in band.findall(SVG + "rect")}
            # Where a bar stands comes from the picture; its length from the pixels.
            for colour, value in bars:
                scale = value * BARS_WIDTH / largest if largest else 0
                rect = rects.get(colour)
                if rect is None:
                    if scale >= 0.5:
                        fail("%s %s: no bar of %s for %d" % (label, row["name"], colour, value))
                    continue
                y = int(float(rect.get("y")) + float(rect.get("height")) / 2)
                length = measured_length(pixels, y, colour_of(colour))
                if abs(length - scale) > 1:
                    fail("%s %s: the bar of %d is %.2f pixels, not %.2f" % (label, row["name"], value, length, scale))
        # Drawn on a canvas larger by 100 pixels all round, nothing may fall outside the picture.
        margin = 100
        text = svg_text.decode("utf-8")
        opening = text[text.index("<svg"):text.index(">", text.index("<svg")) + 1]
        wider = opening.replace('width="%d"' % width, 'width="%d"' % (width + 2 * margin), 1)
        wider = wider.replace('height="%d"' % height, 'height="%d"' % (height + 2 * margin), 1)
        wider = wider.replace('viewBox="0 0 %d %d"' % (width, height),
                              'viewBox="%d %d %d %d"' % (-margin, -margin, width + 2 * margin, height + 2 * margin))
        _, _, big = render(text.replace(opening, wider).encode("utf-8"), "outside%d.svg" % number)
        outside = 0
        for y, line in enumerate(big):
            for x in range(len(line) // 4):
                inside = margin <= x < margin + width and margin <= y < margin + height
                if not inside and line[4 * x + 3] != 0:
                    outside += 1
        if outside:
            fail("%s: %d pixels drawn outside the picture" % (label, outside))
        print("%s: %d bands, %d x %d pixels" % (label, len(bands), width, height))


class Cells(html.parser.HTMLParser):
    """The text of every table cell of a document, row by row, and of every SVG text."""

    def __init__(self):
        super().__init__()
        self.rows, self.texts, self.cell, self.in_text = [], [], None, False

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self.cell = ""
        elif tag == "text":
            self.in_text = True
            self.texts.append("")

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.rows[-1].append(self.cell)
            self.cell = None
        elif tag == "text":
            self.in_text = False

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        if self.in_text:
            self.texts[-1] += data


def check_browser(vek, vep, sample):
    browser = shutil.which("chromium") or shutil.which("chromium-browser")
    if not browser:
        skip("headless Chromium not found", "chromium")
    make_inputs(sample)
    page = os.path.abspath("odd.html")
    with open(page, "wb") as out:
        out.write(run(vek, "-q", "--format=html", "odd.log"))
    profile = tempfile.mkdtemp(prefix="chromium-", dir=".")
    words = [browser, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--user-data-dir=" + os.path.abspath(profile), "--dump-dom", "file://" + page]
    if os.geteuid() == 0:
        words.insert(1, "--no-sandbox")
    try:
        result = subprocess.run(words, capture_output=True, timeout=120)
    except subprocess.TimeoutExpired:
        fail("chromium did not end within 120 seconds")
        return
    if result.returncode != 0 or not result.stdout:
        skip("headless Chromium could not load a page here: %r" % result.stderr[-300:], "chromium")
    document = Cells()
    document.feed(result.stdout.decode("utf-8"))
    names = {(row[0], row[1]) for row in document.rows[1:-1]}
    for _, name, extension in ODD_NAMES:
        if (name, extension) not in names:
            fail("the page's table has no row for %r.%r: %r" % (name, extension, sorted(names)))
        shown = name + "." + extension
        if shown not in document.texts:
            fail("the page's chart has no band named %r" % shown)
    if document.rows[-1][0] != "*total":
        fail("the page's last row is not the total: %r" % document.rows[-1])
    print("%d rows read from the page Chromium built" % (len(document.rows) - 2))


def table_rows(text):
    """The rows of a report table that fit their columns: {name.ext: (SR-Pfrm, SW-Pfrm)}."""
    rows = {}
    for line in text.split(b"\n")[1:]:
        if len(line) == 72:
            name = line[0:9].rstrip(b" ").decode("cp437")
            extension = line[9:12].rstrip(b" ").decode("cp437")
            rows[(name, extension)] = (int(line[30:38]), int(line[56:64]))
    return rows


def expected_compare(old, new):
    rows = []
    for key in set(old) | set(new):
        o, n = old.get(key, (0, 0)), new.get(key, (0, 0))
        only = "old" if key not in new else "new" if key not in old else ""
        rows.append((key[0], key[1], o[0], n[0], n[0] - o[0], o[1], n[1], n[1] - o[1], only))
    # By the larger of the changes of reads and of writes, largest first; ties by name.
    rows.sort(key=lambda r: (-max(abs(r[4]), abs(r[7])), r[0].encode("cp437"), r[1].encode("cp437")))
    return rows


def check_compare(vek, vep, sample):
    make_inputs(sample)
    # Tuesday without some of Monday's files and with files of its own, and figures that fell.
    monday = [(b"KEPT.DAT", 100, 80, 10, 10), (b"GONE.BAK", 5, 5, 7, 7), (b"FELL.EXE", 300, 300, 0, 0),
              (b"SAME.TXT", 4, 4, 4, 4), (b"ROSE.OBJ", 1, 1, 1, 1)]
    tuesday = [(b"KEPT.DAT", 100, 20, 10, 12), (b"FELL.EXE", 300, 30, 0, 0), (b"SAME.TXT", 4, 4, 4, 4),
               (b"ROSE.OBJ", 9, 9, 40, 40), (b"NEW.LIB", 0, 0, 25, 25)]
    pairs = [("made", "mon.log", monday, "tue.log", tuesday)]
    with open("mon.log", "wb") as out:
        out.write(log_of(monday))
    with open("tue.log", "wb") as out:
        out.write(log_of(tuesday))
    pairs.append(("sample", os.path.join(sample, "session.log"), None, os.path.join(sample, "session2.log"), None))
    for label, old_log, _, new_log, _ in pairs:
        old_text, new_text = run(vek, "-q", old_log), run(vek, "-q", new_log)
        with open("old.rpt", "wb") as out:
            out.write(old_text)
        with open("new.rpt", "wb") as out:
            out.write(new_text)
        expected = expected_compare(table_rows(old_text), table_rows(new_text))
        got = [tuple(row) for row in csv.reader(io.StringIO(run(vep, "-q", "--compare", "--format=csv", "old.rpt",
                                                                   "new.rpt").decode("utf-8")))]
        got_rows = [(r[0], r[1], *(int(v) for v in r[2:8]), r[8]) for r in got[1:-1]]
        if list(got[0][9:]) != ["old_exec", "new_exec", "exec_change", "old_sr_requested", "new_sr_requested",
                          "sr_requested_change", "old_sw_requested", "new_sw_requested", "sw_requested_change"]:
            fail("%s: the compare's CSV header %r" % (label, got[0]))
        if got_rows != expected:
            fail("%s: the compare's CSV rows\n%r\nare not\n%r" % (label, got_rows, expected))
        total = tuple(sum(row[i] for row in expected) for i in range(2, 8))
        if tuple(int(v) for v in got[-1][2:8]) != total or got[-1][0] != "*totals":
            fail("%s: the compare's total %r is not %r" % (label, got[-1], total))
        # The text: the same rows by its words, the changes signed.
        text = run(vep, "-q", "--compare", "old.rpt", "new.rpt").decode("cp437").split("\n")
        text_rows = []
        for line in text[1:-2]:
            words = line.split()
            name, _, extension = words[0].partition(".")
            text_rows.append((name, extension, *(int(w) for w in words[1:7]), words[7] if len(words) > 7 else ""))
            if not all(w[0] in "+-" for w in (words[3], words[6])):
                fail("%s: a change without its sign: %r" % (label, line))
        if text_rows != expected:
            fail("%s: the compare's text rows\n%r\nare not\n%r" % (label, text_rows, expected))
        # JSON: the CSV's keys and figures.
        document = json.loads(run(vep, "-q", "--compare", "--format=json", "old.rpt", "new.rpt"))
        keys = got[0]
        as_csv = [tuple(str(row[key]) for key in keys) for row in document["rows"]]
        if document.get("old") != "old.rpt" or document.get("new") != "new.rpt":
            fail("%s: the compare's JSON does not name its reports: %r" % (label, document))
        if as_csv != [tuple(row) for row in got[1:-1]]:
            fail("%s: the compare's JSON rows differ from its CSV" % label)
        if label == "made" and not any(row[4] < 0 for row in expected):
            fail("made: no change fell")
        print("%s: %d rows compared" % (label, len(expected)))


def main():
    if len(sys.argv) != 6 or sys.argv[1] not in ("xml", "render", "browser", "compare"):
        print(__doc__)
        return 2
    check = sys.argv[1]
    vek, vep, sample, work = (os.path.abspath(argument) for argument in sys.argv[2:])
    work = os.path.join(work, check)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    os.chdir(work)
    {"xml": check_xml, "render": check_render, "browser": check_browser, "compare": check_compare}[check](
        vek, vep, sample)
    print("%d failures" % checks.failures)
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
