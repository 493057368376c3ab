#!/usr/bin/env python3
"""Fails when a relative link in the project's Markdown pages names a file that does not exist, or
a heading that the file it names does not have.

Checks README.md, README.zh-CN.md, CONTRIBUTING.md and docs/**/*.md under the given root. Links
to other sites are left alone. Anchors follow GitHub's rule for headings: the text as shown,
lower case, spaces as '-', every character dropped that is not a letter, digit, mark, '_' or '-';
a repeated heading gets '-1', '-2', ... With --self-test, checks the checker on pages it makes in a
temporary folder."""

import argparse
import os
import re
import sys
import tempfile
import unicodedata
from urllib.parse import unquote

PAGES = ["README.md", "README.zh-CN.md", "CONTRIBUTING.md"]
FENCE = re.compile(r"^\s*(```|~~~)")
HEADING = re.compile(r"^ {0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
INLINE_LINK = re.compile(r"\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE_LINK = re.compile(r"^\s*\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+\"[^\"]*\")?\s*$")
CODE_SPAN = re.compile(r"(`+)(?:(?!\1).)+?\1", re.S)
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:|^//")


def pages_of(root):
    pages = [os.path.join(root, name) for name in PAGES if os.path.isfile(os.path.join(root, name))]
    for folder, _, names in os.walk(os.path.join(root, "docs")):
        pages += [os.path.join(folder, name) for name in sorted(names) if name.endswith(".md")]
    return pages


def prose_lines(text):
    """The page's lines with fenced code blanked out, so that code is never read as links."""
    fenced = False
    for line in text.split("\n"):
        if FENCE.match(line):
            fenced = not fenced
            yield ""
        else:
            yield "" if fenced else line


def shown_text(heading):
    """A heading's text as the page shows it: link targets, code marks and emphasis gone."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)
    return re.sub(r"[`*]", "", text)


def anchor_of(heading):
    kept = []
    for character in shown_text(heading).lower():
        if character in " -" or unicodedata.category(character)[0] in "LMN":
            kept.append("-" if character == " " else character)
        elif unicodedata.category(character) == "Pc":
            kept.append(character)
    return "".join(kept)


def anchors_of(page):
    anchors = set()
    seen = {}
    with open(page, encoding="utf-8") as file:
        for line in prose_lines(file.read()):
            match = HEADING.match(line)
            if not match:
                continue
            anchor = anchor_of(match.group(2))
            count = seen.get(anchor, 0)
            seen[anchor] = count + 1
            anchors.add(anchor if count == 0 else f"{anchor}-{count}")
    return anchors


def links_of(page):
    """(line number, target) of every link on the page outside code."""
    with open(page, encoding="utf-8") as file:
        lines = list(prose_lines(file.read()))
    text = CODE_SPAN.sub(lambda span: re.sub(r"[^\n]", " ", span.group(0)), "\n".join(lines))
    for match in INLINE_LINK.finditer(text):
        yield text.count("\n", 0, match.start()) + 1, match.group(1)
    for number, line in enumerate(text.split("\n"), 1):
        match = REFERENCE_LINK.match(line)
        if match:
            yield number, match.group(1)


def broken_links(root):
    root = os.path.realpath(root)
    faults = []
    anchors = {}
    for page in pages_of(root):
        where = os.path.relpath(page, root)
        for number, target in links_of(page):
            if not target or SCHEME.match(target):
                continue
            path, _, anchor = target.partition("#")
            path = unquote(path)
            if not path:
                named = page
            elif path.startswith("/"):
                named = os.path.join(root, path.lstrip("/"))
            else:
                named = os.path.join(os.path.dirname(page), path)
            named = os.path.realpath(named)
            if not os.path.exists(named) or os.path.commonpath([root, named]) != root:
                faults.append(f"{where}:{number}: '{target}' names no file of the project")
                continue
            if not anchor:
                continue
            if not named.endswith(".md"):
                faults.append(f"{where}:{number}: '{target}' names a heading of a file without any")
                continue
            if named not in anchors:
                anchors[named] = anchors_of(named)
            if unquote(anchor) not in anchors[named]:
                shown = os.path.relpath(named, root)
                faults.append(f"{where}:{number}: '{target}' names no heading of {shown}")
    return faults


def self_test():
    """The checker passes a tree whose links all hold and names each kind of broken link."""
    failures = []
    anchor_cases = [
        ("The engine's levels", "the-engines-levels"),
        ("19. Drops into an elevated window (Windows)", "19-drops-into-an-elevated-window-windows"),
        ("In the file: imports, PE flags", "in-the-file-imports-pe-flags"),
        ("`bench_search` against [grep](https://example.org)", "bench_search-against-grep"),
        ("延伸阅读（英文）", "延伸阅读英文"),
        ("Stop — at once", "stop--at-once"),
    ]
    for heading, expected in anchor_cases:
        if anchor_of(heading) != expected:
            failures.append(f"anchor of {heading!r} is {anchor_of(heading)!r}, not {expected!r}")

    good_readme = (
        "# Tool\n\n[docs](docs/guide.md), [a heading](docs/guide.md#the-engines-levels),\n"
        "[again](docs/guide.md#notes-1), [here](#tool), [site](https://example.org/x.md),\n"
        "![picture](docs/picture.png)\n\n`[not a link](nowhere.md)`\n\n"
        "```\n[nor this](gone.md)\n```\n"
    )
    guide = "# Guide\n\n## The engine's levels\n\n## Notes\n\n## Notes\n\n"
    guide += "[back](../README.md#tool)\n"
    broken_cases = [
        ("a file that does not exist", "[x](docs/missing.md)\n", "names no file"),
        ("a heading that does not exist", "[x](docs/guide.md#no-such)\n", "names no heading"),
        ("a heading of the page itself", "[x](#nowhere)\n", "names no heading"),
        ("a file outside the project", "[x](../outside.md)\n", "names no file"),
        ("a reference link to a missing file", "[x]: docs/missing.md\n", "names no file"),
    ]
    with tempfile.TemporaryDirectory() as folder:
        os.makedirs(os.path.join(folder, "docs"))
        pages = [("docs/guide.md", guide), ("docs/picture.png", ""), ("README.md", good_readme)]
        for name, text in pages:
            with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
                file.write(text)
        faults = broken_links(folder)
        if faults:
            failures.append(f"a tree whose links hold was refused: {faults}")
        for case, line, message in broken_cases:
            with open(os.path.join(folder, "README.md"), "w", encoding="utf-8") as file:
                file.write(good_readme + line)
            faults = broken_links(folder)
            if len(faults) != 1 or message not in faults[0]:
                failures.append(f"{case}: {faults or 'passed'}")
    for failure in failures:
        print(f"self-test: {failure}", file=sys.stderr)
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("root", nargs="?", help="the project's top folder")
    parser.add_argument("--self-test", action="store_true")
    arguments = parser.parse_args()
    if arguments.self_test:
        return self_test()
    if not arguments.root:
        parser.error("the project's top folder is needed")
    faults = broken_links(arguments.root)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
