#!/usr/bin/env bash
# install_in_debian.sh PACKAGE_DIR CACHE_DIR: installs the built package into
# a fresh Debian 12 root (debootstrap, minimal variant, plus man-db and
# bash-completion as a desktop has them) with apt, which must find every
# dependency; uses the installed programs, the manual page and the
# completion there; removes the package and checks that none of its files is
# left. Needs root (debootstrap, chroot).
#
# The root is made once and kept as a tarball in CACHE_DIR, with the packages
# apt downloaded, so that later runs need neither debootstrap nor downloads.
#
# Run by a user who has sudo without a password (a person running the suite
# from their own account), it runs itself through sudo and gives the cache
# back to that user afterwards.
set -euo pipefail

owner=
if [ "${1:-}" = "--owner" ]; then
    owner=$2
    shift 2
fi
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        exec sudo -n bash "$0" --owner "$(id -u):$(id -g)" "$@"
    fi
    # A developer without either still gets the rest of the suite; CI runs
    # as root.
    echo "SKIP: install_in_debian.sh needs root, or sudo without a password, for debootstrap and chroot"
    exit 77
fi

debs=("$1"/hushtray_*.deb)
deb=$(realpath "${debs[0]}")
cache=$(realpath -m "$2")
suite=bookworm
tarball=$cache/$suite-root.tar
archives=$cache/archives
mkdir -p "$cache" "$archives"

step() { echo "==> $* ($((SECONDS))s)"; }

# The Debian mirror this machine's apt uses: the first one given for the
# suite, in deb822 .sources files or in sources.list.
mirror() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk -v suite="$suite" '
            /^[[:space:]]*$/ { if (uris != "" && found) print uris; uris = ""; found = 0; next }
            /^URIs:/ { uris = $2 }
            /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) found = 1 }
            END { if (uris != "" && found) print uris }' "$file"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk -v suite="$suite" '$1 == "deb" && $3 == suite { print $2 }' "$file"
    done
}

# Removes a root again: nothing may be mounted in it by then, and rm never
# crosses into another file system.
drop_root() {
    local root=$1 target
    [ -d "$root" ] || return 0
    findmnt --list --noheadings --output TARGET |
        awk -v root="$root" 'index($0, root "/") == 1 || $0 == root' | sort -r |
        while IFS= read -r target; do
            umount "$target" || umount --lazy "$target"
        done
    rm -rf --one-file-system "$root"
}

root=$(mktemp -d "$cache/root.XXXXXX")
finish() {
    drop_root "$root"
    if [ -n "$owner" ]; then
        chown -R "$owner" "$cache"
    fi
}
trap finish EXIT
# The root folder of a system: programs that drop root's rights (man) must
# still reach its files.
chmod 755 "$root"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
apt_in_root() { in_root env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o Dpkg::Use-Pty=0 "$@"; }

if [ ! -f "$tarball" ]; then
    url=$(mirror | awk 'NR == 1')
    if [ -z "$url" ]; then
        echo "apt on this machine names no mirror for $suite"
        exit 1
    fi
    step "Making a Debian $suite root from $url"
    # In two stages, so that dpkg is told between them that this is a
    # throwaway system: it need not wait for every file to reach the disk.
    debootstrap --foreign --variant=minbase "$suite" "$root" "$url" >"$cache/debootstrap.log" 2>&1 ||
        { tail -n 30 "$cache/debootstrap.log"; exit 1; }
    mkdir -p "$root/etc/dpkg/dpkg.cfg.d"
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
    chroot "$root" /debootstrap/debootstrap --second-stage >>"$cache/debootstrap.log" 2>&1 ||
        { tail -n 30 "$cache/debootstrap.log"; exit 1; }
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    apt_in_root update
    apt_in_root install --no-install-recommends man-db bash-completion
    cp "$root"/var/cache/apt/archives/*.deb "$archives"/ 2>/dev/null || true
    apt_in_root clean
    # --one-file-system: nothing mounted inside (debootstrap mounts /proc while
    # it works) goes into the cache.
    tar -C "$root" --one-file-system -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
else
    step "Unpacking the cached Debian $suite root"
    tar -C "$root" -xf "$tarball"
    chmod 755 "$root"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
fi

# man-db's index is not needed to show a page; rebuilding it after every
# install is what takes longest in a root this small.
rm -f "$root/var/lib/man-db/auto-update"

# The packages downloaded before, where apt looks for them first.
cp "$archives"/*.deb "$root/var/cache/apt/archives/" 2>/dev/null || true
cp "$deb" "$root/tmp/"
package=/tmp/$(basename "$deb")

step "apt-get install ./$(basename "$deb")"
if ! apt_in_root install --no-install-recommends "$package"; then
    # The package lists in the cached root may be older than the mirror.
    apt_in_root update
    apt_in_root install --no-install-recommends "$package"
fi
cp "$root"/var/cache/apt/archives/*.deb "$archives"/ 2>/dev/null || true

fail=0
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok   $what"
    else
        echo "FAIL $what"
        fail=1
    fi
}

step "Using the installed programs"
version=$(dpkg-deb --field "$deb" Version)
check "hushctl --version" test "$(in_root hushctl --version)" = "hushctl $version"
# No display and no platform chosen: --version must not need one.
check "hushtray --version" test "$(in_root hushtray --version)" = "hushtray $version"

desk=$root/tmp/desk
mkdir -p "$desk/A folder"
touch "$desk/notes.txt" "$desk/My File.txt"
in_root hushctl --desktop /tmp/desk hide-all
check "hide-all hides every item" test -e "$desk/.A folder" -a -e "$desk/.notes.txt" -a -e "$desk/.My File.txt" \
    -a ! -e "$desk/notes.txt"
in_root hushctl --desktop /tmp/desk show-all
check "show-all shows them again" test -e "$desk/A folder" -a -e "$desk/notes.txt" -a -e "$desk/My File.txt" \
    -a ! -e "$desk/.notes.txt"

# Watching for screen shares needs libpipewire, which the package depends on
# through dpkg-shlibdeps; with no PipeWire daemon here, watch-sharing says so.
check "the package depends on libpipewire" grep -q 'libpipewire-0.3-0' <<<"$(dpkg-deb --field "$deb" Depends)"
status=0
said=$(in_root env XDG_RUNTIME_DIR=/tmp hushctl --desktop /tmp/desk watch-sharing 2>&1) || status=$?
check "watch-sharing without PipeWire exits 1" test "$status" -eq 1
check "watch-sharing without PipeWire says why" grep -q 'PipeWire is not running' <<<"$said"

page=$(in_root env MANWIDTH=80 man --pager=cat hushctl 2>&1 || true)
check "man hushctl shows the page" grep -q "hushctl - hide and show the items on your Desktop" <<<"$page"
page=$(in_root env MANWIDTH=80 man --pager=cat hushtray 2>&1 || true)
check "man hushtray shows the page" grep -q "hushtray - hide and show the items on your Desktop" <<<"$page"

# bash-completion loads the completion from where the package put it, on the
# first Tab after hushctl.
completion=$(in_root bash -c '
    source /usr/share/bash-completion/bash_completion
    __load_completion hushctl || { echo "no completion for hushctl"; exit 1; }
    COMP_WORDS=(hushctl --desktop /tmp/desk hide M)
    COMP_CWORD=4
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    _hushctl hushctl M /tmp/desk
    printf "%s\n" "${COMPREPLY[@]}"')
check "completion is loaded and completes names" test "$completion" = 'My\ File.txt'
if [ "$completion" != 'My\ File.txt' ]; then
    echo "  completed: $completion"
fi

step "Removing the package"
in_root dpkg-query --listfiles hushtray >"$cache/files.txt"
check "the package holds files" test -s "$cache/files.txt"
apt_in_root purge hushtray
left=()
while IFS= read -r path; do
    [ -n "$path" ] && [ "$path" != "/." ] || continue
    if [ -L "$root$path" ] || [ -f "$root$path" ]; then
        left+=("$path")
    elif [ -d "$root$path" ] && ! in_root dpkg-query --search "$path" >/dev/null 2>&1; then
        # A folder stays only where another package has files in it.
        left+=("$path/")
    fi
done <"$cache/files.txt"
check "nothing of the package is left" test "${#left[@]}" -eq 0
if [ "${#left[@]}" -ne 0 ]; then
    printf '  left: %s\n' "${left[@]}"
fi

step "Done"
exit "$fail"
