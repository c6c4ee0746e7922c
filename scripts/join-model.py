#!/usr/bin/python3
"""Joins the chunks of one model of @imgly/background-removal-data into a file.

Usage: join-model.py DIST MODEL OUT

DIST is the package's dist/ folder, MODEL the model's key in its
resources.json (/models/medium). Each chunk is named by its SHA-256 and must
match it: a chunk that does not, or is missing, or leaves a gap, is refused and
nothing is written.
"""
import hashlib
import json
import os
import sys


def fail(message):
    sys.exit(f"join-model: {message}")


def main():
    if len(sys.argv) != 4:
        sys.exit("Usage: join-model.py DIST MODEL OUT")
    dist, key, out = sys.argv[1:]
    try:
        with open(os.path.join(dist, "resources.json"), encoding="utf-8") as f:
            resources = json.load(f)
    except (OSError, ValueError) as e:
        fail(f"cannot read the package's resources.json: {e}")
    if key not in resources:
        fail(f"the package holds no model {key}")
    model = resources[key]
    chunks = model["chunks"]
    joined = bytearray()
    for number, chunk in enumerate(chunks, 1):
        name = chunk["hash"]
        start, end = chunk["offsets"]
        try:
            with open(os.path.join(dist, name), "rb") as f:
                data = f.read()
        except OSError as e:
            fail(f"chunk {number} of {len(chunks)} ({name}) is missing: {e.strerror}")
        digest = hashlib.sha256(data).hexdigest()
        if digest != name:
            fail(f"chunk {number} of {len(chunks)} ({name}) is damaged: its SHA-256 is {digest}")
        if start != len(joined) or end - start != len(data):
            fail(f"chunk {number} of {len(chunks)} ({name}) does not follow the one before it")
        joined += data
        print(f"\r  chunk {number} of {len(chunks)} checked", end="", flush=True)
    print()
    if len(joined) != model["size"]:
        fail(f"the chunks make {len(joined)} bytes where the model has {model['size']}")
    with open(out, "wb") as f:
        f.write(joined)


if __name__ == "__main__":
    main()
