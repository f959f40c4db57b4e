// The multiple-precision reals of the clustered roots and the ill-conditioned autocovariance
// systems: Boost.Multiprecision's binary floating point with Digits decimal digits (header-only),
// without expression templates, so that auto and the std-style functions behave as for double.
#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>

namespace kaldervine {

template <unsigned Digits>
using Precise = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<Digits>,
                                              boost::multiprecision::et_off>;

}  // namespace kaldervine
