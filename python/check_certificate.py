#!/usr/bin/env python3
"""Checks a range certificate of `tavrim-cli certify --range ... --out FILE`.

Independent of the program: the closing conditions and their derivatives
are evaluated again from the formulas of docs/geometry.md ("The closing
conditions as formulas"), in the interval arithmetic of mpmath (mpmath.iv),
and every inclusion the proof claims is verified again:

  for each piece, with t the piece's interval of the angle (or radius),
  c the box's centre, r its radius, X = [c - r, c + r] and C the matrix
  given,
      K = c - C F(c, t) + (I - C J(X, t)) (X - c)
  lies in the interior of X; then for every angle of the piece the four
  closing conditions have exactly one root in X (Krawczyk);

  at each angle two neighbouring pieces share, the K of one piece at that
  angle lies inside the other's box, so the two roots there are the same;

  the pieces cover the range from its first to its last angle.

Exit status 0: the whole range is verified; 1: something is not (the
first reason is printed); 2: the file cannot be read or is not a
certificate.

    python3 check_certificate.py cert.json
"""

import json
import sys

import mpmath
from mpmath import iv, libmp


class Undecided(Exception):
    """An interval too wide to decide a sign, a square root or a divisor."""


# --- intervals ---------------------------------------------------------------

def num(text):
    """The decimal text as an interval that holds it (rounded outward)."""
    if not isinstance(text, str):
        raise ValueError("a number is not a decimal string: %r" % (text,))
    return iv.mpf(text)


def hull(a, b):
    return iv.mpf([min(a.a, b.a), max(a.b, b.b)])


def positive(x):
    return x.a > 0


def negative(x):
    return x.b < 0


def i_div(a, b):
    if not (positive(b) or negative(b)):
        raise Undecided("a divisor's interval contains 0")
    return a / b


def i_sqrt(x):
    if not positive(x):
        raise Undecided("a radicand's interval contains 0 or less")
    return iv.sqrt(x)


def i_abs(x):
    if positive(x):
        return x
    if negative(x):
        return -x
    raise Undecided("a sign's interval contains 0")


def i_atan(x):
    """arctan over an interval: arctan is increasing, so its ends are the
    arc tangents of the ends, rounded outward. mpmath computes them with 40
    guard bits; the ends are then moved out by 2^-(prec+8) of their size,
    far more than the error of that evaluation."""
    a, b = x._mpi_
    p = iv.prec + 40
    lo = libmp.mpf_atan(a, p, libmp.round_floor)
    hi = libmp.mpf_atan(b, p, libmp.round_ceiling)
    shift = -(iv.prec + 8)
    lo = libmp.mpf_sub(lo, libmp.mpf_shift(libmp.mpf_abs(lo), shift), p, libmp.round_floor)
    hi = libmp.mpf_add(hi, libmp.mpf_shift(libmp.mpf_abs(hi), shift), p, libmp.round_ceiling)
    return iv.mpf([mpmath.mp.make_mpf(lo), mpmath.mp.make_mpf(hi)])


# --- forward derivatives over intervals -----------------------------------------

class Jet:
    """A value and its partial derivatives with respect to the four
    parameters, each an interval."""

    __slots__ = ("v", "d")

    def __init__(self, v, d=None):
        self.v = v
        self.d = d if d is not None else [iv.mpf(0)] * 4

    @staticmethod
    def lift(x):
        return x if isinstance(x, Jet) else Jet(iv.mpf(x))

    def __add__(self, o):
        o = Jet.lift(o)
        return Jet(self.v + o.v, [a + b for a, b in zip(self.d, o.d)])

    __radd__ = __add__

    def __sub__(self, o):
        o = Jet.lift(o)
        return Jet(self.v - o.v, [a - b for a, b in zip(self.d, o.d)])

    def __rsub__(self, o):
        return Jet.lift(o) - self

    def __neg__(self):
        return Jet(-self.v, [-a for a in self.d])

    def __mul__(self, o):
        o = Jet.lift(o)
        return Jet(self.v * o.v, [a * o.v + self.v * b for a, b in zip(self.d, o.d)])

    __rmul__ = __mul__

    def __truediv__(self, o):
        o = Jet.lift(o)
        q = i_div(self.v, o.v)
        return Jet(q, [i_div(a - q * b, o.v) for a, b in zip(self.d, o.d)])

    def __rtruediv__(self, o):
        return Jet.lift(o) / self


def chain(x, value, slope):
    return Jet(value, [slope * a for a in x.d])


def f_sqrt(x):
    if isinstance(x, Jet):
        v = i_sqrt(x.v)
        return chain(x, v, i_div(iv.mpf(1), 2 * v))
    return i_sqrt(x)


def f_sin(x):
    if isinstance(x, Jet):
        return chain(x, iv.sin(x.v), iv.cos(x.v))
    return iv.sin(x)


def f_cos(x):
    if isinstance(x, Jet):
        return chain(x, iv.cos(x.v), -iv.sin(x.v))
    return iv.cos(x)


def f_atan(x):
    if isinstance(x, Jet):
        return chain(x, i_atan(x.v), i_div(iv.mpf(1), 1 + x.v * x.v))
    return i_atan(x)


def value(x):
    return x.v if isinstance(x, Jet) else x


def f_abs(x):
    v = value(x)
    if positive(v):
        return x
    if negative(v):
        return -x
    raise Undecided("a sign's interval contains 0")


# --- the closing conditions on the sphere (docs/geometry.md) --------------------

FAR_PAIR = {8, 9, 13, 23, 25, 26}


def closing_conditions(R, b3, b10, y2, y31):
    """The four residuals at the parameters, on the sphere of radius R."""
    X = {}
    Y = {}
    B = {}
    Fi = {}
    turned = {}
    # With derivatives every constant is a jet too, so that no interval
    # meets a jet on its left.
    const = Jet.lift if isinstance(b3, Jet) else iv.mpf
    zero, one = const(0), const(1)
    pi4 = iv.pi / 4
    c4, s4, pi4 = const(iv.cos(pi4)), const(iv.sin(pi4)), const(pi4)
    R = const(R)

    def x_of(t):
        return X.get(t, zero)

    def y_of(t):
        return Y.get(t, zero)

    def conic(e):
        b = B[e]
        iR, ib = 1 / R, 1 / b
        if e not in turned:
            return iR * iR, zero, ib * ib
        cF, sF, s2F = turned[e]
        a1, a2, c1, c2 = cF / R, sF / b, sF / R, cF / b
        return a1 * a1 + a2 * a2, s2F * (iR * iR - ib * ib), c1 * c1 + c2 * c2

    def rim_point(t, e):
        b = B[e]
        iR = 1 / R
        y = f_sqrt((1 - iR * iR) / (1 / b / b - iR / R))
        X[t] = f_sqrt(1 - y * y)
        Y[t] = -y if e > 9 else y

    def level_line(e, t):
        xr = x_of(t) / R
        B[e] = f_sqrt(y_of(t) * y_of(t) / (1 - xr * xr))

    def line_through(e, t1, t2):
        y1, y2 = f_abs(y_of(t1)), f_abs(y_of(t2))
        x1, x2 = x_of(t1), x_of(t2)
        xi1, eta1 = y1 * s4 + x1 * c4, y1 * c4 - x1 * s4
        xi2, eta2 = y2 * s4 + x2 * c4, y2 * c4 - x2 * s4
        RR = R * R
        half = RR / 2
        xi1s, eta1s, xi2s, eta2s = xi1 * xi1, eta1 * eta1, xi2 * xi2, eta2 * eta2
        P = half * (eta1s + xi1s - eta2s - xi2s)
        Q = xi1 * eta1 * (xi2s + eta2s - RR) - xi2 * eta2 * (xi1s + eta1s - RR)
        T = half * (eta1s - xi1s - eta2s + xi2s) - xi2s * eta1 * eta1 + xi1s * eta2 * eta2
        aT = f_abs(T)
        s = f_sqrt(Q * Q + T * T - P * P)
        angle = f_atan((aT * s - P * Q) / f_abs(Q * s + P * aT)) / 2 + pi4
        F = -angle if e < 10 else angle
        cF, sF = f_cos(F), f_sin(F)
        Fi[e] = F
        turned[e] = (cF, sF, f_sin(2 * F))
        across = y_of(t2) * cF - x_of(t2) * sF
        along = (x_of(t2) * cF + y_of(t2) * sF) / R
        B[e] = f_sqrt(across * across / (1 - along * along))

    def cross(t, e1, e2):
        if e1 in (0, 34):
            A1, H1, C1 = one, zero, one
        else:
            A1, H1, C1 = conic(e1)
        A2, H2, C2 = conic(e2)
        D1 = A1 * C2 - A2 * C1
        D2 = H1 * A2 - H2 * A1
        p = D1 / D2
        q = (A2 - A1) / D2
        m2 = A1 * p * p + H1 * p + C1
        m1 = H1 * q + 2 * A1 * p * q - 1
        m0 = A1 * q * q
        h = 1 - H1 * q
        w = f_sqrt(h * h - 4 * A1 * q * (p + C1 * q))
        if not negative(value(m1)) or not positive(value(m0)):
            raise Undecided("a crossing's second root is not known to be real")
        if t in FAR_PAIR or (t == 16 and e2 == 8):
            y = f_sqrt((w - m1) / 2 / m2)
        else:
            y = f_sqrt(2 * m0 / (w - m1))
        if e1 != 0 and t > 20:
            y = -y
        Y[t] = y
        X[t] = f_abs(p * y + q / y)

    r = [None] * 4
    B[3], B[10], Y[2], Y[31] = b3, b10, y2, y31
    # Level 1 before its inner searches; line 11 mirrors line 3.
    B[11] = B[3]
    Y[7] = B[3]
    Y[24] = -B[3]
    rim_point(10, 3)
    rim_point(27, 11)
    Y[1] = one
    Y[33] = -one
    line_through(6, 1, 27)
    line_through(18, 33, 10)
    cross(9, 3, 6)
    cross(26, 18, 11)
    # Level 4.
    B[13] = -Y[31]
    line_through(17, 31, 9)
    cross(25, 11, 17)
    line_through(9, 7, 25)
    rim_point(32, 13)
    cross(40, 34, 9)
    r[3] = Y[32] - Y[40]
    cross(29, 9, 18)
    level_line(12, 29)
    Y[28] = -B[12]
    # Level 3.
    Y[21] = -B[10]
    B[1] = Y[2]
    line_through(7, 2, 26)
    cross(8, 3, 7)
    line_through(14, 21, 8)
    rim_point(3, 1)
    cross(40, 0, 14)
    r[2] = Y[3] - Y[40]
    # Level 2.
    cross(5, 14, 6)
    level_line(2, 5)
    Y[4] = B[2]
    cross(22, 10, 9)
    cross(23, 10, 17)
    line_through(8, 23, 4)
    cross(12, 8, 14)
    level_line(4, 12)
    cross(13, 4, 7)
    line_through(16, 28, 13)
    cross(35, 9, 16)
    r[1] = Y[35] - Y[22]
    # Level 1.
    cross(15, 14, 9)
    level_line(5, 15)
    Y[14] = B[5]
    r[0] = Y[14] - B[14]
    return r


# --- the proof of one piece ------------------------------------------------------

class Piece:
    def __init__(self, raw, variable):
        self.lo, self.hi = raw["lo"], raw["hi"]
        self.bits = int(raw["bits"])
        self.centre = [num(s) for s in raw["centre"]]
        self.radius = num(raw["radius"])
        self.C = [[num(s) for s in row] for row in raw["C"]]
        if len(self.centre) != 4 or len(self.C) != 4 or any(len(row) != 4 for row in self.C):
            raise ValueError("a piece needs four centre values and a 4 by 4 matrix")
        self.variable = variable
        self.lower = [c - self.radius for c in self.centre]
        self.upper = [c + self.radius for c in self.centre]

    def radius_over(self, t):
        if self.variable == "radius":
            return t
        return 1 / iv.sin(t * iv.pi / 180)

    def krawczyk(self, t, M, dx):
        F = closing_conditions(self.radius_over(t), *self.centre)
        K = []
        for i in range(4):
            k = self.centre[i]
            for j in range(4):
                k = k - self.C[i][j] * F[j]
            for j in range(4):
                k = k + M[i][j] * dx[j]
            K.append(k)
        return K

    def inside(self, K):
        return all(K[k].a > self.lower[k].b and K[k].b < self.upper[k].a for k in range(4))

    def check(self):
        """K over the piece inside the box; K at both ends kept for the joins.
        Returns None, or the reason it fails."""
        if not self.radius.a > 0:
            return "the box radius is not positive"
        tlo, thi = num(self.lo), num(self.hi)
        if not tlo.b < thi.a:
            return "the piece's ends are not in order"
        t = hull(tlo, thi)
        X = [hull(lo, up) for lo, up in zip(self.lower, self.upper)]
        dx = [x - c for x, c in zip(X, self.centre)]
        jets = [Jet(X[k], [iv.mpf(1) if j == k else iv.mpf(0) for j in range(4)]) for k in range(4)]
        r = closing_conditions(self.radius_over(t), *jets)
        M = [[(iv.mpf(1) if i == k else iv.mpf(0)) - sum((self.C[i][j] * r[j].d[k] for j in range(4)), iv.mpf(0))
              for k in range(4)] for i in range(4)]
        K = self.krawczyk(t, M, dx)
        if not self.inside(K):
            return "K does not lie inside the box"
        self.at_lo = self.krawczyk(tlo, M, dx)
        self.at_hi = self.krawczyk(thi, M, dx)
        return None


def check(cert):
    variable = cert.get("variable")
    if variable not in ("degrees", "radius"):
        raise ValueError("unknown variable %r" % (variable,))
    start, end = cert["from"], cert["to"]
    if variable == "degrees" and not (num(start).a > 0 and num(end).b < 90):
        return "the range is not inside (0, 90) degrees"
    if variable == "radius" and not num(start).a > 1:
        return "the range is not above R = 1"
    raw = cert.get("pieces", [])
    if not raw:
        return "the certificate has no pieces"
    iv.prec = max(int(p["bits"]) for p in raw)
    pieces = [Piece(p, variable) for p in raw]
    if pieces[0].lo != start or pieces[-1].hi != end:
        return "the pieces do not run from %s to %s" % (start, end)
    for n, piece in enumerate(pieces):
        try:
            reason = piece.check()
        except Undecided as u:
            reason = str(u)
        except libmp.ComplexResult:
            reason = "a radicand's interval contains negative numbers"
        if reason:
            return "piece %d (%s to %s): %s" % (n + 1, piece.lo, piece.hi, reason)
        if n > 0:
            before = pieces[n - 1]
            if before.hi != piece.lo:
                return "a gap between %s and %s" % (before.hi, piece.lo)
            if not (piece.inside(before.at_hi) or before.inside(piece.at_lo)):
                return "the boxes of the pieces meeting at %s do not overlap there" % piece.lo
    if cert.get("proven") is not True:
        return "the certificate does not claim the whole range"
    return None


def main(argv):
    if len(argv) != 2:
        print("usage: check_certificate.py CERTIFICATE.json", file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            cert = json.load(f)
        reason = check(cert)
    except (OSError, ValueError, KeyError, TypeError) as e:
        print("check_certificate: %s: %s" % (argv[1], e), file=sys.stderr)
        return 2
    if reason:
        print("not verified: %s" % reason)
        return 1
    print("verified: for every %s from %s to %s the closing conditions have exactly one root in the "
          "pieces' boxes (%d pieces), one continuous branch"
          % ("D in degrees" if cert["variable"] == "degrees" else "R", cert["from"], cert["to"], len(cert["pieces"])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
