#!/usr/bin/env python3
"""A noisy line under the board's Modbus RTU slave, in s51.

A program with 100 ms and 10 ms timers, a counter, a PWM output and the
1 s clock runs for a stretch of simulated time while its UART (on two
FIFOs, byte-transparent) gets, at line speed, valid reads and writes,
frames for other slaves, broadcasts, frames with a wrong CRC, frames cut
short or split by a silence, and random bytes.  s51 is driven from its
console; it stops at the start of a scan only when an output written
there changed, the slave's state awaited came or the next frame is due,
and at every write of the PWM pin, so the pins' edges, the ticks and the
frames are all timed in simulated clocks.

Checked: every valid request answered with the values the program must
have (writes take effect) and nothing else answered; the timed outputs'
edges within one scan of a run of the same image with a silent line; the
stack's highest byte below the top of internal RAM (it grows up from its
start above the devices and the frame buffer, and past 0xFF it would
wrap onto the registers and the bit devices); the 1 ms tick's count
against the simulated time between any two stops, and the noisy line
counting as many ticks as the quiet one.

    modbus_soak.py --vorel PATH --compiler-dir DIR [--seconds S] [--seed N]
"""

import argparse
import bisect
import collections
import os
import random
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(REPO, "bench", "runtime"))
import measure  # noqa: E402  (builds keeping the link map)
from test_modbus import crc16, modbus_header, rtu  # noqa: E402

# Y0: PWM 30 ms in 100 ms (timer 2); Y1: 300 ms off, 200 ms on (100 ms
# timers); Y2: 70 ms off, 30 ms on (10 ms timers); Y3: flips at every
# fifth rise of Y2 (C0); Y5: the 1 s clock; Y4 follows M0, written by the
# PC.  M8014 keeps the tick's minute count, read for the tick check.
PROGRAM = """LD M8000
PWM K30 K100 Y0
LDI T1
OUT T0 K3
LD T0
OUT T1 K2
LD T0
OUT Y1
LDI T201
OUT T200 K7
LD T200
OUT T201 K3
LD T200
OUT Y2
LD Y2
OUT C0 K5
LD C0
ALTP Y3
LD C0
RST C0
LD M8013
OUT Y5
LD M8014
OUT M10
LD M0
OUT Y4
LD M8000
MOV D0 D1
ADD D2 D3 D4
END
"""
TIMED_PINS = {0: "Y0 (PWM)", 1: "Y1 (100 ms timers)", 2: "Y2 (10 ms timers)", 3: "Y3 (counter)", 5: "Y5 (1 s clock)"}
PWM_PIN = 0xA0                              # Y0 (P2.0): its edges come from timer 2's interrupt
SCAN_PINS = sum(1 << bit for bit in TIMED_PINS) & ~1   # the rest change at the end of a scan

XTAL_HZ = 11059200
BAUD = 9600
CHAR_CLOCKS = 11 * XTAL_HZ // BAUD          # start, 8 data, parity, stop
# A millisecond.  The reload is 921 cycles, yet in s51 the tick averages
# 921.5-921.6 (10000 ticks measured at their interrupt): a millisecond.
TICK_CLOCKS = XTAL_HZ / 1000
MS = XTAL_HZ // 1000
STACK_FILL = 0xA5
ADDRESS = 1
STATE_SENDING, STATE_IDLE = 4, 0
NO_WATCH = 255                              # no state of the slave's
TURNAROUND_CLOCKS = 10 * MS                 # after a broadcast, as masters wait
REPLY_WAIT_CLOCKS = 30 * MS                 # a reply not begun by then is missing


def symbols(map_text, names):
    """Addresses of the link map's symbols `_name`."""
    found = {}
    for name in names:
        m = re.search(r"^\s*(?:C:)?\s+([0-9A-Fa-f]+)\s+_" + re.escape(name) + r"\s", map_text, re.M)
        if not m:
            raise SystemExit(f"modbus_soak: the link map has no _{name}")
        found[name] = int(m.group(1), 16)
    return found


class Console:
    """s51 with its UART on two FIFOs, driven from its command console; each
    batch of commands is closed by a marker the answer is read up to."""

    def __init__(self, hex_path, work):
        self.into, self.out = os.path.join(work, "uart_in"), os.path.join(work, "uart_out")
        for path in (self.into, self.out):
            if os.path.exists(path):
                os.unlink(path)
            os.mkfifo(path)
        self.fd_in, self.fd_out = os.open(self.into, os.O_RDWR), os.open(self.out, os.O_RDWR)
        self.s51 = subprocess.Popen(["s51", "-b", "-t", "8052", "-X", str(XTAL_HZ), "-S",
                                     f"in={self.into},out={self.out}"], stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.count, self.pending = 0, b""
        self.do(f'file "{hex_path}"')

    def do(self, commands, timeout_s=120):
        self.count += 1
        marker = b"%d\n" % (700000000 + self.count)
        self.s51.stdin.write(f"{commands}\nexpression 700000000+{self.count}\n".encode())
        self.s51.stdin.flush()
        end = time.monotonic() + timeout_s
        while marker not in self.pending:
            if time.monotonic() > end or self.s51.poll() is not None:
                raise AssertionError(f"s51 gave no answer:\n{self.pending[-2000:].decode(errors='replace')}")
            ready, _, _ = select.select([self.s51.stdout], [], [], 0.5)
            if ready:
                self.pending += os.read(self.s51.stdout.fileno(), 1 << 16)
        answer, self.pending = self.pending.split(marker, 1)
        return answer.decode(errors="replace")

    def send(self, data):
        os.write(self.fd_in, data)

    def received(self):
        got = b""
        while select.select([self.fd_out], [], [], 0)[0]:
            got += os.read(self.fd_out, 4096)
        return got

    def close(self):
        self.s51.kill()
        self.s51.wait()
        for fd in (self.fd_in, self.fd_out):
            os.close(fd)


def words(*values):
    return [b for v in values for b in (v >> 8 & 0xFF, v & 0xFF)]


class Traffic:
    """The PC side: what goes on the line next, what must come back, and a
    model of the devices the requests write."""

    # kind: weight
    KINDS = {"valid": 45, "other address": 10, "broadcast": 5, "wrong CRC": 10, "cut short": 10,
             "split by a silence": 8, "random bytes": 12}

    def __init__(self, rng, silence_clocks):
        self.rng = rng
        self.silence = silence_clocks
        self.d = {0: 0, 2: 0, 3: 0}
        self.m0 = 0
        self.sent = collections.Counter()
        self.answered = 0
        self.unanswered_after = collections.Counter()   # by the unit sent before the request
        self.failures = []
        self.awaiting = None      # (what, request, acceptable replies, deadline)
        self.follow = None        # the second half of a split frame
        self.got = b""
        self.kind = self.before = None
        self.watch = None         # the slave's state awaited: sending, then idle after the reply
        self.due = 20 * MS        # the program's first scans before the first frame

    def model_reads(self, address):
        d0, d2, d3 = self.d[0], self.d[2], self.d[3]
        d4 = (d2 + d3) & 0xFFFF
        a = address
        return [
            ("03 D0-D4", [a, 3, 0, 0, 0, 5], [[a, 3, 10] + words(d0, d0, d2, d3, d4)]),
            ("04 D4", [a, 4, 0, 4, 0, 1], [[a, 4, 2] + words(d4)]),
            ("03 T0", [a, 3, 0x20, 0x00, 0, 1], [[a, 3, 2, 0, v] for v in range(4)]),
            ("03 C0", [a, 3, 0x21, 0x00, 0, 1], [[a, 3, 2, 0, v] for v in range(5)]),
            ("01 M0", [a, 1, 0x08, 0x00, 0, 1], [[a, 1, 1, self.m0]]),
            ("01 Y4", [a, 1, 0x05, 0x04, 0, 1], [[a, 1, 1, self.m0]]),
        ]

    def write_requests(self, address):
        """Each kind of write: (what, request, reply, the model's change)."""
        a, v, w = address, self.rng.randrange(65536), self.rng.randrange(65536)
        on = self.rng.randrange(2)
        return [
            ("06 D0", [a, 6, 0, 0] + words(v), [a, 6, 0, 0] + words(v), lambda: self.d.update({0: v})),
            ("16 D2-D3", [a, 16, 0, 2, 0, 2, 4] + words(v, w), [a, 16, 0, 2, 0, 2],
             lambda: self.d.update({2: v, 3: w})),
            ("05 M0", [a, 5, 0x08, 0x00, 0xFF if on else 0, 0], [a, 5, 0x08, 0x00, 0xFF if on else 0, 0],
             lambda: setattr(self, "m0", on)),
            ("15 M0", [a, 15, 0x08, 0x00, 0, 1, 1, on], [a, 15, 0x08, 0x00, 0, 1], lambda: setattr(self, "m0", on)),
        ]

    def write_request(self, address):
        return self.rng.choice(self.write_requests(address))

    def any_request(self, address):
        if self.rng.randrange(2):
            what, request, replies = self.rng.choice(self.model_reads(address))
            return what, request, replies, None
        what, request, reply, change = self.write_request(address)
        return what, request, [reply], change

    def next_unit(self, now):
        """Bytes for the line now; sets what is awaited and when the next is due."""
        kind = self.rng.choices(list(self.KINDS), weights=list(self.KINDS.values()))[0]
        self.sent[kind] += 1
        self.before, self.kind = self.kind, kind
        silence = self.silence + self.rng.randrange(2 * CHAR_CLOCKS)
        if kind == "valid":
            what, request, replies, change = self.any_request(ADDRESS)
            frame = rtu(request)
            self.watch = STATE_SENDING
            self.awaiting = (what, frame, [rtu(r) for r in replies], now + len(frame) * CHAR_CLOCKS + REPLY_WAIT_CLOCKS,
                             change)
            self.due = self.awaiting[3]
            return frame
        if kind == "broadcast":
            _, request, _, change = self.write_request(0)
            change()
            frame = rtu(request)
            self.due = now + len(frame) * CHAR_CLOCKS + silence + TURNAROUND_CLOCKS
            return frame
        if kind == "other address":
            frame = rtu(self.any_request(self.rng.randrange(2, 248))[1])
        elif kind == "wrong CRC":
            frame = bytearray(rtu(self.any_request(ADDRESS)[1]))
            frame[self.rng.randrange(len(frame))] ^= 1 << self.rng.randrange(8)
        elif kind == "cut short":
            whole = rtu(self.any_request(ADDRESS)[1])
            frame = whole[:self.rng.randrange(1, len(whole))]
        elif kind == "random bytes":
            frame = bytes(self.rng.randrange(256) for _ in range(self.rng.randrange(1, 48)))
        else:   # split: 2.5 characters of silence inside, over 1.5 and short of 3.5
            whole = rtu(self.any_request(ADDRESS)[1])
            cut = self.rng.randrange(1, len(whole))
            frame = whole[:cut]
            self.follow = (whole[cut:], now + cut * CHAR_CLOCKS + 5 * CHAR_CLOCKS // 2)
            self.due = self.follow[1]
            return frame
        if crc16(frame) == 0:        # noise that happens to be a whole frame: not noise
            frame = frame[:-1]
        self.due = now + len(frame) * CHAR_CLOCKS + silence
        return bytes(frame)

    def at_stop(self, now, state, got):
        """Bytes to put on the line at this stop (or b'')."""
        self.got += got
        if self.awaiting:
            what, frame, replies, deadline, change = self.awaiting
            if self.watch == STATE_SENDING and state == STATE_SENDING:
                self.watch = STATE_IDLE
            elif self.watch == STATE_IDLE and state == STATE_IDLE or now >= deadline:
                self.watch = None
                if self.got in replies:
                    self.answered += 1
                    if change:
                        change()
                else:
                    if not self.got:
                        self.unanswered_after[self.before] += 1
                    self.failures.append(f"{what} {frame.hex()} after {self.before} at {now / XTAL_HZ:.4f} s: answered "
                                         f"{self.got.hex() or 'nothing'}, expected {replies[0].hex()}")
                self.awaiting, self.got = None, b""
                self.due = now + self.silence + self.rng.randrange(2 * CHAR_CLOCKS)
            return b""
        if now < self.due:
            return b""
        if self.got:
            self.failures.append(f"at {now / XTAL_HZ:.4f} s: {self.got.hex()} came unasked")
            self.got = b""
        if self.follow:
            rest, self.follow = self.follow[0], None
            self.due = now + len(rest) * CHAR_CLOCKS + self.silence + self.rng.randrange(2 * CHAR_CLOCKS)
            return rest
        return self.next_unit(now)


class Run:
    """What one run saw."""

    def __init__(self):
        self.edges = {bit: [] for bit in TIMED_PINS}
        self.ticks_counted = self.ticks_expected = 0
        self.ticks = []           # (time, ticks since the start) at each stop
        self.tick_faults = []
        self.highest_stack = None
        self.longest_scan = 0
        self.stops = 0
        self.wall_s = 0.0


def soak(hex_path, at, seconds, work, traffic=None):
    """Runs the image for `seconds` of simulated time; with traffic, on a noisy line."""
    start = time.monotonic()
    s51 = Console(hex_path, work)
    run = Run()
    end = int(seconds * XTAL_HZ)
    try:
        # The startup code clears internal RAM: the stack's room is marked once main runs.
        s51.do(f"break 0x{at['main']:04x}\nrun\ndelete\nfill iram 0x{at['_start__stack']:02x} 0xff 0x{STACK_FILL:02x}\n"
               # The first scan sets the program up: the longest scan is kept from the second on.
               f"break 0x{at['plc_program']:04x}\nrun\nrun\ndelete\n"
               f"var pins\nvar due\nvar watch\nvar prev\nvar gap\nvar longest\nexpression prev=sim_ticks\n"
               f"var mbs iram 0x{at['plc_mb_state']:02x}\n"
               + "".join(f"var {n} iram 0x{at['plc_' + n]:02x}\n" for n in ("in10ms", "in100ms", "in1s", "in1min"))
               + f"set memory uart_0_cfg 1 {1 if traffic else 0}\n"
               f"expression due={traffic.due if traffic else end}\nexpression watch={NO_WATCH}\n"
               # Every scan start keeps the longest scan (s51's conditions take no branches: a sum).
               f"break 0x{at['plc_program']:04x} if (gap=sim_ticks-prev)<0||"
               f"(longest=longest+(gap>longest)*(gap-longest))<0||(prev=sim_ticks)<0||"
               f"sim_ticks>due||(P2&0x{SCAN_PINS:02x})!=pins||mbs==watch\n"
               f"break bits w 0x{PWM_PIN:02x}")
        last_ticks = last_time = None
        pins, update = 0, ""
        while True:
            answer = s51.do(update + "run\nexpression sim_ticks\nexpression P2\nexpression mbs\n"
                            "expression in10ms+10*in100ms+100*in1s+1000*in1min\nexpression longest")
            if "Breakpoint" not in answer and f"Event `write' at bits[0x{PWM_PIN:02x}]" not in answer:
                raise AssertionError(f"s51 stopped for another reason:\n{answer[-1500:]}")
            now, p2, mbs, ticks, run.longest_scan = (int(v) for v in re.findall(r"^(\d+)$", answer, re.M)[-5:])
            run.stops += 1
            # A stop at the PWM pin's write is inside timer 2's interrupt, of
            # high priority, which may have broken into the tick's halfway
            # through its carries: the tick's counters are read at the scan's
            # start only.
            if f"Event `write' at bits[0x{PWM_PIN:02x}]" not in answer:
                if last_ticks is None:
                    run.ticks.append((now, ticks))
                else:
                    counted = (ticks - last_ticks) % 60000
                    run.ticks.append((now, run.ticks[-1][1] + counted))
                    expected = (now - last_time) / TICK_CLOCKS
                    run.ticks_counted += counted
                    run.ticks_expected += expected
                    if abs(counted - expected) > 1:
                        run.tick_faults.append(f"{counted} ticks in {expected:.2f} ms at {now / XTAL_HZ:.4f} s")
                last_ticks, last_time = ticks, now
            for bit in TIMED_PINS:
                if (p2 ^ pins) >> bit & 1:
                    run.edges[bit].append((now, p2 >> bit & 1))
            pins = p2
            if now >= end:
                break
            data = traffic.at_stop(now, mbs, s51.received()) if traffic else b""
            if data:
                s51.send(data)
            watch = traffic.watch if traffic and traffic.watch is not None else NO_WATCH
            update = (f"expression pins={p2 & SCAN_PINS}\nexpression watch={watch}\n"
                      f"expression due={min(traffic.due, end) if traffic else end}\n")
        if traffic and traffic.got and not traffic.awaiting:
            traffic.failures.append(f"at the end: {traffic.got.hex()} came unasked")
        dump = s51.do(f"dump iram 0x{at['_start__stack']:02x} 0xff")
        cells = [int(b, 16) for line in re.findall(r"^0x[0-9a-f]{2}\s+(.*)$", dump, re.M)
                 for b in line.split()[:8] if re.fullmatch(r"[0-9a-f]{2}", b)]
        base = at["_start__stack"]
        if len(cells) != 0x100 - base:
            raise AssertionError(f"s51's dump of the stack's room is not {0x100 - base} bytes:\n{dump}")
        used = [base + k for k, v in enumerate(cells) if v != STACK_FILL]
        run.highest_stack = max(used) if used else base - 1
    finally:
        s51.close()
    run.wall_s = time.monotonic() - start
    return run


def tick_difference(quiet, noisy):
    """The largest difference between the noisy line's tick count and the
    quiet line's at the same time (its last stop before, plus the time since)."""
    times = [t for t, _ in quiet.ticks]
    worst = 0.0
    for t, n in noisy.ticks:
        k = bisect.bisect_right(times, t) - 1
        if k >= 0:
            tq, nq = quiet.ticks[k]
            worst = max(worst, n - (nq + (t - tq) / TICK_CLOCKS), key=abs)
    return worst


def compare_edges(quiet, noisy, tolerance, end):
    """Per timed pin: (edges compared, largest deviation in clocks, faults)."""
    results = {}
    for bit, name in TIMED_PINS.items():
        a = [e for e in quiet.edges[bit] if e[0] < end]
        b = [e for e in noisy.edges[bit] if e[0] < end]
        faults, worst = [], 0
        if len(a) != len(b):
            faults.append(f"{name}: {len(b)} edges on the noisy line, {len(a)} on the quiet one")
        for (ta, la), (tb, lb) in zip(a, b):
            worst = max(worst, abs(tb - ta))
            if la != lb or abs(tb - ta) > tolerance:
                faults.append(f"{name}: edge to {lb} at {tb / XTAL_HZ:.5f} s, quiet line: to {la} at {ta / XTAL_HZ:.5f} s")
                break
        results[name] = (min(len(a), len(b)), worst, faults)
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--vorel", default=os.path.join(REPO, "build", "release", "cli", "vorel"))
    parser.add_argument("--compiler-dir", default=os.path.join(REPO, "build", "release", "standins"))
    parser.add_argument("--seconds", type=float, default=60.0, help="simulated time of each run")
    parser.add_argument("--seed", type=int, default=25)
    parser.add_argument("--silence-chars", type=float, default=3.5,
                        help="the least silence between frames, in characters")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="modbus-soak-")
    try:
        built = measure.build(args.vorel, os.path.join(args.compiler_dir, ""), modbus_header(work),
                              PROGRAM.splitlines(), os.path.join(work, "build"), measure.make_sdcc_wrapper(work))
        if built.error:
            raise SystemExit(f"modbus_soak: {built.error}")
        hex_path = os.path.join(work, "program.hex")      # s51 loads nothing from ".HEX"
        shutil.copyfile(built.hex_path, hex_path)
        at = symbols(built.map_text, ["main", "plc_program", "plc_mb_serve", "plc_mb_state", "plc_in10ms", "plc_in100ms",
                                      "plc_in1s", "plc_in1min", "_start__stack"])
        traffic = Traffic(random.Random(args.seed), int(args.silence_chars * CHAR_CLOCKS))
        quiet = soak(hex_path, at, args.seconds, work)
        noisy = soak(hex_path, at, args.seconds, work, traffic)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    failures = list(traffic.failures)
    sent = sum(traffic.sent.values())
    print(f"{args.seconds:g} s simulated at {BAUD} baud 8E1, seed {args.seed}: {sent} units on the line "
          f"({', '.join(f'{n} {k}' for k, n in traffic.sent.items())}); "
          f"{traffic.answered} of {traffic.sent['valid']} valid requests answered correctly")
    end = int(args.seconds * XTAL_HZ) - 2 * MS
    tolerance = max(quiet.longest_scan, noisy.longest_scan)
    if traffic.unanswered_after:
        print("  valid requests left unanswered, by what came before them: "
              + ", ".join(f"{n} after {kind}" for kind, n in traffic.unanswered_after.most_common()))
    print(f"  longest scan: {quiet.longest_scan / MS:.3f} ms on the quiet line, {noisy.longest_scan / MS:.3f} ms "
          f"on the noisy one (carrying out frames)")
    for name, (count, worst, faults) in compare_edges(quiet, noisy, tolerance, end).items():
        print(f"  {name}: {count} edges, largest deviation from the quiet line {worst / MS:.3f} ms")
        failures += faults
    for label, run in (("quiet", quiet), ("noisy", noisy)):
        print(f"  {label} line: {run.ticks_counted} ticks counted in {run.ticks_expected:.1f} ms; "
              f"stack's highest byte 0x{run.highest_stack:02X} (starts at 0x{at['_start__stack']:02X}, "
              f"{0xFF - run.highest_stack} bytes left below 0xFF); {run.stops} stops, {run.wall_s:.1f} s wall")
        failures += [f"{label}: {f}" for f in run.tick_faults]
        if run.highest_stack >= 0xFF:
            failures.append(f"{label}: the stack reached 0xFF, past which it wraps onto the registers and bits")
    # Noise costs no tick: at each stop the noisy line has counted what the
    # quiet one had at the same time, give or take the tick in progress.
    worst = tick_difference(quiet, noisy)
    print(f"  ticks: the noisy line's count at most {worst:+.2f} from the quiet line's at the same time")
    if abs(worst) > 1:
        failures.append(f"the noisy line's tick count differs by {worst:+.2f} from the quiet line's")
    # The first of the requests' failures, and all others.
    for failure in traffic.failures[:20] + failures[len(traffic.failures):]:
        print("FAIL:", failure)
    if failures:
        print(f"{len(failures)} failures")
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
