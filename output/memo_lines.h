// The memo's lines of the computation: the search's jump line and the
// result line after each computation of a Star.
#pragma once

#include <string>

#include "output/log.h"
#include "star/search_events.h"
#include "star/state.h"

namespace tavrim {

// "!!!jump!iter=L s=... ds1=... f1=... f2=..." with `digits` digits.
std::string JumpLine(unsigned level, Real s, Real ds, Real f1, Real f2, int digits,
                     char separator = '.');

// "b3=..., b11=..., b10=..., y2=..., y31=..." of the Star, with s.Digits digits.
std::string ResultLine(const StarState& s, char separator = '.');

// Writes the jump lines of the searches of Star `star` to a memo.
class JumpLogger : public SearchEvents {
public:
    JumpLogger(const StarState& star, const Memo& memo) : star_(star), memo_(memo) {}
    void Jump(unsigned level, Real s, Real ds, Real f1, Real f2) override;

private:
    const StarState& star_;
    const Memo& memo_;
};

}  // namespace tavrim
