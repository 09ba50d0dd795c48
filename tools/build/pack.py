#!/usr/bin/env python3
"""pack.py FOLDER OUT.cpp: writes a source file that ships every file under FOLDER as a resource, by its relative name."""
import sys
from pathlib import Path

SOURCE = """#include "core/resources.h"

asm(".pushsection .rodata\\n.balign 16\\n{symbol}:\\n.incbin \\"{blob}\\"\\n.popsection");
extern "C" __attribute__((visibility("hidden"))) const char {symbol}[];

namespace {{
struct Packed {{
  const char* name;
  unsigned offset, size;
}};
const Packed files[] = {{
{rows}  {{nullptr, 0, 0}}}};
const bool registered = [] {{
  for (const Packed* f = files; f->name; ++f) set_resource(f->name, {{{symbol} + f->offset, f->size}});
  return true;
}}();
}}  // namespace
"""


def main(folder, out):
    blob, rows = bytearray(), ""
    for path in sorted(p for p in folder.rglob("*") if p.is_file()):
        data = path.read_bytes()
        rows += f'  {{"{path.relative_to(folder).as_posix()}", {len(blob)}, {len(data)}}},\n'
        blob += data + bytes(16 - len(data) % 16)
    blob_path = out.with_suffix(".bin").resolve()
    blob_path.write_bytes(blob)
    out.write_text(SOURCE.format(symbol=f"vermilion_pack_{out.stem}", blob=blob_path, rows=rows), encoding="utf-8")


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
