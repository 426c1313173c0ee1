#!/usr/bin/python3
"""Reads the Star and the family as data, as tavrim-cli writes them, into
numpy arrays.

    star --json / star --csv          load_star(path)        one Star
    export --stars (JSON Lines)       load_stars(path)       a list of Stars
    export --points / --lines         load_table(path)       a long table
    export --csv (the parameters)     load_table(path)       one row per Star

Every real is read from its 21 significant digits into numpy's longdouble,
which on x86-64 Linux is the program's own 80-bit type, so the values are
the program's to the last bit. An empty cell (a field that does not apply)
is NaN, or -1 for an integer column. The CSV's comment lines ("# key:
value") are the Star's metadata; load_star returns them in `meta`.

    import tavrim_star as ts
    star = ts.load_star("star30.json")
    star.points["x"], star.points["y"]        # every point, in export order
    pts = ts.load_table("points.csv")
    pts["x"][pts["star"] == 2]                # the points of the family's second Star

Needs only Debian's python3-numpy.
"""

import csv
import io
import json
from dataclasses import dataclass, field

import numpy as np

# Columns of the program's tables and how to read them; any other column is
# text.
_INTEGER_COLUMNS = {"star", "record", "n", "mirror_of", "format_version", "significant_digits",
                    "digits_printed"}
_REAL_COLUMNS = {"degrees", "R", "b3", "b10", "y2", "y31", "closure_error", "x", "y", "sphere_x",
                 "sphere_y", "sphere_z", "polar_angle", "slope", "intercept", "axis_angle",
                 "semi_axis", "tilt", "pole_x", "pole_y", "pole_z", "position_error"}


def _real(text):
    if text is None or text == "":
        return np.longdouble("nan")
    return np.longdouble(str(text))


def _integer(text):
    if text is None or text == "":
        return -1
    return int(text)


def _column(name, cells):
    if name in _INTEGER_COLUMNS:
        return np.array([_integer(c) for c in cells], dtype=np.int64)
    if name in _REAL_COLUMNS:
        return np.array([_real(c) for c in cells], dtype=np.longdouble)
    return np.array(cells, dtype=object)


def _split_comments(text):
    """The metadata of the leading '# key: value' lines, and the rest."""
    meta = {}
    lines = text.splitlines(keepends=True)
    rest = []
    for line in lines:
        if line.startswith("#"):
            key, _, value = line[1:].strip().partition(":")
            meta[key.strip()] = value.strip()
        else:
            rest.append(line)
    return meta, "".join(rest)


def _table(text):
    rows = list(csv.reader(io.StringIO(text)))
    if not rows:
        raise ValueError("no header line")
    header, body = rows[0], rows[1:]
    for k, row in enumerate(body, start=2):
        if len(row) != len(header):
            raise ValueError("line %d has %d cells, the header %d" % (k, len(row), len(header)))
    return {name: _column(name, [row[i] for row in body]) for i, name in enumerate(header)}


def load_table(path):
    """A CSV table of the program (export --points, --lines, --csv, or a
    Star's CSV) as a dict of numpy columns; comment lines are skipped."""
    with open(path, encoding="utf-8") as f:
        _, text = _split_comments(f.read())
    return _table(text)


@dataclass
class Star:
    """One Star: its metadata, parameters and its points and lines as
    columns (dicts of numpy arrays, one entry per point or line)."""
    meta: dict
    mode: str
    degrees: np.longdouble
    R: np.longdouble
    parameters: dict            # b3, b10, y2, y31 as longdouble
    points: dict = field(default_factory=dict)  # id, n, mirror_of, x, y, sphere_x/y/z, polar_angle
    lines: dict = field(default_factory=dict)   # id, n, mirror_of, kind, from, to, slope, ...

    @property
    def planar(self):
        return self.mode == "planar"


def _star_from_json(obj):
    # Version 2 differs only in the accuracy block, which stays in `meta`.
    if obj.get("format") != "tavrim-star" or int(obj.get("format_version", 0)) not in (1, 2):
        raise ValueError("not a tavrim-star export of format version 1 or 2")
    params = {k: _real(v) for k, v in obj["parameters"].items()}
    pts = obj["points"]
    points = {
        "id": np.array([p["id"] for p in pts], dtype=object),
        "n": np.array([p["n"] for p in pts], dtype=np.int64),
        "mirror_of": np.array([_integer(p["mirror_of"]) for p in pts], dtype=np.int64),
        "x": np.array([_real(p["x"]) for p in pts], dtype=np.longdouble),
        "y": np.array([_real(p["y"]) for p in pts], dtype=np.longdouble),
        "circle": np.array([p["circle"] or "" for p in pts], dtype=object),
    }
    for k, axis in enumerate(("sphere_x", "sphere_y", "sphere_z")):
        points[axis] = np.array([_real(p["sphere"][k]) if "sphere" in p else _real("") for p in pts],
                                dtype=np.longdouble)
    points["polar_angle"] = np.array([_real(p.get("polar_angle", "")) for p in pts], dtype=np.longdouble)
    lns = obj["lines"]
    lines = {
        "id": np.array([ln["id"] for ln in lns], dtype=object),
        "n": np.array([ln["n"] for ln in lns], dtype=np.int64),
        "mirror_of": np.array([_integer(ln["mirror_of"]) for ln in lns], dtype=np.int64),
        "kind": np.array([ln["kind"] for ln in lns], dtype=object),
        "from": np.array([ln["from"] for ln in lns], dtype=object),
        "to": np.array([ln["to"] for ln in lns], dtype=object),
    }
    for name in ("slope", "intercept", "axis_angle", "semi_axis", "tilt"):
        lines[name] = np.array([_real(ln.get(name, "")) for ln in lns], dtype=np.longdouble)
    for k, axis in enumerate(("pole_x", "pole_y", "pole_z")):
        lines[axis] = np.array([_real(ln["pole"][k]) if "pole" in ln else _real("") for ln in lns],
                               dtype=np.longdouble)
    meta = {k: v for k, v in obj.items() if k not in ("points", "lines", "parameters")}
    return Star(meta=meta, mode=obj["mode"], degrees=_real(obj["degrees"]), R=_real(obj["R"]),
                parameters=params, points=points, lines=lines)


def _parse_json(text):
    # Every real as its text, so that it reaches longdouble unrounded.
    return json.loads(text, parse_float=str, parse_int=str)


def _fix_ints(obj):
    """The integers of an export that _parse_json left as text."""
    obj["format_version"] = int(obj["format_version"])
    for p in obj["points"]:
        p["n"] = int(p["n"])
        if p["mirror_of"] is not None:
            p["mirror_of"] = int(p["mirror_of"])
    for ln in obj["lines"]:
        ln["n"] = int(ln["n"])
        if ln["mirror_of"] is not None:
            ln["mirror_of"] = int(ln["mirror_of"])
    return obj


def _star_from_csv(text):
    meta, body = _split_comments(text)
    table = _table(body)
    kind = table["kind"]
    pts = {name: col[kind == "point"] for name, col in table.items()}
    lns = {name: col[kind == "line"] for name, col in table.items()}
    points = {name: pts[name] for name in ("id", "mirror_of", "x", "y", "circle", "sphere_x", "sphere_y",
                                           "sphere_z", "polar_angle")}
    points["n"] = np.array([int(i.rstrip("'")) for i in points["id"]], dtype=np.int64)
    lines = {name: lns[name] for name in ("id", "mirror_of", "slope", "intercept", "axis_angle", "semi_axis",
                                          "tilt", "pole_x", "pole_y", "pole_z", "from", "to")}
    lines["n"] = np.array([int(i.rstrip("'")) for i in lines["id"]], dtype=np.int64)
    params = {k: _real(meta[k]) for k in ("b3", "b10", "y2", "y31")}
    return Star(meta=meta, mode=meta["mode"], degrees=_real(meta["degrees"]), R=_real(meta["R"]),
                parameters=params, points=points, lines=lines)


def load_star(path):
    """A Star from `star --json` output or `star --csv` file."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if text.lstrip().startswith("{"):
        return _star_from_json(_fix_ints(_parse_json(text)))
    return _star_from_csv(text)


def load_stars(path):
    """The Stars of `export --stars`, one JSON object per line."""
    stars = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip():
                stars.append(_star_from_json(_fix_ints(_parse_json(line))))
    return stars
