// The memo log: every line of text the system writes goes through Log, and
// every real in it through FmtG. The front end supplies the sink (the
// window's memo, standard output, or a list in tests).
#pragma once

#include <functional>
#include <string>

#include "star/reals.h"

namespace tavrim {

using LogSink = std::function<void(const std::string&)>;

// Installs the sink and returns the previous one. Without a sink, lines are
// written to standard output.
LogSink SetLogSink(LogSink sink);

void Log(const std::string& text);

// The general number format with StarState.Digits significant digits
// ("%.*g" of the platform: trailing zeros removed, exponents as E8 / E-5).
std::string FmtG(Real value);

// General format with an explicit precision (same rules as FmtG).
std::string FmtGDigits(Real value, int digits);

// The decimal separator used by FmtG: taken once from the user's regional
// settings (LC_NUMERIC) at program start; '.' when they name none.
void InitDecimalSeparatorFromEnvironment();
void SetDecimalSeparator(char separator);
char DecimalSeparator();

}  // namespace tavrim
