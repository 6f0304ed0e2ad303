#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares two pictures of one printed page, the file road's and a printer's, as ink.

    compare_sheets.py EXPECTED.pgm ACTUAL.pgm [DIFFERENCE.pgm]

Both are grey pictures (binary PGM) of the page at one resolution; a pixel darker than
half-grey is ink. Each picture is cropped to its ink's bounding box and the actual one is
scaled to the expected one's box, so that a printer's margins and the page's small shift or
scale do not count. The expected picture is then cut into its text lines (bands of rows with
ink) and each line into its pieces (columns of ink between blank columns: words, or letters
that do not join). Every line is found in the actual picture within a few rows of its place,
and every piece within a few columns; a piece's ink and the actual ink there must match within
RADIUS pixels. A printer's device draws a text size a little larger or smaller than the PDF
does (TrueType sizes rounded to whole pixels of the device), so pieces of a line may drift
apart by a small share of their distance; a word moved by a space, a colon carried to the
line's other end, or a line wrapped or ordered otherwise moves pieces against their
neighbours by far more, or leaves ink unmatched.

Prints what differs, and fails (status 1) if anything does. DIFFERENCE.pgm, if named, shows
the expected ink grey and the unmatched ink black.
"""

import sys

INK = 200  # darker than this is ink: any of the sheet's colours, not white
RADIUS = 1  # pixels an ink pixel may lie from its match
SIZE_LIMIT = 0.03  # the ink boxes' widths and heights may differ by this share
LINE_SHIFT = 4  # rows a line may lie from its place once the boxes are scaled
PIECE_SHIFT = 10  # columns a piece may lie from its place
GAP = 2  # blank columns that part two pieces of a line
LINE_LIMIT = 0.05  # the share of a line's ink that may be unmatched
PIECE_LIMIT = 0.35  # the share of a piece's ink that may be unmatched
SMALL_PIECE = 12  # pixels of ink below which a piece (a dot) is judged with its line only
DRIFT = 0.015  # two pieces may drift apart by this share of their distance
JUMP = 3  # and by this many columns more
STRAY_LIMIT = 0.002  # the share of the page's ink that may lie where no piece is


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at : at + 1].isspace():
            at += 1
        if data[at : at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        start = at
        while at < len(data) and not data[at : at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    if fields[0] != b"P5" or int(fields[3]) > 255:
        sys.exit(f"{path}: not an 8-bit binary PGM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1 : at + 1 + width * height]
    if len(pixels) != width * height:
        sys.exit(f"{path}: cut short")
    table = bytes(0x31 if v < INK else 0x30 for v in range(256))
    rows = []
    for y in range(height):
        text = pixels[y * width : (y + 1) * width].translate(table)[::-1]  # column 0 lowest
        rows.append(int(text, 2) if b"1" in text else 0)
    return width, rows


def box(rows):
    ys = [y for y, r in enumerate(rows) if r]
    if not ys:
        return None
    left = min((r & -r).bit_length() - 1 for r in rows if r)
    right = max(r.bit_length() - 1 for r in rows if r)
    return left, ys[0], right, ys[-1]


def crop(rows, b):
    left, top, right, bottom = b
    mask = (1 << (right - left + 1)) - 1
    return [(r >> left) & mask for r in rows[top : bottom + 1]]


def scale(rows, width, to_width, to_height):
    """Nearest-neighbour scaling of a picture width wide to to_width x to_height."""
    height = len(rows)
    columns = [min(width - 1, (x * width + width // 2) // to_width) for x in range(to_width)]
    out = []
    for y in range(to_height):
        r = rows[min(height - 1, (y * height + height // 2) // to_height)]
        if r:
            text = bin(r)[2:].zfill(width)[::-1]  # text[x] is column x
            r = int("".join(text[c] for c in columns)[::-1], 2)
        out.append(r)
    return out


def grow(rows, radius):
    """Each ink pixel widened to a square of side 2 * radius + 1."""
    wide = []
    for r in rows:
        g = r
        for d in range(1, radius + 1):
            g |= (r << d) | (r >> d)
        wide.append(g)
    return [
        _or(wide[max(0, y - radius) : y + radius + 1]) for y in range(len(rows))
    ]


def _or(rows):
    g = 0
    for r in rows:
        g |= r
    return g


def runs(bits_set, gap):
    """The runs of set bits of an integer, as (first, last), split at gap or more clear bits."""
    found, x = [], 0
    while bits_set >> x:
        rest = bits_set >> x
        start = x + (rest & -rest).bit_length() - 1
        end = start
        while True:
            ahead = bits_set >> (end + 1)
            if not ahead:
                break
            next_set = end + 1 + (ahead & -ahead).bit_length() - 1
            if next_set - end - 1 >= gap:
                break
            end = next_set
            while bits_set >> (end + 1) & 1:
                end += 1
        found.append((start, end))
        x = end + 1
    return found


def shifted(r, dx):
    """A row moved dx columns to the left (its column x + dx at x)."""
    return r >> dx if dx >= 0 else r << -dx


def unmatched(expected, actual, near_expected, near_actual, mask):
    missing = extra = ink = 0
    for e, a, ne, na in zip(expected, actual, near_expected, near_actual):
        e &= mask
        a &= mask
        ink += e.bit_count() + a.bit_count()
        missing += (e & ~na).bit_count()
        extra += (a & ~ne).bit_count()
    return missing, extra, ink


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: compare_sheets.py EXPECTED.pgm ACTUAL.pgm [DIFFERENCE.pgm]")
    _, expected = read_pgm(sys.argv[1])
    _, actual = read_pgm(sys.argv[2])
    expected_box, actual_box = box(expected), box(actual)
    if expected_box is None or actual_box is None:
        print("FAIL: a page without ink:", "expected" if expected_box is None else "actual")
        return 1
    expected, actual = crop(expected, expected_box), crop(actual, actual_box)
    width = expected_box[2] - expected_box[0] + 1
    height = len(expected)
    from_width, from_height = actual_box[2] - actual_box[0] + 1, len(actual)
    failures = []
    for what, a, b in (("width", from_width, width), ("height", from_height, height)):
        if abs(a - b) > SIZE_LIMIT * b:
            failures.append(f"the ink's {what} is {a} pixels, not {b}")
    actual = scale(actual, from_width, width, height)
    near_expected, near_actual = grow(expected, RADIUS), grow(actual, RADIUS)

    lines = runs(int("".join("1" if r else "0" for r in reversed(expected)), 2), 1)
    taken = [0] * height  # per actual row, the columns some piece took
    difference = [0] * height
    ink_all = unmatched_all = 0
    worst_line = worst_jump = 0.0
    for number, (top, bottom) in enumerate(lines, 1):
        e_rows = expected[top : bottom + 1]
        ne_rows = near_expected[top : bottom + 1]

        def at(dy, dx):
            rows = range(top + dy, bottom + dy + 1)
            return ([shifted(actual[y], dx) if 0 <= y < height else 0 for y in rows],
                    [shifted(near_actual[y], dx) if 0 <= y < height else 0 for y in rows])

        def line_cost(d):
            a_rows, na_rows = at(d, 0)
            missing, extra, _ = unmatched(e_rows, a_rows, ne_rows, na_rows, (1 << width) - 1)
            return missing + extra, abs(d)

        dy = min(range(-LINE_SHIFT, LINE_SHIFT + 1), key=line_cost)
        pieces = runs(_or(e_rows), GAP)
        missing_line = extra_line = ink_line = 0
        placed = []  # (centre, dx, left, right) of each piece, right to left
        previous = 0
        for left, right in reversed(pieces):
            mask = ((1 << (right - left + 1)) - 1) << left
            best = None
            for dx in range(-PIECE_SHIFT, PIECE_SHIFT + 1):
                a_rows, na_rows = at(dy, dx)
                missing, extra, ink = unmatched(e_rows, a_rows, ne_rows, na_rows, mask)
                key = (missing + extra, abs(dx - previous))
                if best is None or key < best[0]:
                    best = (key, dx, missing, extra, ink)
            _, dx, missing, extra, ink = best
            previous = dx
            placed.append(((left + right) / 2, dx, left, right))
            missing_line, extra_line, ink_line = missing_line + missing, extra_line + extra, ink_line + ink
            if ink >= SMALL_PIECE and (missing + extra) > PIECE_LIMIT * ink:
                failures.append(f"line {number} (rows {top}-{bottom}), columns {left}-{right}: "
                                f"{100 * (missing + extra) / ink:.0f}% of the piece's ink unmatched")
            a_rows, na_rows = at(dy, dx)
            for i, y in enumerate(range(top, bottom + 1)):
                difference[y] |= ((e_rows[i] & ~na_rows[i]) | (a_rows[i] & ~ne_rows[i])) & mask
                if 0 <= y + dy < height:
                    taken[y + dy] |= shifted(mask, -dx)
        for (x1, dx1, l1, r1), (x2, dx2, l2, r2) in zip(placed, placed[1:]):
            allowed = JUMP + DRIFT * abs(x1 - x2)
            worst_jump = max(worst_jump, abs(dx1 - dx2) / allowed)
            if abs(dx1 - dx2) > allowed:
                failures.append(f"line {number} (rows {top}-{bottom}): the pieces at columns "
                                f"{l2}-{r2} and {l1}-{r1} lie {dx1 - dx2:+d} columns from their "
                                "distance apart")
        share = (missing_line + extra_line) / ink_line if ink_line else 0.0
        worst_line = max(worst_line, share)
        ink_all += ink_line
        unmatched_all += missing_line + extra_line
        if share > LINE_LIMIT:
            failures.append(f"line {number} (rows {top}-{bottom}): {100 * share:.1f}% of its ink "
                            f"unmatched ({missing_line} pixels missing, {extra_line} extra)")
    # Ink of the actual picture that no piece took: moved far, or added.
    stray = 0
    near_taken = grow(taken, RADIUS)
    for y in range(height):
        left_over = actual[y] & ~near_taken[y]
        stray += left_over.bit_count()
        difference[y] |= left_over
    if stray > STRAY_LIMIT * max(1, ink_all):
        failures.append(f"{stray} pixels of ink where the expected page has none")

    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(lines)} lines, ink boxes {width}x{height} and {from_width}x{from_height}; "
          f"worst line {100 * worst_line:.1f}% unmatched, page "
          f"{100 * unmatched_all / max(1, ink_all):.1f}%, {stray} pixels stray; "
          f"largest drift {100 * worst_jump:.0f}% of the allowed")
    if len(sys.argv) == 4:
        with open(sys.argv[3], "wb") as f:
            f.write(b"P5\n%d %d\n255\n" % (width, height))
            for y in range(height):
                marks = bin(difference[y])[2:].zfill(width)[::-1][:width]
                ink = bin(expected[y])[2:].zfill(width)[::-1][:width]
                f.write(bytes(0 if m == "1" else 190 if i == "1" else 255
                              for m, i in zip(marks, ink)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
