#!/usr/bin/python3
"""Reference minima of the Whittle objective of a contaminated sampled band-limited process.

The process and its sampling are those of tools/whittle_minimum_reference.py (process 0: the
typical AR(2) a = (1, -2 0.9 cos(pi/6), 0.81), m = (1); process 1: the same a, m = (1, 0.5)),
with a contamination of fraction c > 0 added as a flat density c / (2 pi) on [-pi, pi]:
  Q(alpha, mu) = Q_g(alpha, mu) + c V(alpha, mu),
  Q_g = integral over u in 0..pi of f(u) |alpha(e^iu/r)|^2 / |mu(e^iu/r)|^2 du / N,
  N = integral over 0..pi of f(u) du,  V = (1 / pi) integral over w in 0..pi of
  |alpha(e^iw)|^2 / |mu(e^iw)|^2 dw,
f(u) = |m(e^iu)|^2 / |a(e^iu)|^2, alpha(0) = mu(0) = 1, alpha stationary, mu invertible. Since
V >= 1 and V is infinite for a zero of mu on the circle, the minimum lies strictly inside.

Method (independent of the program: its own quadrature, parametrisation and optimiser).
- Arithmetic: np.longdouble (x87 80-bit) for the integrands, mu as the product of its factors
  (evaluated so, its gain keeps its accuracy near its zeros), the normal equations solved in
  double and refined twice with extended residuals.
- Quadrature: composite 24-point Gauss-Legendre panels (numpy) on breakpoints graded by
  factors of 2 down to a tenth of the distance towards the process's pole arguments and
  towards each candidate zero of mu seen at the rate (r arg z in u, or the band's edge u = pi
  for r arg z > pi, by r times the distance of z from e^(i pi / r)) and, for V, towards the
  zeros' arguments in w.
- For fixed mu, Q is a quadratic form in alpha with the Toeplitz matrix of
  t_k = integral of f cos(k u / r) / |mu|^2 / N + c (1 / pi) integral of cos(k w) / |mu|^2;
  alpha solves its normal equations (numpy.linalg.solve), so only mu is searched.
- mu is a product of factors 1 + b1 z + b2 z^2 with (b1, b2) = (s (1 + t), t), (s, t) in the
  box [-0.999999, 0.999999]^2, and 1 + b z for odd q. scipy's L-BFGS-B (numerical gradient)
  from white noise and 12 random points of the box (144 for q = 8 and the hard cells, then 48
  restarts from the best point perturbed by normal steps of 0.02 and 0.2), and for q <= 2 and
  the hard cells also from the answer of scipy's differential evolution over the box; the
  lowest.
- Check: Q of the minimiser recomputed on panels of 48 points and breakpoints twice as fine;
  the largest relative difference is printed.

Process 2 is an AR(8), pole pairs of moduli 0.9, 0.92, 0.94, 0.95 at 20, 60, 100, 140 degrees,
m = (1); the panels are graded towards each process's poles. Process 4 is an AR(2) of modulus
0.5 at 30 degrees; process 5 is the AR(8) of process 2 with m of zero pairs of modulus 0.7 at
40, 80, 120 and 160 degrees.

Cells: a subset that covers every rate 1..8 with the orders (2, 1), (4, 4), (6, 3) and (8, 8)
for processes 0 and 1, the fraction (0.05, 0.3 or 0.9) cycling with the rate, the order and the
process so that every order meets every fraction: 64 cells (the whole grid of 81 orders and
three fractions would take days in extended precision in Python; an order-(8, 8) cell takes
a few minutes); process 2 at rate 1 as ARMA(4, 4) with c = 0.9; and the hard cells, ten of
processes 2, 4 and 5 at orders (6, 3) and (4, 4), searched from 144 random starts, 48
hops and the answer of differential evolution, and from 96 starts near the box's faces; and
the off-grid cells, 24 of processes 0, 2, 4 and 5 at orders outside those four, searched as the
hard cells are.
Process 3 is the sharpest AR(25) of the benchmarks (pole pairs of modulus 0.9999 at 7, 21, ...,
161 degrees and a real pole 0.9999), its gain taken from its factors. It has no rows in the
table: one evaluation of its Q takes some 0.1 s here, and the order-(8, 8) search hours.
Needs /usr/bin/python3 with numpy, scipy (Debian: python3-numpy python3-scipy).
Output: tests/numerics/fit/whittle_contaminated_table.h (the minima Q written with 17 digits).
Run: /usr/bin/python3 tools/whittle_contaminated_reference.py [workers [q]]  (4 workers: some
  20 minutes on a shared 15-core machine for the grid's cells, and 35 more with 12 workers for
  the off-grid cells, those of seven zeros the longest; with q, only the cells of that MA
  order are searched again and the other rows kept from the table as it is; with "new", only
  the cells not in the table yet)
     /usr/bin/python3 tools/whittle_contaminated_reference.py workers cells P:R:p:q:c ...
  (only the cells given, printed and not written)
     /usr/bin/python3 tools/whittle_contaminated_reference.py at P R c "alpha" "mu"
  (Q of one model, its coefficients from 1 separated by spaces, as a fit's estimate prints
  them: the check of an estimate)
"""
import math
import multiprocessing
import re
import sys
import time

import numpy as np
from scipy.optimize import differential_evolution, minimize


def pair_factor(modulus, degrees):
    """1 - 2 r cos(theta) z + r^2 z^2: the factor of a root pair r e^(+-i theta)."""
    return [1.0, -2.0 * modulus * math.cos(math.radians(degrees)), modulus * modulus]


def product(factors):
    """The coefficients of a product of factors, multiplied in their order."""
    c = [1.0]
    for factor in factors:
        c = list(np.convolve(c, factor))
    return c


def pair_features(pairs):
    """(argument in radians, distance from the circle) of root pairs (modulus, degrees)."""
    return [(math.radians(degrees), 1.0 - modulus) for modulus, degrees in pairs]


A = [1.0, -2.0 * 0.9 * math.cos(math.pi / 6), 0.81]
# Process 2: an AR(8), pole pairs of moduli 0.9, 0.92, 0.94, 0.95 at 20, 60, 100, 140 degrees.
POLES8 = [(0.9, 20), (0.92, 60), (0.94, 100), (0.95, 140)]
A8 = product(pair_factor(modulus, degrees) for modulus, degrees in POLES8)
# Process 3: the sharpest AR(25) of the benchmarks, pole pairs of modulus 0.9999 at 7, 21, ...,
# 161 degrees and a real pole 0.9999; its gain is taken as the product of its factors', since
# from its coefficients it would lose most digits near its poles.
POLES25 = [(0.9999, degrees) for degrees in range(7, 162, 14)]
A25_FACTORS = [pair_factor(modulus, degrees) for modulus, degrees in POLES25] + [[1.0, -0.9999]]
A25 = product(A25_FACTORS)
# Process 4: an AR(2) of modulus 0.5 at 30 degrees. Process 5: the AR(8) of process 2 with the
# zero pairs of modulus 0.7 at 40, 80, 120 and 160 degrees.
A2_HALF = [1.0, -2.0 * 0.5 * math.cos(math.pi / 6), 0.25]
ZEROS8 = [(0.7, 40), (0.7, 80), (0.7, 120), (0.7, 160)]
M8 = product(pair_factor(modulus, degrees) for modulus, degrees in ZEROS8)
PROCESSES = [(A, [1.0]), (A, [1.0, 0.5]), (A8, [1.0]), (A25, [1.0]), (A2_HALF, [1.0]),
             (A8, M8)]
# The processes whose gain is taken from their factors.
PROCESS_FACTORS = {3: A25_FACTORS}
# The arguments (radians) of the processes' poles and their distances from the circle, towards
# which the panels are graded.
POLE_FEATURES = [[(math.pi / 6, 0.1)], [(math.pi / 6, 0.1)], pair_features(POLES8),
                 pair_features(POLES25) + [(0.0, 1e-4)], [(math.pi / 6, 0.5)],
                 pair_features(POLES8) + pair_features(ZEROS8)]
# Cells beyond the grid of processes 0 and 1: the AR(8) at rate 1 as ARMA(4, 4) with c = 0.9,
# whose objective has a basin that the fit's own starts missed.
EXTRA_CELLS = [(2, 1, 4, 4, 0.9)]
# Cells of a basin that the fit's hops once missed (three rounds of them, by 0.07 to 0.4 per
# cent), searched as order (8, 8) is and from differential evolution's answer too: their
# objectives hold many basins of nearly equal Q.
HARD_CELLS = [(4, 3, 6, 3, 0.9), (4, 5, 6, 3, 0.9), (4, 8, 6, 3, 0.05), (2, 2, 6, 3, 0.3),
              (2, 8, 6, 3, 0.05), (5, 3, 6, 3, 0.05), (5, 6, 6, 3, 0.05), (5, 7, 4, 4, 0.3),
              (5, 7, 6, 3, 0.9), (5, 8, 4, 4, 0.3)]
# Left out: process 5 at rate 8 as ARMA(6, 3) with c = 0.9, whose minimum lies in a basin so
# narrow (s = -0.974, t = 0.981, b = -0.668) that this search, its starts near the faces too,
# ends 0.12 per cent above it, at 1.0934777564560276. "at" confirms Q of the fit's model there,
# 1.0921962877547255 (and L-BFGS-B from it stays), which the test holds as a bound.
# Cells of orders outside the grid's four, one to three at each rate, searched as the hard
# cells are: the fit's estimate met its reference there (or lay below it: process 5 at rate 6
# as ARMA(7, 7) with c = 0.9 at 1.1132927, where twelve starts ended at 1.1237598).
OFF_GRID_CELLS = [(0, 1, 3, 3, 0.3), (0, 2, 5, 5, 0.9), (0, 3, 7, 7, 0.05), (0, 4, 1, 8, 0.3),
                  (0, 5, 8, 1, 0.9), (0, 6, 5, 2, 0.05), (0, 7, 2, 6, 0.3), (0, 8, 7, 4, 0.9),
                  (2, 1, 3, 5, 0.05), (2, 2, 6, 6, 0.3), (2, 3, 5, 7, 0.9), (2, 4, 2, 3, 0.05),
                  (2, 5, 4, 6, 0.3), (2, 6, 7, 2, 0.9), (2, 7, 1, 5, 0.05), (2, 8, 6, 4, 0.3),
                  (4, 1, 5, 5, 0.9), (4, 3, 3, 7, 0.05), (4, 5, 6, 2, 0.3), (4, 7, 7, 5, 0.9),
                  (5, 2, 5, 3, 0.05), (5, 4, 3, 6, 0.3), (5, 6, 7, 7, 0.9), (5, 8, 4, 2, 0.05)]
RATES = range(1, 9)
ORDERS = [(2, 1), (4, 4), (6, 3), (8, 8)]
# Random starts of the local searches: more for order (8, 8), whose eight dimensions hold more
# basins than a dozen starts find.
def random_starts(q, hard=False):
    return 144 if q >= 8 or hard else 12


# Perturbed restarts from the best point (basin hopping), for order (8, 8).
def hops(q, hard=False):
    return 48 if q >= 8 or hard else 0
FRACTIONS = [0.05, 0.3, 0.9]
NODES, WEIGHTS = np.polynomial.legendre.leggauss(24)
FINE_NODES, FINE_WEIGHTS = np.polynomial.legendre.leggauss(48)


def gain(c, z):
    """|c(z)|^2 for c(z) = c0 + c1 z + ... at the points z, in the precision of z."""
    value = np.zeros_like(z)
    for coefficient in reversed(c):
        value = value * z + coefficient
    return (value * np.conj(value)).real


def factors_of(x, q):
    """mu's factors from the box point x: quadratic (s, t), a linear factor b for odd q."""
    factors = [[1.0, x[2 * k] * (1.0 + x[2 * k + 1]), x[2 * k + 1]] for k in range(q // 2)]
    if q % 2 == 1:
        factors.append([1.0, x[-1]])
    return factors


def mu_of(x, q):
    mu = np.array([1.0])
    for factor in factors_of(x, q):
        mu = np.convolve(mu, factor)
    return mu


def factored_gain(factors, z):
    """|mu(z)|^2 as the product of its factors' gains: no cancellation near its zeros."""
    value = np.ones(z.shape, dtype=np.longdouble)
    for factor in factors:
        value = value * gain(factor, z)
    return value


def graded(features, fine):
    """Breakpoints on [0, pi] graded towards (place, width) features."""
    points = {0.0, math.pi}
    factor = 1.5 if fine else 2.0
    for at, width in features:
        at = min(max(at, 0.0), math.pi)
        points.add(at)
        step = max(width, 1e-13) / 10
        while step < math.pi:
            for p in (at - step, at + step):
                if 0.0 < p < math.pi:
                    points.add(p)
            step *= factor
    return np.array(sorted(points))


def panels(breaks, fine):
    nodes, weights = (FINE_NODES, FINE_WEIGHTS) if fine else (NODES, WEIGHTS)
    a, b = breaks[:-1, None], breaks[1:, None]
    u = (a + b) / 2 + (b - a) / 2 * nodes[None, :]
    w = (b - a) / 2 * weights[None, :]
    return u.ravel(), w.ravel()


def zero_features(mu, rate):
    """Features of mu's zeros in u (at the rate) and in w (for V)."""
    in_u, in_w = [], []
    if len(mu) < 2:
        return in_u, in_w
    for root in np.roots(list(mu)):  # roots of the auxiliary polynomial: inside the circle
        angle, modulus = abs(np.angle(root)), abs(root)
        in_w.append((angle, 1.0 - modulus))
        if rate * angle <= math.pi:
            in_u.append((rate * angle, rate * (1.0 - modulus)))
        else:
            edge = complex(math.cos(math.pi / rate), math.sin(math.pi / rate))
            in_u.append((math.pi, rate * abs(complex(root.real, abs(root.imag)) - edge)))
    return in_u, in_w


def circle(angles):
    """e^(i angle) in extended precision (np.longdouble, x87 80-bit)."""
    angles = angles.astype(np.longdouble)
    return np.cos(angles) + 1j * np.sin(angles)


def integration_points(mu, process, rate, fine):
    """Nodes and weights in u (graded towards the process's poles and mu's zeros at the rate)
    and in w (towards mu's zeros), for the two integrals of Q."""
    in_u, in_w = zero_features(mu, rate)
    u, wu = panels(graded(POLE_FEATURES[process] + in_u, fine), fine)
    w, ww = panels(graded(in_w, fine), fine)
    return u, wu, w, ww


def spectral_density(process, z):
    """f = |m|^2 / |a|^2 of the process at the points z of the circle."""
    a, m = PROCESSES[process]
    if process in PROCESS_FACTORS:
        return gain(m, z) / factored_gain(PROCESS_FACTORS[process], z)
    return gain(m, z) / gain(a, z)


def model_objective(alpha, mu, process, rate, c, fine=False):
    """Q of a given model (alpha, mu), both as coefficients from 1, in extended precision: the
    check of a fit's estimate, on panels graded towards the process's poles and mu's zeros."""
    u, wu, w, ww = integration_points(np.array(mu), process, rate, fine)
    zu, zr, zw = circle(u), circle(u / rate), circle(w)
    alpha = [np.longdouble(x) for x in alpha]
    mu = [np.longdouble(x) for x in mu]
    f = spectral_density(process, zu)
    q_g = np.sum(wu * f * gain(alpha, zr) / gain(mu, zr)) / np.sum(wu * f)
    v = np.sum(ww * gain(alpha, zw) / gain(mu, zw)) / np.longdouble(math.pi)
    return float(q_g + c * v)


def objective(x, p, q, process, rate, c, fine=False):
    """(Q, alpha) at the best alpha for mu of the box point x, in extended precision: the
    optimal alpha nearly cancels mu's zeros near the circle, where |alpha|^2 / |mu|^2 is a
    ratio of tiny gains."""
    factors = factors_of(x, q)
    u, wu, w, ww = integration_points(mu_of(x, q), process, rate, fine)
    zu, zr, zw = circle(u), circle(u / rate), circle(w)
    f = spectral_density(process, zu)
    norm = np.sum(wu * f)
    gu = wu * f / factored_gain(factors, zr) / norm
    gw = ww / factored_gain(factors, zw) / np.longdouble(math.pi)
    k = np.arange(p + 1)
    t = (np.cos(np.outer(k, u.astype(np.longdouble) / rate)) @ gu +
         c * (np.cos(np.outer(k, w.astype(np.longdouble))) @ gw))
    T = np.array([[t[abs(i - j)] for j in range(p + 1)] for i in range(p + 1)])
    alpha = np.ones(1, dtype=np.longdouble)
    if p > 0:
        # The normal equations in double, and two steps of refinement with extended residuals.
        rest = np.linalg.solve(T[1:, 1:].astype(float), -T[1:, 0].astype(float))
        rest = rest.astype(np.longdouble)
        for _ in range(2):
            residual = -T[1:, 0] - T[1:, 1:] @ rest
            rest = rest + np.linalg.solve(T[1:, 1:].astype(float), residual.astype(float))
        alpha = np.concatenate(([np.longdouble(1)], rest))
    # Q as the integral itself at that alpha.
    q_g = np.sum(gu * gain(alpha, zr))
    v = np.sum(gw * gain(alpha, zw))
    return float(q_g + c * v), alpha


def guarded(x, p, q, process, rate, c):
    """Q at the box point x, or a large value where mu meets the circle to rounding."""
    try:
        with np.errstate(all="ignore"):
            value = objective(np.clip(x, -0.999999, 0.999999), p, q, process, rate, c)[0]
    except np.linalg.LinAlgError:
        return 1e10
    return value if np.isfinite(value) else 1e10


# Starts of the hard cells near the box's faces, where their basins may be narrow: a zero
# pair of mu near the circle is a t near 1.
FACE_STARTS = 96


def near_faces(rng, q):
    """A point of the box with each coordinate, at even odds, within 1e-4 to 1e-1 of a face."""
    x = rng.uniform(-0.95, 0.95, q)
    for i in range(q):
        if rng.uniform() < 0.5:
            x[i] = rng.choice([-1.0, 1.0]) * (1.0 - 10.0 ** -rng.uniform(1.0, 4.0))
    return x


def search(cell):
    process, rate, p, q, c = cell
    started = time.time()
    box = [(-0.999999, 0.999999)] * q
    value = lambda x: guarded(x, p, q, process, rate, c)
    rng = np.random.default_rng(rate * 100 + p * 10 + q)
    hard = cell in HARD_CELLS or cell in OFF_GRID_CELLS
    starts = [np.zeros(q)] + [rng.uniform(-0.95, 0.95, q) for _ in range(random_starts(q, hard))]
    if hard:
        starts += [near_faces(rng, q) for _ in range(FACE_STARTS)]
    best = (value(starts[0]), starts[0])
    if q <= 2 or hard:
        found = differential_evolution(value, box, seed=1, tol=1e-12, maxiter=300, polish=True)
        best = (found.fun, found.x)
        starts.append(found.x)
    def descend(start):
        nonlocal best
        try:
            local = minimize(value, start, method="L-BFGS-B", bounds=box,
                             options={"ftol": 1e-15, "gtol": 1e-12, "maxiter": 2000})
        except ValueError:
            # scipy 1.10's L-BFGS-B can step a rounding beyond the box, where its finite
            # differences refuse the point (process 0 at rate 8 as ARMA(7, 4)): that descent
            # is lost, the others stand.
            return
        if local.fun < best[0]:
            best = (local.fun, local.x)
    for start in starts:
        descend(start)
    # Basin hopping from the best point found so far: neighbouring basins of order (8, 8) lie
    # within a few 1e-6 of each other, closer than random starts tell them apart.
    for hop in range(hops(q, hard)):
        scale = 0.02 if hop % 2 == 0 else 0.2
        descend(np.clip(best[1] + rng.normal(0.0, scale, q), -0.999999, 0.999999))
    check, _ = objective(best[1], p, q, process, rate, c, fine=True)
    return cell, best[0], abs(check - best[0]) / best[0], time.time() - started


def previous_rows():
    """The rows of the table as written before, by cell, for a partial run; each carries the
    largest check of the table as written before, for the new header."""
    rows = {}
    worst = 0.0
    try:
        with open("tests/numerics/fit/whittle_contaminated_table.h") as table:
            text = table.read()
        found = re.search(r"twice as fine was ([0-9.e+-]+)\)", text.replace("\n// ", " "))
        if found:
            worst = float(found.group(1))
        for line in text.splitlines():
            parts = line.strip().strip("{},").split(", ")
            if len(parts) == 6 and parts[0].isdigit():
                cell = (int(parts[0]), int(parts[1]), int(parts[2]), int(parts[3]),
                        float(parts[4]))
                rows[cell] = (cell, float(parts[5]), worst, 0.0)
    except OSError:
        pass
    return rows


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "at":
        # Q of one model: at process rate c "alpha(0) ... alpha(p)" "mu(0) ... mu(q)".
        process, rate, c = int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
        alpha = [float(v) for v in sys.argv[5].split()]
        mu = [float(v) for v in sys.argv[6].split()]
        value = model_objective(alpha, mu, process, rate, c)
        check = model_objective(alpha, mu, process, rate, c, fine=True)
        print(f"{value:.17g} (panels twice as fine: {abs(check - value) / value:.1e})")
        return
    workers = int(sys.argv[1]) if len(sys.argv) > 1 else 4
    if len(sys.argv) > 2 and sys.argv[2] == "cells":
        # Only the cells given as process:rate:p:q:c, printed and not written to the table.
        cells = [tuple(t(v) for t, v in zip((int, int, int, int, float), cell.split(":")))
                 for cell in sys.argv[3:]]
        with multiprocessing.Pool(workers) as pool:
            for result in pool.imap_unordered(search, cells, chunksize=1):
                print(result, flush=True)
        return
    only_new = len(sys.argv) > 2 and sys.argv[2] == "new"
    only_q = int(sys.argv[2]) if len(sys.argv) > 2 and not only_new else None
    # Every rate with every order of both processes; the fraction cycles with the rate, the
    # order and the process, so that each order meets every fraction at several rates.
    cells = [(process, rate, p, q, FRACTIONS[(rate + k + process) % len(FRACTIONS)])
             for process in range(2) for rate in RATES for k, (p, q) in enumerate(ORDERS)]
    cells += EXTRA_CELLS + HARD_CELLS + OFF_GRID_CELLS
    kept = {}
    if only_new:
        kept = previous_rows()
    if only_q is not None:
        kept = {cell: row for cell, row in previous_rows().items() if cell[3] != only_q}
    todo = [cell for cell in cells if cell not in kept]
    started = time.time()
    with multiprocessing.Pool(workers) as pool:
        # The largest cells first, so that the pool ends evenly.
        order = sorted(todo, key=lambda cell: -cell[3] * 10 - cell[2])
        done = list(kept.values())
        for result in pool.imap_unordered(search, order, chunksize=1):
            done.append(result)
            print(len(done), result, flush=True)
    results = sorted(done, key=lambda r: cells.index(r[0]))
    worst = max(r[2] for r in results)
    lines = []
    for (process, rate, p, q, c), value, _, _ in results:
        lines.append(f"    {{{process}, {rate}, {p}, {q}, {c}, {value:.17g}}},")
    header = f"""// The contaminated likelihood fit's reference minima: written by
// tools/whittle_contaminated_reference.py (its header says how they were made: numpy
// Gauss-Legendre panels, scipy's differential evolution and L-BFGS-B, alpha by its normal
// equations; the largest relative change of Q on panels twice as fine was {worst:.1e}). Do not
// edit.
#pragma once

#include <cstdint>

namespace kaldervine::testing {{

struct ContaminatedMinimum {{
    // 0: the typical AR(2); 1: its poles with mu = (1, 0.5); 2: an AR(8); 4: an AR(2) of
    // modulus 0.5; 5: the AR(8) with four zero pairs (tools/whittle_contaminated_reference.py)
    int process;
    std::int16_t rate;
    std::int16_t p;
    std::int16_t q;
    double contamination;
    double minimum;  // in units of gamma(0) of the uncontaminated sampled process
}};

// clang-format off
inline constexpr ContaminatedMinimum kContaminatedMinima[] = {{
""" + "\n".join(lines) + """
};
// clang-format on

}  // namespace kaldervine::testing
"""
    with open("tests/numerics/fit/whittle_contaminated_table.h", "w") as out:
        out.write(header)
    print(f"{len(cells)} cells in {time.time() - started:.0f} s, check {worst:.2e}")


if __name__ == "__main__":
    main()
