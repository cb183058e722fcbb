#!/usr/bin/env python3
"""Prints the README's table of which binding package holds which API, from the definition files.

An API whose definition has no operations and no types is marked "definitions only": its service
class carries its host and description alone. Outside packages are built as the least their callers
need."""
import glob
import json
import os

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
outside = {"gapis04", "gapis15", "gapis19"}
packages = {}
for path in glob.glob(os.path.join(root, "bindings", "google", "gapis*", "api", "*.json")):
    with open(path, encoding="utf-8") as f:
        definition = json.load(f)
    apis = packages.setdefault(definition["deliverable"], {"full": [], "definitions": []})
    kind = "full" if definition["operations"] or definition["classes"] else "definitions"
    apis[kind].append(definition["api"])


def listed(names):
    return ", ".join(sorted(names, key=str.lower))


print("| package (`qz::<package>`) | header folder | APIs (unit `QZ.Connection.Google<API>`) |")
print("|---|---|---|")
for package in sorted(packages):
    apis = packages[package]
    parts = []
    if apis["full"]:
        parts.append(listed(apis["full"]) +
                     (" (the calls the wrappers make)" if package in outside else ""))
    if apis["definitions"]:
        parts.append("definitions only: " + listed(apis["definitions"]))
    name = f"`{package}`" + (" (outside package)" if package in outside else "")
    print(f"| {name} | `bindings/google/{package}/` | {'; '.join(parts)} |")
print("| `dropboxapi` | `bindings/dropbox/` | Dropbox API v2 (units `QZ.Connection.DropBox`, "
      "`QZ.Connection.DropBoxTypes`) |")
print("| `boxapi` (outside package) | `bindings/box/` | Box (unit `QZ.Connection.BoxNet`, the calls "
      "the Box wrapper makes) |")
