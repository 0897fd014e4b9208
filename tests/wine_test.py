"""The Windows executable under wine: its standard output a pipe, a file,
closed, full and a pipe nobody reads, and a console under three code pages,
read back from a tmux screen.

Usage: wine_test.py EXE [unittest options]

Wine is best booted in its prefix before this runs: a wine that has to start
its own server leaves it, and its helpers, holding the caller's output.
"""

import os
import re
import shutil
import subprocess
import sys
import time
import unittest

from runs import FIRST, SECOND, count
import runs

EXE = ""

# Wine says nothing of its own, except that a DLL could not be found: the
# one failure that would otherwise show only as exit status 53.
ENV = dict(os.environ, WINEDEBUG="-all,err+module")


def wine():
    path = shutil.which("wine")
    if path is None:
        raise AssertionError("wine is needed for these tests")
    return path


def run(stdout=subprocess.PIPE, before=None):
    return subprocess.run([wine(), EXE], stdin=subprocess.DEVNULL, stdout=stdout,
                          stderr=subprocess.PIPE, preexec_fn=before, env=ENV,
                          restore_signals=True, timeout=60)


class output(runs.output, unittest.TestCase):
    def start(self, **kw):
        return run(**kw)


class failed_writes(runs.failed_writes, unittest.TestCase):
    def start(self, **kw):
        return run(**kw)


# A screen line keeps no trailing spaces.
SCREEN_FIRST = re.compile(re.escape(FIRST.decode()) + r"((?:[1-9][0-9]?   ){9}[1-9][0-9]?) *")
SCREEN_SECOND = re.compile(re.escape(SECOND.decode()) + r"(10|[0-9]): *")


class console(unittest.TestCase):
    """In a console the captions show in Cyrillic whatever its code page."""

    def setUp(self):
        tmux = shutil.which("tmux")
        if tmux is None:
            self.fail("tmux is needed for this test")
        # A server of its own, on its own socket, with no one's settings.
        self.tmux = [tmux, "-u", "-L", "draw-count-%d" % os.getpid(), "-f", "/dev/null"]
        # Wine writes to its terminal in the locale's character set.
        self.env = dict(ENV, LC_ALL="C.UTF-8")
        self.env.pop("TMUX", None)
        self.addCleanup(subprocess.run, [*self.tmux, "kill-server"],
                        stdin=subprocess.DEVNULL, capture_output=True, timeout=30)

    def ask(self, *command):
        return subprocess.run([*self.tmux, *command], stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, env=self.env,
                              check=True, timeout=30).stdout

    def screen(self, page):
        """The screen of a console set to the code page, after cmd has
        shown the page in use and the program has run."""
        name = "cp%d" % page
        exe = "Z:" + os.path.abspath(EXE).replace("/", "\\")
        # The pane stays once cmd is done, so that its screen can be read.
        self.ask("start-server", ";", "set-option", "-g", "remain-on-exit", "on", ";",
                 "new-session", "-d", "-s", name, "-x", "100", "-y", "20",
                 wine(), "cmd", "/c", "chcp %d & chcp & %s" % (page, exe))
        try:
            deadline = time.monotonic() + 60
            while self.ask("display-message", "-p", "-t", name, "#{pane_dead}").strip() != "1":
                self.assertLess(time.monotonic(), deadline, "the console run did not end")
                time.sleep(0.1)
            return self.ask("capture-pane", "-p", "-t", name).splitlines()
        finally:
            self.ask("kill-session", "-t", name)

    def test_captions_show_in_cyrillic_under_any_code_page(self):
        for page in (437, 866, 1252):
            with self.subTest(page=page):
                lines = self.screen(page)
                at = [i for i, s in enumerate(lines) if SCREEN_FIRST.fullmatch(s)]
                self.assertEqual(len(at), 1, "\n".join(lines))
                # The page was in use when the program ran.
                self.assertRegex(lines[at[0] - 1], r"\D%d$" % page, "\n".join(lines))
                m = SCREEN_SECOND.fullmatch(lines[at[0] + 1])
                self.assertIsNotNone(m, "\n".join(lines))
                numbers = [int(x) for x in SCREEN_FIRST.fullmatch(lines[at[0]]).group(1).split()]
                self.assertEqual(int(m.group(1)), count(numbers), "\n".join(lines))


if __name__ == "__main__":
    EXE = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[2:]])
