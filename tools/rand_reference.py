#!/usr/bin/env python3
"""Reference values of the game's random generator, computed independently of the C++ code.

The generator is the subtractive one: modulus 2147483647, seed constant 161803398, a table of 56
32-bit integers (entries 1..55 used) and two indices. Every integer of the table is a signed 32-bit
value, so a subtraction that leaves that range wraps around.

Usage: tools/rand_reference.py > tests/data/rand_reference.txt
"""

MBIG = 2147483647
MSEED = 161803398
INT32_MIN = -2147483648
INT32_MAX = 2147483647


def int32(x):
    """Wrap an integer into the signed 32-bit range."""
    return (x + 2**31) % 2**32 - 2**31


class Subtractive:
    def __init__(self, seed):
        table = [0] * 56
        if seed == INT32_MIN:
            subtraction = MBIG
        else:
            subtraction = abs(seed)
        mj = int32(MSEED - subtraction)
        table[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            table[ii] = mk
            mk = int32(mj - mk)
            if mk < 0:
                mk = int32(mk + MBIG)
            mj = table[ii]
        for _ in range(4):
            for i in range(1, 56):
                value = int32(table[i] - table[1 + (i + 30) % 55])
                if value < 0:
                    value = int32(value + MBIG)
                table[i] = value
        self.table = table
        self.first = 0
        self.second = 21

    def draw(self):
        self.first = 1 if self.first + 1 == 56 else self.first + 1
        self.second = 1 if self.second + 1 == 56 else self.second + 1
        r = int32(self.table[self.first] - self.table[self.second])
        if r == MBIG:
            r -= 1
        if r < 0:
            r = int32(r + MBIG)
        self.table[self.first] = r
        return r

    def double(self):
        return self.draw() / MBIG

    def below(self, n):
        return int(self.double() * n)  # int() truncates toward zero

    def between(self, a, b):
        return a + int(self.double() * (b - a))


SEEDS = [0, 1, 99999, -5, INT32_MIN, INT32_MAX]
RANGES = [(0, 10), (-100, 100), (0, 1000000), (INT32_MIN, INT32_MAX), (5, 5)]
BOUNDS = [360, INT32_MAX]
COUNT = 10


def main():
    print("# Reference values of the random generator, written by tools/rand_reference.py.")
    print("# raw SEED: the first draws; double SEED: the first doubles (%.17g);")
    print("# between SEED A B: integers in [A, B); below SEED N: integers in [0, N).")
    print("# Every line starts from a freshly seeded generator.")
    for seed in SEEDS:
        g = Subtractive(seed)
        print("raw", seed, *[g.draw() for _ in range(COUNT)])
        g = Subtractive(seed)
        print("double", seed, *["%.17g" % g.double() for _ in range(5)])
        for a, b in RANGES:
            g = Subtractive(seed)
            print("between", seed, a, b, *[g.between(a, b) for _ in range(COUNT)])
        for n in BOUNDS:
            g = Subtractive(seed)
            print("below", seed, n, *[g.below(n) for _ in range(COUNT)])


if __name__ == "__main__":
    main()
