"""What every run's output must be, and the cases that every build's
executable is run through, whatever runs it: a test class mixes these in and
gives `start`, which runs the executable once and returns the finished
process."""

import os
import re
import tempfile

FIRST = bytes.fromhex("D0A7D0B8D181D0BBD0B03A20")
SECOND = bytes.fromhex("D09AD0BED0BB2DD0B2D0BE20")
PRIMES = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61,
          67, 71, 73, 79, 83, 89, 97}
FORM = re.compile(re.escape(FIRST) + rb"((?:[1-9][0-9]?   ){10})\n"
                  + re.escape(SECOND) + rb"(10|[0-9]): ", re.S)


def count(numbers):
    """How many of the numbers have no divisor: 1 and the primes."""
    return sum(n == 1 or n in PRIMES for n in numbers)


def check(test, out):
    """Asserts that out is a whole run's output and returns its numbers."""
    m = FORM.fullmatch(out)
    test.assertIsNotNone(m, out)
    numbers = [int(x) for x in m.group(1).split()]
    test.assertEqual(int(m.group(2)), count(numbers), out)
    return numbers


class output:
    times = 30  # runs to a pipe, each seeded apart by the clock's nanoseconds

    def test_pipe_gets_a_whole_run_whose_count_matches_its_numbers(self):
        seen = set()
        for _ in range(self.times):
            p = self.start()
            self.assertEqual((p.returncode, p.stderr), (0, b""))
            seen.add(tuple(check(self, p.stdout)))
        self.assertGreater(len(seen), self.times * 0.95)

    def test_file_gets_the_utf8_bytes_one_line_feed_and_no_carriage_return(self):
        with tempfile.TemporaryFile() as f:
            p = self.start(stdout=f)
            f.seek(0)
            out = f.read()
        self.assertEqual((p.returncode, p.stderr), (0, b""))
        check(self, out)
        self.assertEqual(out.count(b"\n"), 1)
        self.assertNotIn(b"\r", out)


class failed_writes:
    """Whatever standard output does, the run goes on quietly to exit 0."""

    def assertQuiet(self, p):
        self.assertEqual((p.returncode, p.stderr), (0, b""))

    def test_closed(self):
        self.assertQuiet(self.start(stdout=None, before=lambda: os.close(1)))

    def test_full(self):
        with open("/dev/full", "wb") as full:
            self.assertQuiet(self.start(stdout=full))

    def test_pipe_whose_reader_has_gone(self):
        r, w = os.pipe()
        os.close(r)
        try:
            self.assertQuiet(self.start(stdout=w))
        finally:
            os.close(w)
