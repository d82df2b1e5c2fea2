"""Sound effects and music, synthesised with sox from the parameters in art/sounds.json."""

import array
import os
import re
import shutil
import subprocess
import tempfile

NOTE_NAMES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_freq(name):
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name)
    if not m:
        raise ValueError("bad note %r" % name)
    semis = NOTE_NAMES[m.group(1)] + {"": 0, "#": 1, "b": -1}[m.group(2)] + 12 * (int(m.group(3)) - 4)
    return 440.0 * 2 ** (semis / 12.0)


def _sox(args, rate):
    # -R: repeatable random numbers (noise and dither), so every build makes the same bytes.
    cmd = ["sox", "-R", "-D"] + args
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def _raw_note(synth_args, rate):
    """Renders one sound to mono 16-bit samples."""
    out = subprocess.run(["sox", "-R", "-D", "-n", "-r", str(rate), "-c", "1", "-b", "16", "-e", "signed",
                          "-t", "raw", "-"] + synth_args, check=True, capture_output=True).stdout
    samples = array.array("h")
    samples.frombytes(out)
    return samples


def _encode(wav, target, kind, serial):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    if kind == "mp3":
        subprocess.run(["lame", "--quiet", "-b", "112", "--noreplaygain", wav, target], check=True)
    else:
        subprocess.run(["oggenc", "-Q", "-q", "4", "-s", str(serial), "-o", target, wav], check=True)


def render_effect(recipe, out_dir, rate, work):
    name = recipe["file"]
    base = os.path.join(work, re.sub(r"[^A-Za-z0-9]", "_", name))
    parts = []
    for k, part in enumerate(recipe["parts"]):
        wav = "%s_p%d.wav" % (base, k)
        args = ["-n", "-r", str(rate), "-c", "1", "-b", "16", wav] + part["args"] + [
            "gain", str(part.get("gain", 0)), "pad", str(part.get("start", 0))]
        _sox(args, rate)
        parts.append(wav)
    mixed = base + "_mix.wav"
    if len(parts) == 1:
        _sox([parts[0], mixed] + recipe.get("post", []), rate)
    else:
        _sox(["-m"] + parts + [mixed] + recipe.get("post", []), rate)
    _encode(mixed, os.path.join(out_dir, name), name.rsplit(".", 1)[1], 1000 + len(name))
    return name


def _voice_events(voice, bpm):
    beat = 60.0 / bpm
    tokens = voice["notes"].split() * int(voice.get("repeat", 1))
    t = 0.0
    events = []
    for tok in tokens:
        pitch, _, length = tok.partition(":")
        beats = float(length or 1)
        if pitch != "r":
            events.append((t, beats * beat, pitch))
        t += beats
    return events, t


def render_music(recipe, out_dir, rate, work):
    name = recipe["file"]
    beat = 60.0 / recipe["bpm"]
    total = int(round(recipe["beats"] * beat * rate))
    mix = array.array("d", bytes(8 * total))
    for voice in recipe["voices"]:
        events, beats = _voice_events(voice, recipe["bpm"])
        if abs(beats - recipe["beats"]) > 1e-6:
            raise ValueError("%s: a voice lasts %s beats, the loop %s" % (name, beats, recipe["beats"]))
        gain = 10 ** (voice.get("gain", 0) / 20.0)
        inst = voice["instrument"]
        cache = {}
        for start, length, pitch in events:
            if inst == "hat":
                args = ["synth", "0.05", "whitenoise", "highpass", "7000", "fade", "q", "0.001", "0.05", "0.045"]
            elif inst == "pluck":
                dur = min(max(length * 1.6, 0.4), 2.5)
                args = ["synth", "%.3f" % dur, "pluck", "%.3f" % note_freq(pitch), "fade", "q", "0.004",
                        "%.3f" % dur, "%.3f" % (dur * 0.6)]
            else:
                dur = max(length * voice.get("length", 0.9), 0.08)
                args = ["synth", "%.3f" % dur, inst, "%.3f" % note_freq(pitch), "fade", "q", "0.01",
                        "%.3f" % dur, "%.3f" % (dur * 0.5)]
            key = tuple(args)
            if key not in cache:
                cache[key] = _raw_note(args, rate)
            samples = cache[key]
            pos = int(round(start * rate))
            # Wrap what rings past the end onto the start: the loop is seamless.
            for i, v in enumerate(samples):
                mix[(pos + i) % total] += v * gain
    peak = max(1.0, max(abs(v) for v in mix))
    scale = 0.85 * 32767 / peak
    pcm = array.array("h", (int(v * scale) for v in mix))
    base = os.path.join(work, re.sub(r"[^A-Za-z0-9]", "_", name))
    raw = base + "_x3.raw"
    with open(raw, "wb") as f:
        # Three laps through the reverb; the middle one has the tail of the lap before it.
        data = pcm.tobytes()
        f.write(data * 3)
    wet = base + "_wet.wav"
    _sox(["-r", str(rate), "-c", "1", "-b", "16", "-e", "signed", "-t", "raw", raw, wet] +
         recipe.get("reverb", []) + ["trim", "%ds" % total, "%ds" % total, "gain", "-n", "-1"], rate)
    _encode(wet, os.path.join(out_dir, name), "mp3", 0)
    return name


def sound_jobs(recipe):
    jobs = []
    for e in recipe["effects"]:
        jobs.append(("effect", e["file"]))
    for m in recipe["music"]:
        jobs.append(("music", m["file"]))
    return jobs


def run_sound_job(recipe, kind, name, out_dir):
    rate = recipe["rate"]
    work = tempfile.mkdtemp(prefix="mirumoko-sound-")
    try:
        if kind == "music":
            m = next(x for x in recipe["music"] if x["file"] == name)
            return render_music(m, out_dir, rate, work)
        e = next(x for x in recipe["effects"] if x["file"] == name)
        if "same_as" in e:
            src = next(x for x in recipe["effects"] if x["file"] == e["same_as"])
            copy = dict(src)
            copy["file"] = e["file"]
            return render_effect(copy, out_dir, rate, work)
        return render_effect(e, out_dir, rate, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
