#!/usr/bin/python3
"""Independent reference of the gamma node table: prints one line per node,
"rInt,rDec,gInt,gDec,bInt,bDec", for the parameters given on the command line:
gamma slope nodeBits dataBits level min max (a fresh table, knee starting at 0)."""
import math
import sys


def power(a, b):
    try:
        return math.pow(a, b)
    except OverflowError:
        return math.inf
    except ValueError:
        return math.nan


def inverse(x):
    if x == 0.0:
        return -math.inf if math.copysign(1.0, x) < 0 else math.inf
    return 1.0 / x


def main():
    gam, slope = float(sys.argv[1]), float(sys.argv[2])
    node_bits, data_bits, level = int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
    lo, top = int(sys.argv[6]), int(sys.argv[7])
    count = 2 ** node_bits
    hi = min(int(2 ** level - 1), top)
    span = hi - lo
    knee = 0
    factor = 1
    out = []
    for i in range(count):
        t = i / (count - 1)
        if t == 0.0:
            v = float(lo)
        else:
            e = power(1.0 / (count - 1), gam)
            if e == 0.0:
                v = float(lo)
            else:
                denominator = span * e
                if denominator == 0.0:
                    base = math.inf if slope > 0 else -math.inf
                else:
                    base = slope / denominator
                if data_bits == 24:
                    g = power(base, inverse(gam)) - 2.0
                else:
                    g = power(base, inverse(gam - 1.0))
                if math.isfinite(g) and -2**31 <= math.trunc(g) < 2**31:
                    knee = math.trunc(g)
                else:
                    knee = -2**31
                if i <= g:
                    v = lo + i * slope
                else:
                    v = lo + power(t, gam) * span
                # no node above the top
                v = min(v, float(hi))
        if i > knee:
            factor = 16
        if data_bits == 16:
            whole, fraction = math.trunc(v) & 0xFFFF, 0
        else:
            n = math.floor(16.0 * v * factor + 0.5)
            whole, fraction = (n >> 8) & 0xFFFF, n & 0xFF
        out.append("%d,%d,%d,%d,%d,%d" % (whole, fraction, whole, fraction, whole, fraction))
    sys.stdout.write("\n".join(out) + "\n")


main()
