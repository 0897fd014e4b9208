"""Measures the program against the floor in one run and prints the figures.

Usage: measure.py PROGRAM FLOOR [--pairs N] [--runs N]

Every child gets the same small environment and /dev/null for standard input,
since callgrind's count moves with the size of the environment and a shared
machine's speed moves with everything: each figure is a ratio of the two
measured here, side by side.
"""

import argparse
import gc
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ENV = {"PATH": "/usr/bin:/bin"}
ENV_SHOWN = " ".join(f"{k}={v}" for k, v in ENV.items())

GOAL_IR = 1.25
GOAL_WALL = 1.05
WRITES = 13
WORST = [97] * 10  # the costliest draw: 97 is the largest prime below 100


def trials(numbers):
    """The divisions dc::count makes: k = 2, 3, ... up to the first divisor,
    or up to n - 1 for a prime; none for 1 and 2."""
    total = 0
    for n in numbers:
        for k in range(2, n):
            total += 1
            if n % k == 0:
                break
    return total


def spread_of_trials():
    """The exact distribution of trials() over ten draws from 1 to 99."""
    one = {}
    for n in range(1, 100):
        t = trials([n])
        one[t] = one.get(t, 0) + 1 / 99
    dist = {0: 1.0}
    for _ in range(10):
        nxt = {}
        for t, p in dist.items():
            for u, q in one.items():
                nxt[t + u] = nxt.get(t + u, 0) + p * q
        dist = nxt
    return dist


def within(x, goal):
    return "within" if x <= goal else "over"


# --- instructions -----------------------------------------------------------

FUNC = re.compile(r"^\s*([\d,]+)\s+\(\s*[\d.]+%\)\s+(.*?)\s*(?:\[.*\])?\s*$")


def callgrind(exe, tmp, i):
    out = os.path.join(tmp, f"cg.{os.path.basename(exe)}.{i}")
    p = subprocess.run(
        [shutil.which("valgrind"), "--tool=callgrind", f"--callgrind-out-file={out}", exe],
        env=ENV, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
        stderr=subprocess.PIPE, check=True)
    with open(out) as f:
        total = next(int(l.split()[1]) for l in f if l.startswith("totals:"))
    return {"file": out, "total": total, "stdout": p.stdout}


def functions(cg):
    """Self Ir by function, from callgrind_annotate, with no threshold."""
    text = subprocess.run(["callgrind_annotate", "--threshold=100", cg["file"]],
                          stdout=subprocess.PIPE, text=True, check=True).stdout
    # Functions are listed after the totals line.
    body = text.split("PROGRAM TOTALS", 1)[1]
    found = {}
    for line in body.splitlines():
        m = FUNC.match(line)
        if m:
            name = m.group(2)
            name = name.split(":", 1)[1] if name.startswith("???:") else name
            # Code without a symbol sits at other addresses in each binary.
            name = "(code without a symbol)" if name.startswith("0x") else name
            found[name] = found.get(name, 0) + int(m.group(1).replace(",", ""))
    return found


def instructions(prog, floor, runs, tmp):
    floors = [callgrind(floor, tmp, i) for i in range(max(3, runs // 4))]
    progs = [callgrind(prog, tmp, i) for i in range(runs)]
    f_ir = statistics.median(c["total"] for c in floors)
    f_lo = min(c["total"] for c in floors)
    f_hi = max(c["total"] for c in floors)

    for c in progs:
        first = c["stdout"].split(b"\n", 1)[0]
        c["numbers"] = [int(x) for x in re.findall(rb"\d+", first)]
        c["trials"] = trials(c["numbers"])
        c["ratio"] = c["total"] / f_ir
        c["count"] = sum(ir for k, ir in functions(c).items() if k.startswith("dc::count("))

    ratios = sorted(c["ratio"] for c in progs)
    med = statistics.median(ratios)
    p_med = statistics.median(c["total"] for c in progs)

    print(f"instructions: callgrind Ir of a whole run, user space, env -i {ENV_SHOWN}")
    spread = "all equal" if f_lo == f_hi else f"{f_lo:,} .. {f_hi:,}"
    print(f"  floor              {f_ir:,.0f} Ir ({len(floors)} runs, {spread})")
    print(f"  program            {p_med:,.0f} Ir median of {runs} runs, "
          f"{min(c['total'] for c in progs):,} .. {max(c['total'] for c in progs):,}")
    print(f"  program / floor    median {med:.3f}  max {ratios[-1]:.3f}"
          f"    goal <= {GOAL_IR:.2f}: {within(ratios[-1], GOAL_IR)}")

    # dc::count's own Ir against the divisions each run made gives the cost
    # of one division, and from it the run whose ten draws are all 97.
    xs = [c["trials"] for c in progs]
    ys = [c["count"] for c in progs]
    if len(set(xs)) > 1 and all(ys):
        mx, my = statistics.fmean(xs), statistics.fmean(ys)
        b = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)
        a = my - b * mx
        rest = statistics.median(c["total"] - c["count"] for c in progs)
        n = trials(WORST)
        worst = rest + a + b * n
        print(f"  worst case         {worst / f_ir:.3f} = {worst:,.0f} Ir, ten 97s, {n} divisions"
              f"    goal <= {GOAL_IR:.2f}: {within(worst / f_ir, GOAL_IR)}")
        print(f"{'':21}dc::count = {a:,.0f} + {b:.2f} Ir a division, fitted over "
              f"{runs} runs of {min(xs)} .. {max(xs)} divisions")
        # The share of all draws that would go over the goal, from the exact
        # distribution of the divisions ten uniform draws make.
        limit = (GOAL_IR * f_ir - rest - a) / b
        over = sum(p for t, p in spread_of_trials().items() if t > limit)
        print(f"{'':21}over the goal: draws of more than {limit:.0f} divisions, "
              f"{100 * over:.2g}% of all draws")

    # Where the program's instructions above the floor go, by function, for
    # the run closest to the median.
    mid = min(progs, key=lambda c: abs(c["total"] - p_med))
    fmid = min(floors, key=lambda c: abs(c["total"] - f_ir))
    pf, ff = functions(mid), functions(fmid)
    diff = {k: pf.get(k, 0) - ff.get(k, 0) for k in set(pf) | set(ff)}
    shown = sorted(((d, k) for k, d in diff.items() if d), key=lambda t: -abs(t[0]))
    print(f"  above the floor, by function (self Ir, the median run: "
          f"{mid['total'] - fmid['total']:+,} in all, {mid['trials']} divisions):")
    top = shown[:12]
    for d, k in top:
        print(f"    {d:>+8,}  {k}")
    others = sum(d for d, _ in shown[12:])
    if shown[12:]:
        print(f"    {others:>+8,}  {len(shown) - 12} other functions")
    print()


# --- wall time --------------------------------------------------------------

def wall(prog, floor, pairs, warmup):
    """Times posix_spawn to exit for the two executables in alternating pairs,
    the order swapped from pair to pair so that neither always goes first."""
    def once(path):
        t0 = time.perf_counter_ns()
        pid = os.posix_spawn(path, [path], ENV)
        _, st, ru = os.wait4(pid, 0)
        t1 = time.perf_counter_ns()
        return t1 - t0, os.waitstatus_to_exitcode(st), ru.ru_minflt

    # One cpu for the harness and both children: a migration in the middle of
    # a pair is noise the ratio cannot cancel. The harness sleeps while the
    # child runs, so they do not compete. The affinity is put back after.
    allowed = os.sched_getaffinity(0)
    with open("/proc/self/stat") as f:
        cpu = int(f.read().rsplit(")", 1)[1].split()[36])
    cpu = cpu if cpu in allowed else min(allowed)
    os.sched_setaffinity(0, {cpu})

    sys.stdout.flush()
    saved = os.dup(0), os.dup(1)
    null = os.open(os.devnull, os.O_RDWR)
    os.dup2(null, 0)
    os.dup2(null, 1)
    gc.disable()
    tp, tf, fp, ff, bad = [], [], [], [], 0
    try:
        for i in range(warmup + pairs):
            if i % 2 == 0:
                (a, ea, pa), (b, eb, pb) = once(prog), once(floor)
            else:
                (b, eb, pb), (a, ea, pa) = once(floor), once(prog)
            bad += ea != 0 or eb != 0
            if i >= warmup:
                tp.append(a)
                tf.append(b)
                fp.append(pa)
                ff.append(pb)
    finally:
        gc.enable()
        os.dup2(saved[0], 0)
        os.dup2(saved[1], 1)
        os.close(null)
        os.sched_setaffinity(0, allowed)

    ratios = sorted(a / b for a, b in zip(tp, tf))
    q1, med, q3 = statistics.quantiles(ratios, n=4)
    # 95% interval of the median from the order statistics of the ratios. It
    # holds for this run only: the same binaries copied elsewhere on disk have
    # moved the median by two or three hundredths.
    half = 0.98 * len(ratios) ** 0.5
    lo = ratios[max(0, int(len(ratios) / 2 - half))]
    hi = ratios[min(len(ratios) - 1, int(len(ratios) / 2 + half) + 1)]
    of_medians = statistics.median(tp) / statistics.median(tf)
    print(f"wall time: {pairs} alternating pairs (after {warmup} warm-up pairs), "
          f"posix_spawn to exit, stdout /dev/null, on cpu {cpu}")
    print(f"  program / floor    paired median {med:.3f}  (this run 95%: {lo:.3f} .. {hi:.3f})"
          f"    goal <= {GOAL_WALL:.2f}: {within(med, GOAL_WALL)}")
    print(f"{'':21}IQR {q1:.3f} .. {q3:.3f}; ratio of the medians {of_medians:.3f}; "
          f"floor median {statistics.median(tf) / 1000:.0f} us here now")
    print(f"  page faults        program {statistics.median(fp):.0f}, floor {statistics.median(ff):.0f}"
          f" (minor, median a run)")
    if bad:
        print(f"  {bad} pairs had a non-zero exit status")
    print()


# --- system calls -----------------------------------------------------------

CALL = re.compile(r"^(\w+)\((\d+)?")


def syscalls(exe, tmp):
    out = os.path.join(tmp, f"st.{os.path.basename(exe)}")
    subprocess.run([shutil.which("strace"), "-qq", "-o", out, exe], env=ENV,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=True)
    calls = []
    with open(out) as f:
        for line in f:
            m = CALL.match(line)
            if m:
                calls.append((m.group(1), m.group(2)))
    return calls


def system(prog, floor, tmp):
    pc, fc = syscalls(prog, tmp), syscalls(floor, tmp)
    writes = sum(n in ("write", "writev", "pwrite64", "pwritev", "pwritev2") and fd == "1"
                 for n, fd in pc)
    reads = sum(n in ("read", "readv", "pread64", "preadv", "preadv2") and fd == "0"
                for n, fd in pc)
    others = sorted({n for n, _ in pc} - {n for n, _ in fc})
    print("system calls: strace of one run")
    print(f"  writes to stdout   {writes:<6}goal {WRITES}: {'met' if writes == WRITES else 'not met'}")
    print(f"  reads of stdin     {reads:<6}goal 0: {'met' if reads == 0 else 'not met'}")
    print(f"  calls in all       {len(pc):<6}floor {len(fc)}"
          + (f"; beyond the floor's kinds: {', '.join(others)}" if others else ""))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("floor")
    ap.add_argument("--pairs", type=int, default=2000)
    ap.add_argument("--runs", type=int, default=20)
    ap.add_argument("--warmup", type=int, default=100)
    args = ap.parse_args()
    prog, floor = os.path.abspath(args.program), os.path.abspath(args.floor)

    print(f"draw-count bench: {args.program} against {args.floor} (a static no-op)")
    print()
    with tempfile.TemporaryDirectory() as tmp:
        instructions(prog, floor, args.runs, tmp)
        wall(prog, floor, args.pairs, args.warmup)
        system(prog, floor, tmp)


if __name__ == "__main__":
    main()
