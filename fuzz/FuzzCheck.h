// What a fuzz target promises: a promise broken aborts, and libFuzzer or the replay names the input.
#pragma once

#include <cstdlib>

inline void check(bool ok)
{
    if (!ok)
        std::abort();
}
