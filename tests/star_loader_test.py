#!/usr/bin/python3
"""The Python loader of Stars and family tables against the program's own
output: a Star's JSON and CSV give the same values, the long tables and the
JSON Lines give those of `star` at each angle, and the recipes of
docs/python.md for numpy run as written.

usage: star_loader_test.py TAVRIM_CLI PYTHON_DIR
"""

import io
import os
import subprocess
import sys
import tempfile

cli, python_dir = sys.argv[1], sys.argv[2]
sys.path.insert(0, python_dir)
import numpy as np  # noqa: E402
import tavrim_star as ts  # noqa: E402

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def run(*args, cwd):
    r = subprocess.run([cli, *args], cwd=cwd, capture_output=True, text=True)
    if r.returncode != 0:
        raise SystemExit("tavrim-cli %s failed: %s" % (" ".join(args), r.stderr))
    return r.stdout


def same(a, b):
    """Equal arrays, NaN equal to NaN, objects compared as they are."""
    a, b = np.asarray(a), np.asarray(b)
    if a.shape != b.shape:
        return False
    if a.dtype == object or b.dtype == object:
        return list(a) == list(b)
    return bool(np.all((a == b) | (np.isnan(a) & np.isnan(b))))


with tempfile.TemporaryDirectory() as d:
    for degrees in ("0", "30"):
        with open(os.path.join(d, "s.json"), "w") as f:
            f.write(run("star", "--degrees", degrees, "--json", cwd=d))
        run("star", "--degrees", degrees, "--csv", "s.csv", cwd=d)
        js = ts.load_star(os.path.join(d, "s.json"))
        cs = ts.load_star(os.path.join(d, "s.csv"))
        check(js.mode == ("planar" if degrees == "0" else "spherical"), "mode at %s" % degrees)
        check(js.degrees == np.longdouble(degrees), "degrees at %s" % degrees)
        check(js.points["x"].dtype == np.longdouble, "reals are longdouble")
        for name in ("id", "n", "mirror_of", "x", "y", "sphere_x", "sphere_y", "sphere_z", "polar_angle"):
            check(same(js.points[name], cs.points[name]), "points %s of JSON and CSV at %s" % (name, degrees))
        for name in ("id", "n", "slope", "intercept", "axis_angle", "semi_axis", "tilt", "pole_z"):
            check(same(js.lines[name], cs.lines[name]), "lines %s of JSON and CSV at %s" % (name, degrees))
        for k in ("b3", "b10", "y2", "y31"):
            check(js.parameters[k] == cs.parameters[k], "%s of JSON and CSV at %s" % (k, degrees))
        # A mirror image has its point's y and the opposite x.
        m = js.points["mirror_of"] >= 0
        check(np.any(m), "mirror images at %s" % degrees)
        if not js.planar:
            r2 = js.R * js.R - js.points["x"] ** 2 - js.points["y"] ** 2
            check(np.allclose(js.points["sphere_z"], np.sqrt(r2), rtol=0, atol=1e-15), "z on the sphere")
        else:
            check(np.all(np.isnan(js.points["sphere_z"])), "no sphere in the plane")

    # The family: the tables and the JSON Lines against `star` at each angle.
    run("export", "--from", "10", "--to", "20", "--step", "5", "--points", "p.csv", "--lines", "l.csv",
        "--stars", "s.jsonl", "--csv", "f.csv", cwd=d)
    points = ts.load_table(os.path.join(d, "p.csv"))
    lines = ts.load_table(os.path.join(d, "l.csv"))
    family = ts.load_table(os.path.join(d, "f.csv"))
    stars = ts.load_stars(os.path.join(d, "s.jsonl"))
    check(len(stars) == 3, "three Stars")
    check(same(family["degrees"], np.array([10, 15, 20], dtype=np.longdouble)), "the family's angles")
    for k, degrees in enumerate(("10", "15", "20")):
        with open(os.path.join(d, "one.json"), "w") as f:
            f.write(run("star", "--degrees", degrees, "--json", cwd=d))
        one = ts.load_star(os.path.join(d, "one.json"))
        rows = points["star"] == k + 1
        for name in ("x", "y", "sphere_x", "sphere_y", "sphere_z"):
            check(same(points[name][rows], one.points[name]), "points %s at %s" % (name, degrees))
            check(same(stars[k].points[name], one.points[name]), "JSON Lines %s at %s" % (name, degrees))
        check(same(lines["pole_z"][lines["star"] == k + 1], one.lines["pole_z"]), "lines at %s" % degrees)
        check(family["b3"][k] == one.parameters["b3"], "b3 of the family at %s" % degrees)

    # docs/python.md: numpy reads the Star's CSV once the comment lines are
    # left out, and the long tables as they are.
    path = os.path.join(d, "s.csv")
    with open(path) as f:
        table = np.genfromtxt((line for line in f if not line.startswith("#")), delimiter=",",
                              names=True, dtype=None, encoding="utf-8")
    check("sphere_z" in table.dtype.names and len(table) > 50, "genfromtxt on the Star's CSV")
    t = np.genfromtxt(os.path.join(d, "p.csv"), delimiter=",", names=True, dtype=None, encoding="utf-8")
    check(len(t) == len(points["x"]) and np.allclose(t["x"], points["x"].astype(float)), "genfromtxt on points")

if failures:
    print("%d failures" % len(failures))
    sys.exit(1)
print("ok")
