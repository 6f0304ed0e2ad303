# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Installing Debian packages, for the scripts that source this file (setup.sh, windows.sh,
# test-debian13.sh). Run as root or through sudo; messages are named after the script that
# sources it.

# missing_packages PACKAGE...: prints those of the packages that are not installed, one a line.
missing_packages() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            echo "$p"
    done
}

# as_root COMMAND...: runs the command as root, through sudo unless this is root already.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "${0##*/}: needs root or sudo to run: $*" >&2
        return 1
    fi
}

# apt_get ARGUMENT...: apt-get as root, never asking. sudo drops the environment, so the
# frontend's setting goes on the command line. Another apt (an unattended upgrade, a second
# setup) may hold dpkg's lock for a while: apt-get waits for it.
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# install_packages PACKAGE...: installs those of the packages that are not installed yet,
# without the packages they merely recommend, after updating apt's lists.
install_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "${0##*/}: installing ${missing[*]}"
    apt_get update -q
    apt_get install -y -q --no-install-recommends "${missing[@]}"
}
