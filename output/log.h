// The memo log: every line of text the system writes goes through a Memo,
// and every real in it through FmtG. The front end supplies the sink (the
// window's memo, standard output, or a list in tests).
#pragma once

#include <functional>
#include <string>

#include "star/reals.h"

namespace tavrim {

using LogSink = std::function<void(const std::string&)>;

// The general number format with `digits` significant digits ("%.*g" of the
// platform: trailing zeros removed, exponents as E8 / E-5) and the given
// decimal separator.
std::string FmtG(Real value, int digits, char separator = '.');

// The decimal separator named by the user's regional settings (LC_NUMERIC),
// '.' when they name none; read once at program start by the front ends.
char DecimalSeparatorFromEnvironment();

// Where the memo lines go and the separator their reals are written with.
struct Memo {
    LogSink sink;  // none: lines are written to standard output
    char separator = '.';

    void Log(const std::string& text) const;
    std::string FmtG(Real value, int digits) const { return tavrim::FmtG(value, digits, separator); }
};

}  // namespace tavrim
