#!/usr/bin/env python3
"""Reference responses for the curve tests, from the analog prototypes.

A section designed by the bilinear transform pre-warped at its frequency f0
(96 kHz) has, at the grid frequency f, exactly the response of its analog
prototype H(s) at s = j * tan(pi f / 96000) / tan(pi f0 / 96000). This script
evaluates the textbook prototypes there with complex arithmetic, so it shares
no formula with the digital design or its z-domain evaluation.

The phase is what the plot shows: the phase of each section folded into
+-90 degrees and moved by 180 degrees by kind, in units of 10 degrees; the
sections of a crossover slope add.

Prints the C++ tables pasted into BiquadTest.cpp and CrossoverTest.cpp.
"""
import cmath
import math
import struct

N = 4096
EQ_POINTS = [0, 1200, 2200, 2625, 3000, 3600, 4095]
XO_POINTS = [800, 1819, 2625, 2973, 3600]


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def grid_hz(i):
    return 10 ** (math.log10(48000) * i / N)


def omega(i, f0):
    return math.tan(math.pi * grid_hz(i) / 96000) / math.tan(math.pi * f0 / 96000)


def fold(p):  # radians into [-pi/2, pi/2]
    if p > math.pi / 2:
        p -= math.pi
    elif p < -math.pi / 2:
        p += math.pi
    return p * 18 / math.pi


def fix(kind, p, gain, f, f0):
    up = lambda v: v + 18 if v < 0 else v
    down = lambda v: v - 18 if v > 0 else v
    if kind in ("HP2", "AP1", "PHP2", "BHP2"):
        return up(p)
    if kind in ("LP2", "PLP2", "BLP2"):
        return down(p)
    if kind == "AP2":
        p = down(p)
        return p + 18 if f > f0 else p
    if kind == "LS":
        return down(p) if gain > 0 else up(p) if gain < 0 else p
    if kind == "HS":
        return up(p) if gain > 0 else down(p) if gain < 0 else p
    return p


def analog(kind, s, gain=0.0, q=1.0, c1=0.0, c2=0.0):
    V = 10 ** (abs(gain) / 20)
    r = math.sqrt(V)
    d = s * s + s / q + 1
    if kind == "PK":
        h = (s * s + V / q * s + 1) / d
    elif kind == "LS":
        h = (s * s + r / q * s + V) / d
    elif kind == "HS":
        h = (V * s * s + r / q * s + 1) / d
    elif kind == "HP2":
        return s * s / d
    elif kind == "LP2":
        return 1 / d
    elif kind == "BP":
        return 2 * s / (q * s * s + s + q)
    elif kind == "AP1":
        return (s - 1) / (s + 1)
    elif kind == "LP1":
        return 1 / (s + 1)
    elif kind == "HP1":
        return -s / (s + 1)
    elif kind == "AP2":
        return (s * s - s / q + 1) / d
    elif kind == "PLP1":
        return 1 / (c1 * s + 1)
    elif kind == "PLP2":
        return 1 / (s * s + c1 * s + 1)
    elif kind == "BLP2":
        return 1 / (c2 * s * s + c1 * s + 1)
    elif kind == "PHP1":
        return s / (s + c1)
    elif kind == "PHP2":
        return s * s / (s * s + c1 * s + 1)
    elif kind == "BHP2":
        return s * s / (s * s + c1 * s + c2)
    else:
        raise ValueError(kind)
    return h if gain >= 0 else 1 / h  # the cut is the inverse of the boost


def section_values(sections, f0, i):
    """sections: list of (kind, gain, q, c1, c2). Returns (dB, phase units)."""
    s = 1j * omega(i, f0)
    h = 1
    phase = 0.0
    for kind, gain, q, c1, c2 in sections:
        hk = analog(kind, s, gain, q, c1, c2)
        h *= hk
        phase += fix(kind, fold(cmath.phase(hk)), gain, grid_hz(i), f0)
    return 20 * math.log10(abs(h)), phase


def fmt(values):
    return "{" + ", ".join("%.10g" % v for v in values) + "}"


EQ_CASES = [
    # name, type or kind, kind code, gain, Hz, Q
    ("Peak +6 dB 1 kHz Q 1", "PK", 0, 6.0, 1000.0, 1.0),
    ("Peak -9 dB 250 Hz Q 4", "PK", 0, -9.0, 250.0, 4.0),
    ("Low shelf +6 dB 100 Hz", "LS", 1, 6.0, 100.0, 0.71),
    ("Low shelf -4.5 dB 300 Hz", "LS", 1, -4.5, 300.0, 1.4),
    ("High shelf +6 dB 8 kHz", "HS", 2, 6.0, 8000.0, 0.71),
    ("High shelf -8 dB 5 kHz", "HS", 2, -8.0, 5000.0, 2.0),
    ("Low pass 5 kHz", "LP2", 3, 3.0, 5000.0, 0.71),
    ("High pass 80 Hz", "HP2", 4, -2.0, 80.0, 0.71),
    ("Allpass 1 1 kHz", "AP1", 5, 0.0, 1000.0, 3.0),
    ("Allpass 2 1 kHz Q 1", "AP2", 6, 0.0, 1000.0, 1.0),
    ("Band pass 2 kHz Q 2", "BP", -1, 0.0, 2000.0, 2.0),
    ("Low pass 1 500 Hz", "LP1", -1, 0.0, 500.0, 1.0),
    ("High pass 1 500 Hz", "HP1", -1, 0.0, 500.0, 1.0),
]
KIND_CODE = {"BP": 6, "LP1": 8, "HP1": 9}

print("// EQ points:", EQ_POINTS)
for name, kind, typ, gain, f0, q in EQ_CASES:
    mags, phases = zip(*(section_values([(kind, gain, q, 0, 0)], f0, i) for i in EQ_POINTS))
    sel = "Type(%d)" % typ if typ >= 0 else "Kind(FilterKind::%s)" % {6: "BandPass", 8: "LowPass1", 9: "HighPass1"}[KIND_CODE[kind]]
    print('    {"%s", %s, %s, %s, %s,\n     %s,\n     %s},' % (name, sel, gain, f0, q, fmt(mags), fmt(phases)))

# Crossover slopes written out by hand from their names: the order of the
# Butterworth or Bessel filter, Linkwitz-Riley as a Butterworth of half the
# slope twice. Coefficients as the tables hold them (single precision).
BW = {1: [("1", 1.0)], 2: [("2", 1.4142)], 3: [("1", 1.0), ("2", 1.0)], 4: [("2", 0.7654), ("2", 1.8478)],
      5: [("1", 1.0), ("2", 0.618), ("2", 1.618)], 6: [("2", 0.5176), ("2", 1.4142), ("2", 1.9319)],
      7: [("1", 1.0), ("2", 0.445), ("2", 1.247), ("2", 1.8019)],
      8: [("2", 0.3902), ("2", 1.1111), ("2", 1.6629), ("2", 1.9616)]}
BL = {1: [("1", 1.0, 0)], 2: [("B", 1.3617, 0.618)], 3: [("1", 0.756, 0), ("B", 0.9996, 0.4772)],
      4: [("B", 1.3397, 0.4889), ("B", 0.7743, 0.389)],
      5: [("1", 0.6656, 0), ("B", 1.1402, 0.4128), ("B", 0.6216, 0.3245)],
      6: [("B", 1.2217, 0.3887), ("B", 0.9686, 0.3505), ("B", 0.5131, 0.2756)],
      7: [("1", 0.5937, 0), ("B", 1.0944, 0.3395), ("B", 0.8304, 0.3011), ("B", 0.4332, 0.2381)],
      8: [("B", 1.1112, 0.3126), ("B", 0.9754, 0.2979), ("B", 0.7202, 0.2621), ("B", 0.3728, 0.2087)]}


def slope_sections(name, hp):
    fam, db = name.split()
    order = -int(db) // 6
    if fam == "BW":
        secs = [(t, c, 0) for t, c in BW[order]]
    elif fam == "BL":
        secs = BL[order]
    else:
        secs = [(t, c, 0) for t, c in BW[order // 2]] * 2
    kinds = {"1": "PHP1" if hp else "PLP1", "2": "PHP2" if hp else "PLP2", "B": "BHP2" if hp else "BLP2"}
    return [(kinds[t], 0.0, 0.05, f32(c1), f32(c2)) for t, c1, c2 in secs]


NAMES = ["BW -6", "BL -6", "BW -12", "BL -12", "LK -12", "BW -18", "BL -18", "BW -24", "BL -24", "LK -24",
         "BW -30", "BL -30", "BW -36", "BL -36", "LK -36", "BW -42", "BL -42", "BW -48", "BL -48", "LK -48"]
for hp, f0 in ((True, 120.0), (False, 2500.0)):
    print("// %s at %g Hz, points %s" % ("high-pass" if hp else "low-pass", f0, XO_POINTS))
    for code, name in enumerate(NAMES, 1):
        secs = slope_sections(name, hp)
        mags, phases = zip(*(section_values(secs, f0, i) for i in XO_POINTS))
        at0 = section_values(secs, f0, 0)  # unused; keeps the grid honest
        s = 1j * 1.0
        hc = 1
        for k, g, q, c1, c2 in secs:
            hc *= analog(k, s, g, q, c1, c2)
        print('    {%d, "%s", %s, %s},  // %.3f dB at the crossover frequency' % (code, name, fmt(mags), fmt(phases), 20 * math.log10(abs(hc))))
