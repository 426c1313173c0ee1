// Forward-mode derivatives: a value and its four partial derivatives with
// respect to the Star's free parameters, over any scalar type (long double,
// MpReal, Ball). Over balls the partials are rigorous enclosures of the true
// derivatives on the whole input box.
#pragma once

#include <cmath>
#include <type_traits>

#include "star/reals.h"

namespace tavrim::exact {

// The plain long double, for the generic geometry at 80 bits: the x87
// instructions themselves, as the system's 80-bit code uses them, so that
// the two give the same bits.
inline long double Sqrt(long double x) { return x87::fsqrt(x); }
inline long double Sin(long double x) { return x87::fsin(x); }
inline long double Cos(long double x) { return x87::fcos(x); }
inline long double ArcTan(long double x) { return x87::fpatan(x, 1.0L); }
inline long double Abs(long double x) { return std::fabs(x); }
inline long double Pi(long double) { return 3.141592653589793238462643383279502884L; }
inline int SignOf(long double x) { return x < 0.0L ? -1 : 1; }

inline constexpr int kJetSize = 4;

template <class S>
struct Jet {
    S v;
    S d[kJetSize];

    Jet() : v(0), d{S(0), S(0), S(0), S(0)} {}
    Jet(int i) : v(i), d{S(0), S(0), S(0), S(0)} {}
    Jet(long double x) requires(!std::is_same_v<S, long double>) : v(x), d{S(0), S(0), S(0), S(0)} {}
    explicit Jet(const S& value) : v(value), d{S(0), S(0), S(0), S(0)} {}
    // The k-th independent variable at the given value.
    static Jet Variable(const S& value, int k) {
        Jet j(value);
        j.d[k] = S(1);
        return j;
    }

    Jet operator-() const {
        Jet r(-v);
        for (int k = 0; k < kJetSize; ++k) r.d[k] = -d[k];
        return r;
    }
    friend Jet operator+(const Jet& a, const Jet& b) {
        Jet r(a.v + b.v);
        for (int k = 0; k < kJetSize; ++k) r.d[k] = a.d[k] + b.d[k];
        return r;
    }
    friend Jet operator-(const Jet& a, const Jet& b) {
        Jet r(a.v - b.v);
        for (int k = 0; k < kJetSize; ++k) r.d[k] = a.d[k] - b.d[k];
        return r;
    }
    friend Jet operator*(const Jet& a, const Jet& b) {
        Jet r(a.v * b.v);
        for (int k = 0; k < kJetSize; ++k) r.d[k] = a.d[k] * b.v + a.v * b.d[k];
        return r;
    }
    friend Jet operator/(const Jet& a, const Jet& b) {
        Jet r(a.v / b.v);
        for (int k = 0; k < kJetSize; ++k) r.d[k] = (a.d[k] - r.v * b.d[k]) / b.v;
        return r;
    }
    friend bool operator<(const Jet& a, const Jet& b) { return a.v < b.v; }
    friend bool operator>(const Jet& a, const Jet& b) { return a.v > b.v; }
    friend bool operator<=(const Jet& a, const Jet& b) { return a.v <= b.v; }
    friend bool operator>=(const Jet& a, const Jet& b) { return a.v >= b.v; }
    friend bool operator!=(const Jet& a, const Jet& b) { return a.v != b.v; }
};

template <class S>
Jet<S> Chain(const Jet<S>& a, const S& value, const S& slope) {
    Jet<S> r(value);
    for (int k = 0; k < kJetSize; ++k) r.d[k] = slope * a.d[k];
    return r;
}

template <class S>
Jet<S> Sqrt(const Jet<S>& a) {
    const S v = Sqrt(a.v);
    return Chain(a, v, S(1) / (S(2) * v));
}
template <class S>
Jet<S> Sin(const Jet<S>& a) { return Chain(a, Sin(a.v), Cos(a.v)); }
template <class S>
Jet<S> Cos(const Jet<S>& a) { return Chain(a, Cos(a.v), -Sin(a.v)); }
template <class S>
Jet<S> ArcTan(const Jet<S>& a) { return Chain(a, ArcTan(a.v), S(1) / (S(1) + a.v * a.v)); }
template <class S>
Jet<S> Abs(const Jet<S>& a) { return SignOf(a.v) < 0 ? -a : a; }
template <class S>
Jet<S> Pi(const Jet<S>& like) { return Jet<S>(Pi(like.v)); }

}  // namespace tavrim::exact
