#!/usr/bin/env bash
# Plays the read-me's first steps as a new user would: makes a bare Debian 12 root in FOLDER, clones this
# repository's committed tree into it, and runs `./run` (without a display, so the tour) and `./run test` there,
# timing each. Everything it writes lies under FOLDER. Needs root, debootstrap and the network to Debian's packages.
#
#   tools/fresh_root.sh FOLDER [CORES]          # make the root and run the two commands on CORES cores (8)
#   tools/fresh_root.sh FOLDER shell COMMAND    # run COMMAND in the root made earlier, on a network of its own
#
# FOLDER/root is the root, FOLDER/run.log and FOLDER/test.log what the two commands printed. Remove FOLDER when done.
set -euo pipefail

usage() {
    echo "usage: tools/fresh_root.sh FOLDER [CORES] | FOLDER shell COMMAND" >&2
    exit 2
}
[ $# -ge 1 ] || usage
[ "$(id -u)" = 0 ] || { echo "Run it as root: it makes a root with debootstrap and mounts into it." >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "Install debootstrap first (apt-get install debootstrap)." >&2; exit 1; }

repository=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
mkdir -p "$1"
folder=$(cd "$1" && pwd)
root=$folder/root
shift

mounted=()
unmount() {
    local index
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
        umount "${mounted[index]}" || umount -l "${mounted[index]}" || true
    done
    mounted=()
}
trap unmount EXIT

# The root sees the machine's processes, devices and terminals, and a /dev/shm of its own.
mount_all() {
    mount -t proc proc "$root/proc" && mounted+=("$root/proc")
    mount --bind /sys "$root/sys" && mounted+=("$root/sys")
    mount --bind /dev "$root/dev" && mounted+=("$root/dev")
    mount --bind /dev/pts "$root/dev/pts" && mounted+=("$root/dev/pts")
    mount -t tmpfs shm "$root/dev/shm" && mounted+=("$root/dev/shm")
}

# in_root CORES COMMAND: a login shell's environment, no display, and only CORES cores, so `nproc` says CORES.
in_root() {
    local last=$(($1 - 1))
    [ "$last" -lt "$(nproc --all)" ] || last=$(($(nproc --all) - 1))
    taskset -c "0-$last" chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM=dumb \
        LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin /bin/bash -lc "$2"
}

if [ "${1:-}" = shell ]; then
    [ $# -eq 2 ] || usage
    [ -x "$root/bin/bash" ] || { echo "$root holds no root: make it first with tools/fresh_root.sh $folder" >&2; exit 1; }
    mount_all
    # With loopback alone, the servers and displays started in the root meet none of the machine's.
    export -f in_root
    export root
    unshare --net bash -c 'ip link set lo up && in_root "$(nproc)" "$0"' "$2"
    exit
fi
cores=${1:-8}

[ ! -e "$root" ] || { echo "$root is there already: remove it, so that the root is fresh." >&2; exit 1; }
echo "Making a Debian 12 root in $root"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$folder/debootstrap.log"
# As Debian's installer writes it: the game and its tests find their local servers by the name localhost.
printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"

# A plain clone of the committed tree, as a new user gets it: no build folder and no compiler cache.
commit=$(git -C "$repository" rev-parse HEAD)
git clone -q --no-hardlinks "$repository" "$root/root/cloudroad"
git -C "$root/root/cloudroad" checkout -q "$commit"
echo "Cloned $commit into /root/cloudroad"

mount_all
export -f in_root
export root
status=0
# The tests, which need no network, have none: only a loopback of their own.
for step in "./run:run:" "./run test:test:--net"; do
    IFS=: read -r line log network <<<"$step"
    started=$(date +%s)
    unshare $network bash -c '[ -z "$2" ] || ip link set lo up; in_root "$0" "cd ~/cloudroad && $1"' "$cores" "$line" \
        "$network" >"$folder/$log.log" 2>&1 || status=$?
    echo "$line: $(($(date +%s) - started)) s, exit status $status; its output is in $folder/$log.log"
    [ "$status" = 0 ] || break
done
exit "$status"
