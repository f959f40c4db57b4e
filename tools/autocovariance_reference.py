#!/usr/bin/python3
"""Reference autocovariances gamma(0..3) for the table of models in
tests/numerics/autocovariance_test.cpp.

Each model's coefficients are the 64-bit values the test stores (printed here with repr, which
reads back to the same double). gamma is then the exact solution, in rational arithmetic, of
the linear system of the ARMA equation multiplied by y(t - i) and averaged, rounded to 25
significant digits; as an independent check, gamma(0) is also integrated from the spectrum
with mpmath at 50 digits. Run: /usr/bin/python3 tools/autocovariance_reference.py
"""
from fractions import Fraction
import cmath
import math

import mpmath

mpmath.mp.dps = 50


def from_roots(roots):
    """Coefficients c(0..n) of prod (1 - r z), multiplied out in double arithmetic."""
    c = [1.0 + 0j]
    for r in roots:
        nxt = c + [0j]
        for k in range(len(c), 0, -1):
            nxt[k] = nxt[k] - r * c[k - 1]
        c = nxt
    return [x.real for x in c]


def polar(rho, degrees):
    t = math.radians(degrees)
    return [cmath.rect(rho, t), cmath.rect(rho, -t)]


def exact_gamma(alpha, mu, lags):
    a = [Fraction(x) for x in alpha]
    m = [Fraction(x) for x in mu]
    p, q = len(a) - 1, len(m) - 1
    r = max(p, q)
    delta = []
    for t in range(q + 1):
        d = m[t]
        for i in range(1, min(t, p) + 1):
            d -= a[i] * delta[t - i]
        delta.append(d / a[0])
    A = [[Fraction(0)] * (r + 1) for _ in range(r + 1)]
    f = [Fraction(0)] * (r + 1)
    for i in range(r + 1):
        for j in range(r + 1):
            if i >= j and i - j <= p:
                A[i][j] = a[i - j]
            if i + j <= p and j > 0:
                A[i][j] += a[i + j]
        f[i] = sum((m[j] * delta[j - i] for j in range(i, q + 1)), Fraction(0))
    n = r + 1
    for k in range(n):
        piv = next(i for i in range(k, n) if A[i][k] != 0)
        A[k], A[piv] = A[piv], A[k]
        f[k], f[piv] = f[piv], f[k]
        for i in range(k + 1, n):
            if A[i][k] != 0:
                factor = A[i][k] / A[k][k]
                for j in range(k, n):
                    A[i][j] -= factor * A[k][j]
                f[i] -= factor * f[k]
    x = [Fraction(0)] * n
    for i in range(n - 1, -1, -1):
        x[i] = (f[i] - sum(A[i][j] * x[j] for j in range(i + 1, n))) / A[i][i]
    g = x + [Fraction(0)] * max(0, lags + 1 - n)
    for tau in range(n, lags + 1):
        g[tau] = -sum(a[j] * g[tau - j] for j in range(1, p + 1)) / a[0]
    return g[: lags + 1]


def quadrature_gamma0(alpha, mu):
    def density(w):
        z = mpmath.exp(1j * w)
        num = sum(mpmath.mpf(c) * z**k for k, c in enumerate(mu))
        den = sum(mpmath.mpf(c) * z**k for k, c in enumerate(alpha))
        return abs(num) ** 2 / abs(den) ** 2
    return mpmath.quad(density, mpmath.linspace(0, mpmath.pi, 65)) / mpmath.pi


MODELS = [
    ("smooth AR(1)", [1.0, -0.5], [1.0]),
    ("smooth ARMA(2, 2)", from_roots(polar(0.5, 60)), from_roots(polar(0.3, 120))),
    ("MA(3)", [1.0], from_roots([0.5, -0.4, 0.7])),
    ("peak near 0, AR(2)", from_roots(polar(0.99, 1)), [1.0]),
    ("peak near pi, AR(2)", from_roots(polar(0.99, 179)), [1.0]),
    ("real pole near -1, ARMA(1, 1)", [1.0, 0.999], [1.0, 0.5]),
    # The coefficients that the model dialog's polar form gives for 0.9 at 10, 10.5, 11 and
    # 11.5 degrees (each pair multiplied out as the program does), as hexadecimal doubles.
    ("crowded peak, AR(8)", [float.fromhex(h) for h in (
        "0x1p+0", "-0x1.c4b10c6f8aa45p+2", "0x1.6007951cf32f9p+4", "-0x1.3a72f7a8810a9p+5",
        "0x1.60deacd101682p+5", "-0x1.fd6853c42d34fp+4", "0x1.cdeeea86e8e33p+3",
        "-0x1.e128623c1a82ep+1", "0x1.b8cc6573cd2c7p-2")], [1.0]),
    ("sharp peak, ARMA(4, 3)", from_roots(polar(0.98, 45) + polar(0.7, 120)),
     from_roots(polar(0.6, 90) + [0.5])),
    ("AR(25), twelve pairs and a real pole",
     from_roots([z for k in range(12) for z in polar(0.95, 7 + 14 * k)] + [-0.6]), [1.0]),
    ("ARMA(12, 25)", from_roots([z for k in range(6) for z in polar(0.9, 15 + 30 * k)]),
     from_roots([z for k in range(12) for z in polar(0.8, 10 + 15 * k)] + [0.3])),
]


def main():
    for name, alpha, mu in MODELS:
        g = exact_gamma(alpha, mu, 3)
        check = quadrature_gamma0(alpha, mu)
        rel = abs((check - mpmath.mpf(g[0].numerator) / g[0].denominator) / check)
        print(f"// {name}: quadrature of the spectrum agrees with gamma(0) to {float(rel):.1e}")
        print("{" + f'"{name}",')
        print(" {" + ", ".join(repr(x) for x in alpha) + "},")
        print(" {" + ", ".join(repr(x) for x in mu) + "},")
        print(" {" + ", ".join(mpmath.nstr(mpmath.mpf(x.numerator) / x.denominator, 25) + "L"
                              for x in g) + "}},")


if __name__ == "__main__":
    main()
