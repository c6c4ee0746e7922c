#!/usr/bin/env bash
# check-installed.sh BUILD_DIR HELPER: installs the build into a scratch root, as
# a package would under /usr, and checks what the desktop reads there: the menu
# entry, the AppStream metadata with the entry it launches, and the icon at each
# size of the icon theme. Any complaint of a validator fails the test. HELPER is
# the detection helper's path under /usr: it must be there, and the program
# itself must need none of the libraries only the helper needs.
set -euo pipefail
build=$1
helper=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
share=$root/usr/share
id=es.quelvarino.Quelvarino
status=0

complaints=$(desktop-file-validate "$share/applications/$id.desktop" 2>&1) || status=1
[[ -z $complaints ]] || { echo "desktop-file-validate: $complaints"; status=1; }
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || status=1
appstreamcli validate-tree --no-net "$root" || status=1

grep -qx 'Exec=quelvarino' "$share/applications/$id.desktop" || { echo "Exec is not the bare program"; status=1; }
[[ -x $root/usr/bin/quelvarino ]] || { echo "no program in bin/"; status=1; }
[[ -x $root/usr/$helper ]] || { echo "no detection helper at /usr/$helper"; status=1; }
# Not grep -q: under pipefail, ldd killed by the closed pipe would count as no match.
[[ $(ldd "$root/usr/$helper") == *libopencv_imgproc* ]] || { echo "the detection helper links no OpenCV"; status=1; }
# Beyond what Qt Widgets itself brings (Qt's core takes OpenMP in through libb2).
libraries() { ldd "$1" | awk '/=>/ { print $1 }' | sort -u; }
qt=$(ldd "$root/usr/bin/quelvarino" | awk '/libQt6Widgets/ { print $3 }')
heavy=$(comm -23 <(libraries "$root/usr/bin/quelvarino") <(libraries "$qt") | grep -Ei 'opencv|tbb|blas|lapack|gfortran|gomp' || true)
[[ -z $heavy ]] || { echo "the program links what only detection needs:" $heavy; status=1; }
for size in 16 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x$size/apps/quelvarino.png
    image_size=$(identify -format '%wx%h' "$icon" 2>&1) || true
    [[ $image_size == "${size}x$size" ]] || { echo "$icon: $image_size"; status=1; }
done
exit $status
