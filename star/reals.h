// The 80-bit real and its x87 operations live in num/, below the Star.
#pragma once

#include "num/real80.h"
