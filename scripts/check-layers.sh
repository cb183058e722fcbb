#!/usr/bin/env bash
# Checks the walls between layers. In the sources: nothing under platform/ (the ground floor)
# includes a header from a folder above it; its tests may use the test helpers of tests/support,
# which stand on nothing of ours, but not the sign-in helpers there. In a build tree (optional): the
# runtime, the bindings, the wrappers, the search and the setup libraries load no Qt library (Qt
# enters only through the UI layer), and only the web browser control's library (uiweb), the
# embedded-browser sign-in's (cloudcoreweb), the API explorer's, which signs in through it
# (dclapiexplorer), and the HTML design-time package's, whose visual HTML editor is a web view
# (dclhtmlcontrols), load Qt WebEngine.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-}

status=0
above='core|bindings|wrappers|search|dialogs|design|apps|install|tools|bench|examples|fuzz|tests'
while IFS= read -r hit; do
  echo "layer check: platform/ includes from above: $hit" >&2
  status=1
done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($above)/" platform \
           | grep -vE ':[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"tests/support/[^/"]+"' || true)

if [[ -n $build_dir ]]; then
  while IFS= read -r lib; do
    if ldd "$lib" | grep -q 'libQt'; then
      echo "layer check: $lib loads Qt" >&2
      status=1
    fi
  done < <(find "$build_dir" -name 'libqz_*.so' \
             \( -name 'libqz_cloudcore.so' -o -name 'libqz_gapicore.so' -o -name 'libqz_gapis*.so' \
                -o -name 'libqz_dropboxapi.so' -o -name 'libqz_boxapi.so' -o -name 'libqz_cloudwrap.so' \
                -o -name 'libqz_searchrt.so' -o -name 'libqz_setuplib.so' -o -name 'libqz_rtl.so' \
                -o -name 'libqz_baselib.so' \))
  while IFS= read -r lib; do
    if ldd "$lib" | grep -q 'libQt6WebEngine'; then
      echo "layer check: $lib loads Qt WebEngine" >&2
      status=1
    fi
  done < <(find "$build_dir" -name 'libqz_*.so' ! -name 'libqz_uiweb.so' ! -name 'libqz_cloudcoreweb.so' \
             ! -name 'libqz_dclapiexplorer.so' ! -name 'libqz_dclhtmlcontrols.so')
fi
exit $status
