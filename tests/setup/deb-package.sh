#!/bin/sh
# The Debian package builds from the build tree and holds the host, the
# control with its companion folder, the registration tool and the desktop
# entry; its scripts register the control after installation and
# unregister it before removal. It is made after `make dist`, which writes
# the installer's folder build/dist/ afresh: the package must not need
# anything that was there. Usage: deb-package.sh SOURCE_DIR BUILD_DIR
set -eu
src=$1
build=$2
out=$(mktemp -d /tmp/vexlo-deb-XXXXXX)
trap 'rm -rf "$out"' EXIT
make -C "$src" BUILD="$build" dist >"$out/dist.log" 2>&1 || { tail -n 30 "$out/dist.log"; exit 1; }
for f in setup vexlo-regsvr VexloXControl1.ocx VexloXControl1.htm VexloXControl1.files/geo.htm; do
  [ -e "$build/dist/$f" ] || { echo "missing in the installer's folder: dist/$f"; exit 1; }
done
# Its own staging folder: `make deb` at the same time stages in the build tree.
(cd "$build" && cpack -G DEB -B "$out/staging" -D CPACK_OUTPUT_FILE_PREFIX="$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
dpkg-deb -x "$deb" "$out/root"
dpkg-deb -e "$deb" "$out/control"
missing=0
for f in usr/bin/vexlo usr/bin/vexlo-regsvr usr/lib/vexlo/VexloXControl1.ocx usr/lib/vexlo/VexloXControl1.htm \
         usr/lib/vexlo/VexloXControl1.files/geo.htm usr/lib/vexlo/VexloXControl1.files/pictures/geo.png \
         usr/share/applications/vexlo.desktop usr/share/icons/hicolor/scalable/apps/vexlo.svg; do
  [ -e "$out/root/$f" ] || { echo "missing in the package: /$f"; missing=1; }
done
grep -q 'vexlo-regsvr /s /usr/lib/vexlo/VexloXControl1.ocx' "$out/control/postinst" || { echo "postinst does not register"; missing=1; }
grep -q 'vexlo-regsvr /s /u' "$out/control/prerm" || { echo "prerm does not unregister"; missing=1; }
grep -q '^Exec=vexlo browse' "$out/root/usr/share/applications/vexlo.desktop" || { echo "desktop entry does not open the browser"; missing=1; }
"$out/root/usr/bin/vexlo" --version | grep -q Vexlo || { echo "vexlo --version"; missing=1; }
[ $missing -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
