/*
 * Implements interval arithmetic on Arb balls, rounding at a precision held per thread. Operations
 * that need a certain sign or order test the whole ball first and go through Fail when it does not
 * decide; the exception then carries the construction last set on the same thread. Conversions to
 * long double round up, so they remain bounds.
 */
#include "exact/ball.h"

#include <cstdio>

namespace tavrim::exact {

namespace {
// Per thread: a new thread starts at 256 bits, whatever the others have set.
thread_local slong t_precision = 256;
thread_local const char* t_name = "";
thread_local int t_args[3] = {0, 0, 0};

// Being noreturn lets the comparisons below end in Fail without a return value.
[[noreturn]] void Fail(const std::string& what) {
    throw Undecided(what + (t_name[0] != '\0' ? " in " + ConstructionContext() : std::string()));
}
}  // namespace

void SetConstructionContext(const char* name, int a, int b, int c) {
    // Only the pointer is kept, so the text must outlive its use here; a string literal does.
    t_name = name;
    t_args[0] = a;
    t_args[1] = b;
    t_args[2] = c;
}

std::string ConstructionContext() {
    std::string s = std::string(t_name) + "(" + std::to_string(t_args[0]);
    // A negative second or third argument counts as absent: ("X", 3, -1, -1) gives "X(3)".
    if (t_args[1] >= 0) s += ", " + std::to_string(t_args[1]);
    if (t_args[2] >= 0) s += ", " + std::to_string(t_args[2]);
    return s + ")";
}

slong Ball::WorkingPrecision() { return t_precision; }

void Ball::SetWorkingPrecision(slong bits) {
    if (bits < 64 || bits > (1 << 20)) throw std::invalid_argument("ball precision out of range");
    t_precision = bits;
}

Ball::Ball(long double x) {
    arb_init(v_);
    mpfr_t m;
    mpfr_init2(m, 64);
    mpfr_set_ld(m, x, MPFR_RNDN);  // exact: 64 bits hold every long double
    arf_set_mpfr(arb_midref(v_), m);
    mpfr_clear(m);
}

namespace {
// A magnitude bound as a long double, rounded up (a magnitude has a 30-bit
// significand, so this is exact unless it is beyond the long double range).
long double UpperOf(const mag_t m) {
    arf_t a;
    arf_init(a);
    arf_set_mag(a, m);
    mpfr_t v;
    mpfr_init2(v, 64);
    arf_get_mpfr(v, a, MPFR_RNDU);
    const long double out = mpfr_get_ld(v, MPFR_RNDU);
    mpfr_clear(v);
    arf_clear(a);
    return out;
}
}  // namespace

long double Ball::RadiusUpper() const { return UpperOf(arb_radref(v_)); }

long double Ball::MagnitudeUpper() const {
    mag_t r;
    mag_init(r);
    // Bounds |midpoint| + radius from above: 3 ± 0.5 gives at least 3.5.
    arb_get_mag(r, v_);
    const long double out = UpperOf(r);
    mag_clear(r);
    return out;
}

// The midpoint stays and the old radius is dropped, so this can also shrink a ball.
void Ball::SetRadiusAtLeast(long double r) {
    mpfr_t v;
    mpfr_init2(v, 64);
    mpfr_set_ld(v, r, MPFR_RNDU);
    arf_t a;
    arf_init(a);
    arf_set_mpfr(a, v);
    arf_get_mag(arb_radref(v_), a);  // rounds up
    arf_clear(a);
    mpfr_clear(v);
}

std::string Ball::ToString(int digits) const {
    char* s = arb_get_str(v_, digits, 0);
    std::string out(s);
    flint_free(s);
    return out;
}

Ball operator/(const Ball& a, const Ball& b) {
    // Without this, Arb would return an indeterminate ball and the failure would surface later,
    // away from its cause.
    if (!arb_is_nonzero(b.v_)) Fail("a divisor's ball contains 0");
    Ball r;
    arb_div(r.v_, a.v_, b.v_, Ball::WorkingPrecision());
    return r;
}

bool operator<(const Ball& a, const Ball& b) {
    if (arb_lt(a.v_, b.v_)) return true;
    // Both tests must hold for every pair of points: [3,4] < [1,3] is false, while [1,3] < [2,4]
    // satisfies neither and throws.
    if (arb_ge(a.v_, b.v_)) return false;
    Fail("a comparison's balls overlap");
}

bool operator<=(const Ball& a, const Ball& b) {
    if (arb_le(a.v_, b.v_)) return true;
    if (arb_gt(a.v_, b.v_)) return false;
    Fail("a comparison's balls overlap");
}

bool operator!=(const Ball& a, const Ball& b) {
    if (arb_ne(a.v_, b.v_)) return true;
    // Equality is certain only for two exact balls, so equal balls with a nonzero radius throw.
    if (arb_eq(a.v_, b.v_)) return false;
    Fail("a comparison's balls overlap");
}

Ball Sqrt(const Ball& a) {
    if (!arb_is_positive(a.get())) Fail("a radicand's ball contains 0 or less");
    Ball r;
    arb_sqrt(r.get(), a.get(), Ball::WorkingPrecision());
    return r;
}
Ball Sin(const Ball& a) { Ball r; arb_sin(r.get(), a.get(), Ball::WorkingPrecision()); return r; }
Ball Cos(const Ball& a) { Ball r; arb_cos(r.get(), a.get(), Ball::WorkingPrecision()); return r; }
Ball ArcTan(const Ball& a) { Ball r; arb_atan(r.get(), a.get(), Ball::WorkingPrecision()); return r; }
Ball Abs(const Ball& a) {
    // Called only for its throw: a ball across 0 would straddle the kink of the absolute value.
    SignOf(a);
    Ball r;
    arb_abs(r.get(), a.get());
    return r;
}
Ball Pi(const Ball&) { Ball r; arb_const_pi(r.get(), Ball::WorkingPrecision()); return r; }

int SignOf(const Ball& a) {
    if (arb_is_positive(a.get())) return 1;
    if (arb_is_negative(a.get())) return -1;
    Fail("a sign's ball contains 0");
}

}  // namespace tavrim::exact
