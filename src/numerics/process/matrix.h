// The coefficient matrix of the linear solver: rows and columns 0..25, room for the 26
// equations of an order-25 autocovariance system.
#pragma once

#include <array>

namespace kaldervine {

constexpr int kMatrixSize = 26;
using Matrix = std::array<std::array<double, kMatrixSize>, kMatrixSize>;

}  // namespace kaldervine
