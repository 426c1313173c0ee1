// MPFR and FLINT keep constants (pi, log 2) cached per thread; a thread that
// ends without freeing them leaks them.
#pragma once

namespace tavrim::exact {

// Frees this thread's caches; call last in a thread that ran exact code.
void ReleaseThreadCaches();

}  // namespace tavrim::exact
