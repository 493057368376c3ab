#!/usr/bin/env python3
"""Writes the benchmark corpora with a fixed seed, so every run searches the same bytes.

  make_corpus.py small FOLDER   about 50,000 small files in about 2,500 folders up to 8 deep
  make_corpus.py large FOLDER   a few large files, about 1 GiB in all
  make_corpus.py needles        prints the needles as NAME=HEX lines

Needles are planted at the start, in the middle, at the end and across the 1 KiB, 64 KiB and
256 KiB block boundaries, beside near misses that differ in one byte.
"""

import os
import random
import sys

SEED = 20261213
KIB = 1024
MIB = 1024 * KIB

# The vocabulary holds no capital letters, digits or '-', so no needle below can occur by chance.
WORDS = (
    "the of and to in is for on that with as by this be are from at or an it not data value "
    "error warning info debug request response user file line time index count buffer return "
    "static const void int char struct include define if else while for break case switch "
    "public private class function var let new delete true false null none self import module"
).split()

NEEDLES = {
    # In about 1% of the small files and in two of the large ones.
    "rare": b"Quokka-Zephyr-8142",
    # Never planted; near misses of it are.
    "never": b"Xylograph-Vortex-5090",
    # A word of the vocabulary: nearly every file holds it.
    "common": b"return",
    # Longer than 256 bytes: a block search must carry (length - 1) bytes over.
    "long": (b"LongNeedle-" + bytes(range(0x41, 0x5B)) * 11 + b"-End")[:300],
    # UTF-8 text outside ASCII.
    "nonascii": "Größe-日本語-Ñandú".encode("utf-8"),
}
PLANTED = ("rare", "long", "nonascii")


def text_pool(rng, size):
    words = []
    total = 0
    while total < size:
        word = rng.choice(WORDS)
        words.append(word)
        total += len(word) + 1
        if rng.random() < 0.08:
            words.append("\n")
    return " ".join(words).encode("ascii")[:size]


def near_miss(needle, rng):
    """The needle with one byte changed, or cut short by one byte."""
    if rng.random() < 0.3:
        return needle[:-1]
    at = rng.randrange(len(needle))
    changed = bytearray(needle)
    changed[at] = 0x2E if changed[at] != 0x2E else 0x2F
    return bytes(changed)


def plant(content, needle, where):
    """Puts the needle at `where`: start, middle, end, or across a block boundary."""
    n = len(needle)
    size = len(content)
    if where == "start":
        at = 0
    elif where == "middle":
        at = (size - n) // 2
    elif where == "end":
        at = size - n
    else:
        boundary = where
        at = boundary - n // 2
    at = max(0, min(at, size - n))
    content[at : at + n] = needle


class SmallTree:
    def __init__(self, rng, top):
        self.rng = rng
        self.top = top
        self.pool = text_pool(rng, 4 * MIB)
        self.binary = rng.randbytes(2 * MIB)

    def folders(self, count, depth_limit):
        folders = [""]
        while len(folders) < count:
            parent = self.rng.choice(folders)
            if parent.count("/") + 1 > depth_limit - 1:
                continue
            hidden = self.rng.random() < 0.03
            name = ("." if hidden else "") + "d%04d" % len(folders)
            folders.append(parent + name + "/" if parent else name + "/")
        return folders

    def content(self, size, binary):
        source = self.binary if binary else self.pool
        start = self.rng.randrange(len(source) - min(size, len(source) - 1))
        chunk = source[start : start + size]
        while len(chunk) < size:
            chunk += source[: size - len(chunk)]
        return bytearray(chunk)

    def write(self, file_count, folder_count):
        rng = self.rng
        folders = self.folders(folder_count, 8)
        places = ["start", "middle", "end", 1 * KIB, 64 * KIB, 256 * KIB]
        for folder in folders:
            os.makedirs(os.path.join(self.top, folder), exist_ok=True)
        for index in range(file_count):
            folder = rng.choice(folders)
            hidden = rng.random() < 0.03
            binary = rng.random() < 0.05
            size = int(min(1 * MIB, rng.lognormvariate(mu=8.3178, sigma=1.0)))  # median 4 KiB
            roll = rng.random()
            planted = None
            if roll < 0.01:
                planted = (PLANTED[index % len(PLANTED)], places[(index // 3) % len(places)])
                if isinstance(planted[1], int):
                    # Large enough to straddle the boundary with bytes to spare.
                    size = max(size, planted[1] + 4 * KIB)
            size = max(size, 1)
            content = self.content(size, binary)
            if planted:
                name, where = planted
                needle = NEEDLES[name]
                if len(content) < len(needle):
                    content += self.content(len(needle), binary)
                plant(content, needle, where)
            elif roll < 0.03:
                name = rng.choice(PLANTED + ("never",))
                decoy = near_miss(NEEDLES[name], rng)
                if len(content) >= len(decoy):
                    plant(content, decoy, rng.choice(places))
            name = ("." if hidden else "") + "f%05d%s" % (index, ".bin" if binary else ".txt")
            with open(os.path.join(self.top, folder, name), "wb") as f:
                f.write(content)
        # A few empty files, and names with spaces and non-ASCII bytes.
        for name in ("empty", "with space.txt", "n\xe4me.txt"):
            path = os.path.join(self.top, folders[1], name)
            with open(path, "wb") as f:
                if name != "empty":
                    f.write(b"x " + NEEDLES["rare"] + b" y")


def write_large(rng, top):
    """Four log-like files of 256 MiB; the rare needle near the end of one and across a 256 KiB
    boundary in the middle of another, its near misses spread through all."""
    os.makedirs(top, exist_ok=True)
    pool = text_pool(rng, 16 * MIB + 4 * KIB)
    for index in range(4):
        path = os.path.join(top, "large%d.log" % index)
        with open(path, "wb") as f:
            for chunk_index in range(16):
                start = rng.randrange(4 * KIB)
                chunk = bytearray(pool[start : start + 16 * MIB])
                for _ in range(8):
                    decoy = near_miss(NEEDLES[rng.choice(PLANTED + ("never",))], rng)
                    plant(chunk, decoy, rng.randrange(len(chunk) - len(decoy)))
                if index == 1 and chunk_index == 15:
                    plant(chunk, NEEDLES["rare"], 16 * MIB - 1000)
                    plant(chunk, NEEDLES["long"], 16 * MIB - 5000)
                if index == 2 and chunk_index == 8:
                    plant(chunk, NEEDLES["rare"], 1024 * KIB)
                    plant(chunk, NEEDLES["nonascii"], 3 * 256 * KIB)
                f.write(chunk)


def main():
    if sys.argv[1:] == ["needles"]:
        for name, needle in NEEDLES.items():
            print("%s=%s" % (name, needle.hex()))
        return
    if len(sys.argv) != 3 or sys.argv[1] not in ("small", "large"):
        sys.exit(__doc__)
    kind, top = sys.argv[1], sys.argv[2]
    rng = random.Random(SEED if kind == "small" else SEED + 1)
    if kind == "small":
        SmallTree(rng, top).write(file_count=50000, folder_count=2500)
    else:
        write_large(rng, top)


if __name__ == "__main__":
    main()
