#!/usr/bin/env bash
# The install step puts dorb-backtest and its manual page under the prefix, and the installed
# program runs.
#
# Usage: install_backtest.sh DORB_BINARY SOURCE_DIR
set -euo pipefail

build_dir=$(dirname "$(realpath "$1")")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

# The default component by name, so that the build's install_manifest.txt (make uninstall's
# list of what make install wrote) is left as it was.
cmake --install "$build_dir" --prefix "$prefix" --component Unspecified >/dev/null
test -x "$prefix/bin/dorb-backtest"
test -f "$prefix/share/man/man1/dorb-backtest.1.gz"
"$prefix/bin/dorb-backtest" --help | grep -q '^usage: dorb-backtest'
echo "install_backtest: ok"
