#!/usr/bin/env python3
"""Measures the real local server on a saved world of 10,000 accounts beside the same world's 10 accounts.

The bench program writes both worlds as a server spells them (`--child=CrowdFiles`, the crowd that the bench rows
`CrowdedWorld` and `CrowdedServers` load) and what the real client sends as it logs in as the mid-game account,
round by round. Then, for each world in turn, on a copy of its data folder, a server saves it (it runs its clock for
the settling seconds and stops, as a world that a server has run is found; `--unsaved` leaves this out), and this
starts the server program, as a player starts it, and reads from /proc its resident memory once the start is over (the
world read and written whole), the journal's bytes written in the seconds after it with nobody logged in, then logs
the client in over a socket, sending what the client sent at the moments it sent it, and gives the CPU seconds a
second and the journal's bytes of the next seconds, and of the seconds after those with the player online. A journal
written anew (once it holds as much as the world) counts what it held, and the times that happens are named.

The server listens on the ports of `settings.json`: run this where no other local server does, e.g. in a loopback of
its own:

    ./run bench CrowdedWorld            # builds the release bench program; or ninja -C build/release cloudroad-bench
    ninja -C build/dev cloudroad-server
    unshare -n sh -c 'ip link set lo up && exec tools/crowd_server.py'

    tools/crowd_server.py [--folder build/crowd-server] [--settle 10] [--login 10] [--online 30]
"""

import argparse
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# What the server prints once it has started: its world read and written whole.
LISTENING = "The local server listens on"
TICKS = os.sysconf("SC_CLK_TCK")
# How often the journal's size is read, so that a journal written anew is seen.
SAMPLE = 0.05
# Where the server program listens for the game (`Server::kDefaultPort`).
GAME_PORT = 8721


def web_port():
    """Where it listens for the web API: the port of the game's API hosts in `settings.json`."""
    with open(os.path.join(ROOT, "settings.json"), encoding="utf-8") as file:
        hosts = json.load(file)["apiHosts"]
    return int(hosts[0].rsplit(":", 1)[1])


def port_is_free(port):
    with socket.socket() as probe:
        probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            probe.bind(("127.0.0.1", port))
        except OSError:
            return False
    return True


def read_rounds(path):
    """(seconds after the login, bytes) of each round that the client sent."""
    rounds = []
    with open(path, encoding="ascii") as file:
        for line in file:
            at, frames = line.split()
            rounds.append((float(at), bytes.fromhex(frames)))
    return rounds


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime, the 14th and 15th fields, counted after the name.
    return (int(fields[11]) + int(fields[12])) / TICKS


def resident_megabytes(pid):
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


class JournalWatch(threading.Thread):
    """Adds up what the journal is given: its growth, and what a journal written anew holds."""

    def __init__(self, path, watching=True):
        super().__init__(daemon=True)
        self.path = path
        self.lock = threading.Lock()
        self.written = 0
        self.rewrites = 0
        self.last = self.size()
        self.running = True
        if watching:
            self.start()

    def size(self):
        try:
            return os.stat(self.path).st_size
        except FileNotFoundError:
            return 0

    def run(self):
        while self.running:
            self.sample()
            time.sleep(SAMPLE)

    def sample(self):
        with self.lock:
            size = self.size()
            if size >= self.last:
                self.written += size - self.last
            else:
                self.written += size
                self.rewrites += 1
            self.last = size

    def read(self):
        self.sample()
        with self.lock:
            return self.written, self.rewrites

    def stop(self):
        self.running = False


def drain(connection):
    """Reads what the server sends, as a client must for the server to go on sending."""
    try:
        while connection.recv(1 << 16):
            pass
    except OSError:
        pass


def start_server(server_program, data):
    """The server program started on the data folder, once it listens, and its output so far and from then on."""
    env = dict(os.environ, XDG_DATA_HOME=data, HOME=data)
    process = subprocess.Popen(
        [server_program], cwd=ROOT, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True
    )
    output = []

    def listened():
        for line in process.stdout:
            output.append(line)
            if LISTENING in line:
                return True
        return False

    if not listened():
        sys.exit("the server did not start:\n" + "".join(output))
    threading.Thread(target=lambda: [output.append(line) for line in process.stdout], daemon=True).start()
    return process, output


def save_by_a_server(server_program, data, seconds):
    """The world as a server saves it: one started on it runs its clock for the seconds and stops, which writes it
    whole. The bench writes the world as a server spells it, but no server's clock has run on it: its first second
    opens what is due for every account."""
    process, _ = start_server(server_program, data)
    time.sleep(seconds)
    process.send_signal(signal.SIGTERM)
    process.wait(timeout=600)


def measure(server_program, data, rounds, args):
    """The figures of one world: a server started on the data folder."""
    began = time.monotonic()
    process, _ = start_server(server_program, data)
    figures = {"start": time.monotonic() - began}
    pid = process.pid
    figures["resident"] = resident_megabytes(pid)
    journal = JournalWatch(os.path.join(data, "cloudroad-server", "world.json.journal"))

    def span(seconds, name):
        cpu, (bytes_before, rewrites_before) = cpu_seconds(pid), journal.read()
        time.sleep(seconds)
        written, rewrites = journal.read()
        figures[name] = {
            "cpu": (cpu_seconds(pid) - cpu) / seconds,
            "bytes": written - bytes_before,
            "rewrites": rewrites - rewrites_before,
        }

    span(args.settle, "settled")
    figures["resident settled"] = resident_megabytes(pid)

    connection = socket.create_connection(("127.0.0.1", GAME_PORT))
    threading.Thread(target=drain, args=(connection,), daemon=True).start()
    cpu, (bytes_before, rewrites_before) = cpu_seconds(pid), journal.read()
    login_at = time.monotonic()
    for at, frames in rounds:
        time.sleep(max(0.0, login_at + at - time.monotonic()))
        connection.sendall(frames)
    time.sleep(max(0.0, login_at + args.login - time.monotonic()))
    written, rewrites = journal.read()
    figures["login"] = {
        "cpu": (cpu_seconds(pid) - cpu) / args.login,
        "bytes": written - bytes_before,
        "rewrites": rewrites - rewrites_before,
    }
    span(args.online, "online")
    figures["resident online"] = resident_megabytes(pid)

    connection.close()
    process.send_signal(signal.SIGTERM)
    process.wait(timeout=600)
    journal.stop()
    return figures


def megabytes(count):
    return f"{count / 1e6:.1f} MB" if count >= 100_000 else f"{count / 1e3:.1f} kB" if count >= 1000 else f"{count} B"


def row(figures, name):
    span = figures[name]
    rewritten = f", written anew {span['rewrites']}×" if span["rewrites"] else ""
    return f"{span['cpu']:.3f} s of CPU a second, journal + {megabytes(span['bytes'])}{rewritten}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--folder", default=os.path.join(ROOT, "build", "crowd-server"))
    parser.add_argument("--bench", default=os.path.join(ROOT, "build", "release", "cloudroad-bench"))
    parser.add_argument("--server", default=os.path.join(ROOT, "build", "dev", "cloudroad-server"))
    parser.add_argument("--settle", type=float, default=10, help="seconds after the start, nobody logged in")
    parser.add_argument("--login", type=float, default=10, help="seconds from the login on")
    parser.add_argument("--online", type=float, default=30, help="seconds after those, the player online")
    parser.add_argument(
        "--unsaved",
        action="store_true",
        help="start on the worlds as the bench wrote them, which no server has saved (by default a server runs on "
        "each for the settling seconds and stops first)",
    )
    args = parser.parse_args()

    for port in (GAME_PORT, web_port()):
        if not port_is_free(port):
            sys.exit(f"port {port} is taken: run this where no other local server runs (see --help)")
    folder = os.path.abspath(args.folder)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    written = subprocess.run(
        [args.bench, "--child=CrowdFiles"],
        env=dict(os.environ, CLOUDROAD_CROWD_FOLDER=folder),
        stdout=subprocess.PIPE,
        text=True,
        check=False,
    )
    if written.returncode != 0:
        sys.exit("the worlds were not written:\n" + written.stdout)
    rounds = read_rounds(os.path.join(folder, "login.frames"))

    results = {}
    for world in ("few", "crowd"):
        data = os.path.join(folder, world + "-run")
        shutil.rmtree(data, ignore_errors=True)
        shutil.copytree(os.path.join(folder, world), data)
        if not args.unsaved:
            print(f"{world}: a server saves the world, after {args.settle:g} s", flush=True)
            save_by_a_server(args.server, data, args.settle)
        size = os.path.getsize(os.path.join(data, "cloudroad-server", "world.json"))
        print(f"{world}: starting on a world of {megabytes(size)}", flush=True)
        results[world] = measure(args.server, data, rounds, args)
        results[world]["file"] = size
        shutil.rmtree(data, ignore_errors=True)

    few, crowd = results["few"], results["crowd"]
    print()
    print(f"| | 10 accounts ({megabytes(few['file'])}) | 10,000 accounts ({megabytes(crowd['file'])}) |")
    print("|---|---|---|")
    print(f"| the start, to listening | {few['start']:.1f} s | {crowd['start']:.1f} s |")
    print(f"| resident memory once loaded | {few['resident']:.0f} MB | {crowd['resident']:.0f} MB |")
    print(
        f"| journal written in the {args.settle:g} s after the start, nobody logged in | "
        f"{megabytes(few['settled']['bytes'])} | {megabytes(crowd['settled']['bytes'])} |"
    )
    print(
        f"| one login by the client ({len(rounds)} rounds), the next {args.login:g} s | {row(few, 'login')} | "
        f"{row(crowd, 'login')} |"
    )
    print(f"| the {args.online:g} s after it, that player online | {row(few, 'online')} | {row(crowd, 'online')} |")
    print(
        f"| resident memory then | {few['resident online']:.0f} MB | {crowd['resident online']:.0f} MB |"
    )
    print(
        f"\nresident at 10,000 less at 10, against the larger file: "
        f"{(crowd['resident'] - few['resident']) * (1 << 20) / crowd['file']:.2f} ×"
    )


if __name__ == "__main__":
    main()
