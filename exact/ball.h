// A real ball of Arb: a midpoint and a radius that together enclose the exact
// value of everything computed from exact inputs. A comparison or a sign that
// the ball cannot decide throws Undecided instead of guessing, so a function
// evaluated on balls is one smooth branch over the whole input box, or no
// answer at all.
#pragma once

#include <arb.h>

#include <stdexcept>
#include <string>

#include "exact/mp_real.h"

namespace tavrim::exact {

// What an evaluation on balls could not decide, with the construction it was
// in (see ConstructionContext).
class Undecided : public std::runtime_error {
public:
    explicit Undecided(const std::string& what) : std::runtime_error(what) {}
};

// The construction that is being evaluated, for the reason of an Undecided.
void SetConstructionContext(const char* name, int a, int b, int c);
std::string ConstructionContext();

class Ball {
public:
    static slong WorkingPrecision();
    static void SetWorkingPrecision(slong bits);

    Ball() { arb_init(v_); }
    Ball(int i) { arb_init(v_); arb_set_si(v_, i); }
    Ball(long double x);  // exact
    explicit Ball(const MpReal& x) { arb_init(v_); arf_set_mpfr(arb_midref(v_), x.get()); }
    Ball(const Ball& o) { arb_init(v_); arb_set(v_, o.v_); }
    Ball(Ball&& o) noexcept { arb_init(v_); arb_swap(v_, o.v_); }
    Ball& operator=(const Ball& o) { arb_set(v_, o.v_); return *this; }
    Ball& operator=(Ball&& o) noexcept { arb_swap(v_, o.v_); return *this; }
    ~Ball() { arb_clear(v_); }

    arb_ptr get() { return v_; }
    arb_srcptr get() const { return v_; }

    // Upper bound of the radius, and of the largest distance from 0.
    long double RadiusUpper() const;
    long double MagnitudeUpper() const;
    // Replaces the radius by a magnitude at least r.
    void SetRadiusAtLeast(long double r);
    std::string ToString(int digits) const;

    Ball operator-() const { Ball r; arb_neg(r.v_, v_); return r; }
    friend Ball operator+(const Ball& a, const Ball& b) { Ball r; arb_add(r.v_, a.v_, b.v_, WorkingPrecision()); return r; }
    friend Ball operator-(const Ball& a, const Ball& b) { Ball r; arb_sub(r.v_, a.v_, b.v_, WorkingPrecision()); return r; }
    friend Ball operator*(const Ball& a, const Ball& b) { Ball r; arb_mul(r.v_, a.v_, b.v_, WorkingPrecision()); return r; }
    friend Ball operator/(const Ball& a, const Ball& b);
    Ball& operator+=(const Ball& b) { arb_add(v_, v_, b.v_, WorkingPrecision()); return *this; }
    Ball& operator-=(const Ball& b) { arb_sub(v_, v_, b.v_, WorkingPrecision()); return *this; }

    // Certain answers only; an overlap throws Undecided.
    friend bool operator<(const Ball& a, const Ball& b);
    friend bool operator>(const Ball& a, const Ball& b) { return b < a; }
    friend bool operator<=(const Ball& a, const Ball& b);
    friend bool operator>=(const Ball& a, const Ball& b) { return b <= a; }
    friend bool operator!=(const Ball& a, const Ball& b);

private:
    arb_t v_;
};

Ball Sqrt(const Ball& a);  // throws Undecided unless a is certainly positive
Ball Sin(const Ball& a);
Ball Cos(const Ball& a);
Ball ArcTan(const Ball& a);
Ball Abs(const Ball& a);   // throws Undecided when a may be 0
Ball Pi(const Ball& like);
int SignOf(const Ball& a);  // -1 or 1; throws Undecided when a may be 0

// Sets the thread's ball precision for its lifetime.
class BallPrecision {
public:
    explicit BallPrecision(slong bits) : saved_(Ball::WorkingPrecision()) { Ball::SetWorkingPrecision(bits); }
    ~BallPrecision() { Ball::SetWorkingPrecision(saved_); }
    BallPrecision(const BallPrecision&) = delete;
    BallPrecision& operator=(const BallPrecision&) = delete;

private:
    slong saved_;
};

}  // namespace tavrim::exact
