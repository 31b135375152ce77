#!/usr/bin/env python3
"""Runs the examples of the documents and compares them with what a terminal shows.

Every `$ command` of README.md and of the EXAMPLES section of each manual page in doc/ is run,
in document order, by bash under a pseudo-terminal. Both output streams then reach the
terminal in the order they were written, as when a user types the command; the terminal
applies CR, LF, backspaces and tabs, and the lines it ends up showing (blanks at a line's end
and empty lines at the end of the output do not show) must equal the lines that follow the
command in the document, up to the next `$` line or the end of the block. A line `...` in the
document stands for any number of lines left out.

Where the commands run:
  README.md    in a scratch copy of the source tree (without .git and build folders) whose
               build/ folder holds the programs under test, starting at its top;
  doc/NAME.1   in a fresh folder holding copies of the sample logs and exclude file that are
               installed with the programs, with vek and vep on PATH.
The commands of one document share one shell state: a `cd`, exported variables and `$?`
carry on to the next command. Standard input is /dev/null.

Commands that cannot run here (they need root, wine or an emulator) are marked in the
document source before their block, and are listed as skipped:
  README.md:   <!-- doc-test: skip (needs root) -->
  manual page: .\\" doc-test: skip (needs root)

  run_doc_examples.py --source DIR --programs DIR --work DIR [DOCUMENT...]
"""

import argparse
import difflib
import fcntl
import os
import pty
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import termios
import time

COMMAND_TIMEOUT = 60
TERMINAL_COLUMNS = 200
SKIP_MARK = re.compile(r"doc-test:\s*skip\b\s*\(?(.*?)\)?\s*(?:-->)?\s*$")
PROGRAMS = ("vek", "vep", "make_sample_log")
# Tools that some examples pipe into, with their packages: where one is missing, its
# examples are not run and the test shows as skipped.
OPTIONAL_TOOLS = {"jq": "jq"}
INSTALLED_PROGRAMS = ("vek", "vep")
INSTALLED_SAMPLES = ("session.log", "session2.log", "sample.exclude")


class Example:
    """One `$` command with the output the document shows for it."""

    def __init__(self, document, line, command, expected, skip_reason):
        self.document = document
        self.line = line
        self.command = command
        self.expected = expected
        self.skip_reason = skip_reason


def blocks_to_examples(document, blocks):
    """Splits (first line number, lines, skip reason) blocks into their `$` commands."""
    examples = []
    for first_line, lines, skip_reason in blocks:
        if not lines or not lines[0].startswith("$ "):
            continue
        for offset, text in enumerate(lines):
            if text.startswith("$ "):
                examples.append(Example(document, first_line + offset, text[2:], [], skip_reason))
            else:
                examples[-1].expected.append(text)
    for example in examples:
        example.expected = trim_end(example.expected)
    return examples


def markdown_examples(path, document):
    """The `$` commands of the indented and fenced code blocks of a Markdown file."""
    with open(path, encoding="utf-8") as source:
        lines = source.read().split("\n")
    blocks = []
    skip_reason = None
    number = 0
    previous_blank = True
    while number < len(lines):
        text = lines[number]
        mark = SKIP_MARK.search(text) if text.lstrip().startswith("<!--") else None
        if mark:
            skip_reason = mark.group(1) or "marked"
        if text.startswith("```"):
            first = number + 1
            number += 1
            body = []
            while number < len(lines) and not lines[number].startswith("```"):
                body.append(lines[number])
                number += 1
            blocks.append((first + 1, trim_end(body), skip_reason))
            skip_reason = None
        elif text.startswith("    ") and previous_blank:
            first = number
            body = []
            while number < len(lines) and (lines[number].startswith("    ") or not lines[number].strip()):
                body.append(lines[number][4:])
                number += 1
            blocks.append((first + 1, trim_end(body), skip_reason))
            skip_reason = None
            previous_blank = True
            continue
        previous_blank = not text.strip()
        number += 1
    return blocks_to_examples(document, blocks)


ROFF_ESCAPES = {
    "e": "\\", "\\": "\\", "-": "-", "&": "", " ": " ", "~": " ", "|": "", "^": "",
    "fB": "", "fI": "", "fR": "", "fP": "", "(aq": "'", "(dq": '"', "(ga": "`", "(ti": "~",
    "(ha": "^", "(em": "--", "(en": "-", "(mu": "x",
}


def roff_text(text, where):
    """A line of a no-fill block as the reader sees it: the escapes the pages use, resolved."""
    result = []
    position = 0
    while position < len(text):
        if text[position] != "\\":
            result.append(text[position])
            position += 1
            continue
        for length in (3, 2, 1):
            escape = text[position + 1:position + 1 + length]
            if len(escape) == length and escape in ROFF_ESCAPES:
                result.append(ROFF_ESCAPES[escape])
                position += 1 + length
                break
        else:
            raise SystemExit(f"{where}: escape {text[position:position + 4]!r} not understood")
    return "".join(result)


def manual_examples(path, document):
    """The `$` commands of the no-fill (.nf to .fi) blocks of a manual page's EXAMPLES."""
    with open(path, encoding="utf-8") as source:
        lines = source.read().split("\n")
    blocks = []
    in_examples = False
    skip_reason = None
    number = 0
    while number < len(lines):
        text = lines[number]
        if text.startswith(".SH"):
            in_examples = text.split(None, 1)[1:] == ["EXAMPLES"]
        elif in_examples and text.startswith('.\\"'):
            mark = SKIP_MARK.search(text)
            if mark:
                skip_reason = mark.group(1) or "marked"
        elif in_examples and text.startswith(".nf"):
            first = number + 2
            body = []
            number += 1
            while number < len(lines) and not lines[number].startswith(".fi"):
                line = lines[number]
                where = f"{document} line {number + 1}"
                if line.startswith((".", "'")) and not line.startswith('.\\"'):
                    raise SystemExit(f"{where}: request {line!r} inside an example")
                if not line.startswith('.\\"'):
                    body.append(roff_text(line, where))
                number += 1
            blocks.append((first, trim_end(body), skip_reason))
            skip_reason = None
        number += 1
    return blocks_to_examples(document, blocks)


def trim_end(lines):
    """Lines without the blanks at their ends, and without empty lines at the end."""
    lines = [line.rstrip() for line in lines]
    while lines and not lines[-1]:
        lines.pop()
    return lines


def terminal_lines(data):
    """What a terminal shows after receiving DATA: CR, LF, backspace and tab applied."""
    screen = [[]]
    row = 0
    column = 0
    for character in data.decode("utf-8", errors="replace"):
        if character == "\r":
            column = 0
        elif character == "\n":
            row += 1
            if row == len(screen):
                screen.append([])
        elif character == "\b":
            column = max(0, column - 1)
        elif character == "\t":
            column = (column // 8 + 1) * 8
        elif character == "\a":
            pass
        elif character < " " or character == "\x7f":
            # An escape sequence or other control: render it visibly so that it shows in a diff.
            character = f"^{chr(ord(character) ^ 0x40)}"
            for shown in character:
                put(screen[row], column, shown)
                column += 1
        else:
            put(screen[row], column, character)
            column += 1
    return trim_end(["".join(line) for line in screen])


def put(line, column, character):
    while len(line) <= column:
        line.append(" ")
    line[column] = character


def matches(shown, expected):
    """SHOWN equals EXPECTED, where an expected line `...` stands for any run of lines."""
    if not expected:
        return not shown
    if expected[0] == "...":
        return any(matches(shown[skip:], expected[1:]) for skip in range(len(shown) + 1))
    return bool(shown) and shown[0] == expected[0] and matches(shown[1:], expected[1:])


SHELL_STEP = r"""
state=$1
. "$state/env"
cd "$(cat "$state/cwd")" || exit 99
(exit "$(cat "$state/status")")
eval "$(cat "$state/command")"
status=$?
printf '%s\n' "$status" >"$state/status"
pwd >"$state/cwd"
export -p >"$state/env"
"""


def start_on_terminal():
    """In the child: a session of its own, the pseudo-terminal (its standard output) controlling it."""
    os.setsid()
    fcntl.ioctl(1, termios.TIOCSCTTY, 0)


class Shell:
    """Runs commands one at a time under a fresh pseudo-terminal each, carrying the state on."""

    def __init__(self, state_dir, cwd, environment):
        self.state = state_dir
        os.makedirs(state_dir, exist_ok=True)
        self.write("cwd", cwd + "\n")
        self.write("status", "0\n")
        self.write("env", "")
        self.environment = environment

    def write(self, name, text):
        with open(os.path.join(self.state, name), "w", encoding="utf-8") as state_file:
            state_file.write(text)

    def run(self, command):
        self.write("command", command + "\n")
        master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 50, TERMINAL_COLUMNS, 0, 0))
        with open(os.devnull, "rb") as nothing:
            child = subprocess.Popen(
                ["bash", "--norc", "--noprofile", "-c", SHELL_STEP, "bash", self.state],
                stdin=nothing, stdout=slave, stderr=slave, env=self.environment,
                preexec_fn=start_on_terminal, close_fds=True)
        os.close(slave)
        output = bytearray()
        deadline = time.monotonic() + COMMAND_TIMEOUT
        timed_out = False
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                timed_out = True
                os.killpg(child.pid, signal.SIGKILL)
                break
            ready, _, _ = select.select([master], [], [], remaining)
            if not ready:
                continue
            try:
                chunk = os.read(master, 65536)
            except OSError:  # EIO: every writer of the terminal has closed it
                break
            if not chunk:
                break
            output += chunk
        os.close(master)
        child.wait()
        shown = terminal_lines(bytes(output))
        if timed_out:
            shown.append(f"[no end after {COMMAND_TIMEOUT} seconds]")
        return shown


def copy_source(source, destination):
    """The source tree as a fresh clone has it: in a git checkout, its files that git does not
    ignore (no build folders, no reports left by a walk-through by hand); else all of it but
    .git and the build folders."""
    try:
        listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                                capture_output=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        listed = None
    if listed is not None:
        for name in listed.decode("utf-8").split("\0"):
            if name and os.path.lexists(os.path.join(source, name)):
                os.makedirs(os.path.dirname(os.path.join(destination, name)), exist_ok=True)
                shutil.copy2(os.path.join(source, name), os.path.join(destination, name), follow_symlinks=False)
        return

    def leave_out(folder, names):
        if os.path.samefile(folder, source):
            return [name for name in names if name == ".git" or name.startswith("build")]
        return []

    shutil.copytree(source, destination, symlinks=True, ignore=leave_out)


def link_programs(programs, folder, names):
    os.makedirs(folder, exist_ok=True)
    for name in names:
        target = os.path.join(programs, name)
        if os.path.exists(target):
            os.symlink(target, os.path.join(folder, name))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source", required=True, help="the source tree")
    parser.add_argument("--programs", required=True, help="the folder of the built vek and vep")
    parser.add_argument("--work", required=True, help="a scratch folder, emptied first")
    parser.add_argument("documents", nargs="*", help="documents relative to the source tree")
    arguments = parser.parse_args()
    sys.stdout.reconfigure(line_buffering=True)
    source = os.path.abspath(arguments.source)
    programs = os.path.abspath(arguments.programs)
    work = os.path.abspath(arguments.work)
    if not shutil.which("bash"):
        print("SKIPPED: bash not found")
        return 77

    documents = arguments.documents or ["README.md"] + sorted(
        os.path.join("doc", name) for name in os.listdir(os.path.join(source, "doc")) if name.endswith(".1"))
    shutil.rmtree(work, ignore_errors=True)
    repository = os.path.join(work, "repository")
    copy_source(source, repository)
    link_programs(programs, os.path.join(repository, "build"), PROGRAMS)
    installed = os.path.join(work, "installed", "bin")
    link_programs(programs, installed, INSTALLED_PROGRAMS)

    base_environment = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": os.path.join(work, "home"),
        "LC_ALL": "C",
        "TERM": "dumb",
    }
    os.makedirs(base_environment["HOME"], exist_ok=True)

    failures = checked = 0
    skipped = []
    unrunnable = []
    for document in documents:
        path = os.path.join(source, document)
        environment = dict(base_environment)
        if document.endswith(".md"):
            examples = markdown_examples(path, document)
            start = repository
        else:
            examples = manual_examples(path, document)
            start = os.path.join(work, "examples-" + os.path.basename(document))
            os.makedirs(start)
            for sample in INSTALLED_SAMPLES:
                shutil.copy(os.path.join(source, "sample", sample), start)
            environment["PATH"] = installed + os.pathsep + environment["PATH"]
        shell = Shell(os.path.join(work, "state-" + os.path.basename(document)), start, environment)
        for example in examples:
            if example.skip_reason:
                skipped.append(example)
                continue
            tool = missing_tool(example.command)
            if tool:
                unrunnable.append((example, tool))
                continue
            checked += 1
            shown = shell.run(example.command)
            if not matches(shown, example.expected):
                failures += 1
                report_difference(example, shown)
        print(f"{document}: {len(examples)} commands")

    for example in skipped:
        print(f"skipped: {example.document} line {example.line}: $ {example.command} ({example.skip_reason})")
    for example, tool in unrunnable:
        print(f"not run: {example.document} line {example.line}: $ {example.command} ({tool} not found)")
    print(f"{checked - failures} of {checked} commands show what the documents say, {len(skipped)} skipped")
    if failures:
        return 1
    if unrunnable:
        # Examples left out for a missing tool: the test shows as skipped, not as passed.
        tools = sorted({tool for _, tool in unrunnable})
        print(f"skipped: {len(unrunnable)} commands need {', '.join(tools)}, not found "
              f"(install {' '.join(OPTIONAL_TOOLS[tool] for tool in tools)})")
        return 77
    return 0


def missing_tool(command):
    """The optional tool that `command` runs and this machine lacks, or None."""
    for tool in OPTIONAL_TOOLS:
        if re.search(r"(^|[|;&(]\s*)" + re.escape(tool) + r"\b", command) and shutil.which(tool) is None:
            return tool
    return None


def report_difference(example, shown):
    print(f"FAIL: {example.document} line {example.line}: $ {example.command}")
    for line in difflib.unified_diff(example.expected, shown, "document", "terminal", lineterm=""):
        print("    " + line)


if __name__ == "__main__":
    sys.exit(main())
