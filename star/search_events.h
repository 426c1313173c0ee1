// What the parameter search tells while it runs. The search formats nothing
// itself: a front end that shows its jumps (the memo's jump line) listens here.
#pragma once

#include "star/reals.h"

namespace tavrim {

class SearchEvents {
public:
    virtual ~SearchEvents() = default;
    // A search of `level` jumped after its residual grew four times in a row;
    // s, ds, f1 and f2 are the values before the jump.
    virtual void Jump(unsigned level, Real s, Real ds, Real f1, Real f2) = 0;
};

// The listener of the searches run on this thread; null when none listens.
SearchEvents* CurrentSearchEvents();

// Makes `events` the listener of this thread's searches for the scope's
// lifetime, then restores the one before.
class ScopedSearchEvents {
public:
    explicit ScopedSearchEvents(SearchEvents* events);
    ~ScopedSearchEvents();
    ScopedSearchEvents(const ScopedSearchEvents&) = delete;
    ScopedSearchEvents& operator=(const ScopedSearchEvents&) = delete;

private:
    SearchEvents* previous_;
};

}  // namespace tavrim
