#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the game's pictures as SVG files next to this script.

    python3 resources/art/generate_art.py

The build does not run this script: the SVG files it writes are committed and
compiled in as Qt resources. Edit the drawing here, run the script, commit both.

Ids: 1..20 Ace, Ten, Jack, Queen, King of clubs, diamonds, hearts, spades;
21 Joker; 22 card back (all 71 x 96); 23..27 portraits of seats 0..4; 28 money;
29 envelope (32 x 32, transparent); tarv.svg the application icon.

Only plain shapes, paths and transforms are used, because Qt's SVG
renderer implements SVG Tiny 1.2 (no filters, no clip paths, no patterns).
Letters are stroked paths so that nothing depends on installed fonts.
"""

import math
import os

CARD_W, CARD_H = 71, 96
CX, CY = CARD_W / 2, CARD_H / 2

RED = "#c8102e"
BLACK = "#161616"
GOLD = "#f2c12e"
GOLD_DARK = "#8a6200"
SKIN = "#f7d3b0"
SKIN_LINE = "#7a4a28"
INK = "#2b2118"

CLUBS, DIAMONDS, HEARTS, SPADES = range(4)
SUIT_NAMES = ("clubs", "diamonds", "hearts", "spades")
SUIT_COLOUR = (BLACK, RED, RED, BLACK)
# Robe and trim colours of the court cards, so that the twelve faces differ.
COURT_MAIN = ("#1d1d2b", "#c8102e", "#b3122b", "#16161e")
COURT_TRIM = ("#2f7d3b", "#e58a00", "#2a56b0", "#6a3fa0")


def n(x):
    """Short decimal for coordinates."""
    s = f"{x:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(*xy):
    return " ".join(f"{n(x)},{n(y)}" for x, y in xy)


def document(width, height, body):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
        f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
        f"{body}</svg>\n"
    )


# --- suit pips: paths in a box from -1 to 1, pointing up -------------------

def circle_path(cx, cy, r):
    return (f"M{n(cx - r)},{n(cy)} a{n(r)},{n(r)} 0 1,0 {n(2 * r)},0 "
            f"a{n(r)},{n(r)} 0 1,0 {n(-2 * r)},0 Z")


PIP_PATH = {
    CLUBS: " ".join([
        circle_path(0, -0.5, 0.42),
        circle_path(-0.5, 0.16, 0.42),
        circle_path(0.5, 0.16, 0.42),
        circle_path(0, 0.02, 0.24),
        "M-0.09,0 C-0.09,0.55 -0.2,0.85 -0.42,1 L0.42,1 C0.2,0.85 0.09,0.55 0.09,0 Z",
    ]),
    DIAMONDS: ("M0,-1 C0.22,-0.64 0.46,-0.3 0.74,0 C0.46,0.3 0.22,0.64 0,1 "
               "C-0.22,0.64 -0.46,0.3 -0.74,0 C-0.46,-0.3 -0.22,-0.64 0,-1 Z"),
    HEARTS: ("M0,0.98 C-0.38,0.6 -1,0.2 -1,-0.36 C-1,-0.76 -0.72,-0.98 -0.46,-0.98 "
             "C-0.2,-0.98 -0.04,-0.8 0,-0.6 C0.04,-0.8 0.2,-0.98 0.46,-0.98 "
             "C0.72,-0.98 1,-0.76 1,-0.36 C1,0.2 0.38,0.6 0,0.98 Z"),
    SPADES: ("M0,-1 C-0.36,-0.6 -1,-0.22 -1,0.26 C-1,0.62 -0.74,0.8 -0.48,0.8 "
             "C-0.28,0.8 -0.14,0.7 -0.07,0.58 C-0.1,0.78 -0.22,0.92 -0.42,1 L0.42,1 "
             "C0.22,0.92 0.1,0.78 0.07,0.58 C0.14,0.7 0.28,0.8 0.48,0.8 "
             "C0.74,0.8 1,0.62 1,0.26 C1,-0.22 0.36,-0.6 0,-1 Z"),
}


def pip(suit, x, y, half, flip=False, colour=None, extra=""):
    """A suit sign centred at (x, y), `half` pixels from centre to top."""
    turn = " rotate(180)" if flip else ""
    fill = colour or SUIT_COLOUR[suit]
    return (f'<path transform="translate({n(x)} {n(y)}) scale({n(half)}){turn}" '
            f'fill="{fill}"{extra} d="{PIP_PATH[suit]}"/>\n')


# --- letters: stroked paths in a box 10 wide and 14 high ------------------

GLYPHS = {
    "A": (10, "M0.9,14 L5,0.6 L9.1,14 M2.6,9.2 L7.4,9.2"),
    "1": (6, "M0.8,3.2 L4,0.8 L4,14"),
    "0": (8.6, "M4.3,0.9 C1.6,0.9 0.9,3.6 0.9,7 C0.9,10.4 1.6,13.1 4.3,13.1 "
               "C7,13.1 7.7,10.4 7.7,7 C7.7,3.6 7,0.9 4.3,0.9 Z"),
    "J": (8, "M2.4,0.9 L7.2,0.9 M6,0.9 L6,10 C6,12.4 4.9,13.1 3.4,13.1 "
             "C1.9,13.1 0.9,12.2 0.9,10.2"),
    "Q": (10, "M5,0.9 C2,0.9 0.9,3.6 0.9,7 C0.9,10.4 2,13.1 5,13.1 "
              "C8,13.1 9.1,10.4 9.1,7 C9.1,3.6 8,0.9 5,0.9 Z M6,10.4 L9.4,14.4"),
    "K": (9.6, "M1.2,0 L1.2,14 M9,0.4 L1.2,8.6 M4.2,5.6 L9.2,14"),
    "O": (10, "M5,0.9 C2,0.9 0.9,3.6 0.9,7 C0.9,10.4 2,13.1 5,13.1 "
              "C8,13.1 9.1,10.4 9.1,7 C9.1,3.6 8,0.9 5,0.9 Z"),
    "E": (8.4, "M8,0.9 L1.2,0.9 L1.2,13.1 L8,13.1 M1.2,7 L6.8,7"),
    "R": (9.2, "M1.2,14 L1.2,0.9 L5.2,0.9 C7.6,0.9 8.6,2.2 8.6,4 "
               "C8.6,5.8 7.6,7.1 5.2,7.1 L1.2,7.1 M5,7.1 L8.9,14"),
}
GLYPH_GAP = 1.0
GLYPH_STROKE = 2.5


def word_width(text):
    return sum(GLYPHS[c][0] for c in text) + GLYPH_GAP * (len(text) - 1)


def word(text, x, y, scale, colour, stroke=GLYPH_STROKE):
    """Letters side by side, top-left of the first at (x, y)."""
    out, pos = [], 0.0
    for c in text:
        w, d = GLYPHS[c]
        out.append(f'<path transform="translate({n(pos)} 0)" d="{d}"/>')
        pos += w + GLYPH_GAP
    return (f'<g transform="translate({n(x)} {n(y)}) scale({n(scale)})" fill="none" '
            f'stroke="{colour}" stroke-width="{n(stroke)}" stroke-linecap="butt" '
            f'stroke-linejoin="miter">{"".join(out)}</g>\n')


# --- card frame and corner indices -----------------------------------------

RADIUS = 3.5


def card_blank(fill="#ffffff"):
    return (f'<rect x="0.5" y="0.5" width="{CARD_W - 1}" height="{CARD_H - 1}" '
            f'rx="{RADIUS}" ry="{RADIUS}" fill="{fill}" stroke="#5c5c5c" stroke-width="1"/>\n')


INDEX_SCALE = 0.62
INDEX_X, INDEX_Y = 3.5, 4.0


def corner_index(rank_text, suit):
    colour = SUIT_COLOUR[suit]
    w = word_width(rank_text) * INDEX_SCALE
    centre = INDEX_X + 3.1
    x = max(2.0, centre - w / 2)
    one = word(rank_text, x, INDEX_Y, INDEX_SCALE, colour)
    one += pip(suit, centre, INDEX_Y + 14 * INDEX_SCALE + 6.2, 3.6)
    return one + f'<g transform="rotate(180 {n(CX)} {n(CY)})">\n{one}</g>\n'


def card(rank_text, suit, middle):
    return document(CARD_W, CARD_H, card_blank() + corner_index(rank_text, suit) + middle)


# --- Ace and Ten ------------------------------------------------------------

def ace(suit):
    if suit == SPADES:
        # The traditional ornate ace: a large spade inside a ring of small ones.
        ring = "".join(
            pip(SPADES, CX + 21 * math.sin(a), CY - 21 * math.cos(a), 2.2)
            for a in (i * math.pi / 6 for i in range(12)))
        body = (f'<circle cx="{n(CX)}" cy="{n(CY)}" r="25.5" fill="none" stroke="{GOLD_DARK}" '
                f'stroke-width="0.6"/>\n' + ring
                + pip(SPADES, CX, CY, 15.5)
                + pip(SPADES, CX, CY - 1, 4.2, colour="#ffffff"))
        return card("A", suit, body)
    return card("A", suit, pip(suit, CX, CY, 13))


TEN_COLUMNS = (22.5, 48.5)
TEN_ROWS = (17.5, 37.8, 58.2, 78.5)


def ten(suit):
    body = ""
    for y in TEN_ROWS:
        for x in TEN_COLUMNS:
            body += pip(suit, x, y, 6.2, flip=y > CY)
    for y in (27.6, 68.4):
        body += pip(suit, CX, y, 6.2, flip=y > CY)
    return card("10", suit, body)


# --- court cards: the upper half is drawn, the lower half is it turned -------

FRAME = (13.5, 6.5, 57.5, 89.5)   # left, top, right, bottom


def court(rank_text, suit, upper_half):
    left, top, right, bottom = FRAME
    trim = COURT_TRIM[suit]
    frame = (f'<rect x="{n(left)}" y="{n(top)}" width="{n(right - left)}" height="{n(bottom - top)}" '
             f'fill="#fdf6e3" stroke="{trim}" stroke-width="0.8"/>\n')
    half = upper_half(suit) + pip(suit, left + 5, top + 6, 3.4)
    figure = (half + f'<g transform="rotate(180 {n(CX)} {n(CY)})">\n{half}</g>\n'
              + f'<line x1="{n(left)}" y1="{n(CY)}" x2="{n(right)}" y2="{n(CY)}" '
              f'stroke="{trim}" stroke-width="0.8"/>\n')
    return card(rank_text, suit, frame + figure)


def face(cx, cy, rx, ry, lips=RED, lashes=False):
    eyes = "".join(f'<circle cx="{n(cx + dx)}" cy="{n(cy - 0.6)}" r="0.65" fill="{INK}"/>'
                   for dx in (-2.1, 2.1))
    if lashes:
        eyes += "".join(f'<path d="M{n(cx + dx - 1)},{n(cy - 1.9)} Q{n(cx + dx)},{n(cy - 2.6)} '
                        f'{n(cx + dx + 1)},{n(cy - 1.9)}" fill="none" stroke="{INK}" stroke-width="0.4"/>'
                        for dx in (-2.1, 2.1))
    nose = (f'<path d="M{n(cx)},{n(cy - 0.3)} L{n(cx - 0.7)},{n(cy + 1.6)} L{n(cx + 0.2)},{n(cy + 1.7)}" '
            f'fill="none" stroke="{SKIN_LINE}" stroke-width="0.4"/>')
    mouth = (f'<path d="M{n(cx - 1.4)},{n(cy + 3)} Q{n(cx)},{n(cy + 3.9)} {n(cx + 1.4)},{n(cy + 3)}" '
             f'fill="none" stroke="{lips}" stroke-width="0.7"/>')
    return (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" fill="{SKIN}" '
            f'stroke="{SKIN_LINE}" stroke-width="0.4"/>\n{eyes}{nose}{mouth}\n')


def robe(suit, neck_y, shoulder=12.5):
    """Shoulders and gown down to the card's middle line."""
    main, trim = COURT_MAIN[suit], COURT_TRIM[suit]
    l, r = CX - shoulder, CX + shoulder
    outline = (f"M{n(l)},{n(CY)} L{n(l)},{n(neck_y + 6)} Q{n(l)},{n(neck_y + 0.5)} {n(CX - 5)},{n(neck_y)} "
               f"L{n(CX + 5)},{n(neck_y)} Q{n(r)},{n(neck_y + 0.5)} {n(r)},{n(neck_y + 6)} L{n(r)},{n(CY)} Z")
    stripes = "".join(
        f'<line x1="{n(x)}" y1="{n(neck_y + 4)}" x2="{n(x)}" y2="{n(CY)}" '
        f'stroke="{trim}" stroke-width="1.6"/>' for x in (CX - 7, CX + 7))
    return (f'<path d="{outline}" fill="{main}" stroke="{INK}" stroke-width="0.5"/>\n'
            f'{stripes}\n'
            f'<rect x="{n(CX - 1.6)}" y="{n(neck_y + 2)}" width="3.2" height="{n(CY - neck_y - 2)}" '
            f'fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="0.3"/>\n')


def king(suit):
    hair = (f'<path d="M{n(CX - 6.5)},{n(19)} C{n(CX - 8)},{n(25)} {n(CX - 7)},{n(30)} {n(CX - 5)},{n(31)} '
            f'L{n(CX + 5)},{n(31)} C{n(CX + 7)},{n(30)} {n(CX + 8)},{n(25)} {n(CX + 6.5)},{n(19)} Z" '
            f'fill="#8a5a2b" stroke="{INK}" stroke-width="0.4"/>\n')
    beard = (f'<path d="M{n(CX - 5.2)},{n(24)} C{n(CX - 5)},{n(30)} {n(CX - 2)},{n(33.5)} {n(CX)},{n(34.5)} '
             f'C{n(CX + 2)},{n(33.5)} {n(CX + 5)},{n(30)} {n(CX + 5.2)},{n(24)} '
             f'C{n(CX + 3)},{n(27)} {n(CX - 3)},{n(27)} {n(CX - 5.2)},{n(24)} Z" fill="#a0682f" '
             f'stroke="{INK}" stroke-width="0.4"/>\n'
             f'<path d="M{n(CX - 3.2)},{n(26.4)} Q{n(CX)},{n(24.6)} {n(CX + 3.2)},{n(26.4)}" fill="none" '
             f'stroke="#6b4320" stroke-width="1.1"/>\n')
    crown = (f'<polygon points="{pts((CX - 7, 17.5), (CX - 7.5, 9.5), (CX - 3.8, 13.5), (CX, 7.5), (CX + 3.8, 13.5), (CX + 7.5, 9.5), (CX + 7, 17.5))}" '
             f'fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="0.5"/>\n'
             f'<rect x="{n(CX - 7.2)}" y="15.4" width="14.4" height="2.6" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="0.5"/>\n'
             + "".join(f'<circle cx="{n(CX + dx)}" cy="16.7" r="0.9" fill="{c}"/>'
                       for dx, c in ((-4.2, RED), (0, "#2a56b0"), (4.2, RED)))
             + "".join(f'<circle cx="{n(CX + dx)}" cy="{n(y)}" r="0.9" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="0.3"/>'
                       for dx, y in ((-7.5, 9.3), (0, 7.3), (7.5, 9.3))) + "\n")
    ermine = (f'<path d="M{n(CX - 13)},{n(38)} Q{n(CX)},{n(44)} {n(CX + 13)},{n(38)} L{n(CX + 11)},{n(34)} '
              f'Q{n(CX)},{n(39)} {n(CX - 11)},{n(34)} Z" fill="#ffffff" stroke="{INK}" stroke-width="0.4"/>\n'
              + "".join(f'<rect x="{n(CX + dx - 0.4)}" y="{n(37.4 + abs(dx) * -0.12)}" width="0.8" height="1.4" fill="{INK}"/>'
                        for dx in (-8, -4, 0, 4, 8)) + "\n")
    sceptre = (f'<line x1="{n(CX + 14)}" y1="{n(CY)}" x2="{n(CX + 17.5)}" y2="13" stroke="{GOLD_DARK}" stroke-width="1.4"/>\n'
               f'<line x1="{n(CX + 14)}" y1="{n(CY)}" x2="{n(CX + 17.5)}" y2="13" stroke="{GOLD}" stroke-width="0.7"/>\n'
               f'<circle cx="{n(CX + 17.7)}" cy="11.5" r="2" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="0.4"/>\n'
               f'<circle cx="{n(CX + 15.6)}" cy="37.5" r="1.7" fill="{SKIN}" stroke="{SKIN_LINE}" stroke-width="0.4"/>\n')
    return (robe(suit, 31.5) + ermine + hair + face(CX, 23.5, 5.2, 6.2) + beard + crown + sceptre)


def queen(suit):
    trim = COURT_TRIM[suit]
    veil = (f'<path d="M{n(CX - 7)},{n(15)} C{n(CX - 12)},{n(22)} {n(CX - 12)},{n(30)} {n(CX - 13)},{n(38)} '
            f'L{n(CX + 13)},{n(38)} C{n(CX + 12)},{n(30)} {n(CX + 12)},{n(22)} {n(CX + 7)},{n(15)} Z" '
            f'fill="{trim}" stroke="{INK}" stroke-width="0.4"/>\n')
    hair = (f'<path d="M{n(CX - 6.2)},{n(17)} C{n(CX - 9)},{n(24)} {n(CX - 8.5)},{n(30)} {n(CX - 6)},{n(33)} '
            f'L{n(CX + 6)},{n(33)} C{n(CX + 8.5)},{n(30)} {n(CX + 9)},{n(24)} {n(CX + 6.2)},{n(17)} Z" '
            f'fill="#e3a33a" stroke="{INK}" stroke-width="0.4"/>\n')
    tiara = (f'<path d="M{n(CX - 6)},{n(17.6)} L{n(CX - 6)},{n(14.5)} Q{n(CX - 4.5)},{n(12)} {n(CX - 3)},{n(14.5)} '
             f'Q{n(CX)},{n(9.5)} {n(CX + 3)},{n(14.5)} Q{n(CX + 4.5)},{n(12)} {n(CX + 6)},{n(14.5)} L{n(CX + 6)},{n(17.6)} Z" '
             f'fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="0.5"/>\n'
             f'<circle cx="{n(CX)}" cy="14.6" r="1.1" fill="{RED if SUIT_COLOUR[suit] == BLACK else "#2a56b0"}"/>\n'
             f'<circle cx="{n(CX)}" cy="10.4" r="0.8" fill="#ffffff" stroke="{GOLD_DARK}" stroke-width="0.3"/>\n')
    necklace = "".join(f'<circle cx="{n(CX + dx)}" cy="{n(33.6 + dx * dx * 0.03)}" r="0.6" fill="#ffffff" '
                       f'stroke="#9a9a9a" stroke-width="0.2"/>' for dx in (-4, -2, 0, 2, 4)) + "\n"
    rose = (f'<path d="M{n(CX - 13.5)},{n(44)} Q{n(CX - 15)},{n(36)} {n(CX - 16.5)},{n(30)}" fill="none" '
            f'stroke="#2f7d3b" stroke-width="0.8"/>\n'
            f'<path d="M{n(CX - 15.5)},{n(36)} Q{n(CX - 18.5)},{n(35)} {n(CX - 18)},{n(33)} Q{n(CX - 16)},{n(34)} {n(CX - 15.5)},{n(36)} Z" fill="#2f7d3b"/>\n'
            f'<circle cx="{n(CX - 16.6)}" cy="28.6" r="2.4" fill="{RED}" stroke="#7a0d1c" stroke-width="0.4"/>\n'
            f'<path d="M{n(CX - 17.6)},{n(28.4)} Q{n(CX - 16.6)},{n(27)} {n(CX - 15.6)},{n(28.8)}" fill="none" stroke="#7a0d1c" stroke-width="0.4"/>\n'
            f'<circle cx="{n(CX - 13.2)}" cy="41" r="1.7" fill="{SKIN}" stroke="{SKIN_LINE}" stroke-width="0.4"/>\n')
    return (veil + robe(suit, 33, 11.5) + necklace + hair + face(CX, 24, 4.8, 5.9, lashes=True)
            + tiara + rose)


def jack(suit):
    main, trim = COURT_MAIN[suit], COURT_TRIM[suit]
    hair = (f'<path d="M{n(CX - 6)},{n(18)} C{n(CX - 7.5)},{n(23)} {n(CX - 7.5)},{n(27)} {n(CX - 5)},{n(30)} '
            f'L{n(CX + 5)},{n(30)} C{n(CX + 7.5)},{n(27)} {n(CX + 7.5)},{n(23)} {n(CX + 6)},{n(18)} Z" '
            f'fill="#6b3e1e" stroke="{INK}" stroke-width="0.4"/>\n'
            + "".join(f'<circle cx="{n(CX + dx)}" cy="{n(y)}" r="1.5" fill="#6b3e1e" stroke="{INK}" stroke-width="0.3"/>'
                      for dx, y in ((-6.4, 28.5), (6.4, 28.5), (-7, 25), (7, 25))) + "\n")
    feather = (f'<path d="M{n(CX - 3)},{n(14)} C{n(CX - 6)},{n(10)} {n(CX - 9)},{n(8)} {n(CX - 12)},{n(9.5)} '
               f'C{n(CX - 9)},{n(10.5)} {n(CX - 7)},{n(12.5)} {n(CX - 4)},{n(16)} Z" fill="#ffffff" '
               f'stroke="{INK}" stroke-width="0.4"/>\n')
    cap = (f'<path d="M{n(CX - 8.5)},{n(18.5)} C{n(CX - 8)},{n(11)} {n(CX + 6)},{n(9)} {n(CX + 9)},{n(16)} '
           f'L{n(CX + 8)},{n(18.5)} Z" fill="{trim}" stroke="{INK}" stroke-width="0.5"/>\n'
           f'<rect x="{n(CX - 8.5)}" y="16.8" width="17" height="2.4" fill="{main}" stroke="{INK}" stroke-width="0.4"/>\n'
           f'<circle cx="{n(CX - 3)}" cy="15.2" r="1" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="0.3"/>\n')
    collar = (f'<polygon points="{pts((CX - 6.5, 31.5), (CX, 36.5), (CX + 6.5, 31.5), (CX + 4, 30.5), (CX, 33.5), (CX - 4, 30.5))}" '
              f'fill="#ffffff" stroke="{INK}" stroke-width="0.4"/>\n')
    halberd = (f'<line x1="{n(CX + 15)}" y1="{n(CY)}" x2="{n(CX + 15)}" y2="12" stroke="#7a4a20" stroke-width="1.2"/>\n'
               f'<path d="M{n(CX + 15)},{n(9)} L{n(CX + 16.2)},{n(12.5)} L{n(CX + 15)},{n(15)} L{n(CX + 13.8)},{n(12.5)} Z" '
               f'fill="#c9ced6" stroke="#4a4f57" stroke-width="0.4"/>\n'
               f'<path d="M{n(CX + 15)},{n(15)} Q{n(CX + 20)},{n(14.5)} {n(CX + 20)},{n(18.5)} Q{n(CX + 17.5)},{n(18)} {n(CX + 15)},{n(19.5)} Z" '
               f'fill="#c9ced6" stroke="#4a4f57" stroke-width="0.4"/>\n'
               f'<circle cx="{n(CX + 15)}" cy="37.5" r="1.7" fill="{SKIN}" stroke="{SKIN_LINE}" stroke-width="0.4"/>\n')
    return (robe(suit, 31, 12) + collar + hair + face(CX, 23.5, 5, 6) + feather + cap + halberd)


# --- Joker ------------------------------------------------------------------

JOKER_COLOURS = ("#d62828", "#2a9d3f", "#1f5fbf", "#f4a300")


def joker_index():
    letters = "JOKER"
    scale = 0.42
    out = ""
    for i, c in enumerate(letters):
        w = GLYPHS[c][0] * scale
        out += word(c, 6.3 - w / 2, 4 + i * 7.4, scale, JOKER_COLOURS[i % 4], stroke=2.6)
    return out + f'<g transform="rotate(180 {n(CX)} {n(CY)})">\n{out}</g>\n'


def joker():
    red, green, blue, yellow = JOKER_COLOURS
    # Harlequin body: a diamond check in four colours.
    body = ""
    for row in range(4):
        for col in range(-2, 3):
            x, y = CX + col * 5.6 + (2.8 if row % 2 else 0), 60 + row * 6.2
            if abs(x - CX) > 12 - row * 0.3 or x < 20 or x > 51:
                continue
            c = JOKER_COLOURS[(row + col) % 4]
            body += (f'<polygon points="{pts((x, y - 3.4), (x + 2.8, y), (x, y + 3.4), (x - 2.8, y))}" '
                     f'fill="{c}"/>')
    torso = (f'<path d="M{n(CX - 13)},{n(86)} L{n(CX - 11)},{n(56)} L{n(CX + 11)},{n(56)} L{n(CX + 13)},{n(86)} Z" '
             f'fill="#ffffff" stroke="{INK}" stroke-width="0.6"/>\n' + body + "\n"
             f'<path d="M{n(CX - 13)},{n(86)} L{n(CX - 11)},{n(56)} L{n(CX + 11)},{n(56)} L{n(CX + 13)},{n(86)} Z" '
             f'fill="none" stroke="{INK}" stroke-width="0.6"/>\n')
    # The ruff: alternating points all round the neck.
    ruff_points = []
    for i in range(17):
        a = math.pi * (i / 16)
        r = 14 if i % 2 == 0 else 9
        ruff_points.append((CX - r * math.cos(a), 52 + r * 0.42 * math.sin(a)))
    ruff = (f'<polygon points="{pts(*ruff_points)}" fill="{yellow}" stroke="{INK}" stroke-width="0.5"/>\n'
            f'<ellipse cx="{n(CX)}" cy="51.6" rx="8" ry="2.6" fill="{red}" stroke="{INK}" stroke-width="0.4"/>\n')
    # Hat with three floppy points and bells.
    hat = (f'<path d="M{n(CX - 9)},{n(33)} C{n(CX - 14)},{n(26)} {n(CX - 20)},{n(22)} {n(CX - 22)},{n(30)} '
           f'C{n(CX - 17)},{n(24)} {n(CX - 12)},{n(30)} {n(CX - 6)},{n(34)} Z" fill="{red}" stroke="{INK}" stroke-width="0.5"/>\n'
           f'<path d="M{n(CX + 9)},{n(33)} C{n(CX + 14)},{n(26)} {n(CX + 20)},{n(22)} {n(CX + 22)},{n(30)} '
           f'C{n(CX + 17)},{n(24)} {n(CX + 12)},{n(30)} {n(CX + 6)},{n(34)} Z" fill="{blue}" stroke="{INK}" stroke-width="0.5"/>\n'
           f'<path d="M{n(CX - 8)},{n(33)} C{n(CX - 6)},{n(22)} {n(CX - 2)},{n(14)} {n(CX + 3)},{n(11)} '
           f'C{n(CX + 1)},{n(18)} {n(CX + 5)},{n(26)} {n(CX + 8)},{n(33)} Z" fill="{green}" stroke="{INK}" stroke-width="0.5"/>\n'
           f'<path d="M{n(CX - 9.5)},{n(35)} Q{n(CX)},{n(29.5)} {n(CX + 9.5)},{n(35)} L{n(CX + 9)},{n(37.5)} '
           f'Q{n(CX)},{n(32.5)} {n(CX - 9)},{n(37.5)} Z" fill="{yellow}" stroke="{INK}" stroke-width="0.5"/>\n'
           + "".join(f'<circle cx="{n(x)}" cy="{n(y)}" r="1.6" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="0.4"/>'
                     for x, y in ((CX - 22, 30.5), (CX + 22, 30.5), (CX + 3.2, 10.5))) + "\n")
    head = (f'<ellipse cx="{n(CX)}" cy="42" rx="6.2" ry="7" fill="#fff4ea" stroke="{SKIN_LINE}" stroke-width="0.5"/>\n'
            + "".join(f'<circle cx="{n(CX + dx)}" cy="44.2" r="1.3" fill="#f28b8b"/>' for dx in (-3.8, 3.8))
            + "".join(f'<path d="M{n(CX + dx - 1.1)},{n(41)} Q{n(CX + dx)},{n(39.6)} {n(CX + dx + 1.1)},{n(41)}" '
                      f'fill="none" stroke="{INK}" stroke-width="0.6"/>' for dx in (-2.3, 2.3))
            + f'<circle cx="{n(CX)}" cy="43.2" r="1.1" fill="{red}"/>'
            + f'<path d="M{n(CX - 3.2)},{n(45.2)} Q{n(CX)},{n(48.8)} {n(CX + 3.2)},{n(45.2)}" fill="none" '
              f'stroke="{red}" stroke-width="0.8"/>\n')
    # A marotte (jester's stick) in one hand and a star behind.
    marotte = (f'<line x1="{n(CX + 14)}" y1="{n(72)}" x2="{n(CX + 21)}" y2="{n(52)}" stroke="#7a4a20" stroke-width="1.2"/>\n'
               f'<circle cx="{n(CX + 21.5)}" cy="50" r="2.6" fill="{yellow}" stroke="{INK}" stroke-width="0.4"/>\n'
               f'<circle cx="{n(CX + 14)}" cy="70" r="1.8" fill="#fff4ea" stroke="{SKIN_LINE}" stroke-width="0.4"/>\n'
               f'<circle cx="{n(CX - 14)}" cy="70" r="1.8" fill="#fff4ea" stroke="{SKIN_LINE}" stroke-width="0.4"/>\n')
    star = []
    for i in range(10):
        a = math.pi * i / 5 - math.pi / 2
        r = 24 if i % 2 == 0 else 11
        star.append((CX + r * math.cos(a), 45 + r * math.sin(a)))
    halo = f'<polygon points="{pts(*star)}" fill="#fff1b8" stroke="#f4c542" stroke-width="0.6"/>\n'
    return document(CARD_W, CARD_H, card_blank() + joker_index() + halo + hat + torso + ruff
                    + head + marotte)


# --- card back ----------------------------------------------------------------

BACK_FIELD = "#173a78"
BACK_LINE = "#5f86cf"


def clip_segment(x0, y0, x1, y1, box):
    """Liang-Barsky: the part of the segment inside box = (left, top, right, bottom)."""
    left, top, right, bottom = box
    dx, dy = x1 - x0, y1 - y0
    t0, t1 = 0.0, 1.0
    for p, q in ((-dx, x0 - left), (dx, right - x0), (-dy, y0 - top), (dy, bottom - y0)):
        if p == 0:
            if q < 0:
                return None
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
    if t0 >= t1:
        return None
    return x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy


def card_back():
    inset = 4.5
    box = (inset, inset, CARD_W - inset, CARD_H - inset)
    field = (f'<rect x="{n(inset)}" y="{n(inset)}" width="{n(CARD_W - 2 * inset)}" '
             f'height="{n(CARD_H - 2 * inset)}" rx="2" ry="2" fill="{BACK_FIELD}"/>\n')
    step = 6.0
    lines = []
    for k in range(-30, 31):
        c = CX + k * step
        for slope in (1, -1):
            seg = clip_segment(c - 100, CY - 100 * slope, c + 100, CY + 100 * slope, box)
            if seg:
                lines.append(f"M{n(seg[0])},{n(seg[1])} L{n(seg[2])},{n(seg[3])}")
    lattice = (f'<path d="{" ".join(lines)}" fill="none" stroke="{BACK_LINE}" stroke-width="0.7"/>\n')
    dots = []
    for i in range(-12, 13):
        for j in range(-16, 17):
            x, y = CX + i * step / 2, CY + j * step / 2
            if (i + j) % 2 == 0 and box[0] + 1.5 < x < box[2] - 1.5 and box[1] + 1.5 < y < box[3] - 1.5:
                dots.append(circle_path(x, y, 0.8))
    crossings = f'<path d="{" ".join(dots)}" fill="#dbe6ff"/>\n'
    # Rosette in the middle: petals around a ring.
    petals = "".join(
        f'<ellipse cx="0" cy="-9" rx="3.2" ry="6.5" transform="translate({n(CX)} {n(CY)}) rotate({a})" '
        f'fill="#f2f5ff" stroke="{BACK_FIELD}" stroke-width="0.6"/>' for a in range(0, 360, 30))
    rosette = (f'<circle cx="{n(CX)}" cy="{n(CY)}" r="18.5" fill="{BACK_FIELD}" stroke="#dbe6ff" stroke-width="1"/>\n'
               + petals + "\n"
               + f'<circle cx="{n(CX)}" cy="{n(CY)}" r="6" fill="{GOLD}" stroke="{BACK_FIELD}" stroke-width="0.8"/>\n'
               + f'<circle cx="{n(CX)}" cy="{n(CY)}" r="2.4" fill="#b0182c"/>\n')
    border = (f'<rect x="{n(inset)}" y="{n(inset)}" width="{n(CARD_W - 2 * inset)}" '
              f'height="{n(CARD_H - 2 * inset)}" rx="2" ry="2" fill="none" stroke="#0c2048" stroke-width="0.8"/>\n'
              f'<rect x="{n(inset + 2)}" y="{n(inset + 2)}" width="{n(CARD_W - 2 * inset - 4)}" '
              f'height="{n(CARD_H - 2 * inset - 4)}" rx="1.2" ry="1.2" fill="none" stroke="#dbe6ff" stroke-width="0.6"/>\n')
    return document(CARD_W, CARD_H, card_blank() + field + lattice + crossings + rosette + border)


# --- portraits: head and shoulders on a transparent ground --------------------

OUTLINE = 'stroke="#2a1d12" stroke-width="0.7"'


def shoulders(colour, collar=None):
    out = (f'<path d="M3,32 C3,25 8,22.5 16,22.5 C24,22.5 29,25 29,32 Z" fill="{colour}" {OUTLINE}/>\n')
    if collar:
        out += f'<path d="M12,23 L16,28 L20,23 Z" fill="{collar}" {OUTLINE}/>\n'
    return out


def portrait_face(cx=16, cy=14, rx=6.2, ry=7.2, skin=SKIN, smile=True):
    mouth = (f'<path d="M{n(cx - 2)},{n(cy + 3.4)} Q{n(cx)},{n(cy + 4.8)} {n(cx + 2)},{n(cy + 3.4)}" '
             f'fill="none" stroke="#8a2a1a" stroke-width="0.8"/>' if smile else
             f'<line x1="{n(cx - 1.6)}" y1="{n(cy + 3.8)}" x2="{n(cx + 1.6)}" y2="{n(cy + 3.8)}" '
             f'stroke="#8a2a1a" stroke-width="0.8"/>')
    return (f'<rect x="{n(cx - 2)}" y="{n(cy + 4)}" width="4" height="5" fill="{skin}" {OUTLINE}/>\n'
            f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" fill="{skin}" {OUTLINE}/>\n'
            + "".join(f'<circle cx="{n(cx + dx)}" cy="{n(cy - 0.8)}" r="0.9" fill="{INK}"/>' for dx in (-2.4, 2.4))
            + f'<path d="M{n(cx)},{n(cy)} L{n(cx - 0.8)},{n(cy + 2)} L{n(cx + 0.3)},{n(cy + 2.1)}" fill="none" '
              f'stroke="{SKIN_LINE}" stroke-width="0.5"/>'
            + mouth + "\n")


def portrait_zuru():
    """Seat 0, the player: a young man in a green cap."""
    return (shoulders("#2a6fdb", "#ffffff")
            + portrait_face()
            + '<path d="M9.6,12 C9,5 23,5 22.4,12 C19,9 13,9 9.6,12 Z" fill="#6b3e1e" '
            + OUTLINE + "/>\n"
            + '<path d="M9,10 C9,2.5 23,2.5 23,10 Z" fill="#1f9d55" ' + OUTLINE + "/>\n"
            + '<path d="M21,9.2 L28.5,10.4 L27.8,11.8 L20.5,11 Z" fill="#167a41" ' + OUTLINE + "/>\n")


def portrait_diru():
    """Seat 1: a woman with long red hair and earrings."""
    hair_back = ('<path d="M8,16 C6,6 10,3 16,3 C22,3 26,6 24,16 C25,21 26,24 24.5,26 '
                 'L7.5,26 C6,24 7,21 8,16 Z" fill="#c2410c" ' + OUTLINE + "/>\n")
    fringe = ('<path d="M9.8,12 C10,6 14,5 16,5 C19,5 22.5,6.5 22.2,12 C19.5,8.5 15,8 9.8,12 Z" '
              'fill="#d9531e" ' + OUTLINE + "/>\n")
    earrings = "".join(f'<circle cx="{x}" cy="17.5" r="1" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="0.3"/>'
                       for x in (9.8, 22.2)) + "\n"
    lips = '<path d="M14.2,17.6 Q16,19.2 17.8,17.6 Q16,18.2 14.2,17.6 Z" fill="#d0304a"/>\n'
    return (hair_back + shoulders("#b0307a") + portrait_face(rx=5.9, ry=7, smile=False)
            + lips + fringe + earrings)


def portrait_zurad():
    """Seat 2: a dark-bearded gambler in a black hat."""
    beard = ('<path d="M10,15 C10,22 13,23.5 16,23.5 C19,23.5 22,22 22,15 C20,18 12,18 10,15 Z" '
             'fill="#2b2b2b" ' + OUTLINE + "/>\n"
             '<path d="M12.8,17.4 Q16,15.6 19.2,17.4 Q16,16.8 12.8,17.4 Z" fill="#2b2b2b" stroke="#2b2b2b" '
             'stroke-width="0.8"/>\n')
    hat = ('<ellipse cx="16" cy="9" rx="11" ry="2.4" fill="#1e1e1e" ' + OUTLINE + "/>\n"
           '<path d="M10,9 L11,2.5 C13,1.5 19,1.5 21,2.5 L22,9 Z" fill="#1e1e1e" ' + OUTLINE + "/>\n"
           '<rect x="10.4" y="6.2" width="11.2" height="1.8" fill="#b91c1c"/>\n')
    return (shoulders("#4b5563", "#b91c1c") + portrait_face(skin="#e8b98f", smile=False) + beard + hat)


def portrait_dad():
    """Seat 3: a balding father with glasses and a moustache."""
    hair = ('<path d="M9.4,16 C8.6,11 9,8.5 10.6,8 C10.4,11 10.6,13 10.8,16 Z" fill="#8a7a66" ' + OUTLINE + "/>\n"
            '<path d="M22.6,16 C23.4,11 23,8.5 21.4,8 C21.6,11 21.4,13 21.2,16 Z" fill="#8a7a66" ' + OUTLINE + "/>\n")
    glasses = ('<g fill="none" stroke="#1f2937" stroke-width="0.8">'
               '<circle cx="13.6" cy="13.2" r="2.2"/><circle cx="18.4" cy="13.2" r="2.2"/>'
               '<line x1="15.8" y1="13.2" x2="16.2" y2="13.2"/></g>\n')
    moustache = ('<path d="M12.8,17.2 Q16,15.4 19.2,17.2 Q16,16.6 12.8,17.2 Z" fill="#6b5a48" '
                 'stroke="#6b5a48" stroke-width="1"/>\n')
    tie = '<path d="M15,23.2 L17,23.2 L17.6,30 L16,32 L14.4,30 Z" fill="#b91c1c" ' + OUTLINE + "/>\n"
    return (shoulders("#6b7280") + '<path d="M12,22.8 L16,26 L20,22.8 Z" fill="#ffffff" ' + OUTLINE + "/>\n"
            + tie + portrait_face(cy=14.5) + hair + glasses + moustache)


def portrait_didud():
    """Seat 4: a white-bearded grandfather in a knitted cap."""
    beard = ('<path d="M9.6,15 C9,24 13,27 16,27.5 C19,27 23,24 22.4,15 C20,19 12,19 9.6,15 Z" '
             'fill="#f1f1f1" ' + OUTLINE + "/>\n"
             '<path d="M12.2,17.6 Q16,15.2 19.8,17.6 Q16,17 12.2,17.6 Z" fill="#e5e5e5" stroke="#bdbdbd" '
             'stroke-width="0.6"/>\n')
    brows = ('<path d="M12.2,11.6 L15,11.2 M17,11.2 L19.8,11.6" fill="none" stroke="#e5e5e5" stroke-width="1"/>\n')
    cap = ('<path d="M9.4,11 C9,3 23,3 22.6,11 Z" fill="#9a3412" ' + OUTLINE + "/>\n"
           '<rect x="9" y="9.2" width="14" height="2.8" rx="1" fill="#c2410c" ' + OUTLINE + "/>\n"
           '<circle cx="16" cy="3.6" r="2" fill="#f1f1f1" ' + OUTLINE + "/>\n")
    return (shoulders("#3f6212") + portrait_face(skin="#f0c8a0") + beard + brows + cap)


PORTRAITS = (portrait_zuru, portrait_diru, portrait_zurad, portrait_dad, portrait_didud)


# --- icons ----------------------------------------------------------------------

def money_icon():
    """A stack of gold coins, seen on the green table under the pot."""
    def coin_stack(x, bottom, count):
        out = ""
        for i in range(count):
            y = bottom - i * 2.6
            out += (f'<path d="M{n(x - 6)},{n(y - 2.6)} L{n(x - 6)},{n(y)} A6,2.4 0 0,0 {n(x + 6)},{n(y)} '
                    f'L{n(x + 6)},{n(y - 2.6)} Z" fill="#c8961e" stroke="#5a3d00" stroke-width="0.6"/>'
                    f'<ellipse cx="{n(x)}" cy="{n(y - 2.6)}" rx="6" ry="2.4" fill="#ffd447" '
                    f'stroke="#5a3d00" stroke-width="0.6"/>\n')
        top = bottom - (count - 1) * 2.6 - 2.6
        return out + (f'<ellipse cx="{n(x)}" cy="{n(top)}" rx="3.6" ry="1.3" fill="none" '
                      f'stroke="#c8961e" stroke-width="0.6"/>\n')
    big_coin = ('<circle cx="22" cy="11" r="7.4" fill="#ffd447" stroke="#5a3d00" stroke-width="0.7"/>\n'
                '<circle cx="22" cy="11" r="5.4" fill="none" stroke="#c8961e" stroke-width="0.8"/>\n'
                '<path d="M22,6.8 L22,15.2 M24.2,8.4 C23.6,7.6 20,7.4 20,9.4 C20,11.2 24.4,10.6 24.4,12.6 '
                'C24.4,14.6 20.6,14.4 19.8,13.6" fill="none" stroke="#7a5200" stroke-width="1.1"/>\n')
    return document(32, 32, coin_stack(8.5, 28.5, 5) + coin_stack(20.5, 29.5, 3) + big_coin)


def envelope_icon():
    return document(32, 32, (
        '<rect x="2.5" y="7.5" width="27" height="18" rx="1.5" ry="1.5" fill="#fbfbf4" '
        'stroke="#24408e" stroke-width="1"/>\n'
        '<path d="M3,25 L13,16 M29,25 L19,16" fill="none" stroke="#9aa7c7" stroke-width="0.8"/>\n'
        '<path d="M3,8.2 L16,18.5 L29,8.2" fill="#eef0f8" stroke="#24408e" stroke-width="1"/>\n'
        '<circle cx="16" cy="18.2" r="2.6" fill="#c8102e" stroke="#7a0d1c" stroke-width="0.5"/>\n'
        '<rect x="22.5" y="10" width="4.5" height="5" fill="#f2c12e" stroke="#8a6200" stroke-width="0.4"/>\n'))


def mini_card(angle, suit, rank):
    """A small face-up card for the application icon, turned about a point below it."""
    x, y, w, h = 21, 14, 22, 32
    colour = SUIT_COLOUR[suit]
    scale = 0.55
    index_centre = x + 4.6
    return (f'<g transform="rotate({angle} 32 66)">'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="3" ry="3" fill="#ffffff" '
            f'stroke="#3a3a3a" stroke-width="1"/>'
            + word(rank, index_centre - word_width(rank) * scale / 2, y + 2.5, scale, colour, stroke=2.8)
            + pip(suit, index_centre, y + 14, 2.5)
            + pip(suit, x + w / 2 + 1.5, y + h / 2 + 3, 6.5) + "</g>\n")


def app_icon():
    return document(64, 64, (
        '<rect x="1" y="1" width="62" height="62" rx="12" ry="12" fill="#0b7a2a" stroke="#064d19" stroke-width="2"/>\n'
        + mini_card(-20, SPADES, "A")
        + mini_card(0, HEARTS, "K")
        + mini_card(20, DIAMONDS, "A")))


RANK_DRAW = (ace, ten,
             lambda suit: court("J", suit, jack),
             lambda suit: court("Q", suit, queen),
             lambda suit: court("K", suit, king))


def pictures():
    """(file name, SVG text) for every picture, in id order, then the icon."""
    out = []
    for suit in range(4):
        for rank in range(5):
            out.append((f"{suit * 5 + rank + 1}.svg", RANK_DRAW[rank](suit)))
    out.append(("21.svg", joker()))
    out.append(("22.svg", card_back()))
    for seat, draw in enumerate(PORTRAITS):
        out.append((f"{23 + seat}.svg", document(32, 32, draw())))
    out.append(("28.svg", money_icon()))
    out.append(("29.svg", envelope_icon()))
    out.append(("tarv.svg", app_icon()))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, text in pictures():
        with open(os.path.join(here, name), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
