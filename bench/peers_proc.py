"""Programs run under bench/frameshim.c for bench/peers.py: their frames, CPU, memory and windows."""

import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SCREEN = (1920, 1080)
WINDOW = "1280x720"
STEPS_PER_SECOND = 300
WARM_UP = 8.0
MEASURED = 20.0
MENU_SETTLE = 4.0
MENU_MEASURED = 5.0
FIRST_FRAME_TIMEOUT = 30.0
FRAME_KINDS = ("present", "swap", "surface", "glx", "xcbshm", "xcbput")
# Whole frames; a Qt window puts one image per changed region, so its puts are not counted as frames.
WHOLE_FRAME_KINDS = ("present", "swap", "surface", "glx")
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

TOOLS = {
    "Xvfb": ("xvfb", "/usr/bin/Xvfb"),
    "xdotool": ("xdotool", "/usr/bin/xdotool"),
    "import": ("imagemagick", "/usr/bin/import"),
    "sopwith": ("sopwith", "/usr/games/sopwith"),
    "hedgewars": ("hedgewars", "/usr/games/hedgewars"),
    "supertux": ("supertux", "/usr/games/supertux2"),
}


def say(line):
    print(line, file=sys.stderr, flush=True)


def warn_log(launch, what):
    say(f"{launch.name} {what}; the end of its output:")
    if not launch.log.closed:
        launch.log.flush()
    with open(launch.log.name, "rb") as f:
        for line in f.read().decode(errors="replace").splitlines()[-5:]:
            say(f"  {line}")


def load():
    return os.getloadavg()[0]


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


# ---- /proc ------------------------------------------------------------------------------------


def proc_stat(pid):
    """(parent pid, utime + stime in seconds) or None once the process is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            text = f.read()
    except OSError:
        return None
    fields = text[text.rindex(")") + 2:].split()
    return int(fields[1]), (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def proc_memory(pid):
    """(VmRSS, VmHWM) in kB, or None."""
    values = {}
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    values[key] = int(rest.split()[0])
    except OSError:
        return None
    if "VmRSS" not in values:
        return None
    return values["VmRSS"], values.get("VmHWM", values["VmRSS"])


def descendants(root):
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            stat = proc_stat(int(entry))
            if stat is not None:
                parents[int(entry)] = stat[0]
    tree = [root]
    for pid in tree:
        tree.extend(p for p, parent in parents.items() if parent == pid and p not in tree)
    return tree


# ---- one program under the shim ---------------------------------------------------------------


class Launch:
    def __init__(self, bench, name, argv, home):
        self.bench = bench
        self.name = name
        self.frames_dir = tempfile.mkdtemp(prefix=f"{name}-frames-", dir=bench.tmp)
        full_env = bench.environment(home)
        full_env["PEERS_SHIM_DIR"] = self.frames_dir
        full_env["LD_PRELOAD"] = bench.shim
        self.log = open(os.path.join(bench.tmp, f"{name}.log"), "ab")
        self.start = time.monotonic()
        self.proc = subprocess.Popen(argv, env=full_env, stdin=subprocess.DEVNULL, stdout=self.log,
                                     stderr=self.log, start_new_session=True)
        self.pid = self.proc.pid
        self.ended = None
        self.rusage = None

    def frames(self):
        """{pid: [(kind, t0, t1)]} from the shim's files."""
        out = {}
        for entry in os.listdir(self.frames_dir):
            pid = int(entry.split(".")[1])
            rows = []
            with open(os.path.join(self.frames_dir, entry)) as f:
                for line in f:
                    parts = line.split()
                    if len(parts) == 3:
                        rows.append((parts[0], float(parts[1]), float(parts[2])))
            out[pid] = rows
        return out

    def first_frame(self, pid=None):
        """Seconds from the start to the end of the first frame handed to the display."""
        ends = [t1 for p, rows in self.frames().items() if pid is None or p == pid
                for kind, _, t1 in rows if kind in FRAME_KINDS]
        return min(ends) - self.start if ends else None

    def poll(self):
        if self.ended is None:
            pid, status, usage = os.wait4(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.ended = time.monotonic()
                self.rusage = usage
                self.proc.returncode = os.waitstatus_to_exitcode(status)
        return self.ended is not None

    def wait_first_frame(self, timeout=FIRST_FRAME_TIMEOUT, pid=None):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            first = self.first_frame(pid)
            if first is not None:
                return first
            if pid is None and self.poll():
                return self.first_frame()
            time.sleep(0.002)
        return None

    def wait_exit(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.poll():
                return self.ended - self.start
            time.sleep(0.001)
        return None

    def cpu(self):
        out = {}
        for pid in descendants(self.pid):
            stat = proc_stat(pid)
            if stat is not None:
                out[pid] = stat[1]
        return out

    def memory(self):
        out = {}
        for pid in descendants(self.pid):
            mem = proc_memory(pid)
            if mem is not None:
                out[pid] = mem
        return out

    def windows(self, pid=None):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid or self.pid)],
                               env=self.bench.environment(None), capture_output=True, text=True)
        return [w for w in found.stdout.split()]

    def stop(self):
        if not self.poll():
            try:
                os.killpg(self.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            if self.wait_exit(1.5) is None:
                try:
                    os.killpg(self.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                self.wait_exit(5.0)
        else:
            # The program is gone; children it left in its group go with it.
            try:
                os.killpg(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.log.close()


# ---- what is measured -------------------------------------------------------------------------


def percentile(sorted_values, share):
    if not sorted_values:
        return None
    return sorted_values[min(len(sorted_values) - 1, int(len(sorted_values) * share))]


def frame_times(rows, begin, end):
    """Frame intervals and drawing times (ms) of the frames that ended within [begin, end]."""
    intervals, draws = [], []
    previous_end = None
    last_clear = None
    for kind, t0, t1 in rows:
        if kind == "clear":
            last_clear = t0
            continue
        if kind not in FRAME_KINDS:
            continue
        if begin <= t1 <= end:
            if previous_end is not None and previous_end >= begin:
                intervals.append((t1 - previous_end) * 1000)
            if last_clear is not None and (previous_end is None or last_clear >= previous_end):
                draws.append((t1 - last_clear) * 1000)
        previous_end = t1
        last_clear = None
    return sorted(intervals), sorted(draws)


class Window:
    """A play or menu measurement of one launch over [begin, end]."""

    def __init__(self, launch, seconds, main_pid=None):
        self.launch = launch
        before = launch.cpu()
        self.load_before = load()
        self.begin = time.monotonic()
        peak = {}
        while time.monotonic() < self.begin + seconds and not launch.poll():
            for pid, (rss, _) in launch.memory().items():
                peak[pid] = max(peak.get(pid, 0), rss)
            time.sleep(0.25)
        after = launch.cpu()
        self.end = time.monotonic()
        self.load_after = load()
        self.alive = not launch.poll()
        self.memory = launch.memory()
        self.peak_rss = peak
        self.cpu = {pid: after[pid] - before.get(pid, 0.0) for pid in after}
        self.seconds = self.end - self.begin
        frames = launch.frames()
        self.main_pid = main_pid or max(frames, key=lambda p: len(frames[p]), default=launch.pid)
        rows = frames.get(self.main_pid, [])
        whole = [t1 for k, _, t1 in rows if k in WHOLE_FRAME_KINDS]
        self.frames = sum(1 for t1 in whole if self.begin <= t1 <= self.end) if whole else None
        self.size = window_size(launch, self.main_pid)
        self.intervals, self.draws = frame_times(rows, self.begin, self.end)

    def cores(self, pids=None):
        return sum(v for p, v in self.cpu.items() if pids is None or p in pids) / self.seconds

    def fps(self):
        return None if self.frames is None else self.frames / self.seconds

    def rss_mb(self, pids):
        return sum(self.memory[p][0] for p in pids if p in self.memory) / 1024

    def hwm_mb(self, pids):
        return sum(self.memory[p][1] for p in pids if p in self.memory) / 1024


def window_geometries(launch, pid=None):
    """(x, y, width, height) of every visible window of the process."""
    env = launch.bench.environment(None)
    out = []
    for w in launch.windows(pid):
        text = subprocess.run(["xdotool", "getwindowgeometry", "--shell", w], env=env, capture_output=True,
                              text=True).stdout
        geometry = dict(line.split("=", 1) for line in text.split() if "=" in line)
        try:
            out.append(tuple(int(geometry[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")))
        except (KeyError, ValueError):
            continue
    return out


def window_size(launch, pid):
    """The largest visible window of the process, as "W × H", or None."""
    sizes = [(w, h) for _, _, w, h in window_geometries(launch, pid)]
    if not sizes:
        return None
    width, height = max(sizes, key=lambda size: size[0] * size[1])
    return f"{width} × {height}"


def screenshot(bench, name):
    if bench.shots is None or not os.path.exists(TOOLS["import"][1]):
        return None
    path = os.path.join(bench.shots, f"{name}.png")
    subprocess.run(["import", "-window", "root", path], env=bench.environment(None),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return path


def window_brightness(bench, window):
    """Mean brightness (0..1) of a window's pixels, or None without ImageMagick."""
    if not os.path.exists(TOOLS["import"][1]):
        return None
    path = os.path.join(bench.tmp, "probe.png")
    env = bench.environment(None)
    if subprocess.run(["import", "-window", window, path], env=env, stdout=subprocess.DEVNULL,
                      stderr=subprocess.DEVNULL).returncode != 0:
        return None
    out = subprocess.run(["convert", path, "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"],
                         env=env, capture_output=True, text=True)
    try:
        return float(out.stdout.strip())
    except ValueError:
        return None
