// The Whittle objective: the sampled process's density on a fixed Gauss-Kronrod rule adapted
// once to it, the candidate model's gain on that rule, and the exact contamination part.
#include "numerics/whittle_objective.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <boost/math/quadrature/gauss_kronrod.hpp>

#include "model/polynomial_roots.h"
#include "numerics/autocovariance.h"
#include "numerics/operator_gain.h"

namespace kaldervine {
namespace {

using Kronrod15 = boost::math::quadrature::gauss_kronrod<long double, 15>;
using Kronrod31 = boost::math::quadrature::gauss_kronrod<long double, 31>;

constexpr long double kPi = std::numbers::pi_v<long double>;
// Each piece of the partition may carry this fraction of the integral as its Kronrod-Gauss
// difference; that difference is the error of the 7-point Gauss rule and overstates the
// 15-point Kronrod rule's error by orders of magnitude, so the rule is far more accurate.
constexpr long double kNodeTolerance = 1e-12L;
constexpr long double kMaxPiece = kPi / 16;
constexpr int kMaxBisections = 40;
// The fresh integration of the check: Boost's own adaptive rule to this relative tolerance.
constexpr long double kCheckTolerance = 1e-15L;
constexpr unsigned kCheckDepth = 18;

struct Piece {
    long double a;
    long double b;
    int depth;
};

// f(u) up to its constant factor: the specified model's gain ratio at u radians per unit
// of time.
long double specifiedDensity(const WhittleProcess& process, long double u) {
    return squaredGain(process.mu, process.maOrder, u) /
           squaredGain(process.alpha, process.arOrder, u);
}

long double modelGain(const WhittleModel& model, long double w) {
    return squaredGain(model.alpha, model.arOrder, w) / squaredGain(model.mu, model.maOrder, w);
}

void addRootArguments(const RealVector& c, std::int16_t n, WhittleProcess& process) {
    if (n < 1) return;
    ComplexVector roots{};
    ComplexVector polar{};
    rootsFromCoefficients(n, c, roots, polar);
    for (int i = 1; i <= n; ++i) {
        const long double argument = std::fabs(std::atan2(static_cast<long double>(roots[i].im),
                                                          static_cast<long double>(roots[i].re)));
        if (std::isfinite(argument)) process.splits[static_cast<std::size_t>(process.splitCount++)] = argument;
    }
}

// The splits sorted, with the ends and without repeats closer than 1e-12.
void orderSplits(WhittleProcess& process) {
    process.splits[static_cast<std::size_t>(process.splitCount++)] = 0.0L;
    process.splits[static_cast<std::size_t>(process.splitCount++)] = kPi;
    auto first = process.splits.begin();
    auto last = first + process.splitCount;
    std::sort(first, last);
    auto end = std::unique(first, last, [](long double x, long double y) { return y - x < 1e-12L; });
    process.splitCount = static_cast<int>(end - first);
    process.splits[static_cast<std::size_t>(process.splitCount - 1)] = kPi;
}

// Appends the 15 nodes of the Kronrod rule on [a, b] with weights Kronrod weight x f(u).
bool appendPiece(const WhittleProcess& process, long double a, long double b,
                 WhittleNodes& nodes, long double& total) {
    const auto& x = Kronrod15::abscissa();
    const auto& w = Kronrod15::weights();
    const long double mean = (a + b) / 2;
    const long double half = (b - a) / 2;
    for (std::size_t i = 0; i < x.size(); ++i) {
        for (int side = (i == 0 ? 1 : -1); side <= 1; side += 2) {
            if (nodes.count == kMaxWhittleNodes) return false;
            const long double u = mean + side * half * x[i];
            const long double weight = half * w[i] * specifiedDensity(process, u);
            const long double omega = u / process.rate;
            const auto j = static_cast<std::size_t>(nodes.count++);
            nodes.cosine[j] = static_cast<double>(std::cos(omega));
            nodes.sine[j] = static_cast<double>(std::sin(omega));
            nodes.weight[j] = static_cast<double>(weight);
            total += weight;
        }
    }
    return true;
}

}  // namespace

void describeWhittleProcess(const ArmaModel& specified, std::int16_t rate, double contamination,
                            WhittleProcess& process) {
    process.alpha = specified.alpha;
    process.mu = specified.mu;
    process.arOrder = specified.arOrder;
    process.maOrder = specified.maOrder;
    process.rate = rate;
    process.contamination = contamination;
    process.splitCount = 0;
    addRootArguments(specified.alpha, specified.arOrder, process);
    addRootArguments(specified.mu, specified.maOrder, process);
    orderSplits(process);
}

namespace {

// The piece [a, b] of f(u) h(u / r) with its Kronrod-Gauss difference.
long double pieceIntegral(const WhittleProcess& process, const WhittleModel& shape,
                          long double a, long double b, long double& difference) {
    auto integrand = [&](long double u) {
        return specifiedDensity(process, u) * modelGain(shape, u / process.rate);
    };
    return Kronrod15::integrate(integrand, a, b, 0, 0.0L, &difference);
}

// The whole of f(u) h(u / r) over [0, pi] by Boost's adaptive rule, split where f may peak.
long double adaptiveIntegral(const WhittleProcess& process, const WhittleModel& shape) {
    auto integrand = [&](long double u) {
        return specifiedDensity(process, u) * modelGain(shape, u / process.rate);
    };
    long double sum = 0.0L;
    for (int i = 0; i + 1 < process.splitCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        sum += Kronrod31::integrate(integrand, process.splits[k], process.splits[k + 1],
                                    kCheckDepth, kCheckTolerance);
    }
    return sum;
}

// The contamination part c V and its gradient: V = gamma(0) of the ARMA process with AR
// operator mu and MA operator alpha; dV/dalpha(k) = 2 sum over l of alpha(l) gamma_y(k - l),
// y the AR(mu) process; dV/dmu(k) = -2 sum over j of mu(j) gamma_x(k - j), x the ARMA
// process with AR operator mu^2 and MA operator alpha. All with unit innovations.
bool autocovariancesOf(const RealVector& ar, std::int16_t p, const RealVector& ma,
                       std::int16_t q, std::int16_t lags, RealVector& gamma) {
    ArmaModel process;
    process.alpha = ar;
    process.arOrder = p;
    process.mu = ma;
    process.maOrder = q;
    process.varEpsilon = 1.0;
    if (!computeAutocovariances(process, lags)) return false;
    gamma = process.gamma;
    return true;
}

double contaminationPart(const WhittleModel& model, double c, RealVector* alphaGradient,
                         RealVector* muGradient) {
    const std::int16_t p = model.arOrder;
    const std::int16_t q = model.maOrder;
    RealVector gamma{};
    if (!autocovariancesOf(model.mu, q, model.alpha, p, 0, gamma)) return -1.0;
    const double variance = gamma[0];
    RealVector one{};
    one[0] = 1.0;
    if (alphaGradient != nullptr && p > 0) {
        RealVector gammaY{};
        if (!autocovariancesOf(model.mu, q, one, 0, p, gammaY)) return -1.0;
        for (int k = 1; k <= p; ++k) {
            double sum = 0.0;
            for (int l = 0; l <= p; ++l) sum += model.alpha[l] * gammaY[std::abs(k - l)];
            (*alphaGradient)[k] += 2.0 * c * sum;
        }
    }
    if (muGradient != nullptr && q > 0) {
        RealVector squared{};
        for (int i = 0; i <= q; ++i)
            for (int j = 0; j <= q; ++j) squared[i + j] += model.mu[i] * model.mu[j];
        RealVector gammaX{};
        if (!autocovariancesOf(squared, static_cast<std::int16_t>(2 * q), model.alpha, p, q, gammaX))
            return -1.0;
        for (int k = 1; k <= q; ++k) {
            double sum = 0.0;
            for (int j = 0; j <= q; ++j) sum += model.mu[j] * gammaX[std::abs(k - j)];
            (*muGradient)[k] -= 2.0 * c * sum;
        }
    }
    return c * variance;
}

}  // namespace

bool buildWhittleNodes(const WhittleProcess& process, const WhittleModel& shape,
                       WhittleNodes& nodes) {
    nodes.count = 0;
    nodes.contamination = process.contamination;
    std::array<Piece, 2 * kMaxBisections + kMaxWhittleSplits + 64> stack{};
    std::size_t top = 0;
    for (int i = process.splitCount - 2; i >= 0; --i) {
        const long double a = process.splits[static_cast<std::size_t>(i)];
        const long double b = process.splits[static_cast<std::size_t>(i) + 1];
        // Pieces no longer than pi / 16, pushed from the right so that the left comes first.
        const int count = std::max(1, static_cast<int>(std::ceil((b - a) / kMaxPiece)));
        for (int k = count - 1; k >= 0; --k)
            stack[top++] = {a + (b - a) * k / count, a + (b - a) * (k + 1) / count, 0};
    }
    // The scale of the tolerance, from Boost's adaptive rule: the first pieces alone can miss
    // a sharp peak by orders of magnitude, and the tolerance would then be out of reach.
    const long double whole = adaptiveIntegral(process, shape);
    long double total = 0.0L;
    while (top > 0) {
        const Piece piece = stack[--top];
        long double difference = 0.0L;
        pieceIntegral(process, shape, piece.a, piece.b, difference);
        const long double allowed = kNodeTolerance * std::fabs(whole);
        if (difference > allowed && piece.depth < kMaxBisections && top + 2 <= stack.size()) {
            const long double middle = (piece.a + piece.b) / 2;
            stack[top++] = {middle, piece.b, piece.depth + 1};
            stack[top++] = {piece.a, middle, piece.depth + 1};
            continue;
        }
        if (!appendPiece(process, piece.a, piece.b, nodes, total)) return false;
    }
    if (!(total > 0.0L)) return false;
    for (int j = 0; j < nodes.count; ++j) {
        const auto k = static_cast<std::size_t>(j);
        nodes.weight[k] = static_cast<double>(nodes.weight[k] / total);
    }
    return true;
}

namespace {

struct Gain {
    double re;
    double im;
};

// c(e^iw) by Horner's rule at z = (cosW, sinW).
Gain operatorAt(const RealVector& c, std::int16_t n, double cosW, double sinW) {
    double re = c[n];
    double im = 0.0;
    for (int k = n - 1; k >= 0; --k) {
        const double nextRe = re * cosW - im * sinW + c[k];
        im = re * sinW + im * cosW;
        re = nextRe;
    }
    return {re, im};
}

// Adds scale x Re(conj(c(e^iw)) e^ikw) to gradient(k), k = 1..n.
void addGainDerivative(Gain value, std::int16_t n, double cosW, double sinW, double scale,
                       RealVector& gradient) {
    double zRe = 1.0;
    double zIm = 0.0;
    for (int k = 1; k <= n; ++k) {
        const double nextRe = zRe * cosW - zIm * sinW;
        zIm = zRe * sinW + zIm * cosW;
        zRe = nextRe;
        gradient[k] += scale * (value.re * zRe + value.im * zIm);
    }
}

}  // namespace

// The rule is evaluated in double precision with the operators at e^iw by Horner's rule:
// the nodes lie where the sampled process has power, where |mu| stays well away from 0 at
// any sensible iterate, and Q is wanted to 1e-10 at most; the extended-precision
// squaredGain serves the fresh check.
double whittleObjective(const WhittleNodes& nodes, const WhittleModel& model,
                        RealVector* alphaGradient, RealVector* muGradient) {
    if (alphaGradient != nullptr) alphaGradient->fill(0.0);
    if (muGradient != nullptr) muGradient->fill(0.0);
    double sum = 0.0;
    for (int j = 0; j < nodes.count; ++j) {
        const auto k = static_cast<std::size_t>(j);
        const double cosW = nodes.cosine[k];
        const double sinW = nodes.sine[k];
        const Gain a = operatorAt(model.alpha, model.arOrder, cosW, sinW);
        const Gain m = operatorAt(model.mu, model.maOrder, cosW, sinW);
        const double muGain = m.re * m.re + m.im * m.im;
        const double h = (a.re * a.re + a.im * a.im) / muGain;
        sum += nodes.weight[k] * h;
        // |a|^2 / |m|^2 changes by 2 Re(conj(a) z^k) / |m|^2 in alpha(k), by -2 h Re(conj(m)
        // z^k) / |m|^2 in mu(k).
        const double scale = 2.0 * nodes.weight[k] / muGain;
        if (alphaGradient != nullptr) addGainDerivative(a, model.arOrder, cosW, sinW, scale, *alphaGradient);
        if (muGradient != nullptr) addGainDerivative(m, model.maOrder, cosW, sinW, -scale * h, *muGradient);
    }
    if (nodes.contamination > 0.0) {
        const double part = contaminationPart(model, nodes.contamination, alphaGradient, muGradient);
        if (part < 0.0) return std::numeric_limits<double>::max();
        sum += part;
    }
    return sum;
}

long double adaptiveWhittleObjective(const WhittleProcess& process, const WhittleModel& model) {
    WhittleModel flat;
    flat.alpha[0] = 1.0;
    flat.mu[0] = 1.0;
    long double q = adaptiveIntegral(process, model) / adaptiveIntegral(process, flat);
    if (process.contamination > 0.0) {
        q += static_cast<long double>(contaminationPart(model, process.contamination, nullptr, nullptr));
    }
    return q;
}

void whittleAutocorrelations(const WhittleNodes& nodes, std::int16_t lags, RealVector& rho) {
    for (int k = 0; k <= lags; ++k) rho[k] = 0.0;
    for (int j = 0; j < nodes.count; ++j) {
        const auto i = static_cast<std::size_t>(j);
        double zRe = 1.0;
        double zIm = 0.0;
        for (int k = 0; k <= lags; ++k) {
            rho[k] += nodes.weight[i] * zRe;
            const double nextRe = zRe * nodes.cosine[i] - zIm * nodes.sine[i];
            zIm = zRe * nodes.sine[i] + zIm * nodes.cosine[i];
            zRe = nextRe;
        }
    }
    rho[0] += nodes.contamination;
}

}  // namespace kaldervine
