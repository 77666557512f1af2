#!/usr/bin/env python3
"""Writes the web page's texts in every language as one script the page loads before its own:
window.RR_PAGE_TEXTS = {"de": {"English": "Deutsch", ...}, ...}. They come from the same po/
files as the game's (the entries whose source is web/page.js); an untranslated or fuzzy entry is
left out, and the page shows the English.

    page_texts.py OUT.js po/de.po po/fr.po ...
"""
import json
import os
import sys


def unquote(text):
    text = text.strip()
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise ValueError("not a quoted string: " + text)
    out, i, body = [], 0, text[1:-1]
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            out.append(escapes.get(body[i + 1], body[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def entries(path):
    """(references, flags, msgid, msgstr) of each entry of a .po file."""
    block = {"refs": "", "flags": "", "msgid": None, "msgstr": None}
    field = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n") + [""]
    for line in lines:
        if not line.strip():
            if block["msgid"] is not None:
                yield block
            block = {"refs": "", "flags": "", "msgid": None, "msgstr": None}
            field = None
        elif line.startswith("#:"):
            block["refs"] += line[2:]
        elif line.startswith("#,"):
            block["flags"] += line[2:]
        elif line.startswith("#"):
            continue
        elif line.startswith("msgid "):
            field, block["msgid"] = "msgid", unquote(line[6:])
        elif line.startswith("msgstr "):
            field, block["msgstr"] = "msgstr", unquote(line[7:])
        elif line.startswith('"') and field:
            block[field] += unquote(line)


def main():
    out, pos = sys.argv[1], sys.argv[2:]
    texts = {}
    for path in sorted(pos):
        code = os.path.splitext(os.path.basename(path))[0]
        texts[code] = {
            e["msgid"]: e["msgstr"]
            for e in entries(path)
            if e["msgid"] and e["msgstr"] and "web/page.js" in e["refs"] and "fuzzy" not in e["flags"]
        }
    with open(out, "w", encoding="utf-8") as f:
        f.write("// Made by scripts/page_texts.py from po/*.po at build time.\n")
        f.write("window.RR_PAGE_TEXTS = " + json.dumps(texts, ensure_ascii=False, sort_keys=True) + ";\n")


if __name__ == "__main__":
    main()
