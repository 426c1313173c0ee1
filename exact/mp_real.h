// A real of MPFR at a chosen precision, rounded to nearest in every step.
//
// Every result is made at the thread's working precision, which a
// MpPrecision guard sets for the extent of a computation; the operands may
// carry any precision.
#pragma once

#include <mpfr.h>

#include <string>

namespace tavrim::exact {

// The working precision's floor (an 80-bit real is exact at it) and the
// most the solves ever ask for.
inline constexpr mpfr_prec_t kMinWorkingBits = 64;
inline constexpr mpfr_prec_t kMaxWorkingBits = 1 << 20;

class MpReal {
public:
    // The thread's working precision in bits; a request below
    // kMinWorkingBits gets kMinWorkingBits.
    static mpfr_prec_t WorkingPrecision();
    static void SetWorkingPrecision(mpfr_prec_t bits);

    MpReal() { Init(WorkingPrecision()); mpfr_set_zero(v_, 1); }
    MpReal(int i) { Init(WorkingPrecision()); mpfr_set_si(v_, i, MPFR_RNDN); }
    // Exact at a working precision of 64 bits or more.
    MpReal(long double x) { Init(WorkingPrecision()); mpfr_set_ld(v_, x, MPFR_RNDN); }
    // A decimal number such as "0.05" or "1e-6", rounded once; throws
    // std::invalid_argument when the text is not one.
    static MpReal FromDecimal(const std::string& text);

    MpReal(const MpReal& o) { Init(mpfr_get_prec(o.v_)); mpfr_set(v_, o.v_, MPFR_RNDN); }
    MpReal(MpReal&& o) noexcept {
        if (o.onHeap_) {
            // Take over the other's heap significand, and give the other a
            // zero of its own (inline, so that it points into no one else).
            v_[0] = o.v_[0];
            onHeap_ = true;
            o.Init(MPFR_PREC_MIN);
            mpfr_set_zero(o.v_, 1);
        } else {
            Init(mpfr_get_prec(o.v_));
            mpfr_set(v_, o.v_, MPFR_RNDN);
        }
    }
    MpReal& operator=(const MpReal& o) {
        if (this != &o) {
            if (mpfr_get_prec(v_) != mpfr_get_prec(o.v_)) {
                Release();
                Init(mpfr_get_prec(o.v_));
            }
            mpfr_set(v_, o.v_, MPFR_RNDN);
        }
        return *this;
    }
    MpReal& operator=(MpReal&& o) noexcept {
        if (onHeap_ && o.onHeap_) {
            mpfr_swap(v_, o.v_);
            return *this;
        }
        return *this = static_cast<const MpReal&>(o);
    }
    ~MpReal() { Release(); }

    mpfr_ptr get() { return v_; }
    mpfr_srcptr get() const { return v_; }

    long double ToLongDouble(mpfr_rnd_t rnd = MPFR_RNDN) const { return mpfr_get_ld(v_, rnd); }
    bool IsFinite() const { return mpfr_number_p(v_) != 0; }
    // n significant decimal digits, rounded to nearest, as "d.ddd...e±x".
    std::string ToDecimal(int digits) const;

    MpReal operator-() const { MpReal r; mpfr_neg(r.v_, v_, MPFR_RNDN); return r; }
    friend MpReal operator+(const MpReal& a, const MpReal& b) { MpReal r; mpfr_add(r.v_, a.v_, b.v_, MPFR_RNDN); return r; }
    friend MpReal operator-(const MpReal& a, const MpReal& b) { MpReal r; mpfr_sub(r.v_, a.v_, b.v_, MPFR_RNDN); return r; }
    friend MpReal operator*(const MpReal& a, const MpReal& b) { MpReal r; mpfr_mul(r.v_, a.v_, b.v_, MPFR_RNDN); return r; }
    friend MpReal operator/(const MpReal& a, const MpReal& b) { MpReal r; mpfr_div(r.v_, a.v_, b.v_, MPFR_RNDN); return r; }
    MpReal& operator+=(const MpReal& b) { mpfr_add(v_, v_, b.v_, MPFR_RNDN); return *this; }
    MpReal& operator-=(const MpReal& b) { mpfr_sub(v_, v_, b.v_, MPFR_RNDN); return *this; }

    friend bool operator<(const MpReal& a, const MpReal& b) { return mpfr_less_p(a.v_, b.v_) != 0; }
    friend bool operator>(const MpReal& a, const MpReal& b) { return mpfr_greater_p(a.v_, b.v_) != 0; }
    friend bool operator<=(const MpReal& a, const MpReal& b) { return mpfr_lessequal_p(a.v_, b.v_) != 0; }
    friend bool operator>=(const MpReal& a, const MpReal& b) { return mpfr_greaterequal_p(a.v_, b.v_) != 0; }
    friend bool operator==(const MpReal& a, const MpReal& b) { return mpfr_equal_p(a.v_, b.v_) != 0; }
    friend bool operator!=(const MpReal& a, const MpReal& b) { return mpfr_equal_p(a.v_, b.v_) == 0; }

private:
    // Up to this many bits the significand lives in the object itself, so
    // that the many short-lived values of a construction cost no allocation.
    static constexpr mpfr_prec_t kInlineBits = 512;

    void Init(mpfr_prec_t prec) {
        if (prec <= kInlineBits) {
            mpfr_custom_init(limbs_, prec);
            mpfr_custom_init_set(v_, MPFR_ZERO_KIND, 0, prec, limbs_);
            onHeap_ = false;
        } else {
            mpfr_init2(v_, prec);
            onHeap_ = true;
        }
    }
    void Release() {
        if (onHeap_) mpfr_clear(v_);
    }

    mpfr_t v_;
    bool onHeap_ = false;
    mp_limb_t limbs_[kInlineBits / GMP_NUMB_BITS];
};

MpReal Sqrt(const MpReal& a);
MpReal Sin(const MpReal& a);
MpReal Cos(const MpReal& a);
MpReal ArcTan(const MpReal& a);
MpReal Abs(const MpReal& a);
MpReal Pi(const MpReal& like);
inline int SignOf(const MpReal& a) { return mpfr_sgn(a.get()) < 0 ? -1 : 1; }

// Sets the thread's working precision for its lifetime.
class MpPrecision {
public:
    explicit MpPrecision(mpfr_prec_t bits) : saved_(MpReal::WorkingPrecision()) {
        MpReal::SetWorkingPrecision(bits);
    }
    ~MpPrecision() { MpReal::SetWorkingPrecision(saved_); }
    MpPrecision(const MpPrecision&) = delete;
    MpPrecision& operator=(const MpPrecision&) = delete;

private:
    mpfr_prec_t saved_;
};

}  // namespace tavrim::exact
