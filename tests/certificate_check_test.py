#!/usr/bin/python3
"""The range proof and the independent checker of its certificate.

A small range that the proof covers: `certify --range` succeeds, and
python/check_certificate.py, which knows nothing of the program's code,
verifies the certificate again; altered by one digit where it matters (a
centre's fifth digit, a radius's exponent, an end of a piece) the
certificate is refused. A certificate of the earlier format 2, written by
an earlier version, is verified still. The range 89.9 to 89.99 degrees, which the proof
does not cover: the program says so with exit status 1, its certificate says
"proven": false, and the checker refuses it too.

usage: certificate_check_test.py TAVRIM_CLI PYTHON_DIR
"""

import json
import os
import subprocess
import sys
import tempfile

cli, python_dir = sys.argv[1], sys.argv[2]
checker = os.path.join(python_dir, "check_certificate.py")
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def certify(lo, hi, out):
    return subprocess.run([cli, "certify", "--range", lo, hi, "--out", out], capture_output=True, text=True)


def checked(path):
    return subprocess.run([sys.executable, checker, path], capture_output=True, text=True)


def altered(cert, path, change):
    copy = json.loads(json.dumps(cert))
    change(copy)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(copy, f)
    return checked(path)


def one_digit(text, position, digit):
    """text with its digit number `position` (counted from 1, digits only) set."""
    seen = 0
    for i, ch in enumerate(text):
        if ch.isdigit():
            seen += 1
            if seen == position:
                if ch == digit:
                    digit = "1" if ch != "1" else "2"
                return text[:i] + digit + text[i + 1:]
    raise ValueError(text)


with tempfile.TemporaryDirectory() as tmp:
    small = os.path.join(tmp, "small.json")
    hi = "30.0001"
    run = certify("30", hi, small)
    check(run.returncode == 0, "a tiny range: exit %d, %s%s" % (run.returncode, run.stdout, run.stderr))
    check(run.stdout.startswith("proven: for every D from 30 to " + hi), "a tiny range: " + run.stdout)
    with open(small, encoding="utf-8") as f:
        cert = json.load(f)
    check(cert["proven"] is True and len(cert["pieces"]) > 1, "the tiny range's certificate")
    ok = checked(small)
    check(ok.returncode == 0 and ok.stdout.startswith("verified"), "checker on the tiny range: " + ok.stdout + ok.stderr)

    bad = os.path.join(tmp, "bad.json")

    def centre(c):
        c["pieces"][1]["centre"][2] = one_digit(c["pieces"][1]["centre"][2], 5, "9")

    def radius(c):
        r = c["pieces"][0]["radius"][0]
        e = r.index("e-")
        c["pieces"][0]["radius"][0] = r[: e + 2] + one_digit(r[e + 2:], 1, "9")

    def gap(c):
        c["pieces"][1]["lo"] = one_digit(c["pieces"][1]["lo"], 8, "9")

    for name, change in (("a centre", centre), ("a radius", radius), ("an end of a piece", gap)):
        res = altered(cert, bad, change)
        check(res.returncode == 1 and res.stdout.startswith("not verified"),
              "%s altered by one digit: exit %d, %s%s" % (name, res.returncode, res.stdout, res.stderr))

    earlier = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "range-certificate-format2.json")
    res = checked(earlier)
    check(res.returncode == 0 and res.stdout.startswith("verified"), "checker on a format 2 certificate: " + res.stdout + res.stderr)

    wide = os.path.join(tmp, "wide.json")
    run = certify("89.9", "89.99", wide)
    check(run.returncode == 1, "89.9 to 89.99: exit %d" % run.returncode)
    check("not proven" in run.stdout and "failed from 89.9 to" in run.stdout, "89.9 to 89.99: " + run.stdout)
    with open(wide, encoding="utf-8") as f:
        check(json.load(f)["proven"] is False, "89.9 to 89.99: the certificate claims the range")
    res = checked(wide)
    check(res.returncode == 1, "checker on 89.9 to 89.99: exit %d, %s" % (res.returncode, res.stdout))

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
