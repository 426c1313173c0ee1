#!/usr/bin/env python3
"""Checks a range certificate of `tavrim-cli certify --range ... --out FILE`.

Independent of the program: the Star's construction is written again from
the formulas of docs/geometry.md ("The closing conditions as formulas") as
a system of short equations (every point and line the closing conditions
need is an unknown beside the four parameters, each construction one
equation, closed by the four residuals), evaluated in the interval
arithmetic of mpmath (mpmath.iv), and every inclusion the proof claims is
verified again:

  for each piece, with t the piece's interval of the angle (or radius),
  c the box's centre (one value per unknown), r its radii, X = [c - r, c + r]
  and C an approximate inverse of the Jacobian at c and the piece's middle
  (computed here; any matrix makes the test valid),
      K = c - C G(c, t) + (I - C J(X, t)) (X - c)
  lies in the interior of X; then for every angle of the piece the system
  has exactly one root in X (Krawczyk). G over t is enclosed in the
  mean-value form about the middle, and J over X in the mean-value form
  with second derivatives, intersected, for a crossing, a line through two
  points and a rim point, with their derivatives by the implicit function
  theorem on the curve equations;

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

# The box's offsets X - c, one per variable, while second derivatives are
# taken over a box: every value over the box is then narrowed to its
# mean-value form c + d (X - c), as the program does.
OFFSETS = None


def intersect(a, b):
    lo, hi = max(a.a, b.a), min(a.b, b.b)
    return iv.mpf([lo, hi]) if lo <= hi else a


class Jet:
    """A value over the box v, at the box's centre c, its first derivatives
    d and (when h is not None) its second derivatives h with respect to n
    variables, each an interval."""

    __slots__ = ("v", "c", "d", "h")

    def __init__(self, v, d, h=None, c=None):
        self.v, self.d, self.h = v, d, h
        self.c = v if c is None else c

    def narrowed(self):
        if OFFSETS is not None and self.h is not None:
            m = self.c
            for a, o in zip(self.d, OFFSETS):
                m = m + a * o
            self.v = intersect(self.v, m)
        return self

    @staticmethod
    def variable(value, k, n, second, centre=None):
        d = [iv.mpf(0)] * n
        d[k] = iv.mpf(1)
        return Jet(value, d, [[iv.mpf(0)] * n for _ in range(n)] if second else None, centre)

    def lift(self, x):
        if isinstance(x, Jet):
            return x
        n = len(self.d)
        return Jet(iv.mpf(x), [iv.mpf(0)] * n, None if self.h is None else [[iv.mpf(0)] * n for _ in range(n)])

    def __add__(self, o):
        o = self.lift(o)
        h = None if self.h is None else [[a + b for a, b in zip(ra, rb)] for ra, rb in zip(self.h, o.h)]
        return Jet(self.v + o.v, [a + b for a, b in zip(self.d, o.d)], h, self.c + o.c).narrowed()

    __radd__ = __add__

    def __neg__(self):
        return Jet(-self.v, [-a for a in self.d], None if self.h is None else [[-a for a in r] for r in self.h],
                   -self.c)

    def __sub__(self, o):
        return self + (-self.lift(o))

    def __rsub__(self, o):
        return self.lift(o) - self

    def __mul__(self, o):
        o = self.lift(o)
        n = len(self.d)
        d = [a * o.v + self.v * b for a, b in zip(self.d, o.d)]
        h = None
        if self.h is not None:
            h = [[None] * n for _ in range(n)]
            for k in range(n):
                for l in range(k, n):
                    h[k][l] = h[l][k] = (self.h[k][l] * o.v + self.d[k] * o.d[l] + self.d[l] * o.d[k]
                                         + self.v * o.h[k][l])
        return Jet(self.v * o.v, d, h, self.c * o.c).narrowed()

    __rmul__ = __mul__

    def __truediv__(self, o):
        o = self.lift(o)
        inv = i_div(iv.mpf(1), o.v)
        return self * chain(o, inv, i_div(iv.mpf(1), o.c), -inv * inv, 2 * inv * inv * inv)

    def __rtruediv__(self, o):
        return self.lift(o) / self


def chain(x, value, at_centre, first, second):
    """g(x) from g's value over the box and at the centre, and its
    derivatives over the box."""
    d = [first * a for a in x.d]
    h = None
    if x.h is not None:
        n = len(x.d)
        h = [[None] * n for _ in range(n)]
        for k in range(n):
            for l in range(k, n):
                h[k][l] = h[l][k] = first * x.h[k][l] + second * x.d[k] * x.d[l]
    return Jet(value, d, h, at_centre).narrowed()


def f_sqrt(x):
    if isinstance(x, Jet):
        v = i_sqrt(x.v)
        first = i_div(iv.mpf(1), 2 * v)
        return chain(x, v, i_sqrt(x.c), first, -i_div(first, 2 * x.v))
    return i_sqrt(x)


def f_sin(x):
    if isinstance(x, Jet):
        s = iv.sin(x.v)
        return chain(x, s, iv.sin(x.c), iv.cos(x.v), -s)
    return iv.sin(x)


def f_cos(x):
    if isinstance(x, Jet):
        c = iv.cos(x.v)
        return chain(x, c, iv.cos(x.c), -iv.sin(x.v), -c)
    return iv.cos(x)


def f_atan(x):
    if isinstance(x, Jet):
        q = i_div(iv.mpf(1), 1 + x.v * x.v)
        return chain(x, i_atan(x.v), i_atan(x.c), q, -2 * x.v * q * q)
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


# --- the construction as a system of equations (docs/geometry.md) ---------------

FAR_PAIR = {8, 9, 13, 23, 25, 26}


class Step:
    def __init__(self, kind, numbers, ins):
        self.kind, self.numbers, self.ins, self.outs = kind, numbers, ins, []
        self.circle = self.turned1 = self.turned2 = False


def build_system():
    """The unknowns' names, the steps and the four residuals, in the order
    of the stages. A reference is (unknown, sign) or (None, constant)."""
    names = ["B3", "B10", "Y2", "Y31"]
    steps = []
    X, Y, B, Fi, turned, uses = {}, {}, {}, {}, {}, {}

    def of(m, k):
        return m.get(k, (None, 0))

    def neg(r):
        return (r[0], -r[1])

    def output(step, what, number):
        name = "%s%d" % (what, number)
        n = uses.get(name, 0)
        uses[name] = n + 1
        if n:
            name += chr(ord("a") + n)
        names.append(name)
        step.outs.append(len(names) - 1)
        return (len(names) - 1, 1)

    def rim_point(t, e):
        s = Step("rim", (t, e), [of(B, e)])
        X[t], Y[t] = output(s, "X", t), output(s, "Y", t)
        steps.append(s)

    def level_line(e, t):
        s = Step("level", (e, t), [of(X, t), of(Y, t)])
        B[e] = output(s, "B", e)
        turned[e] = False
        steps.append(s)

    def line_through(e, t1, t2):
        s = Step("through", (e, t1, t2), [of(X, t1), of(Y, t1), of(X, t2), of(Y, t2)])
        Fi[e], B[e] = output(s, "Fi", e), output(s, "B", e)
        turned[e] = True
        steps.append(s)

    def cross(t, e1, e2):
        circle = e1 in (0, 34)
        s = Step("cross", (t, e1, e2),
                 [(None, 1) if circle else of(B, e1), (None, 0) if circle else of(Fi, e1), of(B, e2), of(Fi, e2)])
        s.circle = circle
        s.turned1 = not circle and turned.get(e1, False)
        s.turned2 = turned.get(e2, False)
        X[t], Y[t] = output(s, "X", t), output(s, "Y", t)
        steps.append(s)

    residual = [None] * 4
    B[3], B[10], Y[2], Y[31] = (0, 1), (1, 1), (2, 1), (3, 1)
    B[11] = B[3]
    Y[7] = B[3]
    Y[24] = neg(B[3])
    rim_point(10, 3)
    rim_point(27, 11)
    Y[1] = (None, 1)
    Y[33] = (None, -1)
    line_through(6, 1, 27)
    line_through(18, 33, 10)
    cross(9, 3, 6)
    cross(26, 18, 11)
    B[13] = neg(Y[31])
    line_through(17, 31, 9)
    cross(25, 11, 17)
    line_through(9, 7, 25)
    rim_point(32, 13)
    cross(40, 34, 9)
    residual[3] = (Y[32], Y[40])
    cross(29, 9, 18)
    level_line(12, 29)
    Y[28] = neg(B[12])
    Y[21] = neg(B[10])
    B[1] = Y[2]
    line_through(7, 2, 26)
    cross(8, 3, 7)
    line_through(14, 21, 8)
    rim_point(3, 1)
    cross(40, 0, 14)
    residual[2] = (Y[3], Y[40])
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
    residual[1] = (Y[35], Y[22])
    cross(15, 14, 9)
    level_line(5, 15)
    Y[14] = B[5]
    residual[0] = (Y[14], B[14])
    return names, steps, residual


NAMES, STEPS, RESIDUAL = build_system()


def ref_value(ref, z, like=None):
    k, sign = ref
    if k is None:
        return like.lift(sign) if isinstance(like, Jet) else iv.mpf(sign)
    return z[k] if sign > 0 else -z[k]


def conic(b, F, turned, R, one, zero):
    iR, ib = one / R, one / b
    if not turned:
        return iR * iR, zero, ib * ib
    cF, sF = f_cos(F), f_sin(F)
    a1, a2, c1, c2 = cF / R, sF / b, sF / R, cF / b
    return a1 * a1 + a2 * a2, f_sin(2 * F) * (iR * iR - ib * ib), c1 * c1 + c2 * c2


def evaluate_signed(step, ins, R):
    """The outputs of one construction from its inputs, on the sphere of
    radius R (intervals, or jets: then every constant is a jet too); a
    crossing's x with its sign."""
    lift = R.lift if isinstance(R, Jet) else iv.mpf
    zero, one = lift(0), lift(1)
    if step.kind == "rim":
        t, e = step.numbers
        b = ins[0]
        iR = one / R
        y = f_sqrt((one - iR * iR) / (one / b / b - iR / R))
        return [f_sqrt(one - y * y), -y if e > 9 else y]
    if step.kind == "level":
        xr = ins[0] / R
        return [f_sqrt(ins[1] * ins[1] / (one - xr * xr))]
    if step.kind == "through":
        e = step.numbers[0]
        pi4 = lift(iv.pi / 4)
        c4, s4 = f_cos(pi4), f_sin(pi4)
        x1, x2 = ins[0], ins[2]
        y1, y2 = f_abs(ins[1]), f_abs(ins[3])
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
        across = ins[3] * cF - x2 * sF
        along = (x2 * cF + ins[3] * sF) / R
        return [F, f_sqrt(across * across / (one - along * along))]
    t, e1, e2 = step.numbers
    if step.circle:
        A1, H1, C1 = one, zero, one
    else:
        A1, H1, C1 = conic(ins[0], ins[1], step.turned1, R, one, zero)
    A2, H2, C2 = conic(ins[2], ins[3], step.turned2, R, one, zero)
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
    return [p * y + q / y, y]


def evaluate(step, ins, R):
    """The outputs of one construction; a crossing keeps the size of its x."""
    out = evaluate_signed(step, ins, R)
    if step.kind == "cross":
        out[0] = f_abs(out[0])
    return out


def crossing_side(step, ins, R):
    """The sign of a crossing's x before its size is taken."""
    x = evaluate_signed(step, ins, R)[0]
    if positive(x):
        return 1
    if negative(x):
        return -1
    raise Undecided("a sign's interval contains 0")


def crossing_derivatives(step, ins, out, R, side):
    """The derivatives of a crossing's (X, Y) in its four inputs and R, by the
    implicit function theorem on its two curves A X^2 + H X Y + C Y^2 = 1:
    (dX, dY) = -E_P^-1 E_u, for every input in the intervals `ins` whose
    crossing lies in the intervals `out`. None where the curves' 2x2
    Jacobian may be singular."""
    def curve(circle, turned, b, F):
        if circle:
            return [Jet(iv.mpf(c), [iv.mpf(0)] * 3) for c in (1, 0, 1)]
        one, zero = Jet(iv.mpf(1), [iv.mpf(0)] * 3), Jet(iv.mpf(0), [iv.mpf(0)] * 3)
        return conic(Jet.variable(b, 0, 3, False), Jet.variable(F, 1, 3, False), turned,
                     Jet.variable(R, 2, 3, False), one, zero)

    A1, H1, C1 = curve(step.circle, step.turned1, ins[0], ins[1])
    A2, H2, C2 = curve(False, step.turned2, ins[2], ins[3])
    x = -out[0] if side < 0 else out[0]
    y = out[1]
    xx, xy, yy = x * x, x * y, y * y
    e1x, e1y = 2 * A1.v * x + H1.v * y, H1.v * x + 2 * C1.v * y
    e2x, e2y = 2 * A2.v * x + H2.v * y, H2.v * x + 2 * C2.v * y
    e1 = [A1.d[k] * xx + H1.d[k] * xy + C1.d[k] * yy for k in range(3)]
    e2 = [A2.d[k] * xx + H2.d[k] * xy + C2.d[k] * yy for k in range(3)]
    det = e1x * e2y - e1y * e2x
    if not (positive(det) or negative(det)):
        return None
    zero = iv.mpf(0)
    pairs = [(e1[0], zero), (e1[1], zero), (zero, e2[0]), (zero, e2[1]), (e1[2], e2[2])]
    dx = [(e1y * u2 - e2y * u1) / det for u1, u2 in pairs]
    dy = [(e2x * u1 - e1x * u2) / det for u1, u2 in pairs]
    return [[-a for a in dx] if side < 0 else dx, dy]


def line_derivatives(step, ins, out, R):
    """The derivatives of a line's (F, B) in its two points and R, by the
    implicit function theorem on the curve equations at both points. The
    angle is that of the curve through (x, |y|) of both points, mirrored in
    the x axis below line 10, and B is made from point t2 as it is: the curve
    holds both points exactly when each lies on the side F makes or on the
    axis. None elsewhere, or where the 2x2 Jacobian in (F, B) may be singular."""
    side = -1 if step.numbers[0] < 10 else 1

    def sign(v):
        return 1 if positive(v) else -1 if negative(v) else 0

    def on_axis(i):
        return step.ins[i] == (None, 0)

    if (not on_axis(0) and sign(ins[1]) != side) or (not on_axis(2) and sign(ins[3]) != side):
        return None
    one, zero = Jet(iv.mpf(1), [iv.mpf(0)] * 3), Jet(iv.mpf(0), [iv.mpf(0)] * 3)
    A, H, C = conic(Jet.variable(out[1], 0, 3, False), Jet.variable(out[0], 1, 3, False), True,
                    Jet.variable(R, 2, 3, False), one, zero)

    def at(x, y):
        xx, xy, yy = x * x, x * y, y * y
        return (2 * A.v * x + H.v * y, H.v * x + 2 * C.v * y,
                [A.d[j] * xx + H.d[j] * xy + C.d[j] * yy for j in range(3)])

    e1x, e1y, e1 = at(ins[0], ins[1])
    e2x, e2y, e2 = at(ins[2], ins[3])
    det = e1[1] * e2[0] - e1[0] * e2[1]
    if not (positive(det) or negative(det)):
        return None
    z = iv.mpf(0)
    u1, u2 = [e1x, e1y, z, z, e1[2]], [z, z, e2x, e2y, e2[2]]
    return [[(e1[0] * b - e2[0] * a) / det for a, b in zip(u1, u2)],
            [(e2[1] * a - e1[1] * b) / det for a, b in zip(u1, u2)]]


def implicit_derivatives(step, ins, out, R, centre, Rmid):
    """A crossing's, a line's or a rim point's derivatives by the implicit
    function theorem, or None (a level line)."""
    if step.kind == "cross":
        return crossing_derivatives(step, ins, out, R, crossing_side(step, centre, Rmid))
    if step.kind == "through":
        return line_derivatives(step, ins, out, R)
    if step.kind == "rim":
        # The crossing of the outer circle with the level line, X >= 0.
        crossing = Step("cross", (0, 0, 0), [(None, 1), (None, 0), (None, 0), (None, 0)])
        crossing.circle = True
        d = crossing_derivatives(crossing, [iv.mpf(1), iv.mpf(0), ins[0], iv.mpf(0)], out, R, 1)
        if d is None:
            return None
        return [[row[2], iv.mpf(0), iv.mpf(0), iv.mpf(0), row[4]] for row in d]
    return None


def distinct_inputs(step):
    used = [r[0] for r in step.ins if r[0] is not None]
    return len(used) == len(set(used))


def equations(z, R):
    """G(z, R): residual i for i < 4, then each unknown minus its construction."""
    G = [None] * len(z)
    for i, (a, b) in enumerate(RESIDUAL):
        G[i] = ref_value(a, z) - ref_value(b, z)
    for step in STEPS:
        out = evaluate(step, [ref_value(r, z) for r in step.ins], R)
        for k, o in zip(step.outs, out):
            G[k] = z[k] - o
    return G


def slopes(z, R, Rmid):
    """dG/dR at z for every R of the interval R, the values narrowed to
    their mean-value forms about Rmid."""
    global OFFSETS
    g = [iv.mpf(0)] * len(z)
    Rj = Jet.variable(R, 4, 5, True, Rmid)
    OFFSETS = [iv.mpf(0)] * 4 + [R - Rmid]
    try:
        for step in STEPS:
            out = evaluate(step, [Rj.lift(ref_value(r, z)) for r in step.ins], Rj)
            centre = [ref_value(r, z) for r in step.ins]
            implicit = implicit_derivatives(step, centre, [o.v for o in out], R, centre, Rmid)
            for n, (k, o) in enumerate(zip(step.outs, out)):
                g[k] = -o.d[4]
                if implicit is not None:
                    g[k] = intersect(g[k], -implicit[n][4])
    finally:
        OFFSETS = None
    return g


def jacobian(z, R):
    """Sparse rows {column: entry} of the Jacobian at the point z."""
    J = [dict() for _ in z]
    for i, (a, b) in enumerate(RESIDUAL):
        for ref, sign in ((a, 1), (b, -1)):
            if ref[0] is not None:
                J[i][ref[0]] = J[i].get(ref[0], iv.mpf(0)) + sign * ref[1]
    Rj = Jet(R, [iv.mpf(0)] * 4)
    for step in STEPS:
        ins = [Jet.variable(ref_value(r, z), i, 4, False) for i, r in enumerate(step.ins)]
        out = evaluate(step, ins, Rj)
        for k, o in zip(step.outs, out):
            J[k][k] = J[k].get(k, iv.mpf(0)) + 1
            for i, ref in enumerate(step.ins):
                if ref[0] is not None:
                    J[k][ref[0]] = J[k].get(ref[0], iv.mpf(0)) - ref[1] * o.d[i]
    return J


def jacobian_over(zc, Z, Rmid, R):
    """The Jacobian over the box Z and the interval R, in the mean-value form
    J(zc, Rmid) + J'(Z, R) ((Z, R) - (zc, Rmid)) with second derivatives."""
    global OFFSETS
    J = jacobian(zc, Rmid)
    dR = R - Rmid
    Rj = Jet.variable(R, 4, 5, True, Rmid)
    for step in STEPS:
        ins = [Jet.variable(ref_value(r, Z), i, 5, True, ref_value(r, zc)) for i, r in enumerate(step.ins)]
        d = [ref_value(r, Z) - ref_value(r, zc) for r in step.ins]
        OFFSETS = d + [iv.mpf(0)] * (4 - len(d)) + [dR]
        try:
            out = evaluate(step, ins, Rj)
        finally:
            OFFSETS = None
        implicit = None
        if distinct_inputs(step):
            implicit = implicit_derivatives(step, [ref_value(r, Z) for r in step.ins], [o.v for o in out], R,
                                            [ref_value(r, zc) for r in step.ins], Rmid)
        for n, (k, o) in enumerate(zip(step.outs, out)):
            for i, ref in enumerate(step.ins):
                if ref[0] is None:
                    continue
                spread = o.h[i][4] * dR
                for l in range(len(step.ins)):
                    spread = spread + o.h[i][l] * d[l]
                J[k][ref[0]] = J[k][ref[0]] - ref[1] * spread
                if implicit is not None:
                    J[k][ref[0]] = intersect(J[k][ref[0]], -ref[1] * implicit[n][i])
    return J


def approximate_inverse(J):
    """An approximate inverse of the midpoints of J, in floating point (any
    matrix makes the test valid); entries as exact intervals."""
    n = len(J)
    a = [[0.0] * (2 * n) for _ in range(n)]
    for i, row in enumerate(J):
        for k, v in row.items():
            a[i][k] += float(v.mid)
        a[i][n + i] = 1.0
    for c in range(n):
        pivot = max(range(c, n), key=lambda r: abs(a[r][c]))
        if a[pivot][c] == 0.0:
            raise Undecided("the Jacobian at the centre is singular")
        a[c], a[pivot] = a[pivot], a[c]
        inv = 1.0 / a[c][c]
        a[c] = [x * inv for x in a[c]]
        for r in range(n):
            f = a[r][c]
            if r != c and f != 0.0:
                ar, ac = a[r], a[c]
                for k in range(c, 2 * n):
                    ar[k] -= f * ac[k]
    return [[iv.mpf(x) for x in row[n:]] for row in a]


# --- the proof of one piece ------------------------------------------------------

class Piece:
    def __init__(self, raw, variable):
        self.lo, self.hi = raw["lo"], raw["hi"]
        self.bits = int(raw["bits"])
        self.centre = [num(s) for s in raw["centre"]]
        self.radius = [num(s) for s in raw["radius"]]
        if len(self.centre) != len(NAMES) or len(self.radius) != len(NAMES):
            raise ValueError("a piece needs %d centre values and %d radii" % (len(NAMES), len(NAMES)))
        self.variable = variable
        self.lower = [c - r for c, r in zip(self.centre, self.radius)]
        self.upper = [c + r for c, r in zip(self.centre, self.radius)]

    def radius_over(self, t):
        if self.variable == "radius":
            return t
        return 1 / iv.sin(t * iv.pi / 180)

    def preconditioned(self, R):
        """C G(c, R) in the mean-value form about the middle, the common
        factor R - Rmid kept once; the slope is taken over the whole piece,
        which holds every mean value, at the ends too."""
        dR = R - self.Rmid
        CG = []
        for row in self.C:
            mid = iv.mpf(0)
            slope = iv.mpf(0)
            for c, g, s in zip(row, self.Gmid, self.slope):
                mid += c * g
                slope += c * s
            CG.append(mid + slope * dR)
        return CG

    def krawczyk(self, CG):
        n = len(self.centre)
        return [self.centre[i] - CG[i] + sum((self.M[i][j] * self.dx[j] for j in range(n)), iv.mpf(0))
                for i in range(n)]

    def inside(self, K):
        return all(K[k].a > self.lower[k].b and K[k].b < self.upper[k].a for k in range(len(K)))

    def check(self):
        """K over the piece inside the box; K at both ends kept for the joins.
        Returns None, or the reason it fails."""
        if not all(r.a > 0 for r in self.radius):
            return "a box radius is not positive"
        tlo, thi = num(self.lo), num(self.hi)
        if not tlo.b < thi.a:
            return "the piece's ends are not in order"
        t = hull(tlo, thi)
        tmid = (tlo + thi) / 2
        if not (tmid.a >= t.a and tmid.b <= t.b):
            return "the piece's middle is not inside it"
        n = len(self.centre)
        self.R, self.Rmid = self.radius_over(t), self.radius_over(tmid)
        X = [hull(lo, up) for lo, up in zip(self.lower, self.upper)]
        self.dx = [x - c for x, c in zip(X, self.centre)]
        self.C = approximate_inverse(jacobian(self.centre, self.Rmid))
        self.Gmid = equations(self.centre, self.Rmid)
        self.slope = slopes(self.centre, self.R, self.Rmid)
        J = jacobian_over(self.centre, X, self.Rmid, self.R)
        self.M = []
        for i in range(n):
            row = [iv.mpf(1) if i == k else iv.mpf(0) for k in range(n)]
            Ci = self.C[i]
            for j in range(n):
                for k, v in J[j].items():
                    row[k] = row[k] - Ci[j] * v
            self.M.append(row)
        K = self.krawczyk(self.preconditioned(self.R))
        if not self.inside(K):
            return "K does not lie inside the box"
        self.at_lo = self.krawczyk(self.preconditioned(self.radius_over(tlo)))
        self.at_hi = self.krawczyk(self.preconditioned(self.radius_over(thi)))
        return None


FORMAT = "tavrim range certificate 3"
# Format 2 holds the same fields; its proof used the explicit derivatives
# alone. The implicit ones only narrow those enclosures (each is intersected
# with them), so what format 2 proved, this check proves again.
FORMATS = ("tavrim range certificate 2", FORMAT)


def check(cert):
    if cert.get("format") not in FORMATS:
        raise ValueError("not a %r file" % FORMAT)
    variable = cert.get("variable")
    if variable not in ("degrees", "radius"):
        raise ValueError("unknown variable %r" % (variable,))
    if cert.get("unknowns") != NAMES:
        raise ValueError("the unknowns are not those of the Star's construction")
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
            before.M = before.C = None  # only the ends are needed from here on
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
    print("verified: for every %s from %s to %s the closing conditions have exactly one root whose figure lies "
          "in the pieces' boxes (%d pieces), one continuous branch"
          % ("D in degrees" if cert["variable"] == "degrees" else "R", cert["from"], cert["to"], len(cert["pieces"])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
