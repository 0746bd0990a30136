#!/usr/bin/env python3
"""Plays the new player's road in a real window: `./run` under Xvfb, driven by xdotool, with a screenshot after every
touch.

The touches come from the journey NewPlayerRoad, which writes them with the game's time into build/tour/road.tsv
(`./run tour 'NewPlayerRoad*'`). They are given to the real window at the same moments after the login screen, which
the journey marks and the game announces on its output, stretched by --slow, on a world of its own: the server and the
client keep their progress in a fresh folder, so the account is new.

    tools/road.py [--slow 1.5] [--display :71] [--road build/tour/road.tsv] [--out build/road]
"""

import argparse
import os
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
# What the game prints once its login scene is made, and once any scene is open.
LOGIN_SCENE = "onCreate: login scene"
SCENE_OPEN = "===GameClass scene is open: "
VIEW_OPEN = "===GameClass view is open: "
# A view that the journey saw open is waited for this long; the real game may not open every one.
VIEW_PATIENCE = 20
# And a scene, which takes longer to make, this long.
SCENE_PATIENCE = 60
# The login box comes in after the scene: the game is given this long before the first touch is timed from the mark.
SETTLE = 1.5


def read_road(path):
    """The design screen's size, the journey's time at its login screen, and the actions as (time, kind, fields)."""
    size, login, actions = None, 0.0, []
    with open(path, encoding="utf-8") as road:
        for line in road:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "screen":
                size = (float(fields[1]), float(fields[2]))
            elif fields[1] == "login":
                login = float(fields[0])
            else:
                actions.append((float(fields[0]), fields[1], fields[2:]))
    if not size:
        sys.exit(f"{path} names no screen")
    return size, login, actions


class Output:
    """What the game has printed that the replay waits for: the login scene, and the scenes and views opened, in order,
    the views with the moment they opened."""

    def __init__(self):
        self.at_login = threading.Event()
        self.scenes = []
        self.views = []
        self.changed = threading.Condition()

    def watch(self, game):
        for raw in game.stdout:
            line = raw.decode("utf-8", "replace")
            sys.stdout.write(line)
            if LOGIN_SCENE in line:
                self.at_login.set()
            if SCENE_OPEN in line:
                with self.changed:
                    self.scenes.append(line.split(SCENE_OPEN)[1].strip())
                    self.changed.notify_all()
            if VIEW_OPEN in line:
                with self.changed:
                    self.views.append((line.split(VIEW_OPEN)[1].strip(), time.monotonic()))
                    self.changed.notify_all()

    def wait_for_view(self, name, start, patience):
        """The place and moment of the first view of that name from place `start` on, once it opens; None if it does
        not open in time."""

        def found():
            return next((i for i in range(start, len(self.views)) if self.views[i][0] == name), None)

        with self.changed:
            if self.changed.wait_for(lambda: found() is not None, patience):
                place = found()
                return place, self.views[place][1]
        return None

    def wait_for_scene(self, count, patience):
        """Waits until `count` scenes have opened since the login screen; whether they did."""
        with self.changed:
            return self.changed.wait_for(lambda: len(self.scenes) >= count, patience)


def port_taken(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


def server_port():
    with open(os.path.join(ROOT, "settings.json"), encoding="utf-8") as settings:
        text = settings.read()
    start = text.find("http://127.0.0.1:")
    return int(text[start + len("http://127.0.0.1:") :].split('"')[0]) if start >= 0 else 8720


def xwd_to_png(xwd, png):
    """Xvfb keeps its screen as an XWD file; this writes it as an RGB PNG."""
    with open(xwd, "rb") as source:
        data = source.read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
    if bits_per_pixel != 32:
        raise RuntimeError(f"the screen has {bits_per_pixel} bits a pixel")
    pixels = data[header_size + ncolors * 12 :]
    rows = bytearray()
    for y in range(height):
        line = pixels[y * bytes_per_line : y * bytes_per_line + width * 4]
        rows.append(0)
        # Stored as B, G, R, unused.
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows += rgb

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(png, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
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
    parser.add_argument("--out", default=os.path.join(ROOT, "build/road"))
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

    def shot(name):
        nonlocal shots
        shots += 1
        xwd_to_png(os.path.join(frames, "Xvfb_screen0"), os.path.join(options.out, f"{shots:03d}-{name}.png"))

    # xdotool speaks to the same display.
    os.environ["DISPLAY"] = options.display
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
        left, top, width, height = None, None, None, None
        for _ in range(20):
            geometry = dict(
                line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).splitlines() if "=" in line
            )
            width, height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
            if width > 1:
                break
            time.sleep(0.5)
        scale = (width / design[0], height / design[1])
        # Without a window manager the keys go where the focus is put.
        xdotool("windowfocus", window)

        def at(x, y):
            # The game counts from the bottom left, the window from the top left.
            return str(round(float(x) * scale[0])), str(round(height - float(y) * scale[1]))

        # The real game takes its own time to start: the touches are timed from its login screen, as the journey's are.
        if not output.at_login.wait(options.patience):
            sys.exit("the game never reached its login screen")
        time.sleep(SETTLE)
        shot("login")
        # The scenes that opened before the login screen are not the road's.
        opened_before = len(output.scenes)
        scenes = 0
        next_view = len(output.views)
        began = time.monotonic() - login * options.slow
        for when, kind, fields in actions:
            delay = began + when * options.slow - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            if game.poll() is not None:
                sys.exit(f"the game ended at {when:.1f} s")
            if kind == "scene":
                # A scene may take the real game longer to make: the touches in it are timed from its opening.
                scenes += 1
                if output.wait_for_scene(opened_before + scenes, SCENE_PATIENCE * options.slow):
                    began = max(began, time.monotonic() - when * options.slow)
                else:
                    print(f"scene {fields[0]} did not open at {when:.1f} s")
                continue
            if kind == "view":
                # So may a view, which the touches after it expect.
                opened = output.wait_for_view(fields[0], next_view, VIEW_PATIENCE * options.slow)
                if opened is None:
                    print(f"the view {fields[0]} did not open at {when:.1f} s")
                else:
                    next_view = opened[0] + 1
                    began = max(began, opened[1] - when * options.slow)
                continue
            if kind == "touch":
                (fx, fy), (tx, ty), seconds = at(*fields[0:2]), at(*fields[2:4]), float(fields[4])
                xdotool("mousemove", "--window", window, fx, fy, "mousedown", "1")
                if (fx, fy) != (tx, ty):
                    for share in (0.25, 0.5, 0.75, 1.0):
                        time.sleep(seconds / 4)
                        x = round(int(fx) + (int(tx) - int(fx)) * share)
                        y = round(int(fy) + (int(ty) - int(fy)) * share)
                        xdotool("mousemove", "--window", window, str(x), str(y))
                else:
                    time.sleep(max(seconds, 0.05))
                xdotool("mouseup", "1")
                time.sleep(0.3)
                shot(f"touch-{tx}-{ty}")
            elif kind == "text":
                # The keys go to the focused window, which the touch on the field made the game's own.
                xdotool("windowfocus", window)
                xdotool("key", "ctrl+a", "BackSpace")
                xdotool("type", fields[0])
            elif kind == "back":
                xdotool("key", "Escape")
            elif kind == "end":
                shot("end")
        print(f"{len(actions)} actions played, {shots} screenshots in {options.out}")
    finally:
        if game:
            os.killpg(game.pid, 15)
            game.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(frames, ignore_errors=True)
        shutil.rmtree(world, ignore_errors=True)


if __name__ == "__main__":
    main()
