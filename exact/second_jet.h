// Second-order forward derivatives: a value, its gradient and its Hessian
// with respect to five variables (a construction's four inputs and the
// sphere's radius). Over balls they enclose the true derivatives on the
// whole input box, which gives the mean-value form of a first derivative:
//     f'(x) in f'(c) + f''(X) (X - c)   for every x in the box X about c,
// whose width is that of f'' times the box's, where f' evaluated over the
// box directly would carry the whole widening of its formula.
//
// Each value also carries its value at the box's centre, and after every
// operation the value over the box is narrowed to its mean-value form
// f(c) + f'(X) (X - c) when a box is set (SecondJetBox): evaluated directly,
// one construction widens a value over a box by up to 10^5 times the box,
// enough to leave a sign undecided that the figure keeps well away from 0.
#pragma once

#include "exact/ball.h"

namespace tavrim::exact {

inline constexpr int kSecondJetSize = 5;

// v := v intersected with m; both hold the same exact value.
inline void IntersectInto(Ball& v, const Ball& m) {
    Ball r;
    if (arb_intersection(r.get(), v.get(), m.get(), Ball::WorkingPrecision()) != 0) v = r;
}

template <class S>
struct SecondJet {
    static constexpr int N = kSecondJetSize;
    S v;       // over the box
    S c;       // at the box's centre
    S d[N];
    S h[N][N];  // symmetric; every entry is kept

    // The box's offsets from its centre, X - c, while a SecondJetBox is set.
    inline static thread_local const S* offsets = nullptr;

    SecondJet() : SecondJet(S(0)) {}
    SecondJet(int i) : SecondJet(S(i)) {}
    explicit SecondJet(const S& value) : v(value), c(value) {
        for (int k = 0; k < N; ++k) {
            d[k] = S(0);
            for (int l = 0; l < N; ++l) h[k][l] = S(0);
        }
    }
    // The k-th variable over the ball `box`, whose centre is `centre`.
    static SecondJet Variable(const S& box, const S& centre, int k) {
        SecondJet j(box);
        j.c = centre;
        j.d[k] = S(1);
        return j;
    }

    // v narrowed to c + d (X - c), which holds every value over the box by
    // the mean value theorem (d holds the gradient over the whole box).
    SecondJet& Narrowed() {
        if (offsets == nullptr) return *this;
        S m = c;
        for (int k = 0; k < N; ++k) m += d[k] * offsets[k];
        IntersectInto(v, m);
        return *this;
    }

    SecondJet operator-() const {
        SecondJet r(-v);
        r.c = -c;
        for (int k = 0; k < N; ++k) {
            r.d[k] = -d[k];
            for (int l = 0; l < N; ++l) r.h[k][l] = -h[k][l];
        }
        return r;
    }
    friend SecondJet operator+(const SecondJet& a, const SecondJet& b) {
        SecondJet r(a.v + b.v);
        r.c = a.c + b.c;
        for (int k = 0; k < N; ++k) {
            r.d[k] = a.d[k] + b.d[k];
            for (int l = 0; l < N; ++l) r.h[k][l] = a.h[k][l] + b.h[k][l];
        }
        return r.Narrowed();
    }
    friend SecondJet operator-(const SecondJet& a, const SecondJet& b) { return a + (-b); }
    friend SecondJet operator*(const SecondJet& a, const SecondJet& b) {
        SecondJet r(a.v * b.v);
        r.c = a.c * b.c;
        for (int k = 0; k < N; ++k) r.d[k] = a.d[k] * b.v + a.v * b.d[k];
        for (int k = 0; k < N; ++k)
            for (int l = k; l < N; ++l) {
                r.h[k][l] = a.h[k][l] * b.v + a.d[k] * b.d[l] + a.d[l] * b.d[k] + a.v * b.h[k][l];
                r.h[l][k] = r.h[k][l];
            }
        return r.Narrowed();
    }
    friend SecondJet operator/(const SecondJet& a, const SecondJet& b) {
        const S inv = S(1) / b.v;
        const S inv2 = inv * inv;
        return a * Chain(b, inv, S(1) / b.c, -inv2, S(2) * inv2 * inv);
    }
    friend bool operator<(const SecondJet& a, const SecondJet& b) { return a.v < b.v; }
    friend bool operator>(const SecondJet& a, const SecondJet& b) { return a.v > b.v; }
    friend bool operator<=(const SecondJet& a, const SecondJet& b) { return a.v <= b.v; }
    friend bool operator>=(const SecondJet& a, const SecondJet& b) { return a.v >= b.v; }
    friend bool operator!=(const SecondJet& a, const SecondJet& b) { return a.v != b.v; }

    // g(a) from g's value over the box and at the centre, and its first and
    // second derivative over the box.
    static SecondJet Chain(const SecondJet& a, const S& value, const S& atCentre, const S& first, const S& second) {
        SecondJet r(value);
        r.c = atCentre;
        for (int k = 0; k < N; ++k) r.d[k] = first * a.d[k];
        for (int k = 0; k < N; ++k)
            for (int l = k; l < N; ++l) {
                r.h[k][l] = first * a.h[k][l] + second * a.d[k] * a.d[l];
                r.h[l][k] = r.h[k][l];
            }
        return r.Narrowed();
    }
};

// Sets the box's offsets X - c (one per variable) for the evaluations of its
// lifetime.
template <class S>
class SecondJetBox {
public:
    explicit SecondJetBox(const S* offsets) : saved_(SecondJet<S>::offsets) { SecondJet<S>::offsets = offsets; }
    ~SecondJetBox() { SecondJet<S>::offsets = saved_; }
    SecondJetBox(const SecondJetBox&) = delete;
    SecondJetBox& operator=(const SecondJetBox&) = delete;

private:
    const S* saved_;
};

template <class S>
SecondJet<S> Sqrt(const SecondJet<S>& a) {
    const S v = Sqrt(a.v);
    const S first = S(1) / (S(2) * v);
    return SecondJet<S>::Chain(a, v, Sqrt(a.c), first, -first / (S(2) * a.v));
}
template <class S>
SecondJet<S> Sin(const SecondJet<S>& a) {
    const S s = Sin(a.v);
    return SecondJet<S>::Chain(a, s, Sin(a.c), Cos(a.v), -s);
}
template <class S>
SecondJet<S> Cos(const SecondJet<S>& a) {
    const S c = Cos(a.v);
    return SecondJet<S>::Chain(a, c, Cos(a.c), -Sin(a.v), -c);
}
template <class S>
SecondJet<S> ArcTan(const SecondJet<S>& a) {
    const S q = S(1) / (S(1) + a.v * a.v);
    return SecondJet<S>::Chain(a, ArcTan(a.v), ArcTan(a.c), q, S(-2) * a.v * q * q);
}
template <class S>
SecondJet<S> Abs(const SecondJet<S>& a) { return SignOf(a.v) < 0 ? -a : a; }
template <class S>
SecondJet<S> Pi(const SecondJet<S>& like) { return SecondJet<S>(Pi(like.v)); }

}  // namespace tavrim::exact
