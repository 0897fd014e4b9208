"""The built executable, run as a process, with its standard output a pipe,
a file, closed, full, a pipe nobody reads, and a file that may not grow.

Usage: process_test.py EXE [unittest options]
"""

import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import unittest

from runs import FIRST, check
import runs

EXE = ""


def run(stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, args=(),
        before=None, prefix=()):
    # subprocess restores SIGPIPE and SIGXFSZ to their defaults in the child,
    # so a signal that would end the program is not hidden by this harness.
    return subprocess.run([*prefix, EXE, *args], stdin=stdin, stdout=stdout,
                          stderr=subprocess.PIPE, preexec_fn=before,
                          restore_signals=True, timeout=60)


class output(runs.output, unittest.TestCase):
    times = 200
    def start(self, **kw):
        return run(**kw)

    def test_arguments_and_waiting_input_change_nothing(self):
        r, w = os.pipe()
        os.write(w, b"4 4 4\n")
        os.close(w)
        with os.fdopen(r, "rb") as stdin:
            p = run(stdin=stdin, args=("--help", "-n", "5", "x"))
            self.assertEqual(stdin.read(), b"4 4 4\n")
        self.assertEqual((p.returncode, p.stderr), (0, b""))
        check(self, p.stdout)


class failed_writes(runs.failed_writes, unittest.TestCase):
    def start(self, **kw):
        return run(**kw)

    def test_file_size_limit_reached_mid_output(self):
        limit = 30  # inside the line of numbers: one write is cut short
        def cap():
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        with tempfile.TemporaryFile() as f:
            p = run(stdout=f, before=cap)
            f.seek(0)
            out = f.read()
        self.assertQuiet(p)
        self.assertEqual(len(out), limit)
        self.assertTrue(out.startswith(FIRST))
        self.assertRegex(out[len(FIRST):], rb"\A(?:[1-9][0-9]?   )*[1-9]?[0-9]? {0,3}\Z")


WRITE = re.compile(r'^(?:\d+ +)?write\(1, "((?:\\x[0-9a-f]{2})*)", (\d+)\) += (-?\d+)(.*)$')


class writes(unittest.TestCase):
    """What the run asks of the system, seen through strace."""

    def trace(self, *options, stdout=subprocess.PIPE):
        strace = shutil.which("strace")
        self.assertIsNotNone(strace, "strace is needed for these tests")
        with tempfile.NamedTemporaryFile("r") as log:
            p = run(stdout=stdout, prefix=(strace, "-f", "-qq", "-xx", "-s", "256",
                                           "-o", log.name, *options))
            calls = log.read().splitlines()
        self.assertEqual((p.returncode, p.stderr), (0, b""))
        got = []
        for c in calls:
            m = WRITE.match(c)
            if m:
                got.append((bytes.fromhex(m.group(1).replace("\\x", "")),
                            int(m.group(3)), m.group(4)))
        return p, calls, got

    def test_one_write_per_print_and_nothing_read_or_opened(self):
        p, calls, got = self.trace()
        numbers = check(self, p.stdout)
        self.assertEqual([t for t, _, _ in got],
                         [FIRST] + [b"%d   " % n for n in numbers] + [b"\n"]
                         + [p.stdout[p.stdout.index(b"\n") + 1:]])
        self.assertTrue(all(n == len(t) for t, n, _ in got))
        touched = [c for c in calls if re.match(r"^(?:\d+ +)?(read|readv|pread64|open|openat)\(", c)]
        self.assertEqual(touched, [])

    def test_every_write_failing(self):
        _, _, got = self.trace("-e", "inject=write:error=EIO")
        self.assertEqual(len(got), 13)
        self.assertTrue(all(n == -1 for _, n, _ in got))

    def test_full_disk_still_gets_every_write(self):
        with open("/dev/full", "wb") as full:
            _, _, got = self.trace(stdout=full)
        self.assertEqual(len(got), 13)
        self.assertTrue(all("ENOSPC" in rest for _, _, rest in got))

    def test_an_interrupted_write_is_made_again(self):
        p, _, got = self.trace("-e", "inject=write:error=EINTR:when=3")
        check(self, p.stdout)
        self.assertEqual(len(got), 14)
        self.assertIn("EINTR", got[2][2])
        self.assertEqual(got[2][0], got[3][0])

    def test_a_short_write_is_continued(self):
        # The first write is said to take 5 of the caption's 12 bytes: the
        # next one must carry the other 7, and the run goes on as usual.
        p, _, got = self.trace("-e", "inject=write:retval=5:when=1")
        self.assertEqual(got[1][0], FIRST[5:])
        self.assertEqual(len(got), 14)
        check(self, FIRST[:5] + p.stdout)


if __name__ == "__main__":
    EXE = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[2:]])
