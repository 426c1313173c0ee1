/*
 * Drops the calling thread's MPFR and FLINT caches, MPFR's shared ones excepted.
 */
#include "exact/thread_caches.h"

#include <flint/flint.h>
#include <mpfr.h>

namespace tavrim::exact {

void ReleaseThreadCaches() {
    mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
    flint_cleanup();
}

}  // namespace tavrim::exact
