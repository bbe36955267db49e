#!/usr/bin/env python3
"""Makes the sample content: python3 content/generate.py --out <folder>."""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

try:
    import PIL  # noqa: F401
except ImportError:
    sys.exit("content/generate.py draws with Pillow: install python3-pil (see deps/debian-packages.txt)")

from gen import build  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="folder to (re)fill with app/, cdn/ and server/")
    args = parser.parse_args()
    build.run(os.path.abspath(args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
