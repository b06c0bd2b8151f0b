#!/usr/bin/env python3
"""RenameFont.py SOURCE_FONT SOURCE_COPYRIGHT OUT_FONT OUT_LICENCE

Writes the game's font: the source face renamed to the family "KillingFont" (its original name
must not be used by a modified version), with the licence text copied beside it.
Deterministic: the head table's modification time is kept as it is in the source.
"""
import sys

from fontTools.ttLib import TTFont

FAMILY = "KillingFont"
SOURCE_NAME = "Blankenburg by Peter Wiegel"


def rename(font):
    names = font["name"]
    replacements = {
        1: FAMILY,
        2: "Regular",
        3: FAMILY + "-Regular",
        4: FAMILY,
        6: FAMILY + "-Regular",
        10: "Derived from " + SOURCE_NAME + " (SIL Open Font License 1.1): renamed for Tavok.",
        18: FAMILY,
    }
    platforms = {(r.platformID, r.platEncID, r.langID) for r in names.names}
    # The trademark notice names the original face; it does not belong on a renamed one.
    names.names = [r for r in names.names if r.nameID not in replacements and r.nameID != 7]
    for platform_id, encoding_id, language_id in sorted(platforms):
        for name_id, text in sorted(replacements.items()):
            names.setName(text, name_id, platform_id, encoding_id, language_id)


def licence_text(copyright_path):
    """The OFL stanza of a Debian copyright file, as plain text."""
    lines = open(copyright_path, encoding="utf-8").read().splitlines()
    out, inside = [], False
    for line in lines:
        if line.startswith("Files:"):
            inside = line.strip() == "Files: *"
            continue
        if not inside:
            continue
        if line.startswith("Copyright:"):
            out.append("Copyright (c) " + line[len("Copyright:"):].strip())
        elif line.startswith("License:"):
            out.append("")
        elif line.startswith(" "):
            body = line[1:]
            out.append("" if body == "." else body)
    return "\n".join(out).strip() + "\n"


def main():
    if len(sys.argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    source_font, source_copyright, out_font, out_licence = sys.argv[1:]
    font = TTFont(source_font, recalcTimestamp=False)
    rename(font)
    font.save(out_font)
    header = (FAMILY + " is a modified version of " + SOURCE_NAME + ": the same outlines under a\n"
              "new family name. It is licensed under the SIL Open Font License 1.1, below.\n\n")
    with open(out_licence, "w", encoding="utf-8", newline="\n") as f:
        f.write(header + licence_text(source_copyright))
    return 0


if __name__ == "__main__":
    sys.exit(main())
