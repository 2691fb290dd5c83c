#!/usr/bin/env python3
"""Sortie beside three Debian-packaged games of the field, in one Xvfb run.

Measures, for Sortie (a window with the OpenGL renderer, a window with the software renderer, and
headless) and for SDL Sopwith (`sopwith`), Hedgewars (`hedgewars`) and SuperTux (`supertux`):
- start-up to the first drawn menu frame (and, for Sortie, to exit after it), later starts (the
  same data folder) and the first start on an empty data folder;
- resident memory (VmRSS, VmHWM) in the menu and in play;
- CPU per second of play (utime + stime of the process and its children over the measured window)
  and the frames drawn in it;
- for Sortie, the frame times of the busy level in the window (software and OpenGL) and, through
  bench_sdl_render, the offscreen drawing rate of the busy level.

"The busy level" is Endless 40 of the Normal campaign flown by the test pilot
(`sortie --play 40 --mode Endless --bot`) with a data folder whose player has every permanent
upgrade and extra at its last level and the big shield bought (bench/pilot_state); measured from
8 s after its first frame for 20 s.

A frame is drawn when the program hands it to the display: an LD_PRELOAD shim (bench/frameshim.c,
built with cc into a scratch folder) notes the time of every SDL_RenderPresent, SDL_GL_SwapWindow, SDL_UpdateWindowSurface,
glXSwapBuffers and X image put (Hedgewars' menu is a Qt program) and of every SDL_RenderClear (the
start of Sortie's drawing). The same shim and the same clock serve every game.

Missing tools and games (Xvfb, xdotool, ImageMagick, the three peers) are installed with apt-get,
and the output says so. The peers' code is never read: they are run as a player would, through
their documented command lines, their settings files and key presses or clicks.

Usage: bench/peers.py [--build DIR] [--runs N] [--play-runs N] [--only LIST] [--out FILE]
                      [--shots DIR]
  --build DIR      the release build folder (default: build/release of this checkout)
  --runs N         start-ups of each kind per game (default 5; medians)
  --play-runs N    play measurements per game (default 1; medians)
  --only LIST      comma-separated: sortie (all three), sortie-gl, sortie-sw, sortie-headless,
                   sopwith, hedgewars, supertux, offscreen
  --out FILE       also write the markdown tables to FILE
  --shots DIR      keep a screenshot of every play measurement in DIR
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The helpers beside this script; no bytecode left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from peers_games import Hedgewars, Sopwith, Sortie, SuperTux  # noqa: E402
from peers_proc import (  # noqa: E402
    FIRST_FRAME_TIMEOUT, MEASURED, MENU_MEASURED, MENU_SETTLE, SCREEN, STEPS_PER_SECOND, TOOLS, WARM_UP,
    WINDOW, Launch, Window, load, median, percentile, proc_memory, say, screenshot, warn_log)

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def ensure(names):
    """Installs the Debian packages of the named tools that are missing; returns the notes."""
    missing = [n for n in names if not os.path.exists(TOOLS[n][1])]
    if not missing:
        return []
    packages = sorted({TOOLS[n][0] for n in missing})
    say(f"installing with apt-get: {' '.join(packages)}")
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    command = ["apt-get", "install", "-y", "-qq", *packages]
    if subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        subprocess.run(["apt-get", "update", "-qq"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    notes = []
    for name in missing:
        if os.path.exists(TOOLS[name][1]):
            notes.append(f"installed {TOOLS[name][0]} with apt-get")
        else:
            notes.append(f"could not install {TOOLS[name][0]}")
            say(f"could not install {TOOLS[name][0]} with apt-get")
    return notes


def package_version(package):
    out = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", package], capture_output=True, text=True)
    return out.stdout.strip() if out.returncode == 0 else "?"


# ---- the run ----------------------------------------------------------------------------------


class Bench:
    def __init__(self, args):
        self.build = os.path.abspath(args.build)
        self.runs = args.runs
        self.play_runs = args.play_runs
        self.shots = os.path.abspath(args.shots) if args.shots else None
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)
        self.tmp = tempfile.mkdtemp(prefix="sortie-peers-")
        self.display = None
        self.xvfb = None
        self.shim = os.path.join(self.tmp, "frameshim.so")
        self.loads = []

    def environment(self, home):
        env = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        env["DISPLAY"] = self.display
        env["SDL_AUDIODRIVER"] = "dummy"
        if home is not None:
            env["HOME"] = home
            env["XDG_CONFIG_HOME"] = os.path.join(home, ".config")
            env["XDG_DATA_HOME"] = os.path.join(home, ".local", "share")
            env["XDG_CACHE_HOME"] = os.path.join(home, ".cache")
        return env

    def build_shim(self):
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "frameshim.c")
        cc = shutil.which("cc") or shutil.which("gcc")
        if cc is None:
            sys.exit("peers.py: needs a C compiler (cc) for its frame shim")
        subprocess.run([cc, "-shared", "-fPIC", "-O2", "-o", self.shim, source, "-ldl"], check=True)

    def start_x(self):
        number = 150
        while os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
            number += 1
        self.display = f":{number}"
        log = open(os.path.join(self.tmp, "xvfb.log"), "wb")
        self.xvfb = subprocess.Popen(["Xvfb", self.display, "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
                                      "-nolisten", "tcp"], stdout=log, stderr=log, start_new_session=True)
        deadline = time.monotonic() + 10
        while not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            if time.monotonic() > deadline or self.xvfb.poll() is not None:
                sys.exit("peers.py: Xvfb did not start")
            time.sleep(0.05)
        time.sleep(0.3)

    def close(self):
        if self.xvfb is not None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def home(self, name, fresh, game):
        path = tempfile.mkdtemp(prefix=f"{name}-", dir=self.tmp)
        game.prepare_home(path, fresh)
        return path

    # Start-ups: the first on an empty home each time, later ones on one home started once before.
    def startups(self, game):
        out = {"cold": [], "warm": [], "loads": [load()]}
        warm = self.home(f"{game.key}-warm", True, game)
        self.one_start(game, warm, "prime")
        game.prepare_home(warm, False)
        for i in range(self.runs):
            cold = self.home(f"{game.key}-cold{i}", True, game)
            out["cold"].append(self.one_start(game, cold, f"cold{i}"))
            shutil.rmtree(cold, ignore_errors=True)
            out["warm"].append(self.one_start(game, warm, f"warm{i}"))
        out["loads"].append(load())
        return out, warm

    def one_start(self, game, home, tag):
        self.loads.append(load())
        launch = Launch(self, f"{game.key}-start-{tag}", game.startup_argv(home), home)
        first = launch.wait_first_frame()
        ended = None
        if game.exits_after_first_frame:
            ended = launch.wait_exit(FIRST_FRAME_TIMEOUT)
        launch.stop()
        if first is None:
            warn_log(launch, "drew no frame")
        time.sleep(0.3)
        return first, ended

    def menu(self, game, home):
        self.loads.append(load())
        if not game.window:
            return self.headless_menu(game, home)
        launch = Launch(self, f"{game.key}-menu", game.menu_argv(home), home)
        try:
            if launch.wait_first_frame() is None:
                return None
            time.sleep(MENU_SETTLE)
            window = Window(launch, MENU_MEASURED)
            screenshot(self, f"{game.key}-menu")
            return window
        finally:
            launch.stop()
            time.sleep(0.3)

    def headless_menu(self, game, home):
        """Headless, the menu is stepped as fast as it goes: memory at the end, peak from rusage."""
        argv = game.menu_argv(home) + ["--frames", str(int(MENU_SETTLE * STEPS_PER_SECOND))]
        return self.headless_run(game, argv, home, "menu")

    def headless_run(self, game, argv, home, tag):
        launch = Launch(self, f"{game.key}-{tag}", argv, home)
        last, peak = None, 0
        while not launch.poll():
            mem = proc_memory(launch.pid)
            if mem is not None:
                last, peak = mem[0], max(peak, mem[1])
            time.sleep(0.02)
        seconds = launch.ended - launch.start
        cpu = launch.rusage.ru_utime + launch.rusage.ru_stime
        if launch.proc.returncode != 0:
            warn_log(launch, f"exited with {launch.proc.returncode}")
        # The last sample may miss the end; the kernel's own peak (kB) does not.
        peak = max(peak, launch.rusage.ru_maxrss)
        launch.stop()
        return {"rss": last / 1024 if last else None, "hwm": peak / 1024, "cpu": cpu, "seconds": seconds,
                "status": launch.proc.returncode}

    def play(self, game, warm_home):
        results = []
        for i in range(self.play_runs):
            home = tempfile.mkdtemp(prefix=f"{game.key}-play{i}-", dir=self.tmp)
            shutil.rmtree(home)
            shutil.copytree(warm_home, home, symlinks=True)
            game.prepare_home(home, False)
            self.loads.append(load())
            if not game.window:
                results.append(self.headless_play(game, home))
                continue
            started = game.start_play(home)
            if started is None:
                results.append(None)
                continue
            launch, main_pid, note = started
            try:
                first = launch.wait_first_frame(pid=main_pid)
                begin = launch.start + (first or 0.0) + WARM_UP
                time.sleep(max(0.0, begin - time.monotonic()))
                window = Window(launch, MEASURED, main_pid)
                window.note = note
                screenshot(self, f"{game.key}-play{i}")
                results.append(window)
            finally:
                launch.stop()
                time.sleep(0.3)
        return results

    def headless_play(self, game, home):
        """The busy level stepped as fast as it goes, twice: to its 8th second and to its 28th; the
        difference is what 20 s of play cost."""
        runs = []
        before = load()
        for seconds in (WARM_UP, WARM_UP + MEASURED):
            game.prepare_play(home)
            argv = game.play_argv(home) + ["--frames", str(int(seconds * STEPS_PER_SECOND))]
            runs.append(self.headless_run(game, argv, home, f"play{int(seconds)}"))
        short, full = runs
        return {"loads": [before, load()], "rss": full["rss"], "hwm": full["hwm"],
                "cpu": (full["cpu"] - short["cpu"]) / MEASURED,
                "speed": MEASURED / max(1e-6, full["seconds"] - short["seconds"]),
                "status": (short["status"], full["status"])}


# ---- the tables -------------------------------------------------------------------------------


def fmt_s(value):
    return "—" if value is None else f"{value:.2f} s"


def fmt_mb(value):
    return "—" if value is None else f"{value:.0f} MB"


def fmt_ms(value):
    return "—" if value is None else f"{value:.1f} ms"


def fmt_load(values):
    values = [v for v in values if v is not None]
    if not values:
        return "—"
    return f"{min(values):.1f}" if max(values) - min(values) < 0.5 else f"{min(values):.1f}–{max(values):.1f}"


def column_play(game, windows):
    """Memory, CPU and frame rate in play of one game, as table cells; the note on how."""
    windows = [w for w in windows if w is not None]
    if not windows:
        return None
    if isinstance(windows[0], dict):
        return {
            "memory": f"{fmt_mb(median(w['rss'] for w in windows))} (peak {fmt_mb(median(w['hwm'] for w in windows))})",
            "cpu": f"{median(w['cpu'] for w in windows):.3f} a second of game time (stepped as fast as it goes, "
                   f"{median(w['speed'] for w in windows):.0f}× real time; no drawing)",
            "fps": "—",
            "note": None,
        }
    cells = {}
    main = windows[0].main_pid
    others = [p for p in windows[0].memory if p != main]
    if others:
        # Hedgewars: the game is the engine, the front end stays open beside it.
        engine = median(w.rss_mb([w.main_pid]) for w in windows)
        front = median(w.rss_mb([p for p in w.memory if p != w.main_pid]) for w in windows)
        peak = median(w.hwm_mb([w.main_pid]) for w in windows)
        cells["memory"] = f"{fmt_mb(engine)} (peak {fmt_mb(peak)}; +{fmt_mb(front)} front end)"
        cells["cpu"] = (f"{median(w.cores([w.main_pid]) for w in windows):.2f} "
                        f"(+{median(w.cores() - w.cores([w.main_pid]) for w in windows):.2f} front end)")
    else:
        cells["memory"] = (f"{fmt_mb(median(w.rss_mb([w.main_pid]) for w in windows))} "
                           f"(peak {fmt_mb(median(w.hwm_mb([w.main_pid]) for w in windows))})")
        cells["cpu"] = f"{median(w.cores() for w in windows):.2f}"
    fps = median(w.fps() for w in windows)
    cells["fps"] = "—" if fps is None else f"{fps:.0f} fps"
    cells["note"] = windows[0].note + (f"; its window {windows[0].size}" if windows[0].size else "")
    cells["alive"] = all(w.alive for w in windows)
    return cells


def render(bench, games, startups, menus, plays, offscreen, notes):
    lines = []
    when = time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())
    lines.append(f"Measured {when} on {os.cpu_count()} cores, Xvfb {SCREEN[0]} × {SCREEN[1]}, games at "
                 f"{WINDOW.replace('x', ' × ')}, SDL's dummy audio driver; 1-minute load average "
                 f"{fmt_load(bench.loads)} over the run. Start-ups: medians of {bench.runs}; play: "
                 f"median of {bench.play_runs}, {MEASURED:.0f} s measured from {WARM_UP:.0f} s after the first frame.")
    lines.append("")
    header = "| | " + " | ".join(g.label for g in games) + " |"
    lines.append(header)
    lines.append("|---" * (len(games) + 1) + "|")

    def row(title, cell):
        lines.append(f"| {title} | " + " | ".join(cell(g) for g in games) + " |")

    def startup_cell(kind, index):
        def cell(game):
            samples = startups.get(game.key, {}).get(kind)
            if not samples:
                return "—"
            return fmt_s(median(s[index] for s in samples))
        return cell

    row("First drawn menu frame, later start", startup_cell("warm", 0))
    row("First drawn menu frame, first start (empty data folder)", startup_cell("cold", 0))
    row("Start to exit after the first frame, later start",
        lambda g: startup_cell("warm", 1)(g) if g.exits_after_first_frame else "—")
    row("Start to exit after the first frame, first start",
        lambda g: startup_cell("cold", 1)(g) if g.exits_after_first_frame else "—")

    def menu_memory(game):
        m = menus.get(game.key)
        if m is None:
            return "—"
        if isinstance(m, dict):
            return f"{fmt_mb(m['rss'])} (peak {fmt_mb(m['hwm'])})"
        return f"{fmt_mb(m.rss_mb(list(m.memory)))} (peak {fmt_mb(m.hwm_mb(list(m.memory)))})"

    def menu_cpu(game):
        m = menus.get(game.key)
        if m is None or isinstance(m, dict):
            return "—"
        return f"{m.cores():.2f}" + ("" if m.fps() is None else f" ({m.fps():.0f} fps)")

    play_cells = {g.key: column_play(g, plays.get(g.key, [])) for g in games}

    def play_cell(name):
        def cell(game):
            cells = play_cells.get(game.key)
            if cells is None:
                menu = menus.get(game.key)
                if game.key not in plays or menu is None or isinstance(menu, dict):
                    return "—"
                # Not put into play: its menu figures serve.
                fallback = {"memory": menu_memory(game), "cpu": f"{menu.cores():.2f}",
                            "fps": "—" if menu.fps() is None else f"{menu.fps():.0f} fps"}
                return fallback[name] + " (menu)"
            return cells[name]
        return cell

    row("Resident memory in the menu (VmRSS; peak VmHWM)", menu_memory)
    row("Resident memory in play", play_cell("memory"))
    row("CPU in the menu (cores; frames drawn)", menu_cpu)
    row("CPU per second of play (cores)", play_cell("cpu"))
    row("Frames drawn per second in play", play_cell("fps"))

    def loads(game):
        starts = startups.get(game.key, {}).get("loads", [])
        played = []
        for w in plays.get(game.key, []):
            if isinstance(w, dict):
                played += w["loads"]
            elif w is not None:
                played += [w.load_before, w.load_after]
        return f"{fmt_load(starts)} / {fmt_load(played)}"

    row("1-minute load average: start-ups / play", loads)

    sortie_windows = [(g, plays.get(g.key, [])) for g in games if isinstance(g, Sortie) and g.window]
    if sortie_windows or offscreen:
        lines.append("")
        lines.append("Sortie's busy level (Endless 40, the test pilot with every upgrade and the big shield), "
                     f"{WINDOW.replace('x', ' × ')}:")
        lines.append("")
        lines.append("| | p50 | p99 | max | over 16.7 ms | over 25 ms | load |")
        lines.append("|---|---|---|---|---|---|---|")
        for game, windows in sortie_windows:
            windows = [w for w in windows if w is not None]
            if not windows:
                continue
            # Every measured frame of every play run together.
            loads = [v for w in windows for v in (w.load_before, w.load_after)]
            for title, values in (("frame interval", sorted(v for w in windows for v in w.intervals)),
                                  ("drawing (clear to present)", sorted(v for w in windows for v in w.draws))):
                if not values:
                    continue
                shares = [sum(1 for v in values if v > limit) / len(values) * 100 for limit in (1000 / 60, 25.0)]
                lines.append(f"| {game.label} window, {title}, {len(values)} frames | "
                             f"{fmt_ms(percentile(values, 0.5))} | {fmt_ms(percentile(values, 0.99))} | "
                             f"{fmt_ms(values[-1])} | {shares[0]:.1f} % | {shares[1]:.1f} % | {fmt_load(loads)} |")
        for name, entry in offscreen.items():
            lines.append(f"| offscreen, {name}: {entry['fps']:.0f} fps (bench_sdl_render), median frame | "
                         f"{entry['median_ms']:.1f} ms | — | — | — | — | {fmt_load([entry['load']])} |")

    lines.append("")
    for game in games:
        cells = play_cells.get(game.key)
        if cells and cells.get("note"):
            lines.append(f"- {game.label} in play: {cells['note']}"
                         + ("" if cells.get("alive", True) else " (the program ended within the measured window)"))
        elif game.key in plays and cells is None:
            lines.append(f"- {game.label}: could not be put into play by the script; its menu figures serve "
                         "in the play rows, marked (menu).")
    lines.append("- First frame: the end of the first present/swap the program hands to the display (for Hedgewars "
                 "the Qt front end's first image put). Start to exit: Sortie's `--frames 1`.")
    peers = [g for g in games if not isinstance(g, Sortie)]
    if peers:
        versions = ", ".join(f"{g.label} {package_version(g.key)}" for g in peers)
        lines.append(f"- Peers (Debian packages): {versions}.")
    for note in notes:
        lines.append(f"- {note}")
    return "\n".join(lines) + "\n"


def offscreen_rates(bench):
    binary = os.path.join(bench.build, "bench", "bench_sdl_render")
    if not os.path.exists(binary):
        return {}
    say("offscreen drawing of the busy level (bench_sdl_render)")
    before = load()
    out = subprocess.run([binary, "--benchmark_filter=BM_FullRender/software:./level:1", "--benchmark_format=json"],
                         capture_output=True, text=True)
    rates = {}
    try:
        for b in json.loads(out.stdout)["benchmarks"]:
            name = "software renderer" if "/software:1/" in b["name"] else "OpenGL renderer"
            rates[name] = {"fps": b["fps"], "median_ms": b["median_us"] / 1000, "p90_ms": b["p90_us"] / 1000,
                           "load": before}
    except (ValueError, KeyError):
        say("bench_sdl_render gave no figures")
    return rates


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build", "release"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--play-runs", type=int, default=1)
    parser.add_argument("--only", default="")
    parser.add_argument("--out")
    parser.add_argument("--shots")
    args = parser.parse_args()
    if args.runs < 1 or args.play_runs < 1:
        sys.exit("peers.py: --runs and --play-runs need a positive number")
    known = ["sortie-gl", "sortie-sw", "sortie-headless", "sopwith", "hedgewars", "supertux", "offscreen"]
    wanted = set()
    for name in filter(None, (n.strip() for n in args.only.split(","))):
        if name == "sortie":
            wanted |= {"sortie-gl", "sortie-sw", "sortie-headless", "offscreen"}
        elif name in known:
            wanted.add(name)
        else:
            sys.exit(f"peers.py: --only knows {', '.join(['sortie'] + known)}, not '{name}'")
    wanted = wanted or set(known)
    for tool in ("sortie", os.path.join("bench", "pilot_state")):
        if not os.path.exists(os.path.join(args.build, tool)):
            sys.exit(f"peers.py: no {tool} in {args.build}; build the release preset first")

    notes = ensure(["Xvfb", "xdotool", "import"] + [k for k in ("sopwith", "hedgewars", "supertux") if k in wanted])
    bench = Bench(args)
    games = []
    for key, label, flags in (("sortie-gl", "Sortie OpenGL", []), ("sortie-sw", "Sortie software",
                                                                    ["--renderer", "software"]),
                              ("sortie-headless", "Sortie headless", ["--headless"])):
        if key in wanted:
            games.append(Sortie(bench, key, label, flags))
    for cls in (Sopwith, Hedgewars, SuperTux):
        if cls.key in wanted and os.path.exists(TOOLS[cls.key][1]):
            games.append(cls(bench))
    startups, menus, plays = {}, {}, {}
    try:
        bench.build_shim()
        bench.start_x()
        for game in games:
            say(f"{game.label}: {bench.runs} start-ups of each kind")
            startups[game.key], warm = bench.startups(game)
            say(f"{game.label}: the menu")
            menus[game.key] = bench.menu(game, warm)
            say(f"{game.label}: play")
            plays[game.key] = bench.play(game, warm)
        offscreen = offscreen_rates(bench) if "offscreen" in wanted else {}
    finally:
        bench.close()
    table = render(bench, games, startups, menus, plays, offscreen, notes)
    print(table, end="")
    if args.out:
        with open(args.out, "w") as f:
            f.write(table)


if __name__ == "__main__":
    main()
