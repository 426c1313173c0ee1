#!/usr/bin/env python3
"""How soon a long exact computation ends after SIGINT.

Runs tavrim-cli on a pseudo-terminal (so that it shows its progress), waits
for the first progress line, sends SIGINT and measures the time to its exit.
Usage: bench/stop_latency.py build/tavrim-cli [runs]
"""
import os
import pty
import select
import signal
import sys
import time

# The proof at 2000 digits runs on after its note line, so the signal comes
# in the middle of it. (`star --degrees 89.99999999 --digits 2000` prints
# nothing before its end, in about 1.5 s, so it has no such moment.)
CASES = [
    ["certify", "--degrees", "89.99", "--digits", "2000"],
]


def once(cli, args):
    pid, fd = pty.fork()
    if pid == 0:
        # A program keeps SIGINT ignored when it starts with it ignored (as a
        # background job does): give it the default, whatever ran this script.
        signal.signal(signal.SIGINT, signal.SIG_DFL)
        os.execv(cli, [cli] + args)
    seen = b""
    while b"continuation" not in seen and b"digits" not in seen and b"certify" not in seen:
        ready, _, _ = select.select([fd], [], [], 120)
        if not ready:
            break
        try:
            chunk = os.read(fd, 256)
        except OSError:
            break
        if not chunk:
            break
        seen += chunk
    start = time.monotonic()
    os.kill(pid, signal.SIGINT)
    while True:
        try:
            if not os.read(fd, 4096):
                break
        except OSError:
            break
    _, status = os.waitpid(pid, 0)
    return time.monotonic() - start, os.waitstatus_to_exitcode(status)


def main():
    cli = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    for args in CASES:
        times = []
        for _ in range(runs):
            seconds, code = once(cli, args)
            times.append(seconds)
        print(f"{' '.join(args)}: status {code}, SIGINT to exit {min(times):.3f} s best, {max(times):.3f} s worst")


if __name__ == "__main__":
    main()
