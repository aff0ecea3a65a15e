#!/usr/bin/python3
"""Independent reference for the fine-grayscale coefficients.

Usage: fine_gray_reference.py SEED LEVEL SHAPE OUT_FILE [RATIO...]
Makes a random radiance export (two header lines, 16 tab-separated fields, gray in field 0 and the
channels in 5, 10 and 15), writes it to OUT_FILE and prints the three expected coefficient lists as
JSON. SHAPE: "gamma" (smooth, one sample per gray level), "noisy" (readings that dip, so several
measured segments hold one target value) or "sparse" (gray levels in steps of 1 to 3).
Readings are rounded to single precision, as the library stores them.
"""
import json
import random
import struct
import sys


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def channel_coefs(gray, values, level, ratio):
    n = len(gray)
    ratio = min(max(ratio, 0.5), 1.0)
    scale = values[-1] * ratio / gray[-1]
    table = [0] * (level + 2)
    for k in range(n - 1):
        g = gray[k]
        t = g * scale
        # the segments that hold the target, nearest in gray first; segment 0 only when none does
        holding = [j for j in range(n - 1) if values[j] <= t < values[j + 1]]
        best = min(holding, key=lambda j: (abs(gray[j] - g), j)) if holding else 0
        table[k] = best
        if g > level:
            break
    offsets = []
    finished = False
    for i in range(level + 2):
        j0 = table[i]
        m = int(gray[i])
        while m < gray[i + 1]:
            x = m * scale
            inp = gray[j0] + (x - values[j0]) / (values[j0 + 1] - values[j0]) * (gray[j0 + 1] - gray[j0])
            offsets.append(inp - m)
            if m > level:
                finished = True
                break
            m += 1
        if finished:
            break
    coef = [0.0] * (2 * level + 2)
    for k in range(1, len(offsets) - 1):
        coef[2 * k - 1] = offsets[k]
        coef[2 * k] = offsets[k]
    coef[-1] = offsets[-1]
    return coef


def main():
    seed, level, shape, out_file = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
    ratios = [float(r) for r in sys.argv[5:]]
    rng = random.Random(seed)

    # The data must reach past level + 1: the offsets run to the first level above `level` and read
    # the sample after it. The end is drawn once; sparse steps may pass it, never stop short of it.
    end = level + 2 + rng.randint(0, 10)
    gray = []
    g = 0
    while not gray or gray[-1] < end:
        gray.append(g)
        g += rng.randint(1, 3) if shape == 'sparse' else 1
    top = gray[-1]
    channels = []
    for _ in range(3):
        peak = rng.uniform(50.0, 900.0)
        gamma = rng.uniform(1.8, 2.6)
        noise = 0.25 if shape == 'noisy' else 0.02
        black = rng.uniform(0.0, 0.01)
        values = [f32(black + peak * (x / top) ** gamma * (1.0 + rng.uniform(-noise, noise))) for x in gray]
        channels.append(values)

    with open(out_file, 'w') as out:
        out.write('Spectroradiometer export\nGray\tdata\n')
        for i, x in enumerate(gray):
            fields = ['%.6g' % rng.uniform(0, 1000) for _ in range(16)]
            fields[0] = '%d' % x
            for c, column in enumerate((5, 10, 15)):
                fields[column] = '%.9g' % channels[c][i]
            out.write('\t'.join(fields) + '\n')

    if len(ratios) == 0:
        per_channel = [1.0, 1.0, 1.0]
    elif len(ratios) == 1:
        per_channel = ratios * 3
    else:
        per_channel = ratios
    grays = [float(x) for x in gray]
    print(json.dumps([channel_coefs(grays, channels[c], level, f32(per_channel[c])) for c in range(3)]))


if __name__ == '__main__':
    main()
