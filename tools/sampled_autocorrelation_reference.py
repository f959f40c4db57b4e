#!/usr/bin/python3
# References for the sampled autocorrelations of tests/numerics/sampled_autocorrelation_test.cpp:
# R(j / r) = gamma(j / r) / gamma(0), gamma(tau) = 2 x integral over 0..pi of
# |mu(e^iw)|^2 / |alpha(e^iw)|^2 cos(w tau) dw, by mpmath's tanh-sinh quadrature at 50 digits
# with the interval split at the pole arguments and graded towards them by the pole's distance
# from the unit circle. The coefficients are taken as the 64-bit values printed beside them.
# Run: /usr/bin/python3 tools/sampled_autocorrelation_reference.py [part of a model's name]
# (all models take a few minutes)
import math
import sys
import mpmath

mpmath.mp.dps = 50


def pair(rho, degrees):
    """1 - 2 rho cos(theta) z + rho^2 z^2 as 64-bit values."""
    return [1.0, -2.0 * rho * math.cos(math.radians(degrees)), rho * rho]


def times(a, b):
    c = [0.0] * (len(a) + len(b) - 1)
    for i, x in enumerate(a):
        for j, y in enumerate(b):
            c[i + j] += x * y
    return c


def power_of_linear(root, n):
    """(1 - root z)^n by repeated products, exact for root = 0.5."""
    c = [1.0]
    for _ in range(n):
        c = times(c, [1.0, -root])
    return c


def gain(c, w):
    z = mpmath.expj(w)
    return abs(mpmath.polyval([mpmath.mpf(x) for x in reversed(c)], z)) ** 2


def split_points(alpha, roots=None):
    points = {mpmath.mpf(0), mpmath.pi}
    if roots is None and len(alpha) > 1:
        # The auxiliary polynomial alpha(0) z^n + ... + alpha(n): roots inside the circle.
        roots = mpmath.polyroots([mpmath.mpf(x) for x in alpha], maxsteps=200, extraprec=200)
    for z in roots or []:
        theta = abs(mpmath.arg(z))
        delta = max(abs(1 - abs(z)), mpmath.mpf(10) ** -8)
        points.add(theta)
        step = delta
        while step < mpmath.pi:
            for p in (theta - step, theta + step):
                if 0 < p < mpmath.pi:
                    points.add(p)
            step *= 4
    return sorted(points)


def autocovariance(alpha, mu, tau, points):
    f = lambda w: gain(mu, w) / gain(alpha, w) * mpmath.cos(w * tau)
    return 2 * mpmath.quad(f, points)


MODELS = [
    ("smooth AR(2), 0.5 at 60 degrees", pair(0.5, 60), [1.0]),
    ("AR(2), 0.99 at 179 degrees", pair(0.99, 179), [1.0]),
    ("AR(2), 0.999 at 30 degrees", pair(0.999, 30), [1.0]),
    ("AR(2), 0.9999 at 120 degrees", pair(0.9999, 120), [1.0]),
    ("AR(1), a peak at 0: phi 0.999", [1.0, -0.999], [1.0]),
    ("ARMA(3, 3), zeros near the circle", times(pair(0.95, 45), [1.0, -0.8]),
     times(pair(0.999, 100), [1.0, 0.98])),
    # A 25-fold root defeats polyroots; it is known exactly.
    ("AR(25), (1 - 0.5 z)^25", power_of_linear(0.5, 25), [1.0], [mpmath.mpf(0.5)]),
    ("ARMA(20, 4), ten pairs of 0.97", "order20", "order4"),
]
LAGS = (1, 3, 17)  # j of R(j / r)


def order20():
    c = [1.0]
    for k in range(10):
        c = times(c, pair(0.97, 9.0 + 17.0 * k))
    return c


def main():
    for name, alpha, mu, *roots in MODELS:
        if alpha == "order20":
            alpha = order20()
            mu = times(pair(0.9, 150), pair(0.8, 20))
        if len(sys.argv) > 1 and sys.argv[1] not in name:
            continue
        points = split_points(alpha, roots[0] if roots else None)
        g0 = autocovariance(alpha, mu, 0, points)
        print("// " + name)
        print("alpha = {" + ", ".join(repr(x) for x in alpha) + "}")
        print("mu = {" + ", ".join(repr(x) for x in mu) + "}")
        for r in range(1, 9):
            values = [autocovariance(alpha, mu, mpmath.mpf(j) / r, points) / g0 for j in LAGS]
            print("{%d, {%s}}," % (r, ", ".join(mpmath.nstr(v, 17) for v in values)))


if __name__ == "__main__":
    main()
