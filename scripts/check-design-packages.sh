#!/usr/bin/env bash
# Checks that the design-time packages, loaded by qz-designhost --list, put their classes on their
# palette pages: dclgapis 173, dclboxapi 1 and dclcloudwrap 6; that a service component and the
# wrappers publish their settings; and that dclcloudcore adds the API explorer to the View menu.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:?usage: check-design-packages.sh BUILD_DIR}
host=$build_dir/design/host/qz-designhost
status=0
check() {  # check <package> <page> <classes>
  local out
  out=$("$host" --list "$build_dir/design/registration/lib$1.so")
  if ! grep -qxF "page \"$2\" $3 classes" <<<"$out"; then
    echo "design check: $1 does not put $3 classes on \"$2\"" >&2
    status=1
  fi
}
check dclgapis "QZ Connection" 173
check dclboxapi "QZ Connection" 1
check dclcloudwrap "QZ Connection Wrappers" 6
check_properties() {  # check_properties <package> <class> <published names, sorted>
  local names
  names=$("$host" --list "$build_dir/design/registration/lib$1.so" |
    awk -v class="  class $2" '$0 == class { on = 1; next }
                               !/^  property / { on = 0 }
                               on { print $2 }' | LC_ALL=C sort | paste -sd' ')
  if [[ $names != "$3" ]]; then
    echo "design check: $2 publishes \"$names\", not \"$3\"" >&2
    status=1
  fi
}
check_properties dclgapis TQZGDrive "ClientId OnGetAuthUIClass OnTokenChanged RedirectUrl Scopes Secret"
check_properties dclcloudwrap TQZGDriveWrapper \
  "ApiKey ClientId Group OnTokenChanged RedirectUrl Scopes Secret"
check_properties dclcloudwrap TQZDropBoxWrapper "ClientId OnTokenChanged RedirectUrl Scopes Secret"
if ! "$host" --list "$build_dir/design/outside/dclcloudcore/libdclcloudcore.so" |
    grep -qxF 'menu   ViewApiExplorerItem "API Explorer"'; then
  echo "design check: dclcloudcore adds no \"API Explorer\" to the View menu" >&2
  status=1
fi
exit $status
