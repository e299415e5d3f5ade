#!/usr/bin/env python3
"""Checks that the engine's public headers declare only names raylib 6 declares.

Every name a header brings into the program (macro, function, variable, type,
struct, enum and enum value) is read with the compiler, not by pattern: macros
from its preprocessor output (-E -dD, with the file each #define came from),
declarations from its AST (clang's JSON dump). Names from other files the
header includes (the C library's) don't count, nor does a header's own include
guard (FILE_H), which no program uses. Any name missing from the list of
raylib 6's public API is printed and fails the check.

Usage: header_names.py --compiler CLANG++ --api LIST HEADER_OR_FOLDER...
       header_names.py --compiler CLANG++ --print HEADER_OR_FOLDER...  (the names alone)
A folder stands for every file in it: a header that joins the shipped ones is
checked too.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

LINE_MARKER = re.compile(r'^# \d+ "(.*)"')
DEFINE = re.compile(r"^#define ([A-Za-z_][A-Za-z0-9_]*)")
DECLARATIONS = {"FunctionDecl", "VarDecl", "TypedefDecl", "RecordDecl", "CXXRecordDecl", "EnumDecl", "NamespaceDecl"}


def run(compiler, header, *flags):
    """The compiler's output for a program that includes `header` alone."""
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "one_header.cpp")
        with open(source, "w") as f:
            f.write('#include "%s"\n' % os.path.abspath(header))
        # Without C++'s own headers first (its <math.h> brings all of <cmath>,
        # ten times the AST); a header that needs them gets them.
        for library in (["-nostdinc++"], []):
            command = [compiler, "-x", "c++", "-std=c++20", *library, *flags, source]
            done = subprocess.run(command, capture_output=True, text=True)
            if done.returncode == 0:
                return done.stdout
        sys.exit("%s failed on %s:\n%s" % (" ".join(command), header, done.stderr))


def same_file(a, b):
    return os.path.exists(a) and os.path.samefile(a, b)


def macros(compiler, header):
    guard = re.sub(r"\W", "_", os.path.basename(header)).upper()
    names, current = set(), None
    for line in run(compiler, header, "-E", "-dD").splitlines():
        marker = LINE_MARKER.match(line)
        if marker:
            current = marker.group(1)
            continue
        define = DEFINE.match(line)
        if define and current and same_file(current, header) and define.group(1) != guard:
            names.add(define.group(1))
    return names


class Walk:
    """Reads the AST dump in its written order: a location names its file only
    where the file changes, so the current file is the last one named."""

    def __init__(self, header):
        self.header, self.file, self.names = header, None, set()

    def location(self, loc):
        for key, value in loc.items():
            if key == "includedFrom":  # the includer, not this location's file
                continue
            if isinstance(value, dict):
                self.location(value)
            elif key == "file":
                self.file = value

    def node(self, node, top):
        if "loc" in node:
            self.location(node["loc"])
        here = self.file is not None and same_file(self.file, self.header)
        kind, name = node.get("kind"), node.get("name")
        if top and here and kind in DECLARATIONS and name and not node.get("isImplicit"):
            self.names.add(name)
        if kind == "EnumConstantDecl" and here and name:
            self.names.add(name)
        if "range" in node:
            self.location(node["range"])
        for child in node.get("inner", []):
            # extern "C" blocks and enums keep their contents at the top level.
            self.node(child, top and kind in ("TranslationUnitDecl", "LinkageSpecDecl"))


def declarations(compiler, header):
    walk = Walk(header)
    walk.node(json.loads(run(compiler, header, "-fsyntax-only", "-Xclang", "-ast-dump=json")), True)
    return walk.names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--api", help="file of raylib 6's public names, # comments")
    parser.add_argument("--print", action="store_true", help="print the declared names and stop")
    parser.add_argument("headers", nargs="+")
    args = parser.parse_args()

    headers = []
    for path in args.headers:
        if os.path.isdir(path):
            headers += sorted(os.path.join(path, name) for name in os.listdir(path))
        else:
            headers.append(path)
    declared = {}
    for header in headers:
        for name in macros(args.compiler, header) | declarations(args.compiler, header):
            declared.setdefault(name, os.path.basename(header))
    if args.print:
        for name in sorted(declared):
            print(declared[name], name)
        return 0

    with open(args.api) as f:
        api = {name for line in f for name in line.split("#")[0].split()}
    unknown = sorted(name for name in declared if name not in api)
    for name in unknown:
        print("%s declares %s, which raylib 6 does not" % (declared[name], name))
    print("%d names declared, %d not raylib 6's" % (len(declared), len(unknown)))
    return 1 if unknown else 0


if __name__ == "__main__":
    sys.exit(main())
