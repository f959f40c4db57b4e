#!/usr/bin/python3
# The values that tests/numerics/quadrature/frequency_quadrature_test.cpp holds: integrals over
# u in 0..pi of f(u) h(u / r), f = |mu_s(e^iu)|^2 / |alpha_s(e^iu)|^2 of a specified model and
# h = |a(e^iw)|^2 / |m(e^iw)|^2 of a candidate, w = u / r, by mpmath's tanh-sinh quadrature at
# 40 digits with the interval split at the roots' arguments (seen at the rate) and at points
# graded towards them by powers of 10 of their distance from the circle. The coefficients are
# the 64-bit values printed beside the results (repr), which the test writes as they are; each
# integral also with a = m = 1, the normaliser of the fit's rule.
# Run: /usr/bin/python3 tools/frequency_quadrature_reference.py (some seconds)
import math
import mpmath

mpmath.mp.dps = 40


def pair(rho, degrees):
    """1 - 2 rho cos(theta) z + rho^2 z^2 as 64-bit values."""
    return [1.0, -2.0 * rho * math.cos(math.radians(degrees)), rho * rho]


def gain(c, w):
    z = mpmath.expj(w)
    return abs(mpmath.polyval([mpmath.mpf(x) for x in reversed(c)], z)) ** 2


def features(c, rate):
    """(place in u, width) of each root of the auxiliary polynomial c(0) z^n + ... + c(n)."""
    if len(c) < 2:
        return []
    roots = mpmath.polyroots([mpmath.mpf(x) for x in c], maxsteps=200, extraprec=200)
    found = []
    for z in roots:
        at = rate * abs(mpmath.arg(z))
        width = rate * abs(1 - abs(z))
        found.append((min(at, mpmath.pi), max(width, mpmath.mpf(10) ** -12)))
    return found


def split_points(places):
    points = {mpmath.mpf(0), mpmath.pi}
    for at, width in places:
        points.add(at)
        step = width / 10
        while step < mpmath.pi:
            for p in (at - step, at + step):
                if 0 < p < mpmath.pi:
                    points.add(p)
            step *= 10
    return sorted(points)


def integral(alpha_s, mu_s, rate, a, m):
    places = features(alpha_s, 1) + features(mu_s, 1) + features(a, rate) + features(m, rate)
    f = lambda u: gain(mu_s, u) / gain(alpha_s, u) * gain(a, u / rate) / gain(m, u / rate)
    return mpmath.quad(f, split_points(places), maxdegree=10)


CASES = [
    ("AR(2) 0.999 at 30 degrees, rate 3", pair(0.999, 30), [1.0], 3, [1.0, -0.5], [1.0, 0.3]),
    ("ARMA(1, 1) at rate 8, a zero of m at -0.95", [1.0, -0.9], [1.0, 0.5], 8,
     [1.0, -1.2, 0.5], [1.0, 0.95]),
    ("AR(2) 0.9999 at 120 degrees, a double zero of m at 0.95", pair(0.9999, 120), [1.0], 1,
     [1.0], [1.0, -1.9, 0.9025]),
    ("AR(4) 0.99 at 10 and 0.9999 at 170 degrees, rate 5, MA zeros 0.999 at 90 degrees",
     [1.0], [1.0], 5, [1.0], [1.0]),
]


def main():
    # The fourth case multiplies its two pairs here, in 64-bit arithmetic as the test does.
    p1, p2 = pair(0.99, 10), pair(0.9999, 170)
    ar4 = [sum(p1[i] * p2[k - i] for i in range(3) if 0 <= k - i <= 2) for k in range(5)]
    CASES[3] = (CASES[3][0], ar4, pair(0.999, 90), 5, [1.0, 0.4], [1.0, -0.6])
    for name, alpha_s, mu_s, rate, a, m in CASES:
        value = integral(alpha_s, mu_s, rate, a, m)
        print(name)
        print("  alpha_s", [repr(x) for x in alpha_s], "mu_s", [repr(x) for x in mu_s])
        print("  rate", rate, "a", [repr(x) for x in a], "m", [repr(x) for x in m])
        print("  integral", mpmath.nstr(value, 25))
        print("  with a = m = 1", mpmath.nstr(integral(alpha_s, mu_s, rate, [1.0], [1.0]), 25))
    for phi in (0.9, 0.99, 0.999, 0.9999):
        print("AR(1)", phi, "pi / (1 - phi^2) =", mpmath.nstr(mpmath.pi / (1 - mpmath.mpf(phi) ** 2), 25))


main()
