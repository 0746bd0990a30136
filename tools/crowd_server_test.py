import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import crowd_server  # noqa: E402


class JournalWatchTest(unittest.TestCase):
    """What the journal is given is counted across a journal written anew, which starts it shorter."""

    def test_growth_and_rewrites_add_up(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "world.json.journal")
            with open(path, "wb") as journal:
                journal.write(b"x" * 100)
            watch = crowd_server.JournalWatch(path, watching=False)
            cases = [
                (b"y" * 50, "ab", (50, 0)),  # appended
                (b"z" * 30, "wb", (80, 1)),  # written anew, with what the new one holds
                (b"w" * 20, "ab", (100, 1)),
                (b"", "ab", (100, 1)),  # nothing
            ]
            for data, mode, expected in cases:
                with open(path, mode) as journal:
                    journal.write(data)
                self.assertEqual(watch.read(), expected, (data, mode))


class RoundsTest(unittest.TestCase):
    def test_each_line_is_a_moment_and_its_bytes(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "login.frames")
            with open(path, "w", encoding="ascii") as file:
                file.write("0.000 00010000271000000001ff\n0.517 0000\n")
            self.assertEqual(
                crowd_server.read_rounds(path),
                [(0.0, bytes.fromhex("00010000271000000001ff")), (0.517, b"\x00\x00")],
            )


if __name__ == "__main__":
    unittest.main()
