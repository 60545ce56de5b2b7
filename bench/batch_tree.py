#!/usr/bin/env python3
"""The test tree of the batch benchmarks: FILES small MP3 files spread over
FOLDERS folders, named "NN - Some Artist F - Track Title N.mp3" and, every
third one, "NN - some_artist_F - track_title_N.mp3" (parts that fit the
pattern "%N - %K - %S", and underscores to replace in about a third of the
names), in folders with underscores; every file has an ID3v1.1 tag whose fields differ from its
name.

Usage: bench/batch_tree.py ROOT FILES FOLDERS [FRAMES]

Files are tiny (FRAMES silent MPEG-1 Layer III frames of 417 bytes before the
128-byte tag, default 2), so that a million of them fit a small disk; what
the jobs time is the work per file, not the reading of audio.
"""
import os
import sys


def field(text, width):
    return text.encode()[:width].ljust(width, b"\0")


def main():
    root, files, folders = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    frames = int(sys.argv[4]) if len(sys.argv) > 4 else 2
    # 128 kbit/s, 44.1 kHz, joint stereo: a frame of 417 bytes.
    audio = (bytes([0xFF, 0xFB, 0x90, 0x64]) + bytes(413)) * frames
    dirs = []
    for f in range(folders):
        d = os.path.join(root, "%05d_some_artist_-_album_%d" % (f, f))
        os.makedirs(d, exist_ok=True)
        dirs.append(d)
    for n in range(files):
        f = n % folders
        track = n // folders + 1
        tag = (b"TAG" + field("Song %d" % n, 30) + field("Band %d" % f, 30) + field("Album %d" % f, 30) + b"2001"
               + field("Comment", 28) + b"\0" + bytes([track % 256]) + bytes([17]))
        pattern = "%02d - some_artist_%d - track_title_%d.mp3" if n % 3 == 0 else "%02d - Some Artist %d - Track Title %d.mp3"
        name = pattern % (track, f, n)
        with open(os.path.join(dirs[f], name), "wb") as out:
            out.write(audio + tag)


if __name__ == "__main__":
    main()
