#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check_deb.sh BUILD_DIR WORK_DIR VERSION PRINT_MODULE
# Builds the Debian package from the configured build tree into WORK_DIR and checks its
# files (PRINT_MODULE is the print module's path under the prefix), its copyright file and
# licence, its control fields, and that apt would install it here.
set -eu
build=$1
work=$2
version=$3
print_module=$4
# The maintainer the build tree was configured with.
maintainer=$(sed -n 's/^VELMORA_PACKAGE_MAINTAINER:[A-Z]*=//p' "$build/CMakeCache.txt")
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
            "./usr/$print_module" \
            ./usr/share/applications/velmora.desktop \
            ./usr/share/icons/hicolor/scalable/apps/velmora.svg \
            ./usr/share/metainfo/org.velmora.Velmora.metainfo.xml \
            ./usr/share/doc/velmora/copyright; do
    echo "$contents" | grep -q " $path\$" || fail "$path missing"
done
echo "$contents" | grep -q '^-rwxr-xr-x .* ./usr/bin/velmora$' || fail "usr/bin/velmora is not executable"

# A file of the package, read from it.
member() { dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "$1" 2>/dev/null || true; }

# The copyright file is machine-readable (DEP-5): every file under GPL-3+, whose notice
# points to the licence's text as Debian installs it. The metainfo names the same licence.
copyright=$(member ./usr/share/doc/velmora/copyright)
[ "$(printf '%s\n' "$copyright" | sed -n 1p)" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "copyright does not start with the DEP-5 Format line"
for line in 'Files: *' 'License: GPL-3+' \
            ' License version 3 can be found in "/usr/share/common-licenses/GPL-3".'; do
    printf '%s\n' "$copyright" | grep -qxF "$line" || fail "copyright lacks the line '$line'"
done
member ./usr/share/metainfo/org.velmora.Velmora.metainfo.xml |
    grep -q '<project_license>GPL-3.0-or-later</project_license>' ||
    fail "metainfo's project_license is not GPL-3.0-or-later"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velmora ] || fail "Package is '$(field Package)'"
case $(field Version) in
    "$version" | "$version"-*) ;;
    *) fail "Version '$(field Version)' is not $version" ;;
esac
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
# The configured maintainer (VELMORA_PACKAGE_MAINTAINER), as a name and an address.
[ "$(field Maintainer)" = "$maintainer" ] ||
    fail "Maintainer is '$(field Maintainer)', not '$maintainer'"
case $(field Maintainer) in
    [!\ ]*" <"?*@?*">") ;;
    *) fail "Maintainer '$(field Maintainer)' is not 'Name <address>'" ;;
esac

# Package names of a relation field: alternatives split, version constraints dropped.
names() { field "$1" | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g' | grep -v '^$' || true; }
depends=$(names Depends)
echo "Depends: $(field Depends)"
# libqt6printsupport6 comes from the print module, which the program loads when it prints.
for pkg in libc6 libqt6widgets6 libqt6svg6 libqt6printsupport6 fonts-wine qt6-translations-l10n; do
    echo "$depends" | grep -qx "$pkg" || fail "Depends lacks $pkg"
done
{ echo "$depends"; names Recommends; } | grep -qx fonts-noto-ui-core ||
    fail "neither Depends nor Recommends has fonts-noto-ui-core"

# It installs on the release it was built on: apt resolves its dependencies from what is
# installed and what the archive has (simulated: nothing is installed).
deb_path=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")
if apt-get install --simulate --reinstall --no-install-recommends "$deb_path" \
        >"$work/install.log" 2>&1 && grep -q '^Inst velmora ' "$work/install.log"; then
    echo "installs here: $(grep '^Inst velmora ' "$work/install.log")"
else
    cat "$work/install.log"
    fail "apt-get would not install $deb on this system"
fi

exit $status
