#!/usr/bin/env bash
# The backtest's page as a browser draws it: headless Chromium renders the page of the fixture
# races to a PNG, kept under the build folder for a person to look at, which must be the size
# asked for and not blank. Skipped, saying so, where Chromium is not installed.
#
# Usage: backtest_page.sh DORB_BINARY SOURCE_DIR
set -euo pipefail

build_dir=$(dirname "$(realpath "$1")")
source_dir=$2
browser=$(command -v chromium || true)
if [ -z "$browser" ]; then
  echo "backtest_page: skipped: chromium is not installed (scripts/install-test-deps installs it)"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir/tests/backtest/races" "$work/races"
printf 'AQU Aqueduct\nBEL Belmont Park\n' >"$work/DORB.trk"
(cd "$work" && "$build_dir/dorb-backtest" --all --by track --by field --html page.html \
  races/AQU34134.01 races/AQU34134.02 races/BEL34135.03 races/BEL34135.04 >/dev/null)

png="$build_dir/backtest-page.png"
pdf="$work/page.pdf"
rm -f "$png"
width=1280
height=3000
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --hide-scrollbars "--user-data-dir=$work/profile")
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
browse() {
  timeout 120 "$browser" "${flags[@]}" "$@" "file://$work/page.html" >>"$work/chromium.log" 2>&1
}
if ! browse "--window-size=$width,$height" "--screenshot=$png" || [ ! -s "$png" ] ||
  ! browse --no-pdf-header-footer "--print-to-pdf=$pdf" || [ ! -s "$pdf" ]; then
  echo "backtest_page: chromium drew no PNG or PDF" >&2
  cat "$work/chromium.log" >&2
  exit 1
fi

# Printed, the tables fill the first page and each chart one of its own.
charts=$(grep -c '<svg' "$work/page.html")
pages=$(python3 -c 'import re, sys; print(len(re.findall(rb"/Type\s*/Page[^s]", open(sys.argv[1], "rb").read())))' "$pdf")
if [ "$pages" -ne $((charts + 1)) ]; then
  echo "backtest_page: $charts charts printed on $pages pages" >&2
  exit 1
fi

python3 - "$png" "$width" "$height" <<'PYTHON'
import struct, sys, zlib

path, want_width, want_height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = open(path, "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
chunks, at = {}, 8
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    chunks.setdefault(kind, []).append(data[at + 8:at + 8 + length])
    at += 12 + length
width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"][0])
assert (width, height) == (want_width, want_height), f"drawn {width}x{height}"
assert depth == 8 and colour in (2, 6) and interlace == 0, "an unexpected PNG layout"
channels = 3 if colour == 2 else 4
raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
stride = width * channels
rows, previous, at = [], bytearray(stride), 0
for _ in range(height):
    kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
    at += 1 + stride
    for i in range(stride):
        left = line[i - channels] if i >= channels else 0
        up = previous[i]
        corner = previous[i - channels] if i >= channels else 0
        if kind == 1:
            line[i] = (line[i] + left) & 255
        elif kind == 2:
            line[i] = (line[i] + up) & 255
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    rows.append(line)
    previous = line
background = bytes(rows[0][:3])
drawn = sum(1 for line in rows for x in range(0, stride, channels)
            if bytes(line[x:x + 3]) != background)
share = drawn / (width * height)
# Tables, bars and lines cover a few percent of the page; a blank or failed page covers none.
assert share > 0.01, f"only {share:.2%} of the page is drawn"
print(f"backtest_page: ok, {share:.1%} of {width}x{height} drawn, kept in {path}")
PYTHON
