#!/bin/sh
# check_deb.sh BUILD_DIR WORK_DIR VERSION
# Builds the Debian package from the configured build tree into WORK_DIR and checks its
# files and control fields.
set -eu
build=$1
work=$2
version=$3
rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }

status=0
fail() { echo "FAIL: $*" >&2; status=1; }

set -- "$work"/velmora_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { ls -l "$work"; echo "FAIL: expected one velmora_*.deb" >&2; exit 1; }
deb=$1
echo "package: $deb"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/velmora \
            ./usr/share/applications/velmora.desktop \
            ./usr/share/icons/hicolor/scalable/apps/velmora.svg \
            ./usr/share/metainfo/org.velmora.Velmora.metainfo.xml; do
    echo "$contents" | grep -q " $path\$" || fail "$path missing"
done
echo "$contents" | grep -q '^-rwxr-xr-x .* ./usr/bin/velmora$' || fail "usr/bin/velmora is not executable"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velmora ] || fail "Package is '$(field Package)'"
case $(field Version) in
    "$version" | "$version"-*) ;;
    *) fail "Version '$(field Version)' is not $version" ;;
esac
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

# Package names of a relation field: alternatives split, version constraints dropped.
names() { field "$1" | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g' | grep -v '^$' || true; }
depends=$(names Depends)
echo "Depends: $(field Depends)"
for pkg in libc6 libqt6widgets6 libqt6svg6 fonts-wine; do
    echo "$depends" | grep -qx "$pkg" || fail "Depends lacks $pkg"
done
{ echo "$depends"; names Recommends; } | grep -qx fonts-noto-ui-core ||
    fail "neither Depends nor Recommends has fonts-noto-ui-core"

exit $status
