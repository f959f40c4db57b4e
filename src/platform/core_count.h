// How many threads the machine runs at once, for work that may take every core.
#pragma once

namespace kaldervine {

// std::thread::hardware_concurrency, or 1 where the library cannot tell.
int coreCount();

}  // namespace kaldervine
