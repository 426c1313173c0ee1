#include "exact/mp_real.h"

#include <locale.h>

#include <clocale>
#include <cstdlib>
#include <stdexcept>

namespace tavrim::exact {

namespace {
thread_local mpfr_prec_t t_precision = 128;
}

mpfr_prec_t MpReal::WorkingPrecision() { return t_precision; }

void MpReal::SetWorkingPrecision(mpfr_prec_t bits) {
    if (bits > kMaxWorkingBits) throw std::invalid_argument("working precision out of range");
    // Below 64 bits a long double would not convert exactly; a request for
    // fewer digits than that loses nothing by getting more.
    t_precision = bits < kMinWorkingBits ? kMinWorkingBits : bits;
}

MpReal MpReal::FromDecimal(const std::string& text) {
    MpReal r;
    char* end = nullptr;
    if (!text.empty()) {
        // mpfr_strtofr takes the decimal point of the thread's locale; a
        // window runs in the user's, where it may be a comma.
        static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
        const locale_t previous = uselocale(cLocale);
        mpfr_strtofr(r.v_, text.c_str(), &end, 10, MPFR_RNDN);
        uselocale(previous);
    }
    if (end == nullptr || end == text.c_str() || *end != '\0' || !mpfr_number_p(r.v_)) {
        throw std::invalid_argument("not a decimal number: " + text);
    }
    return r;
}

std::string MpReal::ToDecimal(int digits) const {
    if (digits < 1) throw std::invalid_argument("at least one digit");
    if (!mpfr_number_p(v_)) return mpfr_nan_p(v_) ? "nan" : (mpfr_sgn(v_) > 0 ? "inf" : "-inf");
    if (mpfr_zero_p(v_)) return "0";
    mpfr_exp_t exp10 = 0;
    char* s = mpfr_get_str(nullptr, &exp10, 10, static_cast<size_t>(digits), v_, MPFR_RNDN);
    std::string mant(s);
    mpfr_free_str(s);
    std::string sign;
    if (!mant.empty() && mant[0] == '-') {
        sign = "-";
        mant.erase(0, 1);
    }
    // mpfr gives 0.ddd * 10^exp10; write d.dd * 10^(exp10 - 1).
    std::string out = sign;
    out.push_back(mant[0]);
    if (mant.size() > 1) {
        out.push_back('.');
        out.append(mant, 1, std::string::npos);
    }
    const long e = static_cast<long>(exp10) - 1;
    out += (e < 0 ? "e-" : "e+") + std::to_string(std::labs(e));
    return out;
}

MpReal Sqrt(const MpReal& a) { MpReal r; mpfr_sqrt(r.get(), a.get(), MPFR_RNDN); return r; }
MpReal Sin(const MpReal& a) { MpReal r; mpfr_sin(r.get(), a.get(), MPFR_RNDN); return r; }
MpReal Cos(const MpReal& a) { MpReal r; mpfr_cos(r.get(), a.get(), MPFR_RNDN); return r; }
MpReal ArcTan(const MpReal& a) { MpReal r; mpfr_atan(r.get(), a.get(), MPFR_RNDN); return r; }
MpReal Abs(const MpReal& a) { MpReal r; mpfr_abs(r.get(), a.get(), MPFR_RNDN); return r; }
MpReal Pi(const MpReal&) { MpReal r; mpfr_const_pi(r.get(), MPFR_RNDN); return r; }

}  // namespace tavrim::exact
