#!/usr/bin/python3
"""Reference minima of the Whittle objective of a sampled band-limited ARMA process.

The process: spectral density f(u) = |m(e^iu)|^2 / |a(e^iu)|^2 on [-pi, pi] (u in radians),
c(e^iu) = sum_k c_k e^iku, with
  process 0: a = (1, -2 0.9 cos(pi/6), 0.81), m = (1)
  process 1: a = (1, -2 0.9 cos(pi/6), 0.81), m = (1, 0.5).
Sampled r times per unit of time, the sampled density is g(w) = r f(r w) / N on |w| <= pi / r
and 0 on pi / r < |w| <= pi, N = integral of f over [-pi, pi], so that g integrates to 1.
For orders p, q in 0..8 the objective is
  Q(alpha, mu) = integral over [-pi, pi] of g(w) |alpha(e^iw)|^2 / |mu(e^iw)|^2 dw
with alpha_0 = mu_0 = 1, alpha stationary and mu invertible (all roots of sum c_k z^k on or
outside the unit circle; on it is allowed for mu: at rates above 1 a zero of mu on the circle
at a frequency in (pi / r, pi], where g vanishes, leaves Q finite, and the minimum is then an
infimum on the boundary). Q is the one-step prediction variance of the model.

Method.
- Quadrature: the integrand is even, so Q = 2 x integral over [0, pi / r], by composite
  Gauss-Legendre panels. The breakpoints are graded geometrically (ratio 2, finest half-width
  half the distance) towards every complex singularity near the interval: the images in w of
  the process's poles and zeros (pole distance ln(1 / 0.9) / r in w), and the candidate's own
  roots of mu and alpha; a singularity whose real part lies beyond the band's edge pi / r
  grades towards the edge by its distance from it (the integrand then grows like
  1 / distance^2 there). The search uses float64 on a fixed grid graded towards the process's
  features and the edge; the polish and the reported values use np.longdouble (x87 80-bit)
  on a grid graded also towards the candidate's roots, because at rate 8 Q reaches 1.6e-18
  while |alpha(e^iw)| cancels to about 1e-9 of its coefficients' size.
- For fixed mu, Q is a quadratic in alpha minimised by the Toeplitz normal equations of
  r_k = integral of g cos(k w) / |mu|^2, solved by Levinson-Durbin (the minimiser is then
  stationary), so the search runs over mu alone. Q is evaluated as the integral itself at
  that alpha (not as Levinson's prediction error, which loses digits as the Toeplitz matrix
  of a band-limited density is nearly singular); its gradient in mu follows from the
  envelope theorem: dQ/dmu_j = -2 integral of g |alpha|^2 / |mu|^4 Re(conj(mu) e^ijw).
  The reported alpha solves the normal equations for the stored mu at 32 digits (mpmath
  Gauss-Legendre panels): in long double its Q lies up to 2e-8 above the minimum at rate 8.
- mu is a product of quadratic factors 1 + b1 z + b2 z^2, (b1, b2) = (s (1 + t), t) with
  (s, t) in the closed box [-1, 1]^2 (which maps onto the closed stability triangle, its
  edges being the zeros on the circle), and a linear factor 1 + c z, c in [-1, 1], for odd q.
  L-BFGS-B on log Q in that box reaches the boundary when the minimum is there.
- Starts per cell: white noise, the minima of (p - 1, q) and (p, q - 1) (extended by a zero
  coefficient), zeros of mu spread over (pi / r, pi] on the circle and just inside it, and
  random points (40 for q >= 2); the best few are polished in long double on their own
  graded grid until the grid no longer changes the value. The table is then made monotone
  in p and q (a smaller model is a model of the larger orders): a violation beyond rounding
  is refitted from the neighbours' minima, one within rounding takes the neighbour's
  minimiser padded with zeros. A zero within 1e-8 of the circle is put on it when Q does
  not rise beyond rounding. As a second search, differential evolution over the whole box
  (then the same polish) on the cells with (p, q) in DE_CELLS at every rate.
- Check: Q recomputed by mpmath at 30 digits (mpmath.quad, tanh-sinh, over [0, pi / r]
  split at the same kind of graded points) from the coefficients exactly as written in the
  CSV; N by mpmath.quad as well, and 1 / gamma(0) from the MA(infinity) weights. Printed:
  the largest relative difference of the two values, monotonicity, alpha's smallest root
  modulus, the rate-1 answers (1 / gamma(0) inside the model class, nothing below it), Q = 1
  for white-noise models and white noise at rate 2 fitted as AR(1) (alpha_1 = -2 / pi,
  Q = 1 - 4 / pi^2).

CSV columns: process, rate, p, q, Q, Q_mpmath, mu_zero_on_circle (1 when a zero of mu lies
within 1e-6 of the unit circle, judged on the factors before multiplying out), alpha_1..8,
mu_1..8 (empty past the order); numbers with 17 significant digits.

Needs /usr/bin/python3 with numpy, scipy and mpmath (Debian: python3-numpy python3-scipy
python3-mpmath). Uses 8 worker processes.
Made with: /usr/bin/python3 tools/whittle_minimum_reference.py (numpy 1.24, scipy 1.10, mpmath
1.2, 8 workers on a 15-core machine): 664 s, of which the search 5 min (rate 1 is the slowest,
its minima being interior), the differential-evolution cross-check 3 min and the mpmath
check 3 min.
Run: /usr/bin/python3 tools/whittle_minimum_reference.py [RATE ...]
  (no argument: rates 1..8 and the whole table; with rates: only those rates are recomputed
  and their rows replaced in the existing CSV.)
"""
import csv
import math
import multiprocessing
import os
import sys
import time

import mpmath
import numpy as np
from scipy.optimize import minimize

MAX_ORDER = 8
RATES = range(1, 9)
LD = np.longdouble
HERE = os.path.dirname(os.path.abspath(__file__))
CSV_PATH = os.path.join(HERE, 'whittle_minimum_reference.csv')
ON_CIRCLE = 1e-6


def process_coefficients(process, kind):
    """(a, m) of a process as numbers of `kind` ('ld' or 'mp'), exact to that precision."""
    if kind == 'mp':
        one, nine_tenths, three = mpmath.mpf(1), mpmath.mpf(9) / 10, mpmath.mpf(3)
        sqrt = mpmath.sqrt
    else:
        one, nine_tenths, three = LD(1), LD(9) / LD(10), LD(3)
        sqrt = np.sqrt
    if process == 'white':
        return [one], [one]
    # -2 rho cos(pi / 6) = -rho sqrt(3): the same number in both precisions.
    a = [one, -nine_tenths * sqrt(three), nine_tenths * nine_tenths]
    m = [one] if process == 0 else [one, one / 2]
    return a, m


# ---------------------------------------------------------------------------------------
# Quadrature grid

def singularities(zetas, scale, length):
    """Features (x, delta) on [0, length] of a polynomial in e^(i scale w) with reciprocal
    roots zetas (a root z = 1 / zeta is a singularity at w = (arg z + 2 pi j) / scale +
    i ln|z| / scale): the nearest point x of the interval and the distance delta to it."""
    out = []
    for zeta in zetas:
        if abs(zeta) == 0:
            continue
        theta = abs(math.atan2(zeta.imag, zeta.real))
        d = -math.log(abs(zeta)) / scale
        d = abs(d)
        for j in (-1, 0, 1):
            for sign in (1, -1):
                x = (sign * theta + 2 * math.pi * j) / scale
                xc = min(max(x, 0.0), length)
                delta = math.hypot(x - xc, d)
                if delta < 2 * length:
                    out.append((xc, delta))
    return out


def breakpoints(features, length, base_panels, ratio=2.0, floor=1e-14):
    pts = list(np.linspace(0.0, length, base_panels + 1))
    for x, delta in features:
        step = max(delta, floor * length) / 2
        while step < length:
            pts.append(x - step)
            pts.append(x + step)
            step *= ratio
    pts = np.unique(np.clip(np.array(pts), 0.0, length))
    return pts


_GL = {}


def gauss_legendre(n):
    if n not in _GL:
        _GL[n] = np.polynomial.legendre.leggauss(n)
    return _GL[n]


class Grid:
    """Nodes w_i on [0, pi / r], weights W_i = 2 g(w_i) lambda_i (so that sum W_i = 1 for
    white-noise alpha and mu), e^(ikw_i) and cos(k w_i), in dtype float64 or long double."""

    def __init__(self, process, rate, pts, nodes, dtype):
        self.dtype = dtype
        xi, lam = gauss_legendre(nodes)
        xi, lam = xi.astype(LD), lam.astype(LD)
        lo, hi = pts[:-1].astype(LD), pts[1:].astype(LD)
        half, mid = (hi - lo) / 2, (hi + lo) / 2
        w = (mid[:, None] + half[:, None] * xi[None, :]).ravel()
        lam = (half[:, None] * lam[None, :]).ravel()
        a, m = process_coefficients(process, 'ld')
        u = LD(rate) * w
        f = poly_abs2(m, u) / poly_abs2(a, u)
        weight = 2 * LD(rate) * f * lam / normaliser(process)
        k = np.arange(MAX_ORDER + 1, dtype=LD)[:, None]
        kw = k * w[None, :]
        self.cos = np.cos(kw).astype(dtype)
        sin = np.sin(kw).astype(dtype)
        self.E = self.cos + 1j * sin
        self.W = weight.astype(dtype)
        self.n = w.size


def poly_abs2(c, u):
    """|sum c_k e^(iku)|^2 at the points u (long double), summed in the order of k."""
    re = np.zeros_like(u)
    im = np.zeros_like(u)
    for k, ck in enumerate(c):
        re = re + ck * np.cos(k * u)
        im = im + ck * np.sin(k * u)
    return re * re + im * im


_NORM = {}


def normaliser(process):
    """N = integral of f over [-pi, pi] in long double, composite Gauss-Legendre graded
    towards the poles (u in radians)."""
    if process not in _NORM:
        a, m = process_coefficients(process, 'ld')
        zetas = np.roots(np.array(a, dtype=float))
        pts = breakpoints(singularities(zetas, 1.0, math.pi), math.pi, 16)
        xi, lam = gauss_legendre(30)
        xi, lam = xi.astype(LD), lam.astype(LD)
        lo, hi = pts[:-1].astype(LD), pts[1:].astype(LD)
        half, mid = (hi - lo) / 2, (hi + lo) / 2
        u = (mid[:, None] + half[:, None] * xi[None, :]).ravel()
        lam = (half[:, None] * lam[None, :]).ravel()
        _NORM[process] = 2 * np.sum(lam * poly_abs2(m, u) / poly_abs2(a, u))
    return _NORM[process]


def process_features(process, rate):
    a, m = process_coefficients(process, 'ld')
    length = math.pi / rate
    feats = []
    for c in (a, m):
        if len(c) > 1:
            feats += singularities(np.roots(np.array(c, dtype=float)), float(rate), length)
    return feats


def search_grid(process, rate):
    length = math.pi / rate
    feats = process_features(process, rate) + [(length, 1e-9 * length)]
    return Grid(process, rate, breakpoints(feats, length, 24), 12, np.float64)


def polish_grid(process, rate, alpha, mu_zetas, nodes=20):
    length = math.pi / rate
    feats = process_features(process, rate)
    feats += singularities(mu_zetas, 1.0, length)
    if len(alpha) > 1:
        feats += singularities(np.roots(np.array(alpha, dtype=float)), 1.0, length)
    return Grid(process, rate, breakpoints(feats, length, 24), nodes, LD)


# ---------------------------------------------------------------------------------------
# mu from its box parameters

def factors(params, q):
    """The factors of mu: (b1, b2) of each quadratic, and c of the linear one (odd q)."""
    out = []
    for j in range(q // 2):
        s, t = params[2 * j], params[2 * j + 1]
        out.append((s * (1 + t), t))
    if q % 2:
        out.append((params[q - 1], 0.0))
    return out


def factor_zetas(params, q):
    """Reciprocal roots of mu (|zeta| <= 1), each from its own factor's quadratic formula."""
    z = []
    for b1, b2 in factors(params, q):
        if b2 == 0.0:
            z.append(complex(-b1))
            continue
        disc = np.sqrt(complex(b1 * b1 - 4 * b2))
        z += [(-b1 + disc) / 2, (-b1 - disc) / 2]
    return np.array(z, dtype=complex)


def mu_coefficients(params, q):
    c = np.array([1.0])
    for b1, b2 in factors(params, q):
        c = np.convolve(c, np.array([1.0, b1, b2]))
    return c[:q + 1]


def levinson(r, p):
    """alpha (alpha_0 = 1) minimising alpha' R alpha for the Toeplitz R of r_0..r_p, and the
    prediction error; None if the recursion breaks down (R numerically singular)."""
    alpha = np.zeros(p + 1, dtype=r.dtype)
    alpha[0] = 1
    e = r[0]
    for k in range(1, p + 1):
        acc = np.dot(alpha[:k], r[k:0:-1])
        kappa = -acc / e
        if not abs(kappa) < 1:
            return None, None
        alpha[1:k + 1] = alpha[1:k + 1] + kappa * alpha[k - 1::-1]
        e = e * (1 - kappa * kappa)
    return alpha, e


def evaluate(params, p, q, grid, want_grad=True):
    """Q at mu(params) with alpha profiled, its gradient in params, and alpha."""
    E, W = grid.E, grid.W
    facs = factors(params, q)
    phis = [E[0] + b1 * E[1] + b2 * E[2] for b1, b2 in facs]
    abs2 = [(ph.real * ph.real + ph.imag * ph.imag) for ph in phis]
    m2 = np.ones(grid.n, dtype=grid.dtype)
    for a2 in abs2:
        m2 = m2 * a2
    if not np.all(m2 > 0):
        return math.inf, None, None
    v = W / m2
    r = grid.cos[:p + 1] @ v
    alpha, _ = levinson(r, p)
    if alpha is None:
        return math.inf, None, None
    A = alpha[0] * E[0]
    for k in range(1, p + 1):
        A = A + alpha[k] * E[k]
    A2 = A.real * A.real + A.imag * A.imag
    Q = np.sum(v * A2)
    if not want_grad:
        return Q, None, alpha
    common = -2 * v * A2 / m2        # times Re(conj(mu) dmu)
    grad = np.zeros(q)
    for j, ((b1, b2), ph) in enumerate(zip(facs, phis)):
        others = np.ones(grid.n, dtype=grid.dtype)
        for i, a2 in enumerate(abs2):
            if i != j:
                others = others * a2
        cc = common * others                     # Re(conj(mu) others e^ikw) = |others|^2 ...
        # ... Re(conj(phi_j) e^ikw), since mu = phi_j x others.
        g1 = np.sum(cc * (ph.real * E[1].real + ph.imag * E[1].imag))
        if j < q // 2:
            g2 = np.sum(cc * (ph.real * E[2].real + ph.imag * E[2].imag))
            s, t = params[2 * j], params[2 * j + 1]
            grad[2 * j] = g1 * (1 + t)
            grad[2 * j + 1] = g1 * s + g2
        else:
            grad[q - 1] = g1
    return Q, grad, alpha


def local_fit(x0, p, q, grid, maxiter=600):
    def fun(x):
        Q, g, _ = evaluate(x, p, q, grid)
        if not (Q > 0 and math.isfinite(Q)):
            return 1e3, np.zeros(q)
        return float(np.log(Q)), np.asarray(g / Q, dtype=float)
    res = minimize(fun, np.clip(x0, -1, 1), jac=True, method='L-BFGS-B',
                   bounds=[(-1.0, 1.0)] * q,
                   options={'maxiter': maxiter, 'ftol': 1e-16, 'gtol': 1e-13, 'maxcor': 20})
    return res.x, (math.exp(res.fun) if res.fun < 1e3 else math.inf)


# ---------------------------------------------------------------------------------------
# Starts

def extend_params(params, q_old):
    """Box parameters of the order-(q_old + 1) mu equal to mu(params) times 1 + 0 z."""
    params = list(params)
    if q_old % 2 == 0:
        return np.array(params + [0.0])
    c = params[-1]             # the linear factor 1 + c z becomes 1 + c z + 0 z^2
    return np.array(params[:-1] + [c, 0.0])


def circle_params(thetas, t, q, linear):
    """Quadratic factors with reciprocal roots t^(1/2) e^(+-i theta) (t = 1: on the circle)."""
    params = []
    for th in thetas:
        b2 = t
        b1 = -2 * math.sqrt(t) * math.cos(th)
        params += [b1 / (1 + b2), b2]
    if q % 2:
        params.append(linear)
    return np.array(params)


def starts(p, q, rate, prev, rng, n_random):
    out = [np.zeros(q)]
    if (p - 1, q) in prev:
        out.append(np.array(prev[(p - 1, q)]['params']))
    if (p, q - 1) in prev:
        out.append(extend_params(prev[(p, q - 1)]['params'], q - 1))
    if (p - 1, q - 1) in prev:
        out.append(extend_params(prev[(p - 1, q - 1)]['params'], q - 1))
    nq2 = q // 2
    lo = math.pi / rate
    if nq2:
        for t in ((1.0, 0.95, 0.8) if rate > 1 else (0.8, 0.5)):
            for lin in ((1.0, -1.0, 0.0) if q % 2 else (0.0,)):
                if rate > 1:
                    th = lo + (math.pi - lo) * (np.arange(nq2) + 0.5) / nq2
                else:
                    th = math.pi * (np.arange(nq2) + 0.5) / nq2
                out.append(circle_params(th, t, q, lin))
                if rate > 1:
                    out.append(circle_params(np.full(nq2, math.pi), t, q, lin))
                    out.append(circle_params(np.full(nq2, lo + 0.3 * (math.pi - lo)), t, q,
                                             lin))
    elif q == 1:
        out += [np.array([c]) for c in np.linspace(-1, 1, 9)]
    for _ in range(n_random if q >= 2 else 0):
        kind = rng.integers(3)
        if kind == 0:
            out.append(rng.uniform(-1, 1, q))
        else:
            th = rng.uniform(lo if (kind == 1 and rate > 1) else 0.0, math.pi, nq2)
            t = 1.0 if (kind == 1 and rate > 1) else rng.uniform(0.0, 1.0)
            out.append(circle_params(th, t, q, rng.uniform(-1, 1)))
    return out


# ---------------------------------------------------------------------------------------
# One cell, and one (process, rate)

def polish(process, rate, p, q, params):
    """Long double L-BFGS-B on a grid graded about the candidate's own roots, repeated
    until the regraded grid gives the value of the grid it was minimised on."""
    _, _, alpha = evaluate(params, p, q, search_grid_cached(process, rate), False)
    for _ in range(4):
        if alpha is None:
            # Not finite on a grid that resolves its own roots: a zero of mu on the circle
            # inside the band, which the search grid stepped over. No candidate.
            return None
        grid = polish_grid(process, rate, alpha, factor_zetas(params, q))
        if q:
            params, _ = local_fit(params, p, q, grid, maxiter=300)
        Q_here, _, alpha = evaluate(params, p, q, grid, False)
        if alpha is None:
            return None
        regrid = polish_grid(process, rate, alpha, factor_zetas(params, q))
        Q_next, _, alpha = evaluate(params, p, q, regrid, False)
        if abs(Q_next - Q_here) <= 1e-14 * Q_here:
            break
    return snap_to_bounds(params, p, q, regrid)


def snap_to_bounds(params, p, q, grid, within=1e-8):
    """L-BFGS-B's projected steps stop a hair inside a bound it is heading for (mu_q =
    0.99999999999999989 for a zero at -1): parameters within `within` of the closed box's
    edge are put on it, one at a time, where that does not raise Q."""
    params = np.array(params, dtype=float)
    Q = evaluate(params, p, q, grid, False)[0]
    for j in np.argsort(-np.abs(params)):
        if 1 - abs(params[j]) < within and abs(params[j]) != 1:
            trial = params.copy()
            trial[j] = math.copysign(1.0, params[j])
            Qt = evaluate(trial, p, q, grid, False)[0]
            if Qt <= Q * (1 + SNAP_SLACK):
                params, Q = trial, Qt
    return params


# A snap to the bound is taken when it raises Q by no more than the long double quadrature's
# rounding (about 1e-16 relative): so far from the minimum's scale, Q cannot tell them apart.
SNAP_SLACK = 1e-14
TIE = 1e-15


_SEARCH = {}


def search_grid_cached(process, rate):
    if (process, rate) not in _SEARCH:
        _SEARCH[(process, rate)] = search_grid(process, rate)
    return _SEARCH[(process, rate)]


def final_row(process, rate, p, q, params):
    """Coefficients as 64-bit numbers (as the CSV stores them), alpha profiled for that mu
    in long double, and Q of exactly those coefficients on their own graded grid."""
    mu = mu_coefficients(params, q)
    zetas = factor_zetas(params, q)
    grid0 = polish_grid(process, rate, np.ones(1), zetas)
    # alpha for the stored mu: the normal equations, first in long double; then, as the
    # Toeplitz matrix of a band-limited density is nearly singular (at rate 8 and p = 8 the
    # long double solution's Q exceeds the minimum by 2e-8 relative), from autocovariances
    # at 32 digits.
    Mu = sum(LD(mu[k]) * grid0.E[k] for k in range(q + 1))
    with np.errstate(divide='ignore', invalid='ignore'):
        # A zero of mu on a node inside the band: Q is infinite, Levinson says so.
        v = grid0.W / (Mu.real ** 2 + Mu.imag ** 2)
    alpha, _ = levinson(grid0.cos[:p + 1] @ v, p)
    if alpha is None:
        return None
    if p:
        alpha = mp_alpha(process, rate, p, mu, zetas)
    alpha = np.array(alpha, dtype=float)
    grid = polish_grid(process, rate, alpha, zetas)
    Q = Q_of_coefficients(alpha, mu, grid)
    on_circle = bool(np.any(np.abs(zetas) >= 1 - ON_CIRCLE)) if q else False
    return {'process': process, 'rate': rate, 'p': p, 'q': q, 'Q': float(Q),
            'params': [float(x) for x in params], 'alpha': list(alpha[1:]),
            'mu': list(mu[1:]), 'on_circle': on_circle}


def Q_of_coefficients(alpha, mu, grid):
    A = LD(alpha[0]) * grid.E[0]
    for k in range(1, len(alpha)):
        A = A + LD(alpha[k]) * grid.E[k]
    M = LD(mu[0]) * grid.E[0]
    for k in range(1, len(mu)):
        M = M + LD(mu[k]) * grid.E[k]
    with np.errstate(divide='ignore', invalid='ignore'):
        # Infinite for a zero of mu on a node inside the band; the caller drops it.
        return np.sum(grid.W * (A.real ** 2 + A.imag ** 2) / (M.real ** 2 + M.imag ** 2))


def fit_cell(process, rate, p, q, prev, rng, n_random=40, extra=()):
    grid = search_grid_cached(process, rate)
    cands = []
    for x0 in list(starts(p, q, rate, prev, rng, n_random)) + list(extra):
        if q:
            x, Q = local_fit(x0, p, q, grid)
        else:
            x, Q = x0, float(evaluate(x0, p, q, grid, False)[0])
        if math.isfinite(Q):
            cands.append((Q, tuple(x)))
    cands.sort()
    # Polish the best few distinct candidates in long double.
    chosen = []
    for Q, x in cands:
        if all(np.max(np.abs(np.array(x) - np.array(y))) > 1e-6 for y in chosen):
            chosen.append(x)
        if len(chosen) == (3 if q >= 2 else 1):
            break
    best = None
    for x in chosen:
        polished = polish(process, rate, p, q, np.array(x))
        if polished is None:
            continue
        row = final_row(process, rate, p, q, polished)
        if row is not None and math.isfinite(row['Q']) and (best is None or row['Q'] < best['Q']):
            best = row
    for pq in ((p - 1, q), (p, q - 1)):
        # A smaller model's minimiser is a model of these orders too; at a tie within
        # rounding it is preferred, as the larger model's minimisers then form a family
        # (a common factor of alpha and mu, anywhere) of which it is the one without.
        if pq in prev and (best is None or prev[pq]['Q'] <= best['Q'] * (1 + TIE)):
            best = padded(prev[pq], p, q)
    near = [x for x in best['params'] if 1 - abs(x) < 1e-8 and abs(x) != 1]
    if near:
        trial = final_row(process, rate, p, q,
                          [math.copysign(1.0, x) if 1 - abs(x) < 1e-8 else x
                           for x in best['params']])
        if trial is not None and trial['Q'] <= best['Q'] * (1 + SNAP_SLACK):
            best = trial
    return best


def fit_process_rate(task):
    process, rate = task
    t0 = time.time()
    rng = np.random.default_rng(1000 * (process if process != 'white' else 9) + rate)
    prev = {}
    for p in range(MAX_ORDER + 1):
        for q in range(MAX_ORDER + 1):
            prev[(p, q)] = fit_cell(process, rate, p, q, prev, rng)
    return task, prev, time.time() - t0


# ---------------------------------------------------------------------------------------
# Monotonicity

def padded(row, p, q):
    """A smaller model's minimiser as a model of orders (p, q): zero coefficients."""
    out = dict(row)
    out['p'], out['q'] = p, q
    out['alpha'] = list(row['alpha']) + [0.0] * (p - len(row['alpha']))
    out['mu'] = list(row['mu']) + [0.0] * (q - len(row['mu']))
    params = list(row['params'])
    qq = len(params)
    while qq < q:
        params = list(extend_params(params, qq))
        qq += 1
    out['params'] = params
    return out


def make_monotone(table, process, rate, log):
    """Refit cells above a smaller model's minimum; a gap within rounding takes the
    smaller model's minimiser padded with zeros, so that the table is monotone exactly."""
    refits = 0
    for p in range(MAX_ORDER + 1):
        for q in range(MAX_ORDER + 1):
            key = (process, rate, p, q)
            for _ in range(3):
                nb = [table[(process, rate, pp, qq)] for pp, qq in ((p - 1, q), (p, q - 1))
                      if pp >= 0 and qq >= 0]
                if not nb:
                    break
                low = min(nb, key=lambda row: row['Q'])
                row = table[key]
                if row['Q'] <= low['Q']:
                    break
                gap = (row['Q'] - low['Q']) / low['Q']
                if gap > 1e-11:
                    log.append('refit process %s rate %d (%d, %d): %.3g above a smaller model'
                               % (process, rate, p, q, gap))
                    refits += 1
                    prev = {(k[2], k[3]): table[k] for k in table
                            if k[0] == process and k[1] == rate}
                    rng = np.random.default_rng(7 + p * 10 + q)
                    new = fit_cell(process, rate, p, q, prev, rng, n_random=80)
                    if new['Q'] < row['Q']:
                        table[key] = new
                        continue
                table[key] = padded(low, p, q)
    return refits


# ---------------------------------------------------------------------------------------
# mpmath check

_MP_NORM = {}


def mp_normaliser(process):
    if process not in _MP_NORM:
        a, m = process_coefficients(process, 'mp')

        def f(u):
            z = mpmath.expj(u)
            return abs(mpmath.polyval(m[::-1], z)) ** 2 / abs(mpmath.polyval(a[::-1], z)) ** 2
        _MP_NORM[process] = 2 * mpmath.quad(f, [0, mpmath.pi / 6, mpmath.pi])
    return _MP_NORM[process]


def mp_check(row):
    """Q of the coefficients as written (17 significant digits read back), mp.dps = 30."""
    mpmath.mp.dps = 30
    process, rate, p, q = row['process'], row['rate'], row['p'], row['q']
    alpha = [1.0] + [float('%.16e' % x) for x in row['alpha']]
    mu = [1.0] + [float('%.16e' % x) for x in row['mu']]
    a, m = process_coefficients(process, 'mp')
    N = mp_normaliser(process)
    al = [mpmath.mpf(x) for x in alpha][::-1]
    mm = [mpmath.mpf(x) for x in mu][::-1]
    ar, mr = a[::-1], m[::-1]

    def integrand(w):
        z = mpmath.expj(w)
        Z = mpmath.expj(rate * w)
        g = rate * abs(mpmath.polyval(mr, Z)) ** 2 / abs(mpmath.polyval(ar, Z)) ** 2 / N
        return 2 * g * abs(mpmath.polyval(al, z)) ** 2 / abs(mpmath.polyval(mm, z)) ** 2

    length = math.pi / rate
    feats = process_features(process, rate)
    if q:
        feats += singularities(np.roots(np.array(mu)), 1.0, length)
    if p:
        feats += singularities(np.roots(np.array(alpha)), 1.0, length)
    pts = breakpoints(feats, length, 4, ratio=4.0, floor=1e-14)
    pts = [mpmath.mpf(float(x)) for x in pts[1:-1]]
    value, err = mpmath.quad(integrand, [mpmath.mpf(0)] + pts + [mpmath.pi / rate],
                             error=True)
    return float(value), float(err)


_MP_GL = {}


def mp_alpha(process, rate, p, mu, zetas):
    """The minimising alpha for mu (64-bit coefficients taken exactly): autocovariances
    r_k = 2 x integral over [0, pi / r] of g cos(k w) / |mu|^2 by 24-point Gauss-Legendre
    panels at 32 digits (graded as the long double grid, towards the process's poles and the
    roots of mu), and Levinson-Durbin at 32 digits."""
    with mpmath.workdps(32):
        if 'nodes' not in _MP_GL:
            gl = mpmath.calculus.quadrature.GaussLegendre(mpmath.mp)
            _MP_GL['nodes'] = gl.calc_nodes(4, mpmath.mp.prec)
        nodes = _MP_GL['nodes']
        a, m = process_coefficients(process, 'mp')
        N = mp_normaliser(process)
        mr, ar = m[::-1], a[::-1]
        mm = [mpmath.mpf(float(x)) for x in mu][::-1]
        length = math.pi / rate
        feats = process_features(process, rate) + singularities(zetas, 1.0, length)
        pts = [mpmath.mpf(float(x)) for x in breakpoints(feats, length, 24)]
        pts[-1] = mpmath.pi / rate
        r = [mpmath.mpf(0)] * (p + 1)
        for lo, hi in zip(pts[:-1], pts[1:]):
            half, mid = (hi - lo) / 2, (hi + lo) / 2
            for x, wt in nodes:
                w = mid + half * x
                Z = mpmath.expj(rate * w)
                z = mpmath.expj(w)
                F = (2 * rate * wt * half * abs(mpmath.polyval(mr, Z)) ** 2
                     / (abs(mpmath.polyval(ar, Z)) ** 2 * N * abs(mpmath.polyval(mm, z)) ** 2))
                c1 = z.real
                ck1, ck = mpmath.mpf(1), c1
                r[0] += F
                for k in range(1, p + 1):
                    r[k] += F * ck
                    ck1, ck = ck, 2 * c1 * ck - ck1
        alpha = [mpmath.mpf(1)] + [mpmath.mpf(0)] * p
        e = r[0]
        for k in range(1, p + 1):
            kappa = -mpmath.fsum(alpha[j] * r[k - j] for j in range(k)) / e
            new = list(alpha)
            for j in range(1, k):
                new[j] = alpha[j] + kappa * alpha[k - j]
            new[k] = kappa
            alpha = new
            e = e * (1 - kappa * kappa)
        return [float(x) for x in alpha]


def gamma0(process, terms=3000):
    """gamma(0) of the process with unit innovations, sum of its MA(infinity) weights
    squared (a(B) y = m(B) e), at 50 digits: independent of any quadrature."""
    with mpmath.workdps(50):
        a, m = process_coefficients(process, 'mp')
        psi = []
        for j in range(terms):
            v = m[j] if j < len(m) else mpmath.mpf(0)
            for i in range(1, len(a)):
                if j - i >= 0:
                    v -= a[i] * psi[j - i]
            psi.append(v)
        return mpmath.fsum(x * x for x in psi)


# ---------------------------------------------------------------------------------------

def fmt(x):
    return '%.16e' % x


def write_csv(table, path):
    head = (['process', 'rate', 'p', 'q', 'Q', 'Q_mpmath', 'mu_zero_on_circle']
            + ['alpha_%d' % k for k in range(1, MAX_ORDER + 1)]
            + ['mu_%d' % k for k in range(1, MAX_ORDER + 1)])
    with open(path, 'w', newline='') as out:
        wr = csv.writer(out, lineterminator='\n')
        wr.writerow(head)
        for key in sorted(table):
            row = table[key]
            al = [fmt(x) for x in row['alpha']] + [''] * (MAX_ORDER - row['p'])
            mu = [fmt(x) for x in row['mu']] + [''] * (MAX_ORDER - row['q'])
            wr.writerow([row['process'], row['rate'], row['p'], row['q'], fmt(row['Q']),
                         fmt(row['Q_mp']), int(row['on_circle'])] + al + mu)


def read_csv(path):
    table = {}
    if not os.path.exists(path):
        return table
    with open(path) as inp:
        for rec in csv.DictReader(inp):
            p, q = int(rec['p']), int(rec['q'])
            key = (int(rec['process']), int(rec['rate']), p, q)
            table[key] = {'process': key[0], 'rate': key[1], 'p': p, 'q': q,
                          'Q': float(rec['Q']), 'Q_mp': float(rec['Q_mpmath']),
                          'on_circle': rec['mu_zero_on_circle'] == '1',
                          'alpha': [float(rec['alpha_%d' % k]) for k in range(1, p + 1)],
                          'mu': [float(rec['mu_%d' % k]) for k in range(1, q + 1)]}
    return table


def mp_check_row(row):
    """The mpmath value of the row, and the smallest modulus of alpha's roots (at least 1
    for a stationary alpha), found at 30 digits from the coefficients as written."""
    alpha = [1.0] + [float('%.16e' % x) for x in row['alpha']]
    while len(alpha) > 1 and alpha[-1] == 0:
        alpha.pop()
    smallest = math.inf
    if len(alpha) > 1:
        with mpmath.workdps(30):
            roots = mpmath.polyroots([mpmath.mpf(x) for x in alpha][::-1], maxsteps=500,
                                     extraprec=300)
            smallest = float(min(abs(z) for z in roots))
    return row['process'], row['rate'], row['p'], row['q'], mp_check(row), smallest


DE_CELLS = ((1, 2), (2, 3), (0, 5), (4, 4), (3, 6), (8, 8), (0, 8), (1, 6))


def de_cell(row):
    """A second, independent search of one cell: differential evolution over the whole box
    (log Q on the search grid), then the same local fit and polish."""
    from scipy.optimize import differential_evolution
    process, rate, p, q = row['process'], row['rate'], row['p'], row['q']
    grid = search_grid_cached(process, rate)

    def fun(x):
        Q = evaluate(x, p, q, grid, False)[0]
        return float(np.log(Q)) if Q > 0 and math.isfinite(Q) else 1e3
    res = differential_evolution(fun, [(-1.0, 1.0)] * q, seed=100 * rate + 10 * p + q,
                                 maxiter=300, popsize=20, tol=1e-12, polish=False,
                                 init='sobol')
    x, _ = local_fit(res.x, p, q, grid)
    polished = polish(process, rate, p, q, x)
    new = final_row(process, rate, p, q, polished) if polished is not None else None
    return (process, rate, p, q), new


def main():
    t_start = time.time()
    rates = [int(x) for x in sys.argv[1:]] or list(RATES)
    tasks = [(proc, rate) for rate in sorted(rates, reverse=True) for proc in (0, 1)]
    table = {}
    log = []
    with multiprocessing.Pool(8) as pool:
        for (proc, rate), cells, secs in pool.imap_unordered(fit_process_rate, tasks):
            print('process %d rate %d: %.0f s' % (proc, rate, secs), flush=True)
            for (p, q), row in cells.items():
                table[(proc, rate, p, q)] = row
        before = 0
        for proc, rate in tasks:
            before += monotone_violations(table, proc, rate)
        refits = sum(make_monotone(table, proc, rate, log) for proc, rate in tasks)
        after = sum(monotone_violations(table, proc, rate) for proc, rate in tasks)
        for line in log:
            print(line)
        print('monotonicity: %d violations before, %d refits, %d after' % (before, refits,
                                                                            after))
        sample = [table[k] for k in sorted(table) if (k[2], k[3]) in DE_CELLS]
        lower = 0
        for key, new in pool.imap_unordered(de_cell, sample):
            if new is not None and new['Q'] < table[key]['Q'] * (1 - 1e-12):
                print('differential evolution found process %d rate %d (%d, %d) lower: %.17g '
                      'against %.17g' % (key + (new['Q'], table[key]['Q'])))
                table[key] = new
                lower += 1
        print('differential evolution over the box in %d cells: %d lower by more than 1e-12'
              % (len(sample), lower))
        if lower:
            log.clear()
            refits = sum(make_monotone(table, proc, rate, log) for proc, rate in tasks)
            for line in log:
                print(line)
            after = sum(monotone_violations(table, proc, rate) for proc, rate in tasks)
            print('monotonicity again: %d refits, %d violations after' % (refits, after))
        rows = [table[k] for k in sorted(table)]
        for proc, rate, p, q, (v, err), smallest in pool.imap_unordered(mp_check_row, rows, 4):
            table[(proc, rate, p, q)]['Q_mp'] = v
            table[(proc, rate, p, q)]['Q_mp_err'] = err
            table[(proc, rate, p, q)]['alpha_root'] = smallest
    report(table)
    merged = read_csv(CSV_PATH)
    merged = {k: v for k, v in merged.items() if k[1] not in rates}
    merged.update(table)
    write_csv(merged, CSV_PATH)
    print('wrote %d rows to %s in %.0f s' % (len(merged), CSV_PATH, time.time() - t_start))


def monotone_violations(table, proc, rate):
    n = 0
    for p in range(MAX_ORDER + 1):
        for q in range(MAX_ORDER + 1):
            for pp, qq in ((p - 1, q), (p, q - 1)):
                if pp >= 0 and qq >= 0 and table[(proc, rate, p, q)]['Q'] > \
                        table[(proc, rate, pp, qq)]['Q']:
                    n += 1
    return n


def report(table):
    worst = max(table.values(), key=lambda r: abs(r['Q'] - r['Q_mp']) / r['Q_mp'])
    rel = abs(worst['Q'] - worst['Q_mp']) / worst['Q_mp']
    print('long double vs mpmath: worst relative difference %.2e at process %d rate %d '
          '(%d, %d), Q %.6e' % (rel, worst['process'], worst['rate'], worst['p'], worst['q'],
                                worst['Q']))
    bad = [r for r in table.values() if abs(r['Q'] - r['Q_mp']) > 1e-9 * r['Q_mp']]
    for r in bad:
        print('  disagreement above 1e-9: process %d rate %d (%d, %d) Q %.17g mp %.17g '
              '(mpmath error estimate %.1e)' % (r['process'], r['rate'], r['p'], r['q'],
                                                r['Q'], r['Q_mp'], r.get('Q_mp_err', 0)))
    print('rows beyond 1e-9: %d' % len(bad))
    root = min(table.values(), key=lambda r: r.get('alpha_root', math.inf))
    print('stationarity: the smallest modulus of a root of alpha is %.6f (process %d rate %d '
          '(%d, %d)); mu is invertible by construction (box parameters)'
          % (root['alpha_root'], root['process'], root['rate'], root['p'], root['q']))
    on = sum(1 for r in table.values() if r['on_circle'])
    print('%d of %d minima have a zero of mu within %.0e of the unit circle'
          % (on, len(table), ON_CIRCLE))
    print('white noise (0, 0) gives Q = 1: worst |Q - 1| = %.1e' % max(
        abs(r['Q'] - 1) for r in table.values() if r['p'] == 0 and r['q'] == 0))
    for proc in (0, 1):
        g0 = float(1 / gamma0(proc))
        cells = [r for r in table.values() if r['process'] == proc and r['rate'] == 1 and
                 r['p'] >= 2 and (proc == 0 or r['q'] >= 1)]
        if cells:
            dev = max(abs(r['Q'] - g0) / g0 for r in cells)
            print('rate 1, process %d within the model class (%d cells): 1 / gamma(0) = '
                  '%.17g, worst relative deviation %.1e' % (proc, len(cells), g0, dev))
            # Kolmogorov-Szego: at rate 1 no model predicts better than the process's own
            # innovations, so no cell may lie below 1 / gamma(0).
            below = [r for r in table.values() if r['process'] == proc and r['rate'] == 1
                     and r['Q'] < g0 * (1 - 1e-15)]
            print('rate 1, process %d: %d cells below 1 / gamma(0)' % (proc, len(below)))
            extra = [r for r in table.values() if r['process'] == proc and r['rate'] == 1 and
                     r['p'] == 8 and r not in cells]
            for r in extra:
                print('  rate 1, process %d (8, %d), outside the class: Q / (1 / gamma(0)) '
                      '- 1 = %.3e' % (proc, r['q'], r['Q'] / g0 - 1))
    row = fit_cell('white', 2, 1, 0, {}, np.random.default_rng(0))
    print('white noise at rate 2 as AR(1): alpha_1 = %.17g (-2/pi = %.17g), Q = %.17g '
          '(1 - 4/pi^2 = %.17g)' % (row['alpha'][0], -2 / math.pi, row['Q'],
                                    1 - 4 / math.pi ** 2))


if __name__ == '__main__':
    main()
