#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test suite of a commit on Debian 13 (trixie), as a newcomer there would: a clone of
# the commit in a fresh Debian 13 root, and ./scripts/test.sh in it, as root.
#
#   scripts/test-debian13.sh [COMMIT]        (HEAD when not given)
#
# The root is made once with debootstrap, from the Debian archive apt already uses here, with
# the packages scripts/test.sh installs, and kept in the cache folder by release. Each run
# works in a copy of it (an overlay, thrown away afterwards), with its own /proc, /dev/shm,
# /tmp and process namespace: whatever the suite leaves mounted or running ends with it.
# Delete the cached root to make it anew. Needs root (asks through sudo otherwise), and the
# network for the first run.
#
# Environment: VELMORA_CACHE (the cache folder; ~/.cache/velmora), VELMORA_DEBIAN_MIRROR (the
# archive; by default the one apt's sources name for this machine's release), VELMORA_SANITIZED
# (0 here by default: the sanitised build runs in the Debian 12 suite; 1 runs it too).
set -euo pipefail

release=trixie
version=13

# --- inside namespaces of the run's own (see inside()) ----------------------------------------
# --inside ROOT COMMAND: the first process of its own mount and process namespaces; mounts what
# the suite needs into ROOT and runs the shell command there. The mounts belong to the
# namespace and go with it; when this process ends, the kernel ends every process left in it.
if [ "${1:-}" = --inside ]; then
    root=$2
    mount -t proc proc "$root/proc"
    mount --bind /sys "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    cp --remove-destination /etc/resolv.conf "$root/etc/resolv.conf"
    # A clean environment, as a login gives; the suite's own switches pass through.
    exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        ${CI:+CI="$CI"} ${VELMORA_SANITIZED:+VELMORA_SANITIZED="$VELMORA_SANITIZED"} \
        ${VELMORA_INSTALL_ONLY:+VELMORA_INSTALL_ONLY="$VELMORA_INSTALL_ONLY"} \
        /bin/bash -c "$3"
fi

cd "$(dirname "$0")/.."
. scripts/apt.sh
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=VELMORA_CACHE,VELMORA_DEBIAN_MIRROR,VELMORA_SANITIZED,CI \
        "$0" "$@"
fi
script=$(pwd)/scripts/test-debian13.sh
source_repo=$(git rev-parse --show-toplevel)
cache=${VELMORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora}
base=$cache/debian-$version-$release
export VELMORA_SANITIZED=${VELMORA_SANITIZED:-0}

# inside ROOT COMMAND: the shell command run in ROOT, in mount and process namespaces of its
# own: no mount and no process outlives it. When the unshare process is killed, its child, the
# first process of the namespace, is killed with it (--kill-child), and the kernel then kills
# every process left in the namespace.
inside() {
    unshare --mount --propagation private --pid --fork --kill-child -- \
        "$script" --inside "$1" "$2"
}

# supervise COMMAND...: runs the command and waits for it. It runs in the background, so that
# a signal to this script is handled at once (bash would first wait for a command in the
# foreground to end) by killing it, with the namespaces it made.
child=
supervise() {
    "$@" &
    child=$!
    wait "$child"
}
stop() {
    if [ -n "$child" ]; then
        kill -KILL "$child" 2>/dev/null || true
        wait "$child" 2>/dev/null || true
    fi
    exit "$1"
}
trap 'stop 130' INT
trap 'stop 143' TERM HUP

# clone_into ROOT COMMIT: the commit, checked out at /velmora in ROOT.
clone_into() {
    git clone --quiet --no-hardlinks --no-checkout "$source_repo" "$1/velmora"
    git -C "$1/velmora" cat-file -e "$2^{commit}" 2>/dev/null ||
        git -C "$1/velmora" fetch --quiet origin "$2"
    git -C "$1/velmora" -c advice.detachedHead=false checkout --quiet "$2"
}

# --run RUN COMMIT: in a mount namespace of its own, RUN/root as an overlay on the cached root
# (writing to RUN/upper alone), the commit cloned into it and its test suite run there.
if [ "${1:-}" = --run ]; then
    mount -t overlay overlay -o "lowerdir=$base,upperdir=$2/upper,workdir=$2/work" "$2/root"
    clone_into "$2/root" "$3"
    exec unshare --mount --propagation private --pid --fork --kill-child -- \
        "$script" --inside "$2/root" "cd /velmora && ./scripts/test.sh"
fi

commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")

# The archive apt uses for this machine's own release (SUFFIX "" or "-security").
mirror() {
    local own
    own=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    apt-get indextargets --format '$(RELEASE) $(REPO_URI)' 'Identifier: Packages' |
        awk -v suite="$own$1" '$1 == suite { print $2; exit }'
}

make_root() {
    local new=$base.new archive security
    # apt's lists name the archives; a machine that never updated them has none yet.
    [ -n "$(mirror "")" ] || apt_get update -q
    archive=${VELMORA_DEBIAN_MIRROR:-$(mirror "")}
    security=$(mirror -security)
    [ -n "$archive" ] || {
        echo "test-debian13.sh: no Debian archive in apt's sources; set VELMORA_DEBIAN_MIRROR" >&2
        exit 1
    }
    if ! command -v debootstrap >/dev/null; then
        install_packages debootstrap
    fi
    echo "test-debian13.sh: making a Debian $version root from $archive in $base"
    rm -rf "$new"
    # debootstrap mounts /proc and /sys in the new root while it works: in a mount namespace of
    # its own, an interrupted debootstrap leaves no mount behind.
    supervise unshare --mount --propagation private -- \
        debootstrap --variant=minbase --include=ca-certificates,git "$release" "$new" "$archive"
    {
        echo "deb $archive $release main"
        echo "deb $archive $release-updates main"
        [ -z "$security" ] || echo "deb ${security%/}/ $release-security main"
    } >"$new/etc/apt/sources.list"
    # The packages this commit's test.sh installs, so that each run finds them (a later
    # commit's test.sh installs what it adds itself).
    clone_into "$new" "$commit"
    export VELMORA_INSTALL_ONLY=1
    supervise inside "$new" "cd /velmora && ./scripts/test.sh && apt-get clean"
    unset VELMORA_INSTALL_ONLY
    rm -rf "$new/velmora"
    mv "$new" "$base"
}

# One maker at a time: a second run waits until the root is ready.
mkdir -p "$cache"
exec 9>"$cache/debian-$version.lock"
flock 9
[ -d "$base" ] || make_root
flock -u 9

run=$(mktemp -d "$cache/run.XXXXXX")
# The run's mounts go with its namespaces; what it wrote goes now, however it ends.
trap 'rm -rf "$run"' EXIT
mkdir "$run/upper" "$run/work" "$run/root"
echo "test-debian13.sh: commit $commit in a copy of $base"
# The overlay's namespace: the run's own namespaces (inside) are made within it, so they see
# the overlay, and it goes when they have gone.
supervise unshare --mount --propagation private -- "$script" --run "$run" "$commit"
