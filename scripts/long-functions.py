#!/usr/bin/env python3
"""Lists the C++ functions longer than N lines in the given folders, longest first.

A reading aid, not a gate: a brace-matching scan that skips comments, strings and character
literals, takes a brace after a parenthesised header at namespace or class level as a function
body (lambdas and blocks inside it count towards it) and a brace after `namespace`, `class`,
`struct`, `enum`, `union` or `=` as no function. Macros that open a body (TEST_F) count as functions.

    scripts/long-functions.py [-n 80] src tools bench
"""
import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".cc", ".h", ".hpp")
CONTAINER = re.compile(r"\b(namespace|class|struct|enum|union)\b[^()]*$|\bextern\s*\"C\"\s*$")
NAME = re.compile(r"(~?[A-Za-z_][\w:<>~]*)\s*$")


def code_only(text):
    """The text with comments, strings and character literals blanked (newlines kept)."""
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
            open_paren = text.find("(", i)
            delim = text[i + 2 : open_paren]
            j = text.find(")" + delim + '"', open_paren)
            j = n if j < 0 else j + len(delim) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2 : j]))
            i = j
        elif c == "'" and i > 0 and text[i - 1].isalnum():
            out.append(c)  # a digit separator (1'000'000), no character literal
            i += 1
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + c if j - i >= 2 else c)
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def function_name(header):
    """The name in a function's header: what stands before its first parenthesis."""
    head = header.split("(", 1)[0]
    m = NAME.search(head)
    name = m.group(1) if m else head.strip()
    if name in ("TEST", "TEST_F", "TEST_P", "BENCHMARK_DEFINE_F", "BENCHMARK_F"):
        args = header.split("(", 1)[1].split(")", 1)[0]
        name = name + "(" + ", ".join(a.strip() for a in args.split(",")) + ")"
    return name


def functions(path):
    """(first line, last line, name) of each function body in the file."""
    text = code_only(open(path, encoding="utf-8", errors="replace").read())
    found = []
    stack = []  # per open brace: "scope" (namespace, class...), "data", or ("function", line, name)
    header_start = 0
    line = 1
    for i, c in enumerate(text):
        if c == "\n":
            line += 1
        elif c in ";":
            if not any(isinstance(s, tuple) for s in stack):
                header_start = i + 1
        elif c == "{":
            in_function = any(isinstance(s, tuple) for s in stack)
            header = " ".join(text[header_start:i].split())
            if in_function:
                stack.append("block")
            elif CONTAINER.search(header) or not header:
                stack.append("scope")
            elif header.endswith("=") or "(" not in header:
                stack.append("data")
            else:
                stack.append(("function", line, function_name(header)))
            header_start = i + 1
        elif c == "}":
            if stack:
                top = stack.pop()
                if isinstance(top, tuple):
                    found.append((top[1], line, top[2]))
            if not any(isinstance(s, tuple) for s in stack):
                header_start = i + 1
    return found


def main():
    parser = argparse.ArgumentParser(description="C++ functions longer than N lines")
    parser.add_argument("-n", type=int, default=80, help="longest length allowed (default 80)")
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()
    rows = []
    for folder in args.folders:
        for root, _, files in os.walk(folder):
            for f in sorted(files):
                if f.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(root, f)
                    for first, last, name in functions(path):
                        length = last - first + 1
                        if length > args.n:
                            rows.append((length, path, first, name))
    for length, path, first, name in sorted(rows, key=lambda r: (-r[0], r[1], r[2])):
        print(f"{length:5d}  {path}:{first}  {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
