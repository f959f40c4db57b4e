// The likelihood fits' workspaces, kept between fits for the whole run.
#pragma once

#include <memory>

#include "numerics/fit/whittle_fit.h"

namespace kaldervine {

// A workspace lent to one fit: an idle one kept from an earlier fit, else a new one; given back
// to be kept when this ends. A new workspace takes its tables of node values (up to 5 MiB for
// each thread that polishes) and starts its threads afresh, some 8 ms of the median 25 ms of
// the sharp AR(25)'s fits; the estimate is the same in any workspace. As many are kept as fits
// have run at once. Its progress and thread count are the borrower's to set.
struct BorrowedWhittleWorkspace {
    BorrowedWhittleWorkspace();
    ~BorrowedWhittleWorkspace();
    BorrowedWhittleWorkspace(const BorrowedWhittleWorkspace&) = delete;
    BorrowedWhittleWorkspace& operator=(const BorrowedWhittleWorkspace&) = delete;

    std::unique_ptr<WhittleWorkspace> workspace;
};

}  // namespace kaldervine
