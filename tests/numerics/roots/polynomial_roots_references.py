#!/usr/bin/python3
# Writes polynomial_roots_references.h: 64-bit coefficients c(0..n), the roots of their
# auxiliary polynomial c(0) z^n + ... + c(n) by mpmath.polyroots at 50 digits (exact 0.5 for
# the powers of (1 - 0.5 z), whose coefficients are exact in 64 bits), and the error of
# numpy.roots (LAPACK's balanced companion-matrix QR) on the same coefficients.
# Run: /usr/bin/python3 tests/numerics/roots/polynomial_roots_references.py > tests/numerics/roots/polynomial_roots_references.h
import random
from fractions import Fraction
from math import comb

import mpmath as mp
import numpy as np

mp.mp.dps = 50


def from_roots(roots):
    """c(0..n) of prod (1 - r z), expanded at 50 digits and rounded to 64 bits."""
    c = [mp.mpc(1)]
    for r in roots:
        c = [c[i] - (r * c[i - 1] if i >= 1 else 0) if i < len(c) else -r * c[i - 1]
             for i in range(len(c) + 1)]
    return [float(mp.re(x)) for x in c]


def exact_from_roots(roots):
    """c(0..n) of prod (1 - r z) for rational r, exact, then rounded to 64 bits."""
    c = [Fraction(1)]
    for r in roots:
        c = [(c[i] if i < len(c) else 0) - (r * c[i - 1] if i >= 1 else 0) for i in range(len(c) + 1)]
    return [float(x) for x in c]


def reference_roots(c, multiple=None):
    """The exact roots where they are known (a number: one root of multiplicity n; a list:
    the roots, each as often as its multiplicity), otherwise mpmath.polyroots."""
    if isinstance(multiple, list):
        return [mp.mpc(r) for r in multiple]
    if multiple is not None:
        return [mp.mpc(multiple)] * (len(c) - 1)
    return mp.polyroots([mp.mpf(x) for x in c], maxsteps=2000, extraprec=1000)


def matched_error(found, reference):
    """Largest distance after pairing each reference root with a found one, nearest first."""
    pairs = sorted((abs(mp.mpc(f) - r), i, j) for i, f in enumerate(found)
                   for j, r in enumerate(reference))
    used_f, used_r, worst = set(), set(), mp.mpf(0)
    for d, i, j in pairs:
        if i in used_f or j in used_r:
            continue
        used_f.add(i), used_r.add(j)
        worst = max(worst, d)
    return float(worst)


def random_stable(n, generator):
    roots = []
    while len(roots) < n:
        modulus = generator.uniform(0.05, 0.98)
        if n - len(roots) >= 2 and generator.random() < 0.6:
            z = mp.mpc(modulus) * mp.expjpi(generator.uniform(0.02, 0.98))
            roots += [z, mp.conj(z)]
        else:
            roots.append(mp.mpc(modulus if generator.random() < 0.5 else -modulus))
    return roots


def cases():
    yield "roots 0.001, 0.002, 0.003 typed", [1.0, -0.006, 0.000011, -0.000000006], None
    yield "real roots -0.95..0.95", exact_from_roots([Fraction(k, 20) for k in range(-19, 20, 2)]), None
    for power in (8, 20, 25):
        c = [comb(power, k) * (-0.5) ** k for k in range(power + 1)]
        assert all(mp.mpf(x) == comb(power, k) * mp.mpf(-0.5) ** k for k, x in enumerate(c))
        yield f"(1 - 0.5 z)^{power}", c, 0.5
    generator = random.Random(20250611)
    for n in range(1, 26):
        yield f"random stable, order {n}", from_roots(random_stable(n, generator)), None


def cluster_cases():
    """Clusters: multiple roots that the 64-bit coefficients hold exactly (binomial
    coefficients times powers of 2), and crowded distinct ones that they hold only rounded."""
    yield "(1 + z)^6 typed", [float(comb(6, k)) for k in range(7)], -1.0
    yield "(1 - 0.5 z)^4", [comb(4, k) * (-0.5) ** k for k in range(5)], 0.5
    yield ("(1 - 0.5 z)^2 (1 + 0.25 z)^3",
           exact_from_roots([Fraction(1, 2)] * 2 + [Fraction(-1, 4)] * 3), [0.5] * 2 + [-0.25] * 3)
    yield ("(1 + 0.75 z)^5 (1 - 0.5 z)^4",
           exact_from_roots([Fraction(-3, 4)] * 5 + [Fraction(1, 2)] * 4), [-0.75] * 5 + [0.5] * 4)
    yield "(1 - 0.95 z)^8 multiplied out", from_roots([mp.mpf("0.95")] * 8), None
    yield "pairs 0.9 at 10, 10.5, 11, 11.5 degrees", from_roots(
        [z for d in ("10", "10.5", "11", "11.5")
         for z in (mp.mpf("0.9") * mp.expjpi(mp.mpf(d) / 180),
                   mp.mpf("0.9") * mp.expjpi(-mp.mpf(d) / 180))]), None
    yield "double pair 0.9 at 40 degrees", from_roots(
        [mp.mpf("0.9") * mp.expjpi(s * mp.mpf(40) / 180) for s in (1, -1, 1, -1)]), None


def print_table(name, rows):
    print(f"inline const RootReference {name}[] = {{")
    for name, c, multiple in rows:
        reference = reference_roots(c, multiple)
        error = matched_error(list(np.roots(c)), reference)
        print(f'    {{"{name}",\n     {len(c) - 1},\n     {{' +
              ", ".join(repr(x) for x in c) + "},\n     {" +
              ", ".join(f"{{{mp.nstr(mp.re(r), 20)}, {mp.nstr(mp.im(r), 20)}}}" for r in reference) +
              f"}},\n     {error!r},\n     {'true' if multiple is not None else 'false'}}},")
    print("};")


def main():
    print("// Written by polynomial_roots_references.py (mpmath.polyroots at 50 digits on the 64-bit")
    print("// coefficients; numpy.roots for the error of a balanced companion-matrix QR).")
    print("#pragma once\n\nnamespace kaldervine::testing {\n")
    print("struct RootReference {")
    print("    const char* name;\n    int n;\n    double c[26];        // c(0..n)")
    print("    double root[25][2];  // (re, im) of the auxiliary polynomial's roots")
    print("    double numpyError;   // largest |numpy.roots - reference| after pairing")
    print("    bool multiple;       // multiple roots: their realness is beyond rounding\n};\n")
    print("// clang-format off: the table stays as this script writes it, one case in five lines.")
    print_table("kRootReferences", cases())
    print("// Clusters, for the roots of the listings (accurateRootsFromCoefficients).")
    print_table("kClusterRootReferences", cluster_cases())
    print("// clang-format on\n\n}  // namespace kaldervine::testing")


main()
