#!/usr/bin/env python3
"""Lists every request that the client sends, beside the server's handler for it, and writes docs/requests.md.

For each command passed to a request (`request(cmd::X, ...)`, or a function of ours that hands its command on to one)
under src/, it finds the server's `on(cmd::X, ...)` under server/features/ and reads three things from the handler's
text: the system it stands behind (the gate of `on(cmd::X, system, handler)`, or a `ResultCode::NotOpen` refusal in
the handler or a function it calls, a gate when it checks a function's opening), whether it charges (`charge`,
`spend...`, `consume`...), and whether the command is by its name a read. A function that the handler calls is looked
up first in the file that defines its caller. It reads text, not C++: where it cannot tell, the row says so.

tools/requests_notes.json says, for a request that is neither gated nor a read, why it is open to all or which rule
holds it, or, beginning "read:", why one that its name does not show as a read only asks; the table's "decision"
column comes from there. A note holds over a refusal in the handler, which may gate only some of its operations.

    tools/requests.py           writes docs/requests.md; fails if a sent command has no handler or is undecided
    tools/requests.py --check   writes nothing; fails as well if docs/requests.md is not what it would write
"""
import argparse
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
DOC = Path("docs/requests.md")
NOTES = Path("tools/requests_notes.json")

# The functions that put a request on the wire; functions that pass their own command to one of these join them.
SENDERS = {"request", "send", "sendAny"}
CHARGES = re.compile(
    r"\b(charge|chargeUpTo|chargeSkip|chargeSpeedUp|spend(?!able\b|Sprite\b)\w*|consume\w*|takeFromBag|"
    r"takeHomeSoldiers)\s*\(")
# A refusal because a function has not opened: the statement that holds it is shown.
OPENS = re.compile(r"[^;{}]*\bResultCode::NotOpen\b[^;{}]*")
# The checks by which a `ResultCode::NotOpen` refusal keeps a request behind a function's opening, and what each one
# names: the function of `mayUseFunction` (or of `isFunctionOpen`), by its argument. A refusal of that code with none
# of them (a request switched off, a guild check) is no function's gate, and its request is decided in the notes.
GATE_CHECKS = {"mayUseFunction": None, "isFunctionOpen": None, "positionIsOpen": "the line-up position's opening",
               "isOffered": "the activity's offer to the player", "open": "the task's opening"}
# A command whose name says that it only asks.
READ_NAME = re.compile(r"(Info|List|Data|Log|Logs|Detail|Details|Query|Rank|Record|Records|Mine|Short|Search|"
                       r"Condition|State|Status|Num|Count|Page|Show|Look|Preview|Url)$")
HOW_TO_REMAKE = "tools/requests.py"
# How deep the search for a charge or a gate follows the functions that a handler calls.
DEPTH = 3


def blank_comments(text):
    """The text with its comments and the insides of its string literals blanked, every offset and line kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_at = text.find("(", i)
            delimiter = text[i + 2:open_at]
            j = text.find(")" + delimiter + '"', open_at)
            j = n if j < 0 else j + len(delimiter) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:j - 1]) + " ")
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + c if j - i >= 2 else text[i:j])
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def closing(text, start):
    """The offset just past the bracket that closes the one at `start`."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = []
    for i in range(start, len(text)):
        c = text[i]
        if c in pairs:
            stack.append(pairs[c])
        elif c in ")]}":
            if not stack or stack.pop() != c:
                return None
            if not stack:
                return i + 1
    return None


def top_level_args(text):
    """The arguments of a call's text between its brackets, split at commas outside brackets and templates."""
    args, depth, start = [], 0, 0
    for i, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            args.append(text[start:i].strip())
            start = i + 1
    args.append(text[start:].strip())
    return args


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


class Source:
    def __init__(self, root, relative):
        self.path = relative.as_posix()
        self.text = blank_comments((root / relative).read_text(encoding="utf-8", errors="replace"))


def sources(root, folder, suffixes=(".cpp", ".h")):
    base = root / folder
    if not base.exists():
        return []
    return [Source(root, path.relative_to(root)) for path in sorted(base.rglob("*")) if path.suffix in suffixes]


def read_commands(root):
    """Command name -> number, from the protocol's headers."""
    commands = {}
    for source in sources(root, "src/protocol", (".h",)):
        for match in re.finditer(r"\bCommand<[^;{]*?>\s+(\w+)\s*\{\s*(\d+)\s*\}", source.text):
            commands[match.group(1)] = int(match.group(2))
    return commands


def sender_names(client):
    """`SENDERS` and every function that takes a command and passes that same command to one of them."""
    names = set(SENDERS)
    definitions = []
    for source in client:
        for match in re.finditer(r"\b(\w+)\s*\(\s*(?:const\s+)?Command<[^>]*>\s*&?\s*(\w+)[^)]*\)[^;{]*\{",
                                 source.text):
            end = closing(source.text, match.end() - 1)
            if end:
                definitions.append((match.group(1), match.group(2), source.text[match.end():end]))
    grown = True
    while grown:
        grown = False
        for name, parameter, body in definitions:
            if name not in names and re.search(rf"\b({'|'.join(names)})\s*(?:<[^<>()]*>)?\s*\(\s*{parameter}\b",
                                               body):
                names.add(name)
                grown = True
    return names


def sent_commands(root):
    """Command name -> {file: first line} of the client's code that sends it."""
    client = sources(root, "src")
    names = sender_names(client)
    calls = re.compile(rf"\b({'|'.join(sorted(names))})\s*(?:<[^<>()]*>)?\s*\(\s*(\w+(?:::\w+)?)")
    sent = {}

    def note(command, source, offset):
        sent.setdefault(command, {}).setdefault(source.path, line_of(source.text, offset))

    for source in client:
        if source.path.startswith("src/protocol/"):
            continue
        held = {}  # a local that holds a command: name -> the commands it may hold, with their offsets
        for match in re.finditer(r"\b(?:const\s+)?(?:auto|AnyCommand)\s*&?\s*(\w+)\s*=\s*([^;]*);", source.text):
            found = [(m.group(1), match.start(2) + m.start()) for m in re.finditer(r"\bcmd::(\w+)", match.group(2))]
            if found:
                held[match.group(1)] = found
        for match in calls.finditer(source.text):
            argument = match.group(2)
            if argument.startswith("cmd::"):
                note(argument[5:], source, match.start(2))
            elif argument in held:
                for command, offset in held[argument]:
                    note(command, source, offset)
    return sent


class Definitions:
    """The functions and named lambdas of the server's features, by name."""

    def __init__(self, server):
        self.by_name = {}
        head = re.compile(r"(?:^|[\n;{}])[ \t]*(?:[\w:<>,*&\s]+?\s)?[*&]?(\w+)\s*\(([^()]*(?:\([^()]*\)[^()]*)*)\)"
                          r"\s*(?:const\s*)?(?:->\s*[\w:<>]+\s*)?\{")
        lam = re.compile(r"\b(?:const\s+)?auto\s+(\w+)\s*=\s*\[")
        for source in server:
            for match in head.finditer(source.text):
                name = match.group(1)
                if name in {"if", "for", "while", "switch", "catch", "return", "on"}:
                    continue
                end = closing(source.text, match.end() - 1)
                if end:
                    self.by_name.setdefault(name, []).append((source.path, source.text[match.start(1):end]))
            for match in lam.finditer(source.text):
                start = match.end() - 1
                brace = source.text.find("{", start)
                end = closing(source.text, brace) if brace >= 0 else None
                if end:
                    self.by_name.setdefault(match.group(1), []).append((source.path, source.text[match.start(1):end]))

    def bodies(self, name, caller):
        """The definitions that a call of `name` from the file `caller` may reach, as (file, text): those of the
        caller's own file if it has one, since a function of that name there hides the others; else all of them."""
        found = self.by_name.get(name, [])
        return [entry for entry in found if entry[0] == caller] or found


def search(body, pattern, definitions, where, depth=DEPTH):
    """The first match of `pattern` in the body, which the file `where` defines, or in a function it calls, as (match,
    [the functions it went through]). A call is looked up first in the file that defines its caller."""
    seen = set()
    frontier = [(body, [], where)]
    for _ in range(depth + 1):
        following = []
        for text, path, file in frontier:
            match = pattern.search(text)
            if match:
                return match, path
            # Free functions only: a member's or a namespace's function of the same name is another.
            for call in re.finditer(r"(?<![.>:\w])([A-Za-z_]\w*)\s*\(", text):
                name = call.group(1)
                if name in {"require", "refuse", "found", "return", "if", "for", "while", "switch"}:
                    continue
                for defined_in, called in definitions.bodies(name, file):
                    if (name, defined_in) not in seen:
                        seen.add((name, defined_in))
                        following.append((called, path + [name], defined_in))
        frontier = following
    return None, None


def read_handlers(root):
    """Command name -> the handler's row: where, its gate, whether it charges."""
    server = sources(root, "server/features", (".cpp",))
    definitions = Definitions(server)
    handlers = {}
    for source in server:
        for match in re.finditer(r"\bon\s*\(\s*cmd::(\w+)\s*,", source.text):
            open_at = match.start() + source.text[match.start():].index("(")
            end = closing(source.text, open_at)
            if end is None:
                continue
            args = top_level_args(source.text[open_at + 1:end - 1])
            handler = args[-1]
            row = {"where": source.path,
                   "gate": args[1] if len(args) == 3 else None}
            named = re.fullmatch(r"&?([A-Za-z_][\w:]*)(\s*\(.*\))?", handler, re.S)
            # The handler's text and the file that defines it: a lambda's is the registration's.
            bodies = []
            if handler.startswith("["):
                bodies = [(source.path, handler)]
            elif named:
                bodies = [(file, text + (named.group(2) or ""))
                          for file, text in definitions.bodies(named.group(1).split("::")[-1], source.path)]
            row["body"] = bool(bodies)
            row["charges"], row["opens"] = "no", None
            if not bodies:
                row["charges"] = "cannot tell: handler `%s` not found" % " ".join(handler.split())[:40]
            for file, body in bodies:
                found, path = search(body, CHARGES, definitions, file)
                if found and row["charges"] == "no":
                    row["charges"] = describe(found, path)
                found, path = search(body, OPENS, definitions, file)
                if found and row["opens"] is None:
                    row["opens"] = describe(found, path)
                    row["gates"] = gated_function(found.group(0), path)
            handlers[match.group(1)] = row
    for source in sources(root, "server", (".cpp",)):
        if source.path.startswith("server/features/"):
            continue
        for match in re.finditer(r"\brequest(?:->|\.)cmd\s*==\s*cmd::(\w+)", source.text):
            handlers.setdefault(match.group(1), {
                "where": f"{source.path} (the session's own)",
                "gate": None, "charges": "no", "opens": None, "body": True})
    return handlers


def gated_function(statement, path):
    """What a `ResultCode::NotOpen` refusal keeps the request behind, by the opening check in its statement, and the
    function that makes it when the handler calls one; None for a refusal that checks no opening."""
    named = opening_checked(statement)
    return named and named + (f" (checked by `{path[-1]}`)" if path else "")


def opening_checked(statement):
    for call in re.finditer(rf"(?<![.>:\w])({'|'.join(GATE_CHECKS)})\s*\(", statement):
        name = call.group(1)
        if GATE_CHECKS[name]:
            return GATE_CHECKS[name]
        end = closing(statement, call.end() - 1)
        args = top_level_args(statement[call.end():end - 1]) if end else []
        if len(args) == 2:
            return f"the function `{' '.join(args[1].split())}`"
    return None


def describe(match, path):
    text = " ".join(match.group(0).split())
    text = text if text.endswith(")") or "::" in text else text.rstrip("( ") + "()"
    return f"`{text}`" + (f" via {' → '.join(path)}" if path else "")


def load_notes(root):
    path = root / NOTES
    if not path.exists():
        return {}
    notes = json.loads(path.read_text(encoding="utf-8"))
    return {key: value for key, value in notes.items() if not key.startswith("//")}


def build(root):
    """The rows and the problems: commands sent with no handler, notes that speak of no sent command."""
    commands = read_commands(root)
    sent = sent_commands(root)
    handlers = read_handlers(root)
    notes = load_notes(root)
    rows, problems = [], []
    for name in sorted(sent, key=lambda n: (commands.get(n, 0), n)):
        handler = handlers.get(name)
        row = {"name": name, "number": commands.get(name), "senders": sent[name], "handler": handler}
        if name not in commands:
            problems.append(f"cmd::{name} is sent but no protocol header defines it")
        if handler is None:
            problems.append(f"cmd::{name} ({commands.get(name, '?')}) is sent by {', '.join(sent[name])} "
                            "but no server handler answers it")
        registered = handler and handler["gate"]
        row["gate"] = (registered and f"`{registered}`" or
                       handler and handler["opens"] and f"in handler: {handler['opens']}" or "")
        # A refusal in the handler that checks a function's opening; one in a branch of the handler alone (a fetch
        # that is open, whose other operations are gated) is decided in the notes, which then hold over it.
        in_handler = handler and handler["opens"] and handler.get("gates")
        charges = handler["charges"] if handler else ""
        row["charges"] = charges
        read = bool(READ_NAME.search(name)) and charges == "no"
        if registered:
            row["decision"], row["kind"] = f"gated: the function `{registered}`", "gated"
            if name in notes:
                # The gate holds it now, and the note says what held it before.
                problems.append(f"{NOTES.as_posix()} speaks of {name}, which is gated now: its note goes")
        elif name in notes:
            # A note that begins "read:" says why a command that its name does not show as one only asks.
            row["decision"], row["kind"] = notes[name], "read" if notes[name].startswith("read:") else "noted"
        elif in_handler:
            row["decision"], row["kind"] = f"gated: {in_handler}", "gated"
        elif read:
            row["decision"], row["kind"] = "open read (by its name, and it charges nothing)", "read"
        else:
            row["decision"], row["kind"] = "undecided", "undecided"
            problems.append(f"cmd::{name} ({commands.get(name, '?')}) is undecided: it is neither gated nor a read "
                            f"by its name, and {NOTES.as_posix()} does not say what holds it")
        rows.append(row)
    for name in sorted(set(notes) - set(sent)):
        problems.append(f"{NOTES.as_posix()} speaks of {name}, which the client does not send")
    return rows, problems


def counts(rows):
    kinds = [row["kind"] for row in rows]
    return {"sent": len(rows), "gated": kinds.count("gated"), "open reads": kinds.count("read"),
            "decided by notes": kinds.count("noted"), "undecided": kinds.count("undecided")}


def cell(text):
    return str(text).replace("|", "\\|").replace("\n", " ")


def render(rows):
    figures = counts(rows)
    lines = [
        "# Requests",
        "",
        f"Written by `{HOW_TO_REMAKE}`; do not edit it by hand. Run `python3 {HOW_TO_REMAKE}` again after a change to "
        "what the client sends or to a server handler; the decisions come from `tools/requests_notes.json`.",
        "",
        "Every command that the client sends, with the server's handler that answers it, the system that the handler "
        "stands behind (the gate given to `on`, or a check of `mayUseFunction` or `ResultCode::NotOpen` that the "
        "handler or a function it calls makes), and whether it charges. The columns are read from the code's text: "
        "\"cannot tell\" says where that reading stops. A command is a read when its name says that it only asks and "
        "its handler charges nothing; what is neither gated nor a read is decided in the notes. \"gated\" names the "
        "function, the line-up position, the activity or the task whose opening the request stands behind; a refusal "
        "as not open that checks none (a request switched off, a guild's check), or that gates only some of a "
        "handler's operations, is decided in the notes. A function that a handler calls is read where its caller's "
        "file defines one of that name.",
        "",
        "| " + " | ".join(f"{key}: {value}" for key, value in figures.items()) + " |",
        "|" + "---|" * len(figures),
        "",
        "| request | number | sent by | handler | gate | charges | decision |",
        "|---|---|---|---|---|---|---|",
    ]
    for row in rows:
        senders = ", ".join(sorted(row["senders"]))
        handler = row["handler"]["where"] if row["handler"] else "**none**"
        lines.append("| " + " | ".join(cell(value) for value in (
            row["name"], row["number"] if row["number"] is not None else "?", senders, handler, row["gate"],
            row["charges"], row["decision"])) + " |")
    return "\n".join(lines) + "\n"


def main(argv=None, root=ROOT, out=sys.stdout):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="write nothing; fail if the document is out of date")
    args = parser.parse_args(argv)
    rows, problems = build(root)
    text = render(rows)
    doc = root / DOC
    if args.check:
        if not doc.exists() or doc.read_text(encoding="utf-8") != text:
            problems.append(f"{DOC.as_posix()} is out of date: run {HOW_TO_REMAKE}")
    else:
        doc.parent.mkdir(parents=True, exist_ok=True)
        doc.write_text(text, encoding="utf-8")
    print(", ".join(f"{key}: {value}" for key, value in counts(rows).items()), file=out)
    for problem in problems:
        print(problem, file=out)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
