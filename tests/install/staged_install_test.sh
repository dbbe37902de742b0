#!/usr/bin/env bash
# Installs the build into a temporary staging folder, as a package build does
# (DESTDIR with --prefix /usr), and checks what lands there: the three
# programs, a valid desktop entry for each naming its installed program, the
# icon in every size an entry needs, valid AppStream metainfo, the udev rule;
# then starts one installed program from its entry's Exec line.
#   staged_install_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake_bin=$1 build=$2 source=$3
prefix=/usr
icon=dsp-processor-editor
sizes=(16 22 24 32 48 64 128 256)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

stage=$(mktemp -d)
program_pid=
cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  rm -rf "$stage"
}
trap cleanup EXIT
root=$stage/root
DESTDIR=$root "$cmake_bin" --install "$build" --prefix "$prefix" >"$stage/install.log" 2>&1 ||
  { cat "$stage/install.log" >&2; fail "cmake --install failed"; }
# Nothing lands outside the prefix.
[ -z "$(find "$root" -mindepth 1 -maxdepth 1 ! -name "${prefix#/}")" ] || fail "files outside $prefix"

share=$root$prefix/share
for program in rm7011-editor rm7022-editor rm7033-editor; do
  echo "-- $program"
  [ -x "$root$prefix/bin/$program" ] || fail "$prefix/bin/$program is missing"
  id=org.dspeditor.${program//-/_}
  entry=$share/applications/$id.desktop
  [ -f "$entry" ] || fail "no desktop entry $id.desktop"
  desktop-file-validate "$entry" || fail "$id.desktop is not valid"
  field() { sed -n "s/^$1=//p" "$entry"; }
  [ "$(field Exec)" = "$prefix/bin/$program" ] || fail "$id.desktop: Exec is '$(field Exec)'"
  [ "$(field Icon)" = "$icon" ] || fail "$id.desktop: Icon is '$(field Icon)'"
  # The class of the program's windows (WM_CLASS) is its name.
  [ "$(field StartupWMClass)" = "$program" ] || fail "$id.desktop: StartupWMClass is '$(field StartupWMClass)'"
  model=HT55${program:4:2}
  case "$(field Name)" in *"$model"*) ;; *) fail "$id.desktop: the name '$(field Name)' has no model";; esac
  case "$(field Categories)" in *AudioVideo\;Audio\;*) ;; *) fail "$id.desktop: not an audio tool";; esac
  metainfo=$share/metainfo/$id.metainfo.xml
  [ -f "$metainfo" ] || fail "no metainfo $id.metainfo.xml"
  # --no-net: the validator fetches nothing.
  appstreamcli validate --no-net --explain "$metainfo" || fail "$id.metainfo.xml is not valid"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "$id: launchable"
done

# One name for every program's entry: no two entries of the same name.
names=$(sed -n 's/^Name=//p' "$share"/applications/*.desktop | sort)
[ "$(echo "$names" | wc -l)" = 3 ] && [ "$(echo "$names" | uniq | wc -l)" = 3 ] || fail "names: $names"

[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon"
for size in "${sizes[@]}"; do
  png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # The PNG header holds width and height as big-endian words at 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
  [ "$dims" = "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] ||
    fail "${size}x${size} icon is drawn at another size ($dims)"
done

rule=$root$prefix/lib/udev/rules.d/70-dsp-editor.rules
cmp -s "$rule" "$source/packaging/udev/70-dsp-editor.rules" || fail "the udev rule is not installed as it stands"

# The installed program starts from its entry: it comes up when it listens for
# a second copy. Offscreen; the scan it starts reaches only this machine.
entry=$share/applications/org.dspeditor.rm7022_editor.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
runtime=$stage/runtime
mkdir -m 700 "$runtime"
HOME=$stage XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
  "$root$exec_line" >"$stage/program.log" 2>&1 &
program_pid=$!
for _ in $(seq 300); do
  [ -S "$runtime/rm7022-editor.socket" ] && break
  kill -0 "$program_pid" 2>/dev/null || { cat "$stage/program.log" >&2; fail "the installed program ended"; }
  sleep 0.1
done
[ -S "$runtime/rm7022-editor.socket" ] || fail "the installed program did not come up"
echo "staged install: programs, entries, icons, metainfo and udev rule in place; the program starts"
