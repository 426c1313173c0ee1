// Second-order forward derivatives: a value, its gradient and its Hessian
// with respect to five variables (a construction's four inputs and the
// sphere's radius). Over balls they enclose the true derivatives on the
// whole input box, which gives the mean-value form of a first derivative:
//     f'(x) in f'(c) + f''(X) (X - c)   for every x in the box X about c,
// whose width is that of f'' times the box's, where f' evaluated over the
// box directly would carry the whole widening of its formula.
#pragma once

namespace tavrim::exact {

inline constexpr int kSecondJetSize = 5;

template <class S>
struct SecondJet {
    static constexpr int N = kSecondJetSize;
    S v;
    S d[N];
    S h[N][N];  // symmetric; every entry is kept

    SecondJet() : SecondJet(S(0)) {}
    SecondJet(int i) : SecondJet(S(i)) {}
    explicit SecondJet(const S& value) : v(value) {
        for (int k = 0; k < N; ++k) {
            d[k] = S(0);
            for (int l = 0; l < N; ++l) h[k][l] = S(0);
        }
    }
    static SecondJet Variable(const S& value, int k) {
        SecondJet j(value);
        j.d[k] = S(1);
        return j;
    }

    SecondJet operator-() const {
        SecondJet r(-v);
        for (int k = 0; k < N; ++k) {
            r.d[k] = -d[k];
            for (int l = 0; l < N; ++l) r.h[k][l] = -h[k][l];
        }
        return r;
    }
    friend SecondJet operator+(const SecondJet& a, const SecondJet& b) {
        SecondJet r(a.v + b.v);
        for (int k = 0; k < N; ++k) {
            r.d[k] = a.d[k] + b.d[k];
            for (int l = 0; l < N; ++l) r.h[k][l] = a.h[k][l] + b.h[k][l];
        }
        return r;
    }
    friend SecondJet operator-(const SecondJet& a, const SecondJet& b) { return a + (-b); }
    friend SecondJet operator*(const SecondJet& a, const SecondJet& b) {
        SecondJet r(a.v * b.v);
        for (int k = 0; k < N; ++k) r.d[k] = a.d[k] * b.v + a.v * b.d[k];
        for (int k = 0; k < N; ++k)
            for (int l = k; l < N; ++l) {
                r.h[k][l] = a.h[k][l] * b.v + a.d[k] * b.d[l] + a.d[l] * b.d[k] + a.v * b.h[k][l];
                r.h[l][k] = r.h[k][l];
            }
        return r;
    }
    friend SecondJet operator/(const SecondJet& a, const SecondJet& b) {
        const S inv = S(1) / b.v;
        const S inv2 = inv * inv;
        return a * Chain(b, inv, -inv2, S(2) * inv2 * inv);
    }
    friend bool operator<(const SecondJet& a, const SecondJet& b) { return a.v < b.v; }
    friend bool operator>(const SecondJet& a, const SecondJet& b) { return a.v > b.v; }
    friend bool operator<=(const SecondJet& a, const SecondJet& b) { return a.v <= b.v; }
    friend bool operator>=(const SecondJet& a, const SecondJet& b) { return a.v >= b.v; }
    friend bool operator!=(const SecondJet& a, const SecondJet& b) { return a.v != b.v; }

    // g(a) from g's value, first and second derivative at a.v.
    static SecondJet Chain(const SecondJet& a, const S& value, const S& first, const S& second) {
        SecondJet r(value);
        for (int k = 0; k < N; ++k) r.d[k] = first * a.d[k];
        for (int k = 0; k < N; ++k)
            for (int l = k; l < N; ++l) {
                r.h[k][l] = first * a.h[k][l] + second * a.d[k] * a.d[l];
                r.h[l][k] = r.h[k][l];
            }
        return r;
    }
};

template <class S>
SecondJet<S> Sqrt(const SecondJet<S>& a) {
    const S v = Sqrt(a.v);
    const S first = S(1) / (S(2) * v);
    return SecondJet<S>::Chain(a, v, first, -first / (S(2) * a.v));
}
template <class S>
SecondJet<S> Sin(const SecondJet<S>& a) {
    const S s = Sin(a.v);
    return SecondJet<S>::Chain(a, s, Cos(a.v), -s);
}
template <class S>
SecondJet<S> Cos(const SecondJet<S>& a) {
    const S c = Cos(a.v);
    return SecondJet<S>::Chain(a, c, -Sin(a.v), -c);
}
template <class S>
SecondJet<S> ArcTan(const SecondJet<S>& a) {
    const S q = S(1) / (S(1) + a.v * a.v);
    return SecondJet<S>::Chain(a, ArcTan(a.v), q, S(-2) * a.v * q * q);
}
template <class S>
SecondJet<S> Abs(const SecondJet<S>& a) { return SignOf(a.v) < 0 ? -a : a; }
template <class S>
SecondJet<S> Pi(const SecondJet<S>& like) { return SecondJet<S>(Pi(like.v)); }

}  // namespace tavrim::exact
