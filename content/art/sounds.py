#!/usr/bin/env python3
"""Synthesises the sample's sounds and writes their templates. The music is encoded with oggenc."""
import json
import math
import random
import struct
import subprocess
import wave
from pathlib import Path

RATE = 22050
FOLDER = Path(__file__).resolve().parent.parent / "resources" / "Sounds"
noise = random.Random(1)


def pitch(semitones_from_a):
    return 440 * 2 ** (semitones_from_a / 12)


def tone(seconds, start, end=None, decay=8, overtones=(1,)):
    """A note that glides from one frequency to another and dies away."""
    count, phase, samples = int(seconds * RATE), 0, []
    for i in range(count):
        t = i / count
        phase += 2 * math.pi * start * ((end or start) / start) ** t / RATE
        level = min(1, i / 60) * math.exp(-decay * t) * min(1, (1 - t) * 12)
        samples.append(level * sum(gain * math.sin(phase * (n + 1)) for n, gain in enumerate(overtones)))
    return samples


def hiss(seconds, brightness, decay=8, swell=0.01):
    """Noise through a one-pole low-pass filter."""
    count, held, samples = int(seconds * RATE), 0, []
    for i in range(count):
        t = i / count
        held += brightness * (noise.uniform(-1, 1) - held)
        samples.append(held / math.sqrt(brightness) * min(1, t / swell) * math.exp(-decay * t) * (1 - t))
    return samples


def mix(parts, loop_seconds=None):
    """Sums (start, gain, samples). In a loop, what rings past the end comes round to the start."""
    count = int(loop_seconds * RATE) if loop_seconds else max(int(at * RATE) + len(s) for at, _, s in parts)
    mixed = [0] * count
    for at, gain, samples in parts:
        for i, sample in enumerate(samples, int(at * RATE)):
            mixed[i % count] += gain * sample
    return mixed


def music():
    beat, parts = 60 / 112, []
    chords = [(0, 3, 7), (-4, 0, 3), (3, 7, 10), (-2, 2, 5)] * 2
    for bar, chord in enumerate(chords):
        for eighth in range(8):
            at = (bar * 4 + eighth / 2) * beat
            note = chord[(0, 1, 2, 1, 0, 2, 1, 2)[eighth]] + (12 if bar >= 4 and eighth % 3 == 0 else 0)
            parts.append((at, 0.3, tone(beat * 1.5, pitch(note), decay=5, overtones=(1, 0.3, 0.15))))
            parts.append((at, 0.05, hiss(0.05, 0.95)))
            if eighth in (0, 3, 6):
                parts.append((at, 0.55, tone(beat * 1.2, pitch(chord[0] - 24), decay=2.5, overtones=(1, 0.5, 0.2))))
            if eighth % 4 == 0:
                parts.append((at, 0.7, tone(0.18, 130, 45, decay=5)))
            if eighth % 4 == 2:
                parts.append((at, 0.25, hiss(0.16, 0.5)))
    return mix(parts, len(chords) * 4 * beat)


def write_clip(name, samples, peak):
    path = FOLDER / "Clips" / f"{name}.wav"
    scale = peak * 32767 / max(map(abs, samples))
    with wave.open(str(path), "wb") as out:
        out.setparams((1, 2, RATE, 0, "NONE", ""))
        out.writeframes(struct.pack(f"<{len(samples)}h", *(round(s * scale) for s in samples)))
    return path


def write_sound(name, takes, peak, **fields):
    names = [name + (str(i + 1) if len(takes) > 1 else "") for i in range(len(takes))]
    paths = [write_clip(clip, take, peak) for clip, take in zip(names, takes)]
    player = {"class": "XAudioComponent", "clips": [{"clip": f"Sounds/Clips/{clip}"} for clip in names], **fields}
    template = {"class": "SceneObject", "name": name, "components": [player]}
    (FOLDER / f"{name}.json").write_text(json.dumps(template, indent=2) + "\n")
    return paths


def main():
    (FOLDER / "Clips").mkdir(parents=True, exist_ok=True)
    write_sound("Step", [mix([(0, 1, tone(0.08, f, 60)), (0, 0.5, hiss(0.06, 0.2))]) for f in (120, 140)], 0.3)
    write_sound("Swing", [hiss(0.2, 0.25, decay=3, swell=0.4)], 0.4)
    write_sound("Hit", [mix([(0, 1, tone(0.18, f, 55, 5)), (0, 0.8, hiss(0.1, 0.6))]) for f in (220, 260)], 0.85)
    write_sound("Shot", [tone(0.22, 1400, 260, 4, (1, 0.3))], 0.45)
    write_sound("Fall", [mix([(0, 1, tone(0.45, 110, 38, 4)), (0.02, 0.6, hiss(0.4, 0.08, 5))])], 0.8)
    fanfare = [(i * 0.11, 1, tone(0.6, pitch(n), decay=4, overtones=(1, 0.4, 0.2))) for i, n in enumerate((3, 7, 10, 15))]
    write_sound("Win", [mix(fanfare)], 0.6, volumeLevel="UI")
    write_sound("Click", [tone(0.06, 900, 1300, 5)], 0.4, volumeLevel="UI")

    (track,) = write_sound("Music", [music()], 0.9, volumeLevel="Music", loop=True)
    subprocess.run(["oggenc", "--quiet", "--quality", "1", "--serial", "1", str(track)], check=True)
    track.unlink()


if __name__ == "__main__":
    main()
