#!/usr/bin/python3
"""Reference values for tests/numerics/fit/autoregressive_lattice_test.cpp: the variance V of
alpha(B) y(t), y the AR process mu(B) y(t) = e(t) with unit innovations and mu given by its
partial autocorrelations kappa(1..q) (mu_k(j) = mu_{k-1}(j) + kappa(k) mu_{k-1}(k - j)), with
dV/dalpha(1..p), dV/dkappa(1..q) and the autocovariances gamma(0..p) of y.

Each kappa and alpha is the 64-bit value the test stores (printed with repr, which reads back
to the same double). Everything is computed with mpmath at 80 digits, by a route other than
the program's: gamma solves the Yule-Walker equations of mu's coefficients as a dense linear
system, V is the quadratic form alpha' Gamma alpha, whose cancellation 80 digits absorb, and
the derivatives are mpmath's numerical differentiation of that V. V of the first case is also
checked against the closed form of the ARMA(1, 1).
Run: /usr/bin/python3 tools/autoregressive_lattice_reference.py
"""
import mpmath

mpmath.mp.dps = 80


def step_up(kappa):
    c = [mpmath.mpf(1)]
    for k, step in enumerate(kappa, start=1):
        prev = c + [mpmath.mpf(0)]
        c = [prev[j] + step * prev[k - j] if j > 0 else prev[0] for j in range(k + 1)]
    return c


def gamma_of(kappa, lags):
    mu = step_up(kappa)
    q = len(mu) - 1
    n = max(q, lags)
    # sum_j mu(j) gamma(|t - j|) = [t == 0], t = 0..n, unknowns gamma(0..n).
    a = mpmath.zeros(n + 1, n + 1)
    b = mpmath.zeros(n + 1, 1)
    b[0] = 1
    for t in range(n + 1):
        for j in range(q + 1):
            a[t, abs(t - j)] += mu[j]
    g = mpmath.lu_solve(a, b)
    return [g[i] for i in range(lags + 1)]


def variance(kappa, alpha):
    p = len(alpha) - 1
    g = gamma_of(kappa, p)
    return mpmath.fsum(alpha[k] * alpha[l] * g[abs(k - l)]
                       for k in range(p + 1) for l in range(p + 1))


def doubles_of_step_up(kappa):
    c = [1.0]
    for k, step in enumerate(kappa, start=1):
        prev = c + [0.0]
        c = [prev[j] + step * prev[k - j] if j > 0 else 1.0 for j in range(k + 1)]
    return c


def near_cancelling(kappa, offsets):
    """alpha: mu's coefficients (in double) plus small offsets, so that alpha nearly cancels mu's
    zeros near the circle."""
    mu = doubles_of_step_up(kappa)
    return [1.0] + [mu[j] + offsets[j - 1] for j in range(1, len(mu))]


CASES = [
    ("an ARMA(1, 1)", [0.6], [1.0, 0.25]),
    ("AR order 3, MA order 2", [0.5, -0.3, 0.8], [1.0, -0.4, 0.3]),
    ("zeros within 1e-7 of the circle, nearly cancelled", [0.2, 0.4, -0.9999999],
     near_cancelling([0.2, 0.4, -0.9999999], [1e-3, -2e-3, 1e-3])),
    ("MA order 5 over AR order 2, the lattice's last operator taken beyond its order",
     [0.7, -0.4], [1.0, -0.3, 0.5, 0.2, -0.6, 0.35]),
    ("order (8, 8) as a contaminated fit ends",
     [0.3, -0.5, 0.2, 0.7, -0.1, 0.4, 0.9999995, -0.9999998],
     near_cancelling([0.3, -0.5, 0.2, 0.7, -0.1, 0.4, 0.9999995, -0.9999998],
                     [1e-8, -2e-8, 3e-8, 1e-8, -1e-8, 2e-8, -3e-8, 1e-8])),
]


def main():
    k0, a0 = 0.6, 0.25
    closed = (1 + mpmath.mpf(a0) ** 2 - 2 * mpmath.mpf(a0) * k0) / (1 - mpmath.mpf(k0) ** 2)
    assert abs(variance([mpmath.mpf(k0)], [1, mpmath.mpf(a0)]) - closed) < mpmath.mpf(10) ** -70
    for name, kappa, alpha in CASES:
        kx = [mpmath.mpf(k) for k in kappa]
        ax = [mpmath.mpf(a) for a in alpha]
        v = variance(kx, ax)
        da = [mpmath.diff(lambda t, l=l: variance(kx, ax[:l] + [t] + ax[l + 1:]), ax[l])
              for l in range(1, len(ax))]
        dk = [mpmath.diff(lambda t, i=i: variance(kx[:i] + [t] + kx[i + 1:], ax), kx[i])
              for i in range(len(kx))]
        g = gamma_of(kx, len(ax) - 1)
        print(f'    {{"{name}",')
        print('     {' + ', '.join(repr(k) for k in kappa) + '},')
        print('     {' + ', '.join(repr(a) for a in alpha) + '},')
        print(f'     {mpmath.nstr(v, 20)}L,')
        print('     {' + ', '.join(mpmath.nstr(x, 17) for x in da) + '},')
        print('     {' + ', '.join(mpmath.nstr(x, 17) for x in dk) + '},')
        print('     {' + ', '.join(mpmath.nstr(x, 20) + 'L' for x in g) + '}},')


if __name__ == "__main__":
    main()
