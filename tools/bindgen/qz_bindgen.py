#!/usr/bin/env python3
"""Generates the C++ binding units from definition files: QZ.Connection.Google<Api> (header, the header
of the service's class reference alone, source and the descriptor manifest the binding tests read)
from a Google definition, QZ.Connection.DropBoxTypes and QZ.Connection.DropBox from the Dropbox one.

    qz_bindgen.py --out OUTDIR [--source-root DIR] [--include-dir DIR] DEFINITION.json...

Refuses a definition whose descriptors differ from those the file keeps or quotes. Output is a pure
function of the definition: two runs give the same bytes. The build writes into a scratch folder and
copies changed files only, so an unchanged binding recompiles nothing.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bindgen import cpp_emitter, definition, descriptors, manifest  # noqa: E402
from bindgen import dropbox_definition, dropbox_descriptors, dropbox_emitter  # noqa: E402
from bindgen import rest_definition, rest_emitter  # noqa: E402


def _google_units(raw, definition_path, source_name, include_dir=None):
    api = definition.GoogleApi(raw, source=definition_path)
    problems = descriptors.check_against_file(api)
    if problems:
        raise definition.DefinitionError("\n".join(problems))
    writer = cpp_emitter.UnitWriter(api, source_name, include_dir)
    return [(api.unit + ".h", writer.header()), (api.unit + cpp_emitter.CLASS_HEADER_SUFFIX, writer.class_header()),
            (api.unit + ".cpp", writer.source()), (api.unit + ".tsv", manifest.write(api))]


def _dropbox_units(raw, definition_path, source_name):
    api = dropbox_definition.DropboxApi(raw, source=definition_path)
    problems = dropbox_descriptors.check_against_file(api)
    if problems:
        raise definition.DefinitionError("\n".join(problems))
    return dropbox_emitter.write_units(api, source_name)


def _rest_units(raw, definition_path, source_name):
    api = rest_definition.RestApi(raw, source=definition_path)
    return rest_emitter.UnitWriter(api, source_name).files()


def generate(definition_path, outdir, source_name=None, include_dir=None):
    with open(definition_path, encoding="utf-8") as fh:
        raw = json.load(fh)
    source_name = source_name or definition_path
    if raw.get("kind") == "dropbox":
        files = _dropbox_units(raw, definition_path, source_name)
    elif raw.get("kind") == "rest-api":
        files = _rest_units(raw, definition_path, source_name)
    else:
        files = _google_units(raw, definition_path, source_name, include_dir)
    os.makedirs(outdir, exist_ok=True)
    written = []
    for name, text in files:
        path = os.path.join(outdir, name)
        with open(path, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(text)
        written.append(path)
    return written


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("definitions", nargs="+")
    parser.add_argument("--out", required=True, help="folder that receives the units")
    parser.add_argument("--source-root", help="generated comments name definitions relative to this folder")
    parser.add_argument("--include-dir", help="folder the Google units' headers are included from "
                                              "(default: bindings/google/<deliverable>)")
    args = parser.parse_args(argv)
    for path in args.definitions:
        name = os.path.relpath(path, args.source_root) if args.source_root else path
        try:
            generate(path, args.out, name, args.include_dir)
        except (definition.DefinitionError, OSError, ValueError, KeyError) as err:
            print(f"qz_bindgen: {path}: {err}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
