#!/usr/bin/env python3
"""make_replay.py: writes the replay recording and its expected record.

A model of the game's rules of its own (the deal from the C library's rand,
the hit places, run values, peak, clear and card bonuses, the 51 advances of
a score label), not the game's code. It searches a seed whose deal a greedy
player clears in round 1, plays one whole short game and writes:
  replay.txt   the input, one line per change:
               frame x y buttons held typed   (held: keys down, typed: a key
               put into the key buffer in that frame; '-' for none)
  replay_expected.txt   the state after chosen frames:
               frame screen round run score stock_end peaks waste_suit
               waste_rank pending animate quit
Screen places come from places.txt beside it. Run it from tests/data/ and
commit both files."""
import ctypes
import sys

from places import places

libc = ctypes.CDLL("libc.so.6")

PLACES = places()
PLAY, TITLE, ROUND_OVER, GAME_OVER = 0, 1, 2, 3
COLUMN = PLACES["TABLEAU_COLUMN"]
ROW = PLACES["TABLEAU_ROW"]
COVER = PLACES["TABLEAU_COVER"]
BUTTONS = {TITLE: PLACES["PLAY_NOW_RECT"], ROUND_OVER: PLACES["OK_RECT"],
           GAME_OVER: PLACES["PLAY_AGAIN_RECT"]}
EMPTY_STOCK = PLACES["EMPTY_STOCK_RECT"]
OX, OY = PLACES["TABLE_ORIGIN"]
REACH_X, REACH_Y = PLACES["CARD_REACH"]


def place(slot):
    if slot < 28:
        step, margin = PLACES["TABLEAU_STEP"], PLACES["TABLEAU_MARGIN"]
        return step[0] * COLUMN[slot] + margin[0], step[1] * ROW[slot] + margin[1]
    first = PLACES["STOCK_FIRST_TABLE"]
    return first[0] + PLACES["STOCK_STEP"][0] * (slot - 28), first[1]


def inside(rect, x, y):
    return rect[0] <= x <= rect[2] and rect[1] <= y <= rect[3]


def card_rect(slot):
    tx, ty = place(slot)
    return (OX + tx, OY + ty, OX + tx + REACH_X, OY + ty + REACH_Y)


def run_value(n):
    if n <= 7:
        return 10 * 2 ** (n - 1)
    return {8: 960, 9: 1440}.get(n, 100 * n + 540)


def neighbours(r, t):
    return abs(r - t) == 1 or {r, t} == {1, 13}


class Game:
    def __init__(self):
        self.screen, self.round, self.run, self.score = TITLE, 1, 0, 0
        self.latch = self.armed = 0
        self.animate = 1
        self.a_was_down = 0
        self.labels = []  # (frame made, points)
        self.keys = []
        self.quit = 0
        self.deal()

    def deal(self):
        deck = [(s, r) for s in range(4) for r in range(1, 14)]
        for _ in range(1000):
            a = libc.rand() % 52
            b = libc.rand() % 52
            deck[a], deck[b] = deck[b], deck[a]
        self.card = deck  # by slot
        self.on_tableau = set(range(28))
        self.face_up = set(range(18, 28))
        self.stock_end = 51
        self.waste = deck[51]
        self.peaks = 0

    def tableau_hit(self, x, y):
        for s in sorted(self.on_tableau):
            if inside(card_rect(s), x, y) and s in self.face_up:
                return s
        return None

    def play(self, n, x, y, b):
        if not (b & 1) or self.latch:
            return
        s = self.tableau_hit(x, y)
        stock_hit = any(inside(card_rect(t), x, y) for t in range(28, self.stock_end))
        if s is not None:
            if neighbours(self.card[s][1], self.waste[1]):
                if s <= 2:
                    self.peaks += 1
                    self.labels.append((n, (self.round + self.peaks) * 250))
                self.run += 1
                self.labels.append((n, run_value(self.run)))
                self.on_tableau.discard(s)
                self.waste = self.card[s]
                for t in range(18):
                    if t in self.on_tableau and COVER[t] not in self.on_tableau \
                            and COVER[t] + 1 not in self.on_tableau:
                        self.face_up.add(t)
                if not ({0, 1, 2} & self.on_tableau):
                    self.screen = ROUND_OVER
            self.latch = 1
        elif stock_hit:
            self.run = 0
            self.stock_end -= 1
            self.waste = self.card[self.stock_end]
            self.latch = 1
        elif self.stock_end == 28 and inside(EMPTY_STOCK, x, y):
            self.screen = GAME_OVER

    def dialog(self, x, y, b):
        if b == 0 and self.armed:
            if self.screen == ROUND_OVER:
                self.score += 1000 + 100 * (self.stock_end - 27)
                self.round += 1
                self.deal()
                self.score += sum(p for _, p in self.labels)
                self.labels = []
            elif self.screen == GAME_OVER:
                self.round, self.run, self.score = 1, 0, 0
                self.deal()
                self.labels = []
            self.screen = PLAY
        self.armed = int(bool(b & 1) and inside(BUTTONS.get(self.screen, (0, 0, -1, -1)), x, y)) \
            if self.screen != PLAY else 0

    def frame(self, n, x, y, b, held, typed):
        if typed:
            self.keys.append(typed)
        if self.latch and b == 0:
            self.latch = 0
        if self.screen == PLAY:
            self.play(n, x, y, b)
        else:
            self.dialog(x, y, b)
        # A label made in frame f lands in frame f + 50.
        self.score += sum(p for f, p in self.labels if f == n - 50)
        self.labels = [(f, p) for f, p in self.labels if f > n - 50]
        if self.keys and self.keys.pop(0) == "ESC":
            self.quit = 1
        a_down = "A" in held
        if a_down and not self.a_was_down:
            self.animate ^= 1
        self.a_was_down = a_down

    def record(self, n):
        return (n, self.screen, self.round, self.run, self.score, self.stock_end, self.peaks,
                self.waste[0], self.waste[1], sum(p for _, p in self.labels), self.animate,
                self.quit)

    def greedy_point(self):
        """The next press and whether it is a move or a draw: False only for
        the empty stock place, once nothing else is left."""
        if self.screen in BUTTONS:
            r = BUTTONS[self.screen]
            return ((r[0] + r[2]) // 2, (r[1] + r[3]) // 2), True
        for s in sorted(self.on_tableau):
            if s in self.face_up and neighbours(self.card[s][1], self.waste[1]):
                tx, ty = place(s)
                press = PLACES["CARD_PRESS"]
                return (OX + tx + press[0], OY + ty + press[1]), True
        return PLACES["STOCK_CLICK"], self.stock_end > 28


class Recorder:
    """Plays the model frame by frame and keeps the input lines and checkpoints."""

    def __init__(self, seed):
        libc.srand(seed)
        self.g = Game()
        self.n = 0
        self.state = None
        self.lines = []
        self.expected = []

    def frames(self, count, x, y, b, held="-", typed="-", check_every=None):
        for i in range(count):
            self.n += 1
            line = (x, y, b, held, "-" if i else typed)
            if line != self.state:
                self.lines.append((self.n,) + line)
                self.state = line
            screen = self.g.screen
            self.g.frame(self.n, x, y, b, held if held != "-" else "",
                         None if (i or typed == "-") else typed)
            if self.g.screen != screen or (check_every and self.n % check_every == 0):
                self.check()

    def check(self):
        if not self.expected or self.expected[-1][0] != self.n:
            self.expected.append(self.g.record(self.n))

    def click(self, x, y, hold=1, gap=3):
        self.frames(hold, x, y, 1)
        self.frames(1, x, y, 0)
        self.check()
        self.frames(gap, 600, 20, 0)


def greedy_round(seed):
    """Moves and draws until the round is cleared or the stock is empty."""
    libc.srand(seed)
    g = Game()
    g.screen = PLAY
    for _ in range(200):
        (x, y), playable = g.greedy_point()
        if not playable:
            return False
        g.play(0, x, y, 1)
        g.latch = 0
        if g.screen == ROUND_OVER:
            return g.stock_end > 30
    return False


def build(seed):
    """The whole game on this seed, or None when it does not go as planned."""
    r = Recorder(seed)
    r.frames(10, 600, 20, 0)
    r.frames(1, 600, 20, 0, typed="X")  # a stray key, read and dropped
    r.click(*PLACES["PLAY_NOW"], hold=4)
    r.check()
    # Round 1, greedy, until the three peak tops are gone. One press on
    # empty table does nothing; A switches animations off for a while.
    r.click(600, 300)
    moves = 0
    while r.g.screen == PLAY:
        (x, y), _ = r.g.greedy_point()
        r.click(x, y, gap=2 + moves % 5)
        moves += 1
        if moves == 6:
            r.frames(1, 600, 20, 0, held="A")
        if moves == 12:
            r.frames(1, 600, 20, 0, held="A")
    # Labels in flight land on the statistics screen; watch them for a while.
    r.frames(60, 600, 20, 0, check_every=10)
    r.click(*PLACES["OK"], hold=3)
    # Round 2 with its banner: greedy until the stock is used up, then the
    # empty stock place.
    while r.g.screen == PLAY:
        (x, y), _ = r.g.greedy_point()
        r.click(x, y, gap=1 + moves % 4)
        moves += 1
    if r.g.screen != GAME_OVER or r.g.round != 2:
        return None
    r.frames(20, 600, 20, 0, check_every=5)
    r.click(*PLACES["PLAY_AGAIN"], hold=2)  # labels still in flight are dropped
    for _ in range(3):
        (x, y), _ = r.g.greedy_point()
        r.click(x, y)
    r.frames(55, 600, 20, 0, check_every=11)
    r.frames(1, 600, 20, 0, typed="ESC")
    r.check()
    return r


def main():
    seed, r = next((s, r) for s in range(1, 10000) if greedy_round(s)
                   for r in [build(s)] if r)
    with open("replay.txt", "w") as f:
        f.write(f"# seed {seed}: frame x y buttons held typed\n")
        for line in r.lines:
            f.write(" ".join(str(v) for v in line) + "\n")
    with open("replay_expected.txt", "w") as f:
        f.write("# frame screen round run score stock_end peaks waste_suit waste_rank "
                "pending animate quit\n")
        for e in r.expected:
            f.write(" ".join(str(v) for v in e) + "\n")
    print(f"seed {seed}: {r.n} frames, {len(r.lines)} input lines, "
          f"{len(r.expected)} checkpoints", file=sys.stderr)


if __name__ == "__main__":
    main()
