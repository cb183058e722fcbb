#!/usr/bin/env python3
"""Prints the README's table of which binding package holds which API, from the definition files."""
import glob
import json
import os
import re

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
packages = {}
for path in glob.glob(os.path.join(root, "bindings", "google", "gapis*", "api", "*.json")):
    with open(path, encoding="utf-8") as f:
        head = f.read(1000)
    package = re.search(r'"deliverable": *"(\w+)"', head).group(1)
    packages.setdefault(package, []).append(re.search(r'"api": *"(\w+)"', head).group(1))

print("| package (`qz::<package>`) | header folder | APIs (unit `QZ.Connection.Google<API>`) |")
print("|---|---|---|")
for package in sorted(packages):
    apis = ", ".join(sorted(packages[package], key=str.lower))
    print(f"| `{package}` | `bindings/google/{package}/` | {apis} |")
print("| `dropboxapi` | `bindings/dropbox/` | Dropbox API v2 (units `QZ.Connection.DropBox`, "
      "`QZ.Connection.DropBoxTypes`) |")
print("| `boxapi` | `bindings/box/` | Box (unit `QZ.Connection.BoxNet`, the calls the Box wrapper "
      "makes) |")
