#!/usr/bin/env python3
"""Plays the new player's road in a real window: `./run` under Xvfb, driven by xdotool, with a screenshot before every
touch (a red ring where it lands) and at every moment that the game announces.

The touches come from the journey NewPlayerRoad, which writes them with the game's time into build/tour/road.tsv
(`./run tour 'NewPlayerRoad*'`), with the moments that the game announced on the way: the scenes and views that
opened, the guide's steps once they took touches, the raises that ended and the troops that came home. The real
window waits for each of those moments as the game prints it, and gives each touch at the journey's interval after
the last of them, stretched by --slow, on a world of its own: the server and the client keep their progress in a fresh
folder, so the account is new.

    tools/road.py [--slow 1.5] [--display :71] [--road build/tour/road.tsv] [--out build/road-window]
"""

import argparse
import errno
import os
import queue
import shutil
import signal
import struct
import subprocess
import socket
import sys
import tempfile
import threading
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCREEN = (800, 1200)
# What the game prints once its login scene is made.
LOGIN_SCENE = "onCreate: login scene"
# And before every moment that the road waits for: "===GameClass WHAT: NAME".
MARK = "===GameClass "
# The road's own names for two of them.
KINDS = {"scene": "scene is open", "view": "view is open"}
GUIDE_STEP = "guide step is shown"
# A moment is waited for this long beyond the journey's own wait for it; the real game may not show every one.
PATIENCE = {"scene is open": 60}
DEFAULT_PATIENCE = 20
# How many moments before the last one found are looked at again, and how long before it they may have come: what
# one view opens with may be told a few frames apart.
LOOK_BACK = 4
SAME_FRAME = 1.0
# The login box comes in after the scene: the game is given this long before the first touch is timed from the mark.
SETTLE = 1.5
# A moment is told while the game works out the frame that shows it, before the window has it: its picture waits this
# long (stretched by --slow), so that it shows what was told.
DRAWN = 0.5


def read_road(path):
    """The design screen's size, the journey's time at its login screen, and the actions as (time, kind, fields).
    A moment's kind is what the game prints for it, and its one field the name."""
    size, login, actions = None, 0.0, []
    with open(path, encoding="utf-8") as road:
        for line in road:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "screen":
                size = (float(fields[1]), float(fields[2]))
            elif fields[1] == "login":
                login = float(fields[0])
            elif fields[1] in KINDS:
                actions.append((float(fields[0]), KINDS[fields[1]], fields[2:3]))
            elif fields[1] == "mark":
                actions.append((float(fields[0]), fields[2], fields[3:4]))
            else:
                actions.append((float(fields[0]), fields[1], fields[2:]))
    if not size:
        sys.exit(f"{path} names no screen")
    return size, login, actions


class Output:
    """What the game has printed that the replay waits for: the login scene, and every announced moment in order, with
    the time it came."""

    def __init__(self):
        self.at_login = threading.Event()
        self.moments = []
        # The moments that a wait took, and the first that the road may take.
        self.taken = set()
        self.first = 0
        self.changed = threading.Condition()

    def watch(self, game):
        for raw in game.stdout:
            line = raw.decode("utf-8", "replace")
            sys.stdout.write(line)
            if LOGIN_SCENE in line:
                self.at_login.set()
            if MARK in line and ": " in line.split(MARK, 1)[1]:
                kind, name = line.split(MARK, 1)[1].rstrip("\n").split(": ", 1)
                with self.changed:
                    self.moments.append((kind, name.strip(), time.monotonic()))
                    self.changed.notify_all()

    def count(self):
        with self.changed:
            return len(self.moments)

    def wait_for(self, kind, name, start, patience, since):
        """The place and moment of the first such moment from place `start` on that no earlier wait took, once it
        comes; None if it does not come in time. The few moments before `start` count too, since what opens in one
        frame may be told in another order than the journey's, but none told well before `since`, the moment last
        found: a guide step that the game showed once too early is waited for again."""

        def found():
            return next(
                (
                    i
                    for i in range(max(self.first, start - LOOK_BACK), len(self.moments))
                    if i not in self.taken
                    and self.moments[i][:2] == (kind, name)
                    and self.moments[i][2] >= since - SAME_FRAME
                ),
                None,
            )

        with self.changed:
            if self.changed.wait_for(lambda: found() is not None, patience):
                place = found()
                self.taken.add(place)
                return place, self.moments[place][2]
        return None


def port_taken(port):
    with socket.socket() as probe:
        answer = probe.connect_ex(("127.0.0.1", port))
    # A network namespace of its own starts with its loopback down: the game could reach no server at all.
    if answer == errno.ENETUNREACH:
        sys.exit("the loopback is down: bring it up first (ip link set lo up)")
    return answer == 0


def server_port():
    with open(os.path.join(ROOT, "settings.json"), encoding="utf-8") as settings:
        text = settings.read()
    start = text.find("http://127.0.0.1:")
    return int(text[start + len("http://127.0.0.1:") :].split('"')[0]) if start >= 0 else 8720


def xwd_to_png(data, png, ring=None):
    """Xvfb keeps its screen as an XWD file; this writes its bytes as an RGB PNG, with a red ring around `ring`, a
    point of the screen, if one is given."""
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
    if bits_per_pixel != 32:
        raise RuntimeError(f"the screen has {bits_per_pixel} bits a pixel")
    pixels = data[header_size + ncolors * 12 :]
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line : y * bytes_per_line + width * 4]
        # Stored as B, G, R, unused.
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows.append(rgb)
    if ring:
        cx, cy = ring
        for y in range(max(0, cy - 14), min(height, cy + 15)):
            for x in range(max(0, cx - 14), min(width, cx + 15)):
                if 100 <= (x - cx) ** 2 + (y - cy) ** 2 <= 196:
                    rows[y][3 * x : 3 * x + 3] = b"\xff\x20\x20"

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(png, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(b"".join(b"\0" + row for row in rows), 6)))
        out.write(chunk(b"IEND", b""))


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True, text=True).stdout.strip()


def find_window(patience):
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--class", "cloudroad"], capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.5)
    sys.exit("the game's window did not appear")


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--road", default=os.path.join(ROOT, "build/tour/road.tsv"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build/road-window"))
    parser.add_argument("--slow", type=float, default=1.5, help="how much longer the real window is given")
    parser.add_argument("--patience", type=float, default=900, help="seconds to wait for the build and the window")
    parser.add_argument("--display", default=":71", help="the X display that Xvfb makes")
    options = parser.parse_args()
    if not os.path.exists(options.road):
        sys.exit(f"no {options.road}: run ./run tour 'NewPlayerRoad*' first")
    design, login, actions = read_road(options.road)
    # The world is a fresh one only if this replay's own server answers.
    if port_taken(server_port()):
        sys.exit(f"port {server_port()} is taken: another local server runs")

    shutil.rmtree(options.out, ignore_errors=True)
    os.makedirs(options.out)
    frames = tempfile.mkdtemp(prefix="road-screen-")
    world = tempfile.mkdtemp(prefix="road-world-")
    xvfb = subprocess.Popen(
        ["Xvfb", options.display, "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-fbdir", frames, "-nolisten", "tcp"]
    )
    environment = dict(os.environ, DISPLAY=options.display, XDG_DATA_HOME=world, SDL_AUDIODRIVER="dummy")
    environment.pop("WAYLAND_DISPLAY", None)
    game = None
    shots = 0
    # The screen's bytes are taken at once and written as PNG files beside the replay, which goes on meanwhile.
    pictures = queue.Queue()

    def write_pictures():
        while (picture := pictures.get()) is not None:
            xwd_to_png(*picture)

    writer = threading.Thread(target=write_pictures)
    writer.start()

    def shot(name, ring=None):
        nonlocal shots
        shots += 1
        with open(os.path.join(frames, "Xvfb_screen0"), "rb") as screen:
            pictures.put((screen.read(), os.path.join(options.out, f"{shots:03d}-{name}.png"), ring))

    # xdotool speaks to the same display.
    os.environ["DISPLAY"] = options.display
    missed = []
    try:
        time.sleep(1)
        game = subprocess.Popen(
            [os.path.join(ROOT, "run")],
            env=environment,
            start_new_session=True,
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
        )
        output = Output()
        threading.Thread(target=output.watch, args=(game,), daemon=True).start()
        window = find_window(options.patience)
        for _ in range(20):
            geometry = dict(
                line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).splitlines() if "=" in line
            )
            left, top = int(geometry["X"]), int(geometry["Y"])
            width, height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
            if width > 1:
                break
            time.sleep(0.5)
        scale = (width / design[0], height / design[1])
        # Without a window manager the keys go where the focus is put.
        xdotool("windowfocus", window)

        def at(x, y):
            # The game counts from the bottom left, the window from the top left.
            return round(float(x) * scale[0]), round(height - float(y) * scale[1])

        # The real game takes its own time to start: the touches are timed from its login screen, as the journey's are.
        if not output.at_login.wait(options.patience):
            sys.exit("the game never reached its login screen")
        time.sleep(SETTLE)
        shot("login")
        # What was announced before the login screen is not the road's; each kind of moment is looked for from the
        # place after the last one found.
        begun = output.first = output.count()
        places = {}
        last_step = None
        last_found = 0.0
        # Each action is given at the journey's interval after the last action or moment, the anchor: its time in the
        # journey and in the real window.
        anchor = (login, time.monotonic())
        for when, kind, fields in actions:
            if game.poll() is not None:
                sys.exit(f"the game ended at {when:.1f} s")
            if kind not in ("touch", "text", "back", "end"):
                name = fields[0] if fields else ""
                # A step shown again, as a guide does when its target moved, is the same moment to wait for.
                if kind == GUIDE_STEP and last_step == name:
                    continue
                if kind == GUIDE_STEP:
                    last_step = name
                # The journey's own wait for it, stretched, and the patience of its kind beyond.
                patience = (when - anchor[0] + PATIENCE.get(kind, DEFAULT_PATIENCE)) * options.slow
                found = output.wait_for(kind, name, places.get(kind, begun), patience, last_found)
                if found is None:
                    print(f"road: no {kind}: {name} at {when:.1f} s")
                    missed.append(f"{when:.1f} {kind}: {name}")
                    continue
                places[kind] = max(places.get(kind, begun), found[0] + 1)
                last_found = max(last_found, found[1])
                anchor = (when, max(found[1], anchor[1]))
                if kind not in KINDS.values():
                    time.sleep(DRAWN * options.slow)
                    shot(f"{when:06.1f}-{kind.replace(' ', '-')}-{name.replace(' ', '-')}")
                continue
            delay = anchor[1] + (when - anchor[0]) * options.slow - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            anchor = (when, time.monotonic())
            if kind == "touch":
                (fx, fy), (tx, ty), seconds = at(*fields[0:2]), at(*fields[2:4]), float(fields[4])
                shot(f"{when:06.1f}-touch-{tx}-{ty}", (left + fx, top + fy))
                xdotool("mousemove", "--window", window, str(fx), str(fy), "mousedown", "1")
                if (fx, fy) != (tx, ty):
                    for share in (0.25, 0.5, 0.75, 1.0):
                        time.sleep(seconds / 4)
                        x = round(fx + (tx - fx) * share)
                        y = round(fy + (ty - fy) * share)
                        xdotool("mousemove", "--window", window, str(x), str(y))
                else:
                    time.sleep(max(seconds, 0.05))
                xdotool("mouseup", "1")
            elif kind == "text":
                # The keys go to the focused window, which the touch on the field made the game's own.
                xdotool("windowfocus", window)
                xdotool("key", "ctrl+a", "BackSpace")
                xdotool("type", fields[0])
            elif kind == "back":
                xdotool("key", "Escape")
            elif kind == "end":
                shot("end")
        print(f"road: {len(actions)} actions played, {shots} screenshots in {options.out}")
        if missed:
            print(f"road: {len(missed)} moments did not come: " + "; ".join(missed))
    finally:
        if game:
            os.killpg(game.pid, 15)
            game.wait()
        xvfb.terminate()
        xvfb.wait()
        pictures.put(None)
        writer.join()
        shutil.rmtree(frames, ignore_errors=True)
        shutil.rmtree(world, ignore_errors=True)


if __name__ == "__main__":
    main()
