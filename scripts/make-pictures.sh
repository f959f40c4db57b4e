#!/usr/bin/env bash
# Makes the README's pictures again from real runs: the built program is typed the typical
# experiment (once as it starts by default, once with --fit=likelihood) and the autocorrelation
# figures under Xvfb (build/kaldervine_pictures), each figure's window is captured while it
# waits for RETURN, and each figure file the runs wrote is rendered by Ghostscript as printed.
# Writes docs/pictures/screen-*.png, print-*.png, results.txt and results-likelihood.txt;
# cairo-*.png: the typical experiment typed once more with its figure files named .png, as
# the program writes them at 300 dpi; and the sweep figure of docs/typical.toml (a run of
# `kaldervine run`), sweep.png, by pdftoppm.
# Needs Xvfb, xvfb-run, xwd, xwininfo, gs and pdftoppm (scripts/setup-debian.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
resolution=150  # dots per inch of the printed figures
margin=12       # points around a figure's bounding box: wide axis numbers reach past it
pictures=docs/pictures

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target kaldervine kaldervine_pictures -j4

# A short folder for the runs' files: the program takes their names as typed lines.
work="$(mktemp -d /tmp/kaldervine-pictures-XXXXXX)"
trap 'rm -rf "$work"' EXIT
build/kaldervine_pictures "$work"

# The page of a figure file cropped to its %%BoundingBox (points) and the margin: the page is
# made that size, and every page moved by its lower-left corner when it is set up.
render() {
  local figure="$1" output="$2" llx lly urx ury
  read -r llx lly urx ury < <(sed -n 's/^%%BoundingBox: *\(-*[0-9]*\) \+\(-*[0-9]*\) \+\(-*[0-9]*\) \+\(-*[0-9]*\).*/\1 \2 \3 \4/p' "$figure" | head -n 1)
  llx=$((llx - margin)) lly=$((lly - margin)) urx=$((urx + margin)) ury=$((ury + margin))
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r"$resolution" \
    -dTextAlphaBits=4 -dGraphicsAlphaBits=4 \
    -dDEVICEWIDTHPOINTS=$((urx - llx)) -dDEVICEHEIGHTPOINTS=$((ury - lly)) -dFIXEDMEDIA \
    -sOutputFile="$output" -c "<</Install {$((-llx)) $((-lly)) translate}>> setpagedevice" -f "$figure"
}

mkdir -p "$pictures"
rm -f "$pictures"/screen-*.png "$pictures"/print-*.png "$pictures"/cairo-*.png "$pictures"/results*.txt
cp "$work"/screen-*.png "$work"/results*.txt "$pictures"/
for figure in "$work"/*.ps; do
  name="$(basename "$figure" .ps)"
  render "$figure" "$pictures/print-${name//_/-}.png"
done
build/kaldervine run docs/typical.toml -o "$work/sweep.json" --figure "$work/sweep.pdf"
pdftoppm -png -r 110 -singlefile "$work/sweep.pdf" "$pictures/sweep"
# The PNG forms from a real run of the typical experiment, in a folder of their own.
program="$(pwd)/build/kaldervine"
mkdir -p "$work/cairo"
sed -e 's/^\(spectrum\|misspecified-spectrum\|pole-zero\)\.ps$/\1.png/' docs/typical-experiment.txt \
  >"$work/cairo/answers.txt"
(cd "$work/cairo" && xvfb-run -a "$program" <answers.txt >/dev/null)
for name in spectrum misspecified-spectrum pole-zero; do
  cp "$work/cairo/$name.png" "$pictures/cairo-$name.png"
done
ls -l "$pictures"
