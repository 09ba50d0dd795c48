#!/usr/bin/env python3
"""merge_texts.py TEXT_DIR OUT_DIR: merges the topic files into the resources "lan", "chstext/af" and "chztext/af".

Each topic file maps a key to [Chinese, English] or [Chinese, English, note]. The file lan.json holds the texts of
the language choice, which are shown before there is a language; only its first column is used.
"""
import json
import sys
from pathlib import Path

DICTIONARIES = ("chstext/af", "chztext/af")


def read_topics(folder):
    """Returns ({key: (file name, columns)}, faults)."""
    entries, faults = {}, []
    for path in sorted(folder.glob("*.json")):
        try:
            pairs = json.loads(path.read_text(encoding="utf-8"), object_pairs_hook=list)
        except ValueError as error:
            faults.append(f"{path.name}: {error}")
            continue
        for key, columns in pairs:
            if key in entries:
                faults.append(f'{path.name}: "{key}" is in {entries[key][0]} already')
            elif not (isinstance(columns, list) and len(columns) in (2, 3) and all(isinstance(c, str) for c in columns)):
                faults.append(f'{path.name}: "{key}" needs a Chinese and an English text')
            else:
                entries[key] = (path.name, columns)
    return entries, faults


def write(path, texts):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(texts, ensure_ascii=False, separators=(",", ":")), encoding="utf-8")


def main(folder, out):
    entries, faults = read_topics(folder)
    if faults:
        sys.exit("\n".join(faults))
    write(out / "lan", {key: columns[0] for key, (file, columns) in entries.items() if file == "lan.json"})
    for language, name in enumerate(DICTIONARIES):
        write(out / name, {key: columns[language] for key, (_, columns) in entries.items()})


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
