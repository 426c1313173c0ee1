#!/usr/bin/python3
"""The Python sweep-file reader against the program's own values.

Runs a full sweep with tavrim-cli, reads the file with python/tavrim_sweep.py
and compares records 1, 60 and 339 value by value with the Star that
`tavrim-cli star` computes at the same angle, every real printed with 21
significant digits, which tell 80-bit values apart: equal texts mean equal
bits. Also checks the byte layout on known values and the refusals.

usage: sweep_reader_test.py TAVRIM_CLI PYTHON_DIR
"""

import json
import os
import subprocess
import sys
import tempfile
from decimal import Decimal

cli, python_dir = sys.argv[1], sys.argv[2]
sys.path.insert(0, python_dir)
import numpy as np  # noqa: E402
import tavrim_sweep as ts  # noqa: E402

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def star_state(degrees):
    """The raw state of the Star at `degrees` as the program prints it:
    every slot, every real with 21 significant digits."""
    for option in ("--state-json", "--json"):
        run = subprocess.run([cli, "star", "--degrees", degrees, option],
                             capture_output=True, text=True)
        if run.returncode == 2:  # an option this build does not have
            continue
        if run.returncode != 0:
            raise SystemExit("tavrim-cli star %s failed: %s" % (degrees, run.stderr))
        state = json.loads(run.stdout, parse_float=Decimal, parse_int=Decimal)
        if "points" in state and "format" not in state:
            return state
    raise SystemExit("tavrim-cli star prints no raw state (--state-json or --json)")


def as_decimal(v):
    return Decimal(ts.format_real(v))


with tempfile.TemporaryDirectory() as tmp:
    path = os.path.join(tmp, "tav.bin")
    run = subprocess.run([cli, "sweep", "--file", path], capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit("tavrim-cli sweep failed: " + run.stderr)
    data = open(path, "rb").read()
    sweep = ts.read_sweep(path)

    check(len(sweep) == 339, "a full sweep holds 339 records, got %d" % len(sweep))
    check(sweep.values.dtype == np.longdouble, "values are longdouble")
    check(data[:20] == bytes([0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F]) + bytes(10),
          "record 1 starts with R = 1 and angle 0")
    check(sweep.R[0] == 1 and sweep.angle[0] == 0, "record 1 decodes to R = 1, angle 0")
    one_degree = ts.decode_exact(0x3FF9, 0x8EFA351294E9C8AE)
    check(sweep.angle[1] == one_degree, "record 2 holds 1 degree in radians to the bit")

    # Copying the bytes and building the value from its integer fields agree everywhere.
    raw = np.frombuffer(data, dtype=np.uint8).reshape(-1, ts.VALUES_PER_RECORD, ts.VALUE_SIZE)
    significand, sign_exponent = ts.fields(raw)
    for n in (0, 59, 338):
        for i in range(ts.VALUES_PER_RECORD):
            exact = ts.decode_exact(int(sign_exponent[n, i]), int(significand[n, i]))
            if sweep.values[n, i] != exact:
                check(False, "record %d %s: copied and computed values differ" % (n + 1, ts.value_name(i)))

    for record in (1, 60, 339):
        row = record - 1
        degrees = np.format_float_positional(sweep.degrees[row], precision=6, trim="-")
        state = star_state(degrees)
        check(as_decimal(sweep.R[row]) == state["R"], "record %d: R" % record)
        points = {int(p["n"]): p for p in state["points"]}
        lines = {int(e["n"]): e for e in state["lines"]}
        for k in range(1, ts.LINES + 1):
            for name, ours, theirs in (("X", sweep.X, points[k]["x"]), ("Y", sweep.Y, points[k]["y"]),
                                       ("B", sweep.B, lines[k]["b"]), ("Fi", sweep.Fi, lines[k]["fi"])):
                if as_decimal(ours[row, k]) != theirs:
                    check(False, "record %d %s[%d]: file %s, program %s" % (
                        record, name, k, ts.format_real(ours[row, k]), theirs))
        print("record %d (%s degrees): 129 values equal to the program's" % (record, degrees))

    # Refusals: a part record, a value that is not a finite number.
    try:
        ts.parse_sweep(data[:1299])
        check(False, "1299 bytes are refused")
    except ValueError as e:
        check("record 1 (1299 of 1300 bytes)" in str(e), "part record message: %s" % e)
    check(len(ts.parse_sweep(data[:2600 + 5], allow_partial=True)) == 2, "allow_partial drops the part record")
    bad = bytearray(data[:2600])
    bad[1300 + 48:1300 + 50] = b"\xff\x7f"  # B[1] of record 2 becomes an infinity
    try:
        ts.parse_sweep(bytes(bad))
        check(False, "an infinity is refused")
    except ValueError as e:
        check(str(e) == "record 2: B[1] is not a finite number", "infinity message: %s" % e)

if failures:
    print("%d failures" % len(failures))
    sys.exit(1)
print("sweep reader: all checks passed")
