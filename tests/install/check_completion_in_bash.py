#!/usr/bin/env python3
"""The bash completion of vek and vep in a real interactive bash, as a user's shell has it:
bash under a pseudo-terminal with bash-completion loaded, then the completion file. Each
case types a partly written command line and TAB, then Enter; vek and vep are shell
functions there that print their words, so the line that TAB made is read back whole.
bash breaks words at '=', which a test that calls the completion function itself never
meets.

    check_completion_in_bash.py COMPLETION_FILE WORK_DIR

Exits 77 (skipped) where bash or bash-completion is missing.
"""
import os
import pty
import select
import shutil
import sys
import time

BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"

# What is typed (TAB where the completion comes), and the words the program then gets.
CASES = [
    ("vek --sort=p\t", ["--sort=pfrm"]),
    ("vek --format=s\t", ["--format=svg"]),
    ("vek --top=a\t", ["--top=all"]),
    ("vek --sort p\t", ["--sort", "pfrm"]),
    ("vek --by=program,f\t", ["--by=program,file"]),
    ("vek --sort r\t", ["--sort", "runs"]),
    ("vek --fol\t", ["--follow-handles"]),
    ("vep --format j\t", ["--format", "json"]),
    ("vek --tot\t", ["--total"]),
    ("vep --comp\t", ["--compare"]),
    ("vek -- -od\t", ["--", "-odd.log"]),
    ("vek day\t", ["day1.log"]),
]


def read_until(fd, marker, seconds=10):
    data = b""
    deadline = time.time() + seconds
    while marker not in data:
        left = deadline - time.time()
        if left <= 0:
            raise TimeoutError(data.decode("utf-8", "replace"))
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            data += chunk
    return data


def main():
    if len(sys.argv) != 3:
        print("usage: check_completion_in_bash.py COMPLETION_FILE WORK_DIR", file=sys.stderr)
        return 2
    completion, work = os.path.abspath(sys.argv[1]), sys.argv[2]
    if not shutil.which("bash"):
        print("skipped: bash not found (install bash)")
        return 77
    if not os.path.exists(BASH_COMPLETION):
        print("skipped: bash-completion not found (install bash-completion)")
        return 77
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for name in ("day1.log", "-odd.log", "session.log"):
        open(os.path.join(work, name), "w").close()
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": work, "TERM": "dumb", "INPUTRC": "/dev/null",
           "PS1": "$ "}
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(work)
        os.execve(shutil.which("bash"), ["bash", "--norc", "--noprofile", "-i"], env)
    failures = 0
    try:
        setup = (". %s\n. %s\n" % (BASH_COMPLETION, completion) +
                 "vek() { printf '[%s]' \"$@\"; echo '<done>'; }\n"
                 "vep() { printf '[%s]' \"$@\"; echo '<done>'; }\n"
                 "echo '<ready>'\n")
        os.write(fd, setup.encode())
        read_until(fd, b"<ready>\r\n")
        for typed, words in CASES:
            os.write(fd, typed.encode())
            time.sleep(0.3)  # the completion runs before Enter is read
            os.write(fd, b"\n")
            output = read_until(fd, b"<done>").decode("utf-8", "replace")
            line = output[output.rfind("\n", 0, output.rfind("<done>")) + 1:output.rfind("<done>")]
            got = line[line.find("["):]
            wanted = "".join("[%s]" % word for word in words)
            if got != wanted:
                failures += 1
                print("FAIL: %r completed to %r, not %r" % (typed.replace("\t", "<TAB>"), got, wanted))
        os.write(fd, b"exit\n")
    finally:
        try:
            os.waitpid(pid, 0)
        except ChildProcessError:
            pass
    print("%d of %d command lines completed as expected" % (len(CASES) - failures, len(CASES)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
