// Closure errors relative to the Star's own size, so that Stars on small and
// large spheres compare fairly: on a sphere a closure error is an angle on
// the sphere, and the Star's size is its angular radius f (sin f = 1/R); in
// the plane errors are lengths and the Star's radius is 1.
#pragma once

namespace tavrim::exact {

// The Star's angular radius in radians on the sphere of radius R > 1; 1 (its
// radius) in the plane.
long double StarSize(long double R, bool planar);

// `error` (radians on a sphere, lengths in the plane) over the Star's size.
long double RelativeToStar(long double error, long double R, bool planar);

}  // namespace tavrim::exact
