#!/usr/bin/python3
"""Writes tests/numerics/fit/whittle_minimum_table.h, the likelihood fit's table of reference minima,
from tools/whittle_minimum_reference.csv (made by tools/whittle_minimum_reference.py).

Every row's Q there is the Whittle objective of a model written in the CSV, checked by mpmath at
30 digits, so no true minimum lies above it. For the pure autoregressions (q = 0) the minimum is
known exactly: the prediction error of order p of the sampled process, by Levinson-Durbin on
its autocovariances. Those rows are computed here at 40 digits with mpmath (the autocovariances
by mpmath.quad of the rational spectrum, split at the pole argument pi / 6), because the
search's double and x87 precision solve of their Toeplitz systems (conditions up to 1e13 at
rates 6 to 8) leaves Q there up to several hundred times too high.

Needs /usr/bin/python3 with mpmath (Debian: python3-mpmath). About a minute.
Run: /usr/bin/python3 tools/whittle_minimum_table.py
"""
import csv
import os

import mpmath as mp

HERE = os.path.dirname(os.path.abspath(__file__))
CSV_PATH = os.path.join(HERE, 'whittle_minimum_reference.csv')
TABLE_PATH = os.path.join(HERE, '..', 'tests', 'numerics', 'fit', 'whittle_minimum_table.h')

mp.mp.dps = 40
POLES = [1, -2 * mp.mpf('0.9') * mp.cos(mp.pi / 6), mp.mpf('0.81')]
PROCESSES = [([1], POLES), ([1, mp.mpf('0.5')], POLES)]


def squared_gain(c, u):
    z = mp.expj(u)
    return abs(sum(ck * z**k for k, ck in enumerate(c)))**2


def autoregressive_minima(process):
    """{(rate, p): Q} for p = 0..8 at rates 1..8."""
    m, a = PROCESSES[process]
    f = lambda u: squared_gain(m, u) / squared_gain(a, u)
    points = [0, mp.pi / 6 - mp.mpf('0.3'), mp.pi / 6 - mp.mpf('0.1'), mp.pi / 6,
              mp.pi / 6 + mp.mpf('0.1'), mp.pi / 6 + mp.mpf('0.3'), mp.pi]
    total = mp.quad(f, points)
    minima = {}
    for rate in range(1, 9):
        # rho(k) of the sampled process: the integral of r f(r w) cos(k w) over |w| <= pi / r
        # is that of f(u) cos(k u / r) over |u| <= pi.
        rho = [mp.quad(lambda u: f(u) * mp.cos(k * u / rate), points) / total for k in range(9)]
        operator = [mp.mpf(1)]
        error = rho[0]
        minima[(rate, 0)] = error
        for p in range(1, 9):
            kappa = -sum(operator[j] * rho[p - j] for j in range(p)) / error
            operator = [operator[j] + kappa * (operator[p - j] if p - j < len(operator) else 0)
                        for j in range(p)] + [kappa]
            error *= 1 - kappa * kappa
            minima[(rate, p)] = error
    return minima


def main():
    exact = {process: autoregressive_minima(process) for process in range(2)}
    rows = []
    with open(CSV_PATH) as f:
        for row in csv.DictReader(f):
            process, rate, p, q = (int(row[k]) for k in ('process', 'rate', 'p', 'q'))
            minimum = float(row['Q'])
            if q == 0:
                minimum = float(exact[process][(rate, p)])
            rows.append((process, rate, p, q, minimum, row['mu_zero_on_circle'] == '1'))
    with open(TABLE_PATH, 'w') as out:
        out.write('// The likelihood fit\'s reference minima: written by tools/whittle_minimum_table.py from\n'
                  '// tools/whittle_minimum_reference.csv (tools/whittle_minimum_reference.py says how\n'
                  '// those were made; the pure autoregressions are exact, at 40 digits). Do not edit.\n'
                  '#pragma once\n\n#include <cstdint>\n\nnamespace kaldervine::testing {\n\n'
                  'struct WhittleMinimum {\n'
                  '    int process;  // 0: the typical AR(2); 1: its poles with mu = (1, 0.5)\n'
                  '    std::int16_t rate;\n    std::int16_t p;\n    std::int16_t q;\n'
                  '    double minimum;\n'
                  '    bool zeroOnCircle;  // a zero of the minimiser\'s mu within 1e-6 of the circle\n'
                  '};\n\n'
                  '// clang-format off\n'
                  'inline constexpr WhittleMinimum kWhittleMinima[] = {\n')
        for process, rate, p, q, minimum, on_circle in rows:
            out.write('    {%d, %d, %d, %d, %.17g, %s},\n'
                      % (process, rate, p, q, minimum, 'true' if on_circle else 'false'))
        out.write('};\n// clang-format on\n\n}  // namespace kaldervine::testing\n')


if __name__ == '__main__':
    main()
