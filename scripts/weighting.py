#!/usr/bin/env python3
"""The figures and the plot of docs/weighting.md.

Computes, as exact fractions, each number's probability in a single draw (the generator's own:
the count of 32-bit values k that give it, over 2^32; and the law (2n - 1)/2401) and each
number's probability of being in a tip of six; checks the tip formula against brute force on
small cases; then counts the numbers of real tips from zahlwerk-tips and plots, with gnuplot, the
single-draw law beside the exact tip law and the measured frequencies, and the measured less the
exact within two standard deviations.

Usage: scripts/weighting.py [--tips build/zahlwerk-tips] [--count 10000000] [--seed 20261222]
                            [--plot docs/weighting.png] [--exact]
Prints the tables of docs/weighting.md in Markdown; --exact also prints every inclusion
probability as a fraction.
"""

import argparse
import itertools
import math
import subprocess
import sys
from fractions import Fraction

NUMBERS = 49
PICKS = 6
SQUARE = NUMBERS * NUMBERS  # 2401
VALUES = 2**32


def ceil_div(a, b):
    return -(-a // b)


def generator_counts():
    """How many k in 0 .. 2^32 - 1 draw each n: floor(sqrt(2401 k)) div 65536 + 1 = n exactly
    for k from ceil((n - 1)^2 2^32 / 2401) to ceil(n^2 2^32 / 2401) - 1."""
    first = [ceil_div(n * n * VALUES, SQUARE) for n in range(NUMBERS + 1)]
    return {n: first[n] - first[n - 1] for n in range(1, NUMBERS + 1)}


def inclusion_brute_force(weights, picks):
    """P(n in the first `picks` of successive weighted draws without replacement), summed over
    every ordered sequence of draws."""
    total = sum(weights.values())
    result = {n: Fraction(0) for n in weights}
    for sequence in itertools.permutations(weights, picks):
        probability = Fraction(1)
        left = total
        for n in sequence:
            probability *= Fraction(weights[n], left)
            left -= weights[n]
        for n in sequence:
            result[n] += probability
    return result


def inclusion(weights, picks):
    """The same by P(n in tip) = sum over sets C of the other numbers, |C| = c < picks, of
    w_n / (W - w(C)) x sum_{j=c}^{picks-1} (-1)^(j-c) binom(others - c, j - c), the sets grouped
    by their size and weight sum in a dynamic programme (the weights are small integers)."""
    total = sum(weights.values())
    others = len(weights) - 1
    coefficient = [
        sum((-1) ** (j - c) * math.comb(others - c, j - c) for j in range(c, picks))
        for c in range(picks)
    ]
    result = {}
    for n, weight in weights.items():
        # sets[c][s]: how many sets of c other numbers weigh s together.
        sets = [dict() for _ in range(picks)]
        sets[0][0] = 1
        for other, other_weight in weights.items():
            if other == n:
                continue
            for c in range(picks - 1, 0, -1):
                for s, ways in sets[c - 1].items():
                    sets[c][s + other_weight] = sets[c].get(s + other_weight, 0) + ways
        result[n] = sum(
            coefficient[c] * ways * Fraction(weight, total - s)
            for c in range(picks)
            for s, ways in sets[c].items()
        )
    return result


def check_formula():
    for weights, picks in (({n: 2 * n - 1 for n in range(1, 8)}, 3),
                           ({n: n * n for n in range(1, 7)}, 4),
                           ({1: 5, 2: 1, 3: 2, 4: 7, 5: 3}, 2)):
        brute = inclusion_brute_force(weights, picks)
        formula = inclusion(weights, picks)
        if brute != formula or sum(formula.values()) != picks:
            sys.exit(f"the inclusion formula disagrees with brute force for {weights}, {picks}")


def measure(tips, count, seed):
    output = subprocess.run([tips, str(count), str(seed)], check=True, capture_output=True,
                            text=True).stdout
    held = {}
    for line in output.splitlines():
        n, times = line.split()
        held[int(n)] = int(times)
    return held


def deviation(n, exact, held, count):
    """How far the measured count of n lies from the expected, in standard deviations."""
    p = exact[n]
    return (held[n] - count * float(p)) / math.sqrt(count * float(p * (1 - p)))


def plot(path, exact, held, count):
    """Two panels over the numbers 1 to 49: above, the probability that a single draw yields n
    beside the probability that a tip holds n, with the measured share of tips; below, the
    measured share less the exact one, within the band of two standard deviations of a count of
    `count` tips."""
    rows = []
    for n in range(1, NUMBERS + 1):
        p = float(exact[n])
        sigma = math.sqrt(p * (1 - p) / count)
        rows.append(f"{n} {(2 * n - 1) / SQUARE!r} {p!r} {held[n] / count!r} {sigma!r}")
    data = "\n".join(rows)
    script = f"""
set terminal pngcairo size 900,760 font "Liberation Sans,11"
set output "{path}"
set multiplot layout 2,1 margins 0.1,0.97,0.08,0.93 spacing 0,0.09 \\
    title "How often Zahlwerk draws each number" font "Liberation Sans,14"
set xrange [0:50]
set xtics 1,4,49 nomirror
set ytics nomirror
set grid
set xlabel "number n"
set ylabel "probability (%)"
set format y "%.0f"
set key top left
plot $values using 1:($3*100) with lines lw 2 lc rgb "#1f4fbf" title "a tip of six holds n (exact)", \\
     "" using 1:($4*100) with points pt 7 ps 0.7 lc rgb "#c0201a" title "share of {count:,} tips that held n", \\
     "" using 1:($2*100) with lines lw 2 dt 2 lc rgb "#2a8a2a" title "a single draw yields n: (2n - 1) / 2401"
set ylabel "measured - exact (percentage points)"
set format y "%.2f"
set key bottom left
plot $values using 1:(-200*$5):(200*$5) with filledcurves fc rgb "#d8d8e8" title "two standard deviations", \\
     "" using 1:(($4-$3)*100) with points pt 7 ps 0.7 lc rgb "#c0201a" title "measured share less the exact", \\
     0 lc rgb "black" notitle
unset multiplot
"""
    subprocess.run(["gnuplot"], input=f"$values << EOD\n{data}\nEOD\n{script}", check=True,
                   text=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tips", default="build/zahlwerk-tips")
    parser.add_argument("--count", type=int, default=10_000_000)
    parser.add_argument("--seed", type=int, default=20261222)
    parser.add_argument("--plot", default="docs/weighting.png")
    parser.add_argument("--exact", action="store_true")
    arguments = parser.parse_args()

    check_formula()
    counts = generator_counts()
    assert sum(counts.values()) == VALUES
    assert all(abs(counts[n] * SQUARE - (2 * n - 1) * VALUES) < SQUARE for n in counts)
    weights = {n: 2 * n - 1 for n in range(1, NUMBERS + 1)}
    exact = inclusion(weights, PICKS)
    assert sum(exact.values()) == PICKS
    held = measure(arguments.tips, arguments.count, arguments.seed)
    assert sum(held.values()) == PICKS * arguments.count

    print("| n | k that draw n | single draw, generator | single draw, (2n − 1)/2401 | in a tip, exact "
          f"| in {arguments.count:,} tips | deviation / σ |")
    print("|---|---|---|---|---|---|---|")
    deviations = {}
    for n in range(1, NUMBERS + 1):
        p = exact[n]
        deviations[n] = deviation(n, exact, held, arguments.count)
        print(f"| {n} | {counts[n]:,} | {counts[n] / VALUES:.10f} | {(2 * n - 1) / SQUARE:.10f} "
              f"| {float(p):.10f} | {held[n] / arguments.count:.7f} | {deviations[n]:+.2f} |")
    high = sum(exact[n] for n in range(25, NUMBERS + 1)) / PICKS
    print()
    print(f"49 in a tip over 1 in a tip: {float(exact[49] / exact[1]):.6f}")
    print(f"single draw, 49 over 1: generator {counts[49] / counts[1]:.6f}, law 97")
    print(f"share of 25..49 among tip numbers: {float(high):.10f}")
    print(f"largest |deviation| / sigma: {max(abs(d) for d in deviations.values()):.2f}, "
          f"sum of squares: {sum(d * d for d in deviations.values()):.1f} (49 numbers)")
    if arguments.exact:
        for n in range(1, NUMBERS + 1):
            print(f"P({n} in tip) = {exact[n]}")
    plot(arguments.plot, exact, held, arguments.count)


if __name__ == "__main__":
    main()
