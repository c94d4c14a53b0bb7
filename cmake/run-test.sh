#!/bin/sh
# Runs one test executable offscreen with a private, temporary HOME and XDG folders,
# so that no test touches the real home of whoever runs it.
set -u
root=$(mktemp -d "${TMPDIR:-/tmp}/snv-test.XXXXXX") || exit 1
mkdir -p "$root/home" "$root/config" "$root/data" "$root/cache"
mkdir -m 700 "$root/runtime"
HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_CACHE_HOME="$root/cache" \
XDG_RUNTIME_DIR="$root/runtime" QT_QPA_PLATFORM=offscreen "$@"
rc=$?
chmod -R u+w "$root" 2>/dev/null
rm -rf "$root"
exit $rc
