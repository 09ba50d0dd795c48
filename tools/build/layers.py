"""Fails on an #include in src/ that points against the layers of docs/architecture.md.

    layers.py [SOURCE_FOLDER]

Each file of src/ belongs to one layer, and may include its own layer and those below it:

    core       src/core/
    platform   src/platform/                  core; the only Qt
    state      src/state/                     core
    month      src/turn/                      core, state, rules; a screen only through state/screen_calls.h
    rules      person, court, realm, texts,   core, state; a screen only through state/screen_calls.h
               save, newgame
    screens    src/shell/, src/screens/,      core, state, rules, month, platform
               every *_screen.* file
    programs   src/programs/                  everything

The month (the month chain and the world step) calls the other rules in order, and none of them calls it back.
Rules and the month may also use the platform's services that touch no scene (files, compression, the cipher, the
device id, the preferences, frame tasks, large pages, pictures): the save and the portraits need them. A Qt header (one whose name
begins with Q) may appear only in platform and programs. The few crossings that stand for now are listed in `crossings`, each with
its reason. Prints each other wrong-way include as file:line, and exits 1 when there is one.
"""
import pathlib
import re
import sys

source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
rules_folders = {"person", "court", "realm", "texts", "save", "newgame"}
allowed = {
    "core": {"core"},
    "platform": {"core", "platform"},
    "state": {"core", "state"},
    "rules": {"core", "state", "rules"},
    "month": {"core", "state", "rules", "month"},
    "screens": {"core", "state", "rules", "month", "screens", "platform"},
    "programs": {"core", "state", "rules", "month", "screens", "platform", "programs", "server"},
}
services = {
    f"platform/{name}.h"
    for name in ("files", "compress", "cipher", "device", "preferences", "task", "large_pages", "picture")
}
# (including file, included file): why it stands.
crossings = {
    **{(f"state/{name}.cpp", "person/person.h"): "the store holds the person record, which lives in person/"
       for name in ("departments", "persons", "realm", "registry", "titles")},
    ("state/departments.cpp", "person/kinship.h"): "a department's head is drawn among kin as the record says",
    ("shell/backend.cpp", "server/ledger.h"): "with no network the client asks a ledger of its own",
}
include = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def layer(path):
    """The layer of a file given by its path below src/, or None for what stands outside the layers (server/)."""
    parts = pathlib.PurePosixPath(path).parts
    top = parts[0]
    if top in ("core", "platform", "state", "programs"):
        return top
    if top == "server":
        return "server"
    if top in ("shell", "screens") or re.search(r"_screen\.(h|hpp|cpp)$", parts[-1]):
        return "screens"
    if top == "turn":
        return "month"
    if top in rules_folders:
        return "rules"
    return None


faults = []
for file in sorted(source.rglob("*")):
    if file.suffix not in (".h", ".hpp", ".cpp"):
        continue
    own = layer(file.relative_to(source).as_posix())
    for number, text in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
        found = include.match(text)
        if not found:
            continue
        bracket, name = found.groups()
        where = f"{file.relative_to(source.parent).as_posix()}:{number}"
        if bracket == "<":
            if re.match(r"Q[A-Za-z]", name) and own not in ("platform", "programs"):
                faults.append(f"{where}: {own} includes Qt's <{name}>")
            continue
        if name == "state/screen_calls.h" or (own in ("rules", "month") and name in services):
            continue  # the one way from rules to a screen, and the services
        if (file.relative_to(source).as_posix(), name) in crossings:
            continue
        target = layer(name)
        if target is None:
            faults.append(f"{where}: includes \"{name}\", which lies in no layer")
        elif target not in allowed[own]:
            faults.append(f"{where}: {own} includes {target} \"{name}\"")

for fault in faults:
    print(fault)
print(f"{len(faults)} include(s) against the layers" if faults else "every include points down the layers")
sys.exit(1 if faults else 0)
