#!/usr/bin/env python3
"""Peak memory and CPU time of one Star's picture, by format and scale.

Runs `tavrim-cli star --degrees 30 --scale N` with one picture output at a
time and reads the child's peak resident set and CPU time (user + system)
from wait4, the figures `/usr/bin/time -v` shows. Each case runs `runs`
times: the table gives the largest peak and the smallest CPU time (the
machine's other load only ever adds to it).

Usage: bench/picture_memory.py build/tavrim-cli [runs] [scales]
e.g.   bench/picture_memory.py build/tavrim-cli 3 100,200,1000,4000
"""
import os
import subprocess
import sys
import tempfile

FORMATS = [
    ("raster PNG", ["--png", "a.png"]),
    ("raster PNG, transparent", ["--background", "transparent", "--png", "a.png"]),
    ("print PNG", ["--style", "print", "--png", "a.png"]),
    ("SVG", ["--svg", "a.svg"]),
    ("PDF", ["--pdf", "a.pdf"]),
]


def once(cli, folder, scale, args):
    proc = subprocess.Popen([cli, "star", "--degrees", "30", "--scale", str(scale)] + args, cwd=folder,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    err = proc.stderr.read().decode()
    proc.stderr.close()
    if proc.returncode != 0:
        sys.exit(f"{' '.join(args)} at scale {scale}: status {proc.returncode}: {err}")
    return usage.ru_maxrss / 1024.0, usage.ru_utime + usage.ru_stime


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    cli = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    scales = [int(s) for s in sys.argv[3].split(",")] if len(sys.argv) > 3 else [100, 200, 1000, 4000]
    print("| Picture | " + " | ".join(f"scale {s}" for s in scales) + " |")
    print("|---|" + "---|" * len(scales))
    with tempfile.TemporaryDirectory() as folder:
        for name, args in FORMATS:
            cells = []
            for scale in scales:
                results = [once(cli, folder, scale, args) for _ in range(runs)]
                peak = max(r[0] for r in results)
                cpu = min(r[1] for r in results)
                cells.append(f"{peak:.0f} MB, {cpu:.2f} s")
            print(f"| {name} | " + " | ".join(cells) + " |", flush=True)


if __name__ == "__main__":
    main()
