#!/usr/bin/env python3
"""What the binding libraries weigh as shipped: each library stripped, its size and what takes the
room (exported symbols, code, unwind tables, constants, relocated data), and the sum of all of
them (goal: at most 10 MB).

Usage: binding_size.py <strip> <library>... (a library may be given as several joined with '|')
"""
import os
import subprocess
import sys
import tempfile

# Section groups, by section name; what is in no group counts as "other".
GROUPS = {
    "symbols": (".dynsym", ".dynstr", ".gnu.hash", ".hash", ".gnu.version", ".gnu.version_r",
                ".gnu.version_d"),
    "code": (".text", ".plt", ".plt.got", ".plt.sec", ".init", ".fini"),
    "unwind": (".eh_frame", ".eh_frame_hdr", ".gcc_except_table"),
    "constants": (".rodata",),
    "data": (".data.rel.ro", ".data", ".rela.dyn", ".rela.plt", ".relr.dyn", ".got", ".got.plt",
             ".init_array", ".fini_array", ".dynamic"),
}
GOAL_MB = 10.0


def sections(path):
    """{section name: size in bytes} of the allocated sections of an ELF file."""
    out = subprocess.run(["readelf", "-S", "-W", path], check=True, capture_output=True,
                         text=True).stdout
    result = {}
    for line in out.splitlines():
        fields = line.replace("[ ", "[").split()
        # [Nr] Name Type Address Off Size ES Flg ...
        if len(fields) > 7 and fields[0].startswith("[") and fields[1].startswith("."):
            if "A" in fields[7]:
                result[fields[1]] = int(fields[5], 16)
    return result


def exported_count(path):
    """The number of symbols the library defines for others (global or weak, not undefined)."""
    out = subprocess.run(["readelf", "--dyn-syms", "-W", path], check=True, capture_output=True,
                         text=True).stdout
    count = 0
    for line in out.splitlines():
        # Num: Value Size Type Bind Vis Ndx Name
        fields = line.split()
        if len(fields) >= 8 and fields[0].endswith(":") and fields[4] in ("GLOBAL", "WEAK"):
            count += fields[6] != "UND"
    return count


def main():
    strip, libraries = sys.argv[1], [p for arg in sys.argv[2:] for p in arg.split("|") if p]
    if not libraries:
        sys.exit("no binding library given")
    names = list(GROUPS) + ["other"]
    totals = dict.fromkeys(names, 0)
    total_size = total_exported = 0
    print(f"{'library':28} {'stripped':>9} {'exported':>8} " + " ".join(f"{n:>9}" for n in names))
    with tempfile.TemporaryDirectory() as work:
        for library in sorted(libraries, key=os.path.basename):
            stripped = os.path.join(work, os.path.basename(library))
            subprocess.run([strip, "-o", stripped, library], check=True)
            size = os.path.getsize(stripped)
            groups = dict.fromkeys(names, 0)
            for name, bytes_ in sections(stripped).items():
                group = next((g for g, members in GROUPS.items() if name in members), "other")
                groups[group] += bytes_
            exported = exported_count(stripped)
            print(f"{os.path.basename(library):28} {size:9d} {exported:8d} " +
                  " ".join(f"{groups[n]:9d}" for n in names))
            total_size += size
            total_exported += exported
            for n in names:
                totals[n] += groups[n]
    print(f"{'all ' + str(len(libraries)) + ' libraries':28} {total_size:9d} {total_exported:8d} " +
          " ".join(f"{totals[n]:9d}" for n in names))
    print(f"stripped size of all binding libraries: {total_size / 1e6:.2f} MB "
          f"({total_size / 1e6 / GOAL_MB:.2f} of the goal, <= {GOAL_MB:.0f} MB)")


if __name__ == "__main__":
    main()
