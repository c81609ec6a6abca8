"""places.py: the screen places of tests/data/places.txt for the Python scripts.

places() gives a dict from each name to its figures, as a tuple."""
import os

PLACES_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "places.txt")


def places(path=PLACES_FILE):
    table = {}
    with open(path) as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if words:
                table[words[0]] = tuple(int(w) for w in words[1:])
    return table
