#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the game's sounds as WAV files next to this script.

    python3 resources/sounds/generate_sounds.py

The build does not run this script: the WAV files it writes are committed and
installed under share/tarv/sounds. Edit the synthesis here, run the script,
commit both. The output is the same on every run (the noise is seeded).

deal.wav   a card flicked onto the cloth
bet.wav    two chips touching
drop.wav   a soft knock: the hand is put down
open.wav   two rising notes: the hands are shown
won.wav    a rising chord with a chip: the pot is taken
svara.wav  two notes swaying: the pot stays for a re-deal
"""

import math
import os
import random
import struct
import wave

RATE = 22050
PEAK = 0.5  # of full scale, so that the sounds stay quiet beside other programs


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def tone(freq, seconds, decay, phase=0.0):
    """A sine that dies away exponentially; decay is the time to fall to 1/e."""
    count = int(RATE * seconds)
    attack = int(RATE * 0.004)
    samples = []
    for i in range(count):
        t = i / RATE
        env = math.exp(-t / decay) * min(1.0, (i + 1) / attack)
        samples.append(env * math.sin(2 * math.pi * freq * t + phase))
    return samples


def glide(start, end, seconds, decay):
    """A sine whose pitch falls or rises from start to end."""
    count = int(RATE * seconds)
    samples, phase = [], 0.0
    for i in range(count):
        t = i / RATE
        freq = start + (end - start) * i / count
        phase += 2 * math.pi * freq / RATE
        samples.append(math.exp(-t / decay) * math.sin(phase))
    return samples


def noise(seconds, decay, seed, smooth):
    """Noise, low-passed by a running average of smooth samples, dying away."""
    rng = random.Random(seed)
    count = int(RATE * seconds)
    raw = [rng.uniform(-1.0, 1.0) for _ in range(count + smooth)]
    samples, window = [], sum(raw[:smooth])
    for i in range(count):
        window += raw[i + smooth] - raw[i]
        t = i / RATE
        samples.append(math.exp(-t / decay) * window / smooth * 2.5)
    return samples


def mix(*parts):
    """Adds (offset in seconds, samples) parts into one track."""
    length = max(int(RATE * offset) + len(samples) for offset, samples in parts)
    track = [0.0] * length
    for offset, samples in parts:
        start = int(RATE * offset)
        for i, value in enumerate(samples):
            track[start + i] += value
    return track


def chip(offset):
    return [(offset, [0.6 * v for v in tone(2650, 0.12, 0.025)]),
            (offset, [0.4 * v for v in tone(3810, 0.10, 0.018)])]


SOUNDS = {
    "deal": mix((0.0, noise(0.09, 0.018, 1, 6)), (0.0, [0.3 * v for v in glide(900, 500, 0.05, 0.015)])),
    "bet": mix(*chip(0.0), *chip(0.07)),
    "drop": mix((0.0, glide(220, 110, 0.18, 0.05)), (0.0, [0.5 * v for v in noise(0.05, 0.01, 2, 20)])),
    "open": mix((0.0, tone(587.3, 0.16, 0.08)), (0.12, tone(880.0, 0.26, 0.12))),
    "won": mix((0.0, tone(523.3, 0.5, 0.2)), (0.08, tone(659.3, 0.42, 0.18)), (0.16, tone(784.0, 0.4, 0.2)),
               *chip(0.02)),
    "svara": mix((0.0, tone(659.3, 0.16, 0.09)), (0.15, tone(587.3, 0.16, 0.09)), (0.3, tone(659.3, 0.16, 0.09)),
                 (0.45, tone(587.3, 0.22, 0.1))),
}


def write(name, samples):
    top = max(abs(v) for v in samples) or 1.0
    frames = b"".join(struct.pack("<h", int(round(v / top * PEAK * 32767))) for v in samples + silence(0.01))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".wav")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


if __name__ == "__main__":
    for sound_name, sound in SOUNDS.items():
        write(sound_name, sound)
