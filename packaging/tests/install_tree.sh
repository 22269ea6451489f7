#!/bin/sh
# Installs the build into a scratch tree, with the package's prefix /usr.
# usage: install_tree.sh CMAKE BUILD_DIR TREE
set -eu
cmake=$1 build=$2 tree=$3
rm -rf "$tree"
DESTDIR=$tree "$cmake" --install "$build" --prefix /usr >/dev/null
