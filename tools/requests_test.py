"""requests.py on a small tree: the commands that the client sends, found through the ways a request is made, each
beside its handler's gate and charge, with the notes merged; a command sent with no handler, one left undecided, or a
note of a command that nobody sends, fails."""
import io
import json
import shutil
import tempfile
import textwrap
import unittest
from pathlib import Path

import requests

PROTOCOL = """
namespace cmd {
inline constexpr Command<s2c_a> Look{100};
inline constexpr Command<CodeReply> Buy{101};
inline constexpr Command<CodeReply> Open{102}; // a comment: Command<CodeReply> Ghost{999};
inline constexpr Command<CodeReply> Bless{103};
inline constexpr Command<s2c_b> BowlA{104};
inline constexpr Command<s2c_b> BowlB{105};
inline constexpr Command<CodeReply> Move{106};
inline constexpr Command<CodeReply> Heard{107};
}
"""
CLIENT = """
void Shop::look() { request(cmd::Look, {0}); }
void Shop::buy(int id) {
    request(
        cmd::Buy, {id}, [](const CodeReply&) {});
}
// request(cmd::Heard, {}) in a comment sends nothing
void Shop::listen() { registerNetHandler(cmd::Heard, [](const CodeReply&) {}); notify(cmd::Heard); }
void Friends::change(Command<CodeReply> command, const Payload& payload) { request(command, payload); }
void Friends::bless(int64_t uid) { change(cmd::Bless, {uid}); }
void Friends::open() { change(cmd::Open, {}); }
template <class Reply>
void Map::inRun(const Command<Reply>& command, const Payload& payload) { request(command, payload); }
void Map::move() { inRun<CodeReply>(cmd::Move, {1}); }
void Bowls::ask(int kind) {
    const auto& command = kind == 1 ? cmd::BowlA : cmd::BowlB;
    request(command, {kind});
}
"""
SERVER = """
namespace {
void pay(Player& p, int id) { p.charge({price(id)}); }
void buy(Player& p, int id) {
    pay(p, id);  // std::move(x) is not ours
}
void bless(Player& p, int64_t uid) { require(isFunctionOpen(p, kFriends), ResultCode::NotOpen); }
}
FEATURE(shop) {
    on(cmd::Look, [](Player& p) { return s2c_a{.items = std::move(p.items)}; });
    on(cmd::Buy, buy);
    on(cmd::Open, E_SYSTEM_TYPE::SHOP, [](Player& p) { p.charge({gold(1)}); });
    on(cmd::Bless, bless);
    on(cmd::BowlA, [](Player&, int) { return s2c_b{}; });
    on(cmd::BowlB, [](Player&, int) { return s2c_b{}; });
    on(cmd::Move, [](Player& p) { move(p); });
}
"""
ELSEWHERE = "void move(Player& p) { spendSteps(p); }\n"
# What every tree decides in its notes: the commands that are neither gated nor reads by their names.
NOTES = {"Buy": "open to all: the price is the rule", "BowlA": "read: a bowl's page", "BowlB": "read: a bowl's page",
         "Move": "open to all: the steps are the price"}


class RequestsTest(unittest.TestCase):
    def setUp(self):
        self.tree = Path(tempfile.mkdtemp(prefix="requests-tree-"))
        self.addCleanup(shutil.rmtree, self.tree)
        self.write("src/protocol/shop.h", PROTOCOL)
        self.write("src/ui/shop/Shop.cpp", CLIENT)
        self.write("server/features/shop.cpp", SERVER)
        self.write("server/features/mystery.cpp", ELSEWHERE)
        self.write("tools/requests_notes.json", json.dumps(NOTES))

    def write(self, relative, text):
        path = self.tree / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(textwrap.dedent(text))

    def run_script(self, *args):
        out = io.StringIO()
        code = requests.main(list(args), root=self.tree, out=out)
        return code, out.getvalue()

    def rows(self):
        return {row["name"]: row for row in requests.build(self.tree)[0]}

    def test_finds_every_way_of_sending_and_nothing_else(self):
        rows = self.rows()
        self.assertEqual(set(rows), {"Look", "Buy", "Open", "Bless", "BowlA", "BowlB", "Move"})
        self.assertEqual(rows["Buy"]["senders"], {"src/ui/shop/Shop.cpp": 5})
        self.assertEqual(rows["Bless"]["number"], 103)

    def test_reads_the_gate_and_the_charge_from_the_handler_and_what_it_calls(self):
        rows = self.rows()
        self.assertEqual(rows["Open"]["gate"], "`E_SYSTEM_TYPE::SHOP`")
        self.assertIn("`charge()`", rows["Open"]["charges"])
        self.assertEqual(rows["Buy"]["charges"], "`charge()` via pay")
        self.assertEqual(rows["Buy"]["gate"], "")
        self.assertIn("isFunctionOpen(p, kFriends)", rows["Bless"]["gate"])
        # `std::move` is not the other file's `move`, which spends; a plain call of it is.
        self.assertEqual(rows["Look"]["charges"], "no")
        self.assertEqual(rows["Move"]["charges"], "`spendSteps()` via move")

    def test_decides_by_gate_then_note_then_a_reads_name(self):
        self.write("tools/requests_notes.json",
                   json.dumps({"Buy": "open to all: the price is the rule", "BowlA": "read: a bowl's page"}))
        rows = self.rows()
        self.assertEqual([rows[name]["kind"] for name in ("Open", "Buy", "BowlA", "Move")],
                         ["gated", "noted", "read", "undecided"])
        self.assertEqual(rows["Buy"]["decision"], "open to all: the price is the rule")
        self.write("src/protocol/shop.h", PROTOCOL.replace("Look{100}", "LookList{100}").replace("Look,", "x,"))
        self.write("src/ui/shop/Shop.cpp", CLIENT.replace("cmd::Look", "cmd::LookList"))
        self.write("server/features/shop.cpp", SERVER.replace("cmd::Look", "cmd::LookList"))
        self.assertEqual(self.rows()["LookList"]["kind"], "read")

    def test_a_function_is_looked_up_first_in_the_file_of_its_caller(self):
        # The handler reaches home.cpp's `activate` through `homeOf`; game_system.cpp's, which charges, is another.
        self.write("server/features/shop.cpp", SERVER.replace("[](Player& p) { move(p); }", "[](Player& p) { walk(p); }"))
        self.write("server/features/mystery.cpp", "void walk(Player& p) { homeOf(p); }\n")
        self.write("server/features/home.cpp", """
            void activate(Player& p, Building& b) { b.active = true; }
            Home& homeOf(Player& p) { activate(p, p.home.plot); return p.home; }
            """)
        self.write("server/features/game_system.cpp", "void activate(Player& p, int id) { p.charge({gold(id)}); }\n")
        self.assertEqual(self.rows()["Move"]["charges"], "no")
        # Where the caller's file has none of that name, every file's is read.
        self.write("server/features/home.cpp", "Home& homeOf(Player& p) { activate(p, 1); return p.home; }\n")
        self.assertEqual(self.rows()["Move"]["charges"], "`charge()` via walk → homeOf → activate")

    def test_gated_names_what_it_gates_and_other_refusals_are_decided_in_the_notes(self):
        refusals = SERVER.replace("on(cmd::Buy, buy);", """
            on(cmd::Buy, [](Player& p) { refuse(ResultCode::NotOpen); });
            on(cmd::Heard, [](Player& p) { require(guildOf(p) != 0, ResultCode::NotOpen); });""")
        self.write("server/features/shop.cpp", refusals)
        self.write("src/ui/shop/Shop.cpp", CLIENT.replace("notify(cmd::Heard);", "request(cmd::Heard, {});"))
        rows = self.rows()
        self.assertEqual(rows["Open"]["decision"], "gated: the function `E_SYSTEM_TYPE::SHOP`")
        self.assertEqual(rows["Bless"]["decision"], "gated: the function `kFriends`")
        # A request switched off, and a guild's check: refused as not open, and no function's gate.
        self.write("tools/requests_notes.json", json.dumps({key: NOTES[key] for key in NOTES if key != "Buy"}))
        rows = self.rows()
        self.assertEqual([rows[name]["kind"] for name in ("Buy", "Heard")], ["undecided", "undecided"])
        self.assertIn("`refuse(ResultCode::NotOpen)`", rows["Buy"]["gate"])
        code, out = self.run_script()
        self.assertEqual(code, 1)
        self.assertIn("cmd::Heard (107) is undecided", out)
        # The notes decide them, and hold over a gate that the handler keeps for some of its operations alone.
        self.write("tools/requests_notes.json", json.dumps(
            {**NOTES, "Buy": "switched off", "Heard": "open to all: a guild's members", "Bless": "open to all: a look"}))
        rows = self.rows()
        self.assertEqual([rows[name]["decision"] for name in ("Buy", "Heard", "Bless")],
                         ["switched off", "open to all: a guild's members", "open to all: a look"])
        self.assertEqual(self.run_script()[0], 0)

    def test_an_undecided_command_fails_the_check(self):
        self.assertEqual(self.run_script()[0], 0)
        self.write("tools/requests_notes.json", json.dumps({key: NOTES[key] for key in NOTES if key != "Move"}))
        code, out = self.run_script("--check")
        self.assertEqual(code, 1)
        self.assertIn("cmd::Move (106) is undecided", out)

    def test_a_sent_command_with_no_handler_fails_and_is_named(self):
        self.write("server/features/shop.cpp", SERVER.replace("on(cmd::Bless, bless);", ""))
        code, out = self.run_script()
        self.assertEqual(code, 1)
        self.assertIn("cmd::Bless (103) is sent by src/ui/shop/Shop.cpp but no server handler answers it", out)
        self.assertIn("| Bless | 103 | src/ui/shop/Shop.cpp | **none** |", (self.tree / requests.DOC).read_text())

    def test_a_note_of_a_command_nobody_sends_or_that_a_gate_holds_fails(self):
        for name in ("Heard", "Open"):
            self.write("tools/requests_notes.json", json.dumps({name: "open to all"}))
            code, out = self.run_script()
            self.assertEqual(code, 1)
            self.assertIn(f"speaks of {name}", out)

    def test_check_fails_until_the_document_is_made_again(self):
        self.assertEqual(self.run_script()[0], 0)
        self.assertEqual(self.run_script("--check")[0], 0)
        self.write("server/features/shop.cpp", SERVER.replace("on(cmd::Buy, buy);", "on(cmd::Buy, E_SYSTEM_TYPE::SHOP, buy);"))
        code, out = self.run_script("--check")
        self.assertEqual(code, 1)
        self.assertIn("docs/requests.md is out of date", out)


if __name__ == "__main__":
    unittest.main()
