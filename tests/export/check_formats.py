#!/usr/bin/env python3
"""The report as CSV and JSON against the table, for vek and vep.

For each log (the sample sessions, one whose sums overflow the table's columns, one whose
names hold commas, quotes, control bytes and bytes 80h-FFh): the CSV's rows equal the
table's rows read by their fixed columns wherever those fit, and hold the whole figures
where they do not; the JSON, parsed, equals the CSV; every sort key orders the rows as a
sort done here does; the total is the sum of the rows. The same for vep on the reports.

    check_formats.py VEK VEP SAMPLE_DIR WORK_DIR
"""
import csv
import io
import json
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import checks  # noqa: E402
from checks import fail, fcb_open, handle_open, run, transfer, write  # noqa: E402

KEYS = ["name", "extension", "exec", "sr_requested", "sr_performed", "sr_percent",
        "sw_requested", "sw_performed", "sw_percent"]
NUMBERS = KEYS[2:]
# Field widths of the table after the 12-column name field.
WIDTHS = [8, 10, 8, 8, 10, 8, 8]
SORT_KEYS = {
    "name": None, "exec": "exec", "sr-rqst": "sr_requested", "sr-pfrm": "sr_performed",
    "sr-pct": "sr_percent", "sw-rqst": "sw_requested", "sw-pfrm": "sw_performed",
    "sw-pct": "sw_percent", "pfrm": None,
}



def table_rows(text):
    """The rows of a table that fit their columns, by column; and the count of the others."""
    rows, shifted = [], 0
    for line in text.split(b"\n")[1:]:
        if not line:
            continue
        if len(line) != 72:
            shifted += 1
            rows.append(None)
            continue
        row = {"name": line[0:9].rstrip(b" ").decode("cp437"),
               "extension": line[9:12].rstrip(b" ").decode("cp437")}
        column = 12
        for key, width in zip(NUMBERS, WIDTHS):
            row[key] = int(line[column:column + width])
            column += width
        rows.append(row)
    return rows, shifted


def csv_rows(text):
    reader = csv.reader(io.StringIO(text.decode("utf-8"), newline=""))
    lines = list(reader)
    if lines[0] != KEYS:
        fail("CSV header: %r" % lines[0])
    rows = []
    for fields in lines[1:]:
        row = dict(zip(KEYS, fields))
        for key in NUMBERS:
            row[key] = int(row[key])
        rows.append(row)
    return rows


def name_bytes(text):
    return text.encode("cp437")


def printed_name(text):
    """A name of the CSV as the table prints it: a byte below 21h, 7Fh, '*', and a C2h
    before 80h-9Fh as '?' (the CSV keeps the bytes, the table keeps them off a terminal)."""
    data = name_bytes(text)
    return "".join("?" if byte < 0x21 or byte in (0x7F, 0x2A) or
                   (byte == 0xC2 and index + 1 < len(data) and 0x80 <= data[index + 1] <= 0x9F)
                   else bytes([byte]).decode("cp437")
                   for index, byte in enumerate(data))


def check_report(label, program, inputs):
    table = run(program, *inputs)
    table_total = run(program, *inputs, "--total")
    csv_text = run(program, *inputs, "--format=csv", "--total")
    json_text = run(program, *inputs, "--format=json")
    if not csv_text.endswith(b"\n") or b"\r\n" in csv_text.replace(b'\r\n"', b""):
        fail("%s: CSV line ends" % label)
    rows = csv_rows(csv_text)
    total = rows.pop()
    if total["name"] != "*total" or total["extension"] != "":
        fail("%s: the CSV's last row is not the total: %r" % (label, total))
    printed, shifted = table_rows(table)
    if len(printed) != len(rows):
        fail("%s: %d table rows, %d CSV rows" % (label, len(printed), len(rows)))
    for row, table_row in zip(rows, printed):
        row = dict(row, name=printed_name(row["name"]), extension=printed_name(row["extension"]))
        if table_row is not None and table_row != row:
            fail("%s: CSV row %r, table row %r" % (label, row, table_row))
    # The total: the sums of the rows, and the percentages of the sums.
    for key in ["exec", "sr_requested", "sr_performed", "sw_requested", "sw_performed"]:
        if total[key] != sum(row[key] for row in rows):
            fail("%s: total %s %d" % (label, key, total[key]))
    for kind in ["sr", "sw"]:
        requested, performed = total[kind + "_requested"], total[kind + "_performed"]
        if total[kind + "_percent"] != (performed * 100 // requested if requested else 0):
            fail("%s: total %s_percent" % (label, kind))
    if not table_total.startswith(table) or not table_total[len(table):].startswith(b"*total      "):
        fail("%s: --total does not add one row named *total" % label)
    # The JSON is one line, parsed it is the CSV.
    if json_text.count(b"\n") != 1 or not json_text.endswith(b"\n"):
        fail("%s: JSON is not one line" % label)
    document = json.loads(json_text.decode("utf-8"))
    expected_keys = ["program", "version"] + (["records"] if program == VEK else []) + ["files", "rows", "total"]
    if list(document) != expected_keys:
        fail("%s: JSON keys %r" % (label, list(document)))
    if document["rows"] != rows:
        fail("%s: JSON rows differ from the CSV" % label)
    if document["total"] != {key: total[key] for key in NUMBERS}:
        fail("%s: JSON total %r" % (label, document["total"]))
    if document["version"] != "1.00":
        fail("%s: version" % label)
    # Every sort key against a sort done here: largest first, ties by the printed name and
    # extension in byte order, then in the table's order.
    order = list(range(len(rows)))
    for key, column in SORT_KEYS.items():
        def value(index):
            row = rows[index]
            if key == "name":
                return 0
            if key == "pfrm":
                return row["sr_performed"] + row["sw_performed"]
            return row[column]
        expected = sorted(order, key=lambda index: (-value(index), name_bytes(rows[index]["name"]),
                                                    name_bytes(rows[index]["extension"]), index))
        sorted_rows = csv_rows(run(program, *inputs, "--format=csv", "--sort=" + key))
        if sorted_rows != [rows[index] for index in expected]:
            fail("%s: --sort=%s" % (label, key))
        top = csv_rows(run(program, *inputs, "--format=csv", "--sort=" + key, "--top=3"))
        if top != [rows[index] for index in expected][:3]:
            fail("%s: --sort=%s --top=3" % (label, key))
    return rows, shifted










# The views by program: their CSV keys after the names and counts, and the counts.
VIEW_FIGURES = ["sr_requested", "sr_performed", "sr_percent", "sw_requested", "sw_performed", "sw_percent",
                "calls", "disk_requests", "failed_requests"]
VIEW_KEYS = {
    "program": ["name", "extension", "runs", "files"],
    "run": ["run", "parent", "name", "extension", "files"],
    "program,file": ["program", "program_extension", "name", "extension", "exec"],
}
VIEW_SORT_KEYS = {
    # A program's executions are its runs.
    "program": {"name": None, "sr-rqst": "sr_requested", "sw-pct": "sw_percent", "pfrm": None, "runs": "runs",
                "files": "files", "exec": "runs"},
    "program,file": {"name": None, "exec": "exec", "sr-pfrm": "sr_performed", "sw-rqst": "sw_requested",
                     "pfrm": None},
}


def view_rows(text, by):
    rows = []
    for row in csv.DictReader(io.StringIO(text.decode("utf-8"))):
        rows.append({key: (value if key in ("name", "extension", "program", "program_extension") else int(value))
                     for key, value in row.items()})
    return rows


def flattened(runs):
    """The run view's JSON tree as rows in start order, without the children's member."""
    rows = []
    for run_row in runs:
        children = run_row.pop("runs")
        rows.append(run_row)
        rows.extend(flattened(children))
    return sorted(rows, key=lambda row: row["run"])


def check_view(label, log, by):
    """A view by program: the CSV's header, its JSON equal to it, the total the sums of the rows,
    and the sort keys of the view as a sort done here orders them."""
    csv_text = run(VEK, log, "-q", "--by=" + by, "--format=csv", "--total")
    if csv_text.split(b"\n")[0].decode() != ",".join(VIEW_KEYS[by] + VIEW_FIGURES):
        fail("%s --by=%s: CSV header" % (label, by))
    rows = view_rows(csv_text, by)
    total = rows.pop()
    document = json.loads(run(VEK, log, "-q", "--by=" + by, "--format=json").decode("utf-8"))
    if list(document)[:3] != ["program", "version", "by"] or document["by"] != by:
        fail("%s --by=%s: JSON head %r" % (label, by, list(document)))
    json_rows = flattened(document["runs"]) if by == "run" else document["rows"]
    if json_rows != rows:
        fail("%s --by=%s: JSON rows differ from the CSV" % (label, by))
    summed = [key for key in VIEW_FIGURES if not key.endswith("_percent")] + (["runs"] if by == "program" else []) + (
        ["exec"] if by == "program,file" else [])
    for key in summed:
        if total[key] != sum(row[key] for row in rows) or document["total"][key] != total[key]:
            fail("%s --by=%s: total %s" % (label, by, key))
    if by == "run":
        if [row["run"] for row in rows] != list(range(1, len(rows) + 1)):
            fail("%s --by=run: runs not in start order" % label)
        return
    names = VIEW_KEYS[by][:4] if by == "program,file" else VIEW_KEYS[by][:2]
    for key, column in VIEW_SORT_KEYS[by].items():
        def value(row):
            if key == "name":
                return 0
            if key == "pfrm":
                return row["sr_performed"] + row["sw_performed"]
            return row[column]
        expected = sorted(range(len(rows)), key=lambda index: (-value(rows[index]),) + tuple(
            name_bytes(rows[index][name]) for name in names))
        sorted_rows = view_rows(run(VEK, log, "-q", "--by=" + by, "--format=csv", "--sort=" + key), by)
        if [(row[names[0]], row[names[1]]) + ((row[names[2]], row[names[3]]) if by == "program,file" else ())
                for row in sorted_rows] != [(rows[index][names[0]], rows[index][names[1]]) + (
                    (rows[index][names[2]], rows[index][names[3]]) if by == "program,file" else ())
                                             for index in expected]:
            fail("%s --by=%s --sort=%s" % (label, by, key))


def main():
    global VEK, VEP
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    VEK, VEP, sample, work = (os.path.abspath(argument) for argument in sys.argv[1:])
    os.makedirs(work, exist_ok=True)
    os.chdir(work)

    # Sums that fill and overflow their columns: 16,000 reads of 65,535 sectors fill
    # SR-Rqst's ten columns; the performed sectors run past SR-Pfrm's eight.
    wide = handle_open(0x100, 5, b"WIDE.DAT") + transfer(0x3F, 0x100, 5, 65535, 65535) * 16000
    wide += handle_open(0x100, 6, b"SMALL.DAT") + transfer(0x40, 0x100, 6, 3, 2)
    write("wide.log", wide)
    # Names that CSV must quote and JSON escape, and bytes that show as other characters.
    odd = b"".join(fcb_open(name) for name in
                   [b"A,B.C", b'Q"T.X', b"\x82T\x01.TXT", b"\x80\xff.\xe1", b"TAB\tX.Y", b"PLAIN.TXT"])
    odd += b"\x3f" + struct.pack("<HB5H", 0x200, 9, 1, 7, 1, 7, 1)  # unknown
    write("odd.log", odd)

    logs = [os.path.join(sample, "session.log"), os.path.join(sample, "session2.log"), "wide.log", "odd.log"]
    for log in logs:
        rows, shifted = check_report(os.path.basename(log), VEK, [log])
        if log == "wide.log":
            wide_row = [row for row in rows if row["name"] == "wide"][0]
            if shifted != 1 or wide_row["sr_requested"] != 16000 * 65535 or wide_row["sr_performed"] != 16000 * 65535:
                fail("wide.log: the CSV does not keep the whole figures: %r" % wide_row)
        if log == "odd.log":
            names = sorted((row["name"], row["extension"]) for row in rows)
            expected = sorted([("a,b", "c"), ('q"t', "x"), ("ét\x01", "txt"), ("Ç\u00a0", "ß"), ("tab\tx", "y"),
                               ("plain", "txt"), ("unknown", "")])
            if names != expected:
                fail("odd.log: names %r" % names)
        with open(os.path.basename(log) + ".rpt", "wb") as report:
            report.write(run(VEK, log))
        for by in VIEW_KEYS:
            check_view(os.path.basename(log), log, by)
    reports = [os.path.basename(log) + ".rpt" for log in logs[:2]]
    check_report("vep of the sample reports", VEP, reports)
    check_report("vep of odd.log", VEP, ["odd.log.rpt"])

    print("%d failures" % checks.failures)
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
