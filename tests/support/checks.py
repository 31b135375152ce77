"""What the python3 checks of the built programs share: counting failures, running a
program, and writing activity logs by record layout."""
import struct
import subprocess

failures = 0


def fail(message):
    global failures
    failures += 1
    print("FAIL: " + message)


def run(program, *words):
    """The program's standard output; a status other than 0 is a failure."""
    result = subprocess.run([program, *words], capture_output=True)
    if result.returncode != 0:
        fail("%s %s: status %d: %r" % (program, " ".join(words), result.returncode, result.stderr))
    return result.stdout


def fcb_open(name):
    return b"\x0f" + name + b"\x00" + struct.pack("<5H", 0, 0, 0, 0, 1)


def fcb_transfer(code, name, r_sec, p_sec):
    return bytes([code]) + name + b"\x00" + struct.pack("<5H", 1, r_sec, 1, p_sec, 1)


def handle_open(psp, handle, name):
    return b"\x3d" + struct.pack("<HB", psp, handle) + name + b"\x00"


def transfer(code, psp, handle, r_sec, p_sec):
    return bytes([code]) + struct.pack("<HB5H", psp, handle, 1, r_sec, 1, p_sec, 1)


def log_of(files):
    """A log in which each (name, reads requested, performed, writes requested, performed)
    holds those figures, in FCB records of at most 65535 sectors. Built as a list of
    records joined once: a log of billions of sectors has a hundred thousand records."""
    records = []
    for name, *figures in files:
        records.append(fcb_open(name))
        for code, requested, performed in ((0x21, figures[0], figures[1]), (0x22, figures[2], figures[3])):
            while requested or performed:
                r, p = min(requested, 65535), min(performed, 65535)
                records.append(fcb_transfer(code, name, r, p))
                requested, performed = requested - r, performed - p
    return b"".join(records)


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)
