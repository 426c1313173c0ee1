#!/usr/bin/python3
"""Reads a Tavrim sweep file (tav.bin) into numpy arrays of 80-bit reals.

The file is a plain sequence of 1300-byte records, one per Star, with no
header: R, the angle, then X[k], Y[k], B[k], Fi[k] for k = 1..32, every value
an x87 80-bit extended real of 10 bytes (docs/file-format.md).

On x86-64 Linux numpy's longdouble is that very 80-bit type, stored in 16
bytes whose first 10 are the value itself. The reader copies the 10 bytes of
each value into such a slot, so every value is exactly the one the program
wrote: no conversion, no rounding.

    from tavrim_sweep import read_sweep
    sweep = read_sweep("tav.bin")
    sweep.R[59], sweep.degrees[59], sweep.B[59, 3]   # record 60: R, D, b3

Needs only Debian's python3-numpy.
"""

import sys
from dataclasses import dataclass

import numpy as np

RECORD_SIZE = 1300
VALUE_SIZE = 10
VALUES_PER_RECORD = RECORD_SIZE // VALUE_SIZE  # 130: R, angle, 4 x 32
LINES = 32

_EXPONENT_MASK = 0x7FFF
_INTEGER_BIT = np.uint64(1) << np.uint64(63)


def _check_longdouble():
    info = np.finfo(np.longdouble)
    if info.nmant != 63 or info.maxexp != 16384 or np.dtype(np.longdouble).itemsize < VALUE_SIZE:
        raise RuntimeError(
            "numpy's longdouble is not the x87 80-bit extended type on this machine; "
            "use decode_exact() on the raw fields instead")


def value_name(index):
    """Name of the value at position index (0..129) of a record: R, angle, X[1] ... Fi[32]."""
    if index == 0:
        return "R"
    if index == 1:
        return "angle"
    k = (index - 2) // 4 + 1
    return ("X", "Y", "B", "Fi")[(index - 2) % 4] + "[%d]" % k


@dataclass
class Sweep:
    """The records of a sweep file; record n (1-based) is row n - 1.

    X, Y, B and Fi have 33 columns so that column k is point or line k,
    as the program numbers them; column 0 is NaN.
    """
    values: np.ndarray   # (records, 130) longdouble, in file order
    R: np.ndarray        # (records,) sphere radius; 1 for the planar Star
    angle: np.ndarray    # (records,) angular radius D in radians; 0 for the planar Star
    X: np.ndarray        # (records, 33)
    Y: np.ndarray
    B: np.ndarray
    Fi: np.ndarray

    @property
    def degrees(self):
        """D in degrees (computed here, so rounded once in longdouble)."""
        return self.angle * (np.longdouble(180) / PI)

    @property
    def planar(self):
        """True for records computed in the plane (R <= 1), as the program decides."""
        return self.R <= 1

    def __len__(self):
        return self.values.shape[0]


def decode_exact(sign_exponent, significand):
    """The 80-bit value of a sign-and-exponent word and a 64-bit significand,
    computed with ldexp from integers (exact), for checking or other platforms."""
    sig = np.array([significand], dtype=np.uint64).astype(np.longdouble)[0]
    exponent = sign_exponent & _EXPONENT_MASK
    e = (1 if exponent == 0 else exponent) - 16383 - 63
    value = np.ldexp(sig, e)
    return -value if sign_exponent & 0x8000 else value


# pi rounded to the 80-bit type, built from its bits as the program builds it.
PI = decode_exact(0x4000, 0xC90FDAA22168C235)


def fields(raw):
    """Splits raw 10-byte values (uint8 array (..., 10)) into their
    significand (uint64) and sign-and-exponent word (uint16)."""
    raw = np.ascontiguousarray(raw, dtype=np.uint8)
    significand = raw[..., :8].copy().view("<u8")[..., 0]
    sign_exponent = raw[..., 8:10].copy().view("<u2")[..., 0]
    return significand, sign_exponent


def _check_canonical(raw, first_record):
    significand, sign_exponent = fields(raw)
    exponent = sign_exponent & _EXPONENT_MASK
    integer_bit = (significand & _INTEGER_BIT) != 0
    problems = [
        (exponent == _EXPONENT_MASK, "is not a finite number"),
        ((exponent != 0) & (exponent != _EXPONENT_MASK) & ~integer_bit,
         "is not canonical (unnormal: exponent set, integer bit clear)"),
        ((exponent == 0) & integer_bit,
         "is not canonical (pseudo-denormal: exponent zero, integer bit set)"),
    ]
    for bad, what in problems:
        if bad.any():
            record, index = np.argwhere(bad)[0]
            raise ValueError("record %d: %s %s" % (first_record + record, value_name(index), what))


def decode(raw):
    """Decodes raw 10-byte values (uint8 array (..., 10)) into longdouble, exactly."""
    _check_longdouble()
    raw = np.asarray(raw, dtype=np.uint8)
    slots = np.zeros(raw.shape[:-1] + (np.dtype(np.longdouble).itemsize,), dtype=np.uint8)
    slots[..., :VALUE_SIZE] = raw
    return slots.view(np.longdouble)[..., 0]


def parse_sweep(data, allow_partial=False):
    """The records held in the bytes `data`. A trailing part record is an
    error (as in the program) unless allow_partial, which drops it."""
    data = memoryview(data)
    whole, rest = divmod(len(data), RECORD_SIZE)
    if rest and not allow_partial:
        raise ValueError("the file ends inside record %d (%d of %d bytes)" % (whole + 1, rest, RECORD_SIZE))
    raw = np.frombuffer(data, dtype=np.uint8, count=whole * RECORD_SIZE)
    raw = raw.reshape(whole, VALUES_PER_RECORD, VALUE_SIZE)
    _check_canonical(raw, 1)
    values = decode(raw)
    per_line = np.full((whole, LINES + 1, 4), np.nan, dtype=np.longdouble)
    per_line[:, 1:, :] = values[:, 2:].reshape(whole, LINES, 4)
    return Sweep(values=values, R=values[:, 0], angle=values[:, 1],
                 X=per_line[:, :, 0], Y=per_line[:, :, 1], B=per_line[:, :, 2], Fi=per_line[:, :, 3])


def read_sweep(path, allow_partial=False):
    """Reads the sweep file at path; see parse_sweep."""
    with open(path, "rb") as f:
        return parse_sweep(f.read(), allow_partial)


def format_real(v, digits=21):
    """A longdouble with `digits` significant digits (21 give back the exact value)."""
    return np.format_float_scientific(np.longdouble(v), precision=digits - 1, unique=False)


def main(argv):
    import argparse
    parser = argparse.ArgumentParser(description="Print records of a Tavrim sweep file.")
    parser.add_argument("file", help="sweep file, e.g. tav.bin")
    parser.add_argument("--record", type=int, action="append",
                        help="record number, 1-based (repeatable); default: a summary of all")
    args = parser.parse_args(argv)
    sweep = read_sweep(args.file)
    if not args.record:
        print("%d records" % len(sweep))
        for n in range(len(sweep)):
            print("%4d  D=%-10s R=%s  b3=%s b10=%s y2=%s y31=%s" % (
                n + 1, np.format_float_positional(sweep.degrees[n], precision=6),
                format_real(sweep.R[n], 10), format_real(sweep.B[n, 3], 10),
                format_real(sweep.B[n, 10], 10), format_real(sweep.Y[n, 2], 10),
                format_real(sweep.Y[n, 31], 10)))
        return 0
    for n in args.record:
        if not 1 <= n <= len(sweep):
            print("no record %d (the file holds %d)" % (n, len(sweep)), file=sys.stderr)
            return 2
        for i in range(VALUES_PER_RECORD):
            print("%d %s %s" % (n, value_name(i), format_real(sweep.values[n - 1, i])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
