"""The games bench/peers.py measures: how each starts, shows its menu and is put into play."""

import os
import subprocess
import time

from peers_proc import FRAME_KINDS, WINDOW, Launch, window_brightness, window_geometries

SUPERTUX_LEVEL = "/usr/share/games/supertux2/levels/world1/welcome_antarctica.stl"


class Game:
    """One column of the table: how to start it, show its menu and put it into play."""

    key = ""
    label = ""
    exits_after_first_frame = False
    window = True

    def __init__(self, bench):
        self.bench = bench

    # A home folder (and data folder) for a run; `fresh` is the first start on an empty one.
    def prepare_home(self, home, fresh):
        os.makedirs(home, exist_ok=True)

    def startup_argv(self, home):
        return self.menu_argv(home)

    def menu_argv(self, home):
        raise NotImplementedError

    # Returns (launch, pid drawing the play, note) with the game in play, or None.
    def start_play(self, home):
        return None


class Sortie(Game):
    exits_after_first_frame = True

    def __init__(self, bench, key, label, flags):
        super().__init__(bench)
        self.key, self.label, self.flags = key, label, flags
        self.window = "--headless" not in flags
        self.binary = os.path.join(bench.build, "sortie")

    def data(self, home):
        return os.path.join(home, "data")

    def base(self, home):
        return [self.binary, *self.flags, "--data-dir", self.data(home), "--window-size", WINDOW]

    def startup_argv(self, home):
        return self.base(home) + ["--frames", "1"]

    def menu_argv(self, home):
        return self.base(home)

    def prepare_play(self, home):
        run = os.path.join(self.data(home), "run")
        os.makedirs(run, exist_ok=True)
        tool = os.path.join(self.bench.build, "bench", "pilot_state")
        subprocess.run([tool, os.path.join(run, "state.vsk")], check=True)

    def play_argv(self, home):
        return self.base(home) + ["--play", "40", "--mode", "Endless", "--bot"]

    def start_play(self, home):
        self.prepare_play(home)
        launch = Launch(self.bench, f"{self.key}-play", self.play_argv(home), home)
        if launch.wait_first_frame() is None:
            launch.stop()
            return None
        return launch, launch.pid, "the test pilot flies Endless 40 from its start"


class Sopwith(Game):
    key = "sopwith"
    label = "Sopwith"
    binary = "/usr/games/sopwith"

    def menu_argv(self, home):
        return [self.binary]

    def start_play(self, home):
        # -c starts a game against the computer at once; the player's plane waits on its runway.
        launch = Launch(self.bench, "sopwith-play", [self.binary, "-c"], home)
        if launch.wait_first_frame() is None:
            launch.stop()
            return None
        return launch, launch.pid, "`sopwith -c` (against the computer; the player's plane idles on the runway)"


class SuperTux(Game):
    key = "supertux"
    label = "SuperTux"
    binary = "/usr/games/supertux2"

    def menu_argv(self, home):
        return [self.binary, "--userdir", os.path.join(home, "supertux"), "--geometry", WINDOW]

    def start_play(self, home):
        argv = self.menu_argv(home) + [SUPERTUX_LEVEL]
        launch = Launch(self.bench, "supertux-play", argv, home)
        if launch.wait_first_frame() is None:
            launch.stop()
            return None
        # The level opens on its title card, which a jump key ends (sent to the window).
        env = self.bench.environment(None)
        for attempt in range(6):
            time.sleep(1.5)
            windows = launch.windows()
            for w in windows:
                subprocess.run(["xdotool", "key", "--window", w, "space"], env=env)
            time.sleep(1.0)
            bright = [window_brightness(self.bench, w) for w in windows]
            bright = [b for b in bright if b is not None]
            if not bright or max(bright) > 0.2:
                break
        else:
            launch.stop()
            return None
        return (launch, launch.pid,
                "level file `welcome_antarctica.stl` on the command line, title card ended with a key; Tux stands")


class Hedgewars(Game):
    key = "hedgewars"
    label = "Hedgewars"
    binary = "/usr/games/hedgewars"
    # Where the front end's buttons sit in its 1280 × 720 window: the single-player picture of the
    # main page, then the quick game of the single-player page.
    LOCAL_GAME = (320, 434)
    QUICK_GAME = (474, 188)

    def prepare_home(self, home, fresh):
        super().prepare_home(home, fresh)
        if not fresh:
            # No first-launch welcome; the game window opens at 1280 × 720 like the others.
            folder = os.path.join(home, ".hedgewars")
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "settings.ini"), "w") as f:
                f.write("[frontend]\nfirstLaunch=false\n\n[video]\nwindowedWidth=1280\nwindowedHeight=720\n")

    def menu_argv(self, home):
        return [self.binary]

    def start_play(self, home):
        launch = Launch(self.bench, "hedgewars-play", [self.binary], home)
        if launch.wait_first_frame() is None:
            launch.stop()
            return None
        time.sleep(3.0)
        env = self.bench.environment(None)
        origins = [(x, y) for x, y, w, h in window_geometries(launch) if (w, h) == (1280, 720)]
        if not origins:
            launch.stop()
            return None
        origin = origins[0]
        for x, y in (self.LOCAL_GAME, self.QUICK_GAME):
            subprocess.run(["xdotool", "mousemove", str(origin[0] + x), str(origin[1] + y), "click", "1"], env=env)
            time.sleep(1.5)
        # The engine is a child process that opens its own window.
        deadline = time.monotonic() + 30.0
        while time.monotonic() < deadline:
            engines = [p for p, rows in launch.frames().items()
                       if p != launch.pid and any(k in FRAME_KINDS for k, _, _ in rows)]
            if engines:
                return (launch, engines[0],
                        "front end's quick game (random map, against the computer) started with two clicks")
            time.sleep(0.1)
        launch.stop()
        return None
