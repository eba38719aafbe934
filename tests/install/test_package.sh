#!/usr/bin/env bash
# Makes the Debian package from a built tree, unpacks it into a temporary
# root (nothing is installed on this machine) and uses the unpacked programs
# the way an installed Vorel is used: the version, a conversion of an
# installed example with the installed header, a build with the installed
# tool chain, the dialog, the manual page and the desktop entry.
#   test_package.sh SOURCE_DIR BUILD_DIR VERSION
set -uo pipefail
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
version=$3

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d "${TMPDIR:-/tmp}/vorel-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The programs find no settings of this machine's user, and leave none.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME"

deb=$("$source_dir/scripts/package.sh" "$build_dir" "$work/out" 2>"$work/cpack.log" | tail -n 1)
if [[ ! -f "$deb" ]]; then
  cat "$work/cpack.log"
  echo "FAIL: scripts/package.sh made no package"
  exit 1
fi
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends Recommends Installed-Size

# The control fields: the project's version, the libraries it links, SDCC recommended.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == vorel ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version-1" ]] || fail "Version is '$(field Version)', not '$version-1'"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 qt6-qpa-plugins; do
  [[ ", $(field Depends)," == *", $lib "* || ", $(field Depends)," == *", $lib,"* ]] ||
    fail "Depends lacks $lib: $(field Depends)"
done
[[ $(field Recommends) == sdcc ]] || fail "Recommends is '$(field Recommends)', not sdcc"

root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
for file in bin/vorel bin/vorel-gui share/vorel/runtime/PLC_S1.H share/vorel/examples/self_hold.pmw \
            share/vorel/examples/self_hold.il share/man/man1/vorel.1.gz share/applications/vorel.desktop \
            share/icons/hicolor/16x16/apps/vorel.png share/icons/hicolor/32x32/apps/vorel.png \
            share/icons/hicolor/64x64/apps/vorel.png lib/vorel/sdcc/C51.exe lib/vorel/sdcc/BL51.exe \
            lib/vorel/sdcc/OH51.exe; do
  [[ -f "$usr/$file" ]] || fail "the package lacks /usr/$file"
done
# Only what a user runs or reads: no test programs, no generators, nothing from a build.
unexpected=$(cd "$root" && find . -type f | grep -Ev '^\./usr/(bin/vorel(-gui)?|lib/vorel/.*|share/(vorel/.*|man/man1/vorel\.1\.gz|applications/vorel\.desktop|icons/hicolor/[0-9x]+/apps/vorel\.png))$')
[[ -z "$unexpected" ]] || fail "unexpected files in the package: $unexpected"
# Installed files find nothing through the source or the build tree.
leaks=$(grep -rlF -e "$source_dir" -e "$build_dir" "$root")
[[ -z "$leaks" ]] || fail "these files name the source or build tree: $leaks"

version_line=$("$usr/bin/vorel" --version)
[[ $version_line == "vorel $version" ]] || fail "vorel --version says '$version_line'"

# The installed vorel asm makes the installed example's program file of its list.
"$usr/bin/vorel" asm "$usr/share/vorel/examples/self_hold.il" -o "$work/asm.pmw" >/dev/null ||
  fail "vorel asm of the installed self_hold.il failed"
cmp -s "$work/asm.pmw" "$usr/share/vorel/examples/self_hold.pmw" || fail "vorel asm does not make the installed self_hold.pmw"

# An installed example converted with the installed header.
cp "$usr/share/vorel/examples/self_hold.pmw" "$work/lamp.pmw"
header=$usr/share/vorel/runtime/PLC_S1.H
if "$usr/bin/vorel" convert "$work/lamp.pmw" --header "$header" >"$work/convert.out"; then
  cmp -s -n "$(stat -c %s "$header")" "$header" "$work/lamp.C" || fail "lamp.C does not start with the installed header"
  grep -q $'^\t\t_LD\t(_X0_)\r$' "$work/lamp.C" || fail "lamp.C lacks the line of LD X0"
else
  fail "vorel convert failed: $(cat "$work/convert.out")"
fi

# Built with the installed tool chain.
if "$usr/bin/vorel" build "$work/lamp.pmw" --compiler-dir "$usr/lib/vorel/sdcc/" --header "$header" \
     >"$work/build.out" 2>&1; then
  [[ $(tail -n 1 "$work/lamp.HEX" | tr -d '\r') == ":00000001FF" ]] || fail "lamp.HEX does not end with the end record"
  "$usr/bin/vorel" hex "$work/lamp.HEX" >/dev/null || fail "the built lamp.HEX does not load"
else
  fail "vorel build with the installed tool chain failed: $(cat "$work/build.out")"
fi

# A program that uses the runtime's applied-instruction groups, which C51.exe
# finds beside itself.
cp "$usr/share/vorel/examples/transfer.pmw" "$work/moves.pmw"
"$usr/bin/vorel" build "$work/moves.pmw" --compiler-dir "$usr/lib/vorel/sdcc/" --header "$header" \
    >"$work/build-moves.out" 2>&1 ||
  fail "vorel build of a program with BMOV and SMOV failed: $(cat "$work/build-moves.out")"

# The dialog starts from the package and draws itself.
if QT_QPA_PLATFORM=offscreen "$usr/bin/vorel-gui" --screenshot "$work/dialog.png" >"$work/gui.out" 2>&1; then
  [[ $(head -c 8 "$work/dialog.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "vorel-gui saved no PNG"
else
  fail "vorel-gui did not start: $(cat "$work/gui.out")"
fi

# The manual page: made from the program's help, with every command's options.
page=$(zcat "$usr/share/man/man1/vorel.1.gz")
[[ $page == *'"vorel '"$version"'"'* ]] || fail "the manual page does not name version $version"
for text in 'vorel build [OPTIONS] PROGRAM' '\-\-compiler\-dir TEXT' '\-\-port TEXT'; do
  [[ $page == *"$text"* ]] || fail "the manual page lacks '$text'"
done

# The desktop entry is valid and starts the installed dialog with the installed icon.
entry=$usr/share/applications/vorel.desktop
desktop-file-validate "$entry" || fail "vorel.desktop is not a valid desktop entry"
grep -qx 'Exec=vorel-gui' "$entry" || fail "vorel.desktop does not start vorel-gui"
grep -qx 'Icon=vorel' "$entry" || fail "vorel.desktop does not name the icon vorel"
grep -qx 'Categories=Development;Electronics;' "$entry" || fail "vorel.desktop is not under Development/Electronics"

echo "installed files:"
(cd "$root" && find . -type f | sed 's|^\.||' | sort)
echo "$failures failed"
[[ $failures -eq 0 ]]
