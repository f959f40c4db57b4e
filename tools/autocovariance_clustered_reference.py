#!/usr/bin/python3
"""Reference autocovariances of models whose poles crowd together near the unit circle, for
the table ClusteredPolesEveryPrintedDigit in tests/numerics/process/autocovariance_test.cpp.

Each model's coefficients are the 64-bit values the program stores: multiplied out from the
roots in double arithmetic as the polar form does (or typed as those doubles in the
coefficient form). gamma(0..L) is the solution of the linear system of the ARMA equation
multiplied by y(t - i) and averaged, solved by mpmath.lu_solve at 150 digits, then the
autoregressive recursion for the further lags; the same at 200 digits must agree to 120
digits, or the script stops. Printed to 25 significant digits. (Not every clustered model
keeps its stability through the rounding of its coefficients: (1 - 0.9 z)^20 as stored has a
root of modulus 1.21, and the model dialog refuses it for its negative variance.)
Run: /usr/bin/python3 tools/autocovariance_clustered_reference.py
"""
import mpmath

from autocovariance_reference import from_roots, polar


def solve_gamma(alpha, mu, lags, digits):
    mpmath.mp.dps = digits
    a = [mpmath.mpf(x) for x in alpha]
    m = [mpmath.mpf(x) for x in mu]
    p, q = len(a) - 1, len(m) - 1
    r = max(p, q)
    delta = []
    for t in range(q + 1):
        d = m[t]
        for i in range(1, min(t, p) + 1):
            d -= a[i] * delta[t - i]
        delta.append(d / a[0])
    A = mpmath.matrix(r + 1, r + 1)
    f = mpmath.matrix(r + 1, 1)
    for i in range(r + 1):
        for j in range(r + 1):
            v = mpmath.mpf(0)
            if i >= j and i - j <= p:
                v = a[i - j]
            if i + j <= p and j > 0:
                v += a[i + j]
            A[i, j] = v
        f[i] = mpmath.fsum(m[j] * delta[j - i] for j in range(i, q + 1))
    x = mpmath.lu_solve(A, f)
    g = [x[i] for i in range(r + 1)] + [mpmath.mpf(0)] * max(0, lags + 1 - (r + 1))
    for tau in range(r + 1, lags + 1):
        g[tau] = -mpmath.fsum(a[j] * g[tau - j] for j in range(1, p + 1)) / a[0]
    return g[: lags + 1]


MODELS = [
    ("(1 - 0.95 z)^8, polar form", from_roots([0.95 + 0j] * 8), [1.0], 50),
    ("six pairs 0.9999 at 40..45 degrees", from_roots(
        [z for d in range(40, 46) for z in polar(0.9999, d)]), [1.0], 50),
    ("(1 - 0.8 z)^12", from_roots([0.8 + 0j] * 12), [1.0], 13),
    ("(1 - 0.7 z)^16", from_roots([0.7 + 0j] * 16), [1.0], 17),
    ("twelve pairs 0.995 at 10..87 degrees and 0.9", from_roots(
        [z for k in range(12) for z in polar(0.995, 10 + 7 * k)] + [0.9 + 0j]), [1.0], 26),
    ("ARMA(8, 4), (1 - 0.95 z)^8 over (1 + 0.9 z)^4", from_roots([0.95 + 0j] * 8),
     from_roots([-0.9 + 0j] * 4), 13),
]


def main():
    for name, alpha, mu, lags in MODELS:
        g = solve_gamma(alpha, mu, lags, 150)
        check = solve_gamma(alpha, mu, lags, 200)
        mpmath.mp.dps = 200
        for x, y in zip(g, check):
            assert abs(x - y) <= mpmath.mpf(10) ** -120 * abs(check[0]), name
        print("{" + f'"{name}",')
        print(" {" + ", ".join(repr(x) for x in alpha) + "},")
        print(" {" + ", ".join(repr(x) for x in mu) + "},")
        print(" {" + ", ".join(mpmath.nstr(x, 25) + "L" for x in g) + "}},")


if __name__ == "__main__":
    main()
