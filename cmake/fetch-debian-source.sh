#!/bin/sh
# Fetches one Debian source package, pinned to a version, into a folder of the build:
#   fetch-debian-source.sh FOLDER PACKAGE VERSION UPSTREAM-DIR
# and unpacks it as FOLDER/UPSTREAM-DIR. apt-get reads the archive's signed index with the
# system's Debian keyring (an apt configuration of its own under FOLDER/apt, so the
# system's sources are not changed) and checks every file it downloads against the
# hashes in that index. Debian's patches are applied when the package's own part could be
# fetched; the upstream tarball alone, checked the same way, is used when it could not.
set -eu
folder=$1 package=$2 version=$3 upstream=$4

[ -d "$folder/$upstream" ] && exit 0
mkdir -p "$folder/apt/lists/partial" "$folder/apt/cache/archives/partial" "$folder/download"
cat > "$folder/apt/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
apt_options="-o Dir::Etc::SourceList=$folder/apt/sources.list -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists=$folder/apt/lists -o Dir::Cache=$folder/apt/cache -o APT::Sandbox::User=root"
[ -n "$(ls "$folder/apt/lists" | grep Sources || true)" ] || apt-get $apt_options -qq update

cd "$folder/download"
apt-get $apt_options -qq source --download-only "$package=$version" || true
orig=$(ls ${package}_*.orig.tar.* 2>/dev/null | head -n 1)
[ -n "$orig" ] || { echo "fetch-debian-source: $package $version could not be downloaded" >&2; exit 1; }
dsc=$(ls ${package}_${version}.dsc 2>/dev/null || true)
if [ -n "$dsc" ] && ls ${package}_${version}.debian.tar.* >/dev/null 2>&1; then
  dpkg-source --no-check -x "$dsc" "$folder/$upstream.unpack"
else
  echo "fetch-debian-source: $package $version: Debian's own part is not available, building the upstream tarball" >&2
  mkdir -p "$folder/$upstream.unpack"
  tar -xf "$orig" -C "$folder/$upstream.unpack" --strip-components=1
fi
mv "$folder/$upstream.unpack" "$folder/$upstream"
