#!/usr/bin/env bash
# Checks the walls between layers in a build tree: the runtime, the bindings, the wrappers, the
# search and the setup libraries load no Qt library (Qt enters only through the UI layer).
set -euo pipefail
build_dir=${1:?usage: check-layers.sh <build dir>}

status=0
while IFS= read -r lib; do
  if ldd "$lib" | grep -q 'libQt'; then
    echo "layer check: $lib loads Qt" >&2
    status=1
  fi
done < <(find "$build_dir" -name 'libqz_*.so' \
           \( -name 'libqz_cloudcore.so' -o -name 'libqz_gapicore.so' -o -name 'libqz_gapis*.so' \
              -o -name 'libqz_dropboxapi.so' -o -name 'libqz_cloudwrap.so' -o -name 'libqz_searchrt.so' \
              -o -name 'libqz_setuplib.so' -o -name 'libqz_rtl.so' -o -name 'libqz_baselib.so' \))
exit $status
