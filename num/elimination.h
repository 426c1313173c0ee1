// Gaussian elimination with partial pivoting, over any number type with
// the four operations and comparisons (long double, the many-digit reals)
// and any matrix indexable as a[row][column] (built-in arrays, std::array,
// std::vector of rows): the one linear solve of the project.
#pragma once

#include <cmath>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

namespace tavrim {

namespace elimination_detail {

template <class T>
T Magnitude(const T& x) {
    if constexpr (std::is_floating_point_v<T>) {
        return std::fabs(x);
    } else {
        return Abs(x);
    }
}

template <class T>
bool IsFiniteNumber(const T& x) {
    if constexpr (std::is_floating_point_v<T>) {
        return std::isfinite(x);
    } else {
        return x.IsFinite();
    }
}

}  // namespace elimination_detail

// Reduces the n x (n + m) matrix [A | B] in place, n its rows: on success
// the last m columns hold X with A X = B, and the first n hold the
// eliminated upper triangle. The rows are eliminated in order, then each
// column of X is found by back substitution from the last row up, every sum
// left to right: an 80-bit Newton step gives the same bits wherever it is
// solved. False on a zero or non-finite pivot (A singular in this
// arithmetic) or a non-finite entry of X; a is then left part-way.
template <class Matrix>
bool Eliminate(Matrix& a) {
    using elimination_detail::IsFiniteNumber;
    using elimination_detail::Magnitude;
    using T = std::remove_cvref_t<decltype(a[0][0])>;
    const std::size_t n = std::size(a);
    if (n == 0) return true;
    const std::size_t width = std::size(a[0]);
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        T largest = Magnitude(a[c][c]);
        for (std::size_t i = c + 1; i < n; ++i) {
            T m = Magnitude(a[i][c]);
            if (m > largest) {
                largest = std::move(m);
                pivot = i;
            }
        }
        if (a[pivot][c] == T(0) || !IsFiniteNumber(a[pivot][c])) return false;
        if (pivot != c) {
            using std::swap;
            swap(a[pivot], a[c]);
        }
        for (std::size_t i = c + 1; i < n; ++i) {
            if (a[i][c] == T(0)) continue;  // nothing to take away (the sparse rows of a figure)
            const T f = a[i][c] / a[c][c];
            for (std::size_t k = c; k < width; ++k) a[i][k] -= f * a[c][k];
        }
    }
    for (std::size_t j = n; j < width; ++j) {
        for (std::size_t i = n; i-- > 0;) {
            for (std::size_t k = i + 1; k < n; ++k) a[i][j] -= a[i][k] * a[k][j];
            a[i][j] = a[i][j] / a[i][i];
            if (!IsFiniteNumber(a[i][j])) return false;
        }
    }
    return true;
}

}  // namespace tavrim
