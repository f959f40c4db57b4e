// The finiteness guard: only v(0..last) count, for the model's vectors and a curve's ordinates.
#include "records/finite_values.h"

#include <gtest/gtest.h>

#include <limits>

#include "records/arma_model.h"
#include "records/plot_scale.h"

namespace kaldervine {
namespace {

// One bad value is planted at a known index of an otherwise finite vector, and allFinite must
// notice it exactly when that index is at most last. The bound is inclusive, and both vector types
// are tried at their top index and one below it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(AllFinite, OnlyTheIndicesUpToLastCount) {
    // A NaN at 4 passes with last 3. The value 1e308 is huge but finite, so a guard that squared
    // the values would overflow and wrongly reject it.
    const struct {
        int at;  // where the bad value is put
        double bad;
        int last;
        bool finite;
    } cases[] = {
        {0, kNaN, 0, false},
        {3, kInfinity, 3, false},
        {3, -kInfinity, 5, false},
        {4, kNaN, 3, true},
        {1, 1e308, 1, true},
        {kMaxLag, kNaN, kMaxLag, false},
        {kMaxLag, kNaN, kMaxLag - 1, true},
    };
    for (const auto& c : cases) {
        RealVector v{};
        v.fill(0.5);
        v[static_cast<std::size_t>(c.at)] = c.bad;
        EXPECT_EQ(allFinite(v, c.last), c.finite) << "bad value at " << c.at << ", last " << c.last;
    }
}

TEST(AllFinite, TakesTheOrdinatesOfACurve) {
    OrdinateVector curve{};
    EXPECT_TRUE(allFinite(curve, kMaxOrdinate));
    curve[kMaxOrdinate] = kInfinity;
    EXPECT_TRUE(allFinite(curve, kMaxOrdinate - 1));
    EXPECT_FALSE(allFinite(curve, kMaxOrdinate));
}

}  // namespace
}  // namespace kaldervine
