// What the Star's geometry asks of a number type: the four operations, the
// comparisons, the square root, sine, cosine and arc tangent, the absolute
// value, and small integers. The checked 80-bit real (num/checked80.h) is
// one; the many-digit reals, the balls and the derivatives are the others
// (exact/mp_real.h, exact/ball.h, exact/jet.h).
#pragma once

#include <concepts>

namespace tavrim {

template <class N>
concept GeometryNumber = requires(const N a, const N b) {
    N(0);
    { a + b } -> std::convertible_to<N>;
    { a - b } -> std::convertible_to<N>;
    { a * b } -> std::convertible_to<N>;
    { a / b } -> std::convertible_to<N>;
    { a < b } -> std::convertible_to<bool>;
    { a > b } -> std::convertible_to<bool>;
    { a <= b } -> std::convertible_to<bool>;
    { a >= b } -> std::convertible_to<bool>;
    { a != b } -> std::convertible_to<bool>;
    { Sqrt(a) } -> std::convertible_to<N>;
    { Sin(a) } -> std::convertible_to<N>;
    { Cos(a) } -> std::convertible_to<N>;
    { ArcTan(a) } -> std::convertible_to<N>;
    { Abs(a) } -> std::convertible_to<N>;
};

}  // namespace tavrim
