#!/usr/bin/env python3
"""What including a header costs a user's compile: `c++ -fsyntax-only` of a file that includes
the core headers alone, the Dropbox binding header, or the Drive binding header, each timed with
its peak memory; the binding headers as a ratio to the core headers (goal: at most 1.5 each).

Usage: compile_cost.py <compiler> <runs> <include dir>... (the source tree and the generated tree)
"""
import os
import subprocess
import sys
import tempfile

CORE = ["core/QZ.Connection.DataTypes.h", "core/QZ.Connection.Http.h"]
HEADERS = {
    "core headers": CORE,
    "Dropbox header": CORE + ["bindings/dropbox/QZ.Connection.DropBox.h"],
    "Drive header": CORE + ["bindings/google/gapis08/QZ.Connection.GoogleDrive.h"],
}


def compile_once(compiler, includes, source):
    """CPU seconds and peak resident megabytes of one compile of `source` (CPU time, not wall
    time: the machine is shared)."""
    process = subprocess.Popen([compiler, "-std=c++20", "-fsyntax-only"] +
                               ["-I" + d for d in includes] + [source])
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"compiling {source} failed")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def main():
    compiler, runs, includes = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    results = {}
    with tempfile.TemporaryDirectory() as work:
        sources = {}
        for kind, headers in HEADERS.items():
            missing = [h for h in headers if not any(os.path.exists(os.path.join(d, h))
                                                     for d in includes)]
            if missing:
                print(f"{kind}: not built ({', '.join(missing)})")
                continue
            path = os.path.join(work, kind.replace(" ", "_") + ".cpp")
            with open(path, "w") as out:
                out.writelines(f'#include "{h}"\n' for h in headers)
            sources[kind] = path
        # Interleaved runs, the quickest of each kept: the machine is shared.
        for _ in range(runs):
            for kind, path in sources.items():
                seconds, mb = compile_once(compiler, includes, path)
                best = results.get(kind)
                results[kind] = min(best, (seconds, mb)) if best else (seconds, mb)
    for kind, (seconds, mb) in results.items():
        print(f"{kind:16} {seconds:6.2f} s CPU  {mb:5.0f} MB peak")
    core = results.get("core headers")
    for kind in ("Dropbox header", "Drive header"):
        if core and kind in results:
            print(f"{kind} / core headers: {results[kind][0] / core[0]:.2f} (goal <= 1.5)")


if __name__ == "__main__":
    main()
