#!/usr/bin/env python3
"""Plays the new player's road in a real window: `./run` under Xvfb, driven by xdotool, with a screenshot after every
touch.

The touches come from the journey NewPlayerRoad, which writes them with the game's time into build/tour/road.tsv
(`./run tour 'NewPlayerRoad*'`). They are given to the real window at the same moments, stretched by --slow, on a world
of its own: the server and the client keep their progress in a fresh folder, so the account is new.

    tools/road.py [--slow 1.5] [--road build/tour/road.tsv] [--out build/road]
"""

import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DISPLAY = ":71"
SCREEN = (800, 1200)


def read_road(path):
    """The design screen's size, and the actions as (time, kind, fields)."""
    size, actions = None, []
    with open(path, encoding="utf-8") as road:
        for line in road:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "screen":
                size = (float(fields[1]), float(fields[2]))
            else:
                actions.append((float(fields[0]), fields[1], fields[2:]))
    if not size:
        sys.exit(f"{path} names no screen")
    return size, actions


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
    options = parser.parse_args()
    if not os.path.exists(options.road):
        sys.exit(f"no {options.road}: run ./run tour 'NewPlayerRoad*' first")
    design, actions = read_road(options.road)

    shutil.rmtree(options.out, ignore_errors=True)
    os.makedirs(options.out)
    frames = tempfile.mkdtemp(prefix="road-screen-")
    world = tempfile.mkdtemp(prefix="road-world-")
    xvfb = subprocess.Popen(
        ["Xvfb", DISPLAY, "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-fbdir", frames, "-nolisten", "tcp"]
    )
    environment = dict(os.environ, DISPLAY=DISPLAY, XDG_DATA_HOME=world, SDL_AUDIODRIVER="dummy")
    environment.pop("WAYLAND_DISPLAY", None)
    game = None
    shots = 0

    def shot(name):
        nonlocal shots
        shots += 1
        xwd_to_png(os.path.join(frames, "Xvfb_screen0"), os.path.join(options.out, f"{shots:03d}-{name}.png"))

    # xdotool speaks to the same display.
    os.environ["DISPLAY"] = DISPLAY
    try:
        time.sleep(1)
        game = subprocess.Popen([os.path.join(ROOT, "run")], env=environment, start_new_session=True)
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

        began = time.monotonic()
        for when, kind, fields in actions:
            delay = began + when * options.slow - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            if game.poll() is not None:
                sys.exit(f"the game ended at {when:.1f} s")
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
