#!/bin/sh
# install_deps_test.sh: scripts/install-deps on a machine without apt-get (a
# PATH holding every program but apt-get and whatever a case takes away):
# with everything present it says nothing and succeeds; with something missing
# it names exactly that, and the Debian packages, in one line and fails.
# Then, with a stand-in apt-get that has no package lists until an update, as
# a fresh root has none: as a user without sudo (one line naming the command
# to run as root, nothing installed; that command then installs) and through
# a stand-in sudo that resets the environment as sudo does (apt-get still gets
# its front end).
# Usage: install_deps_test.sh SOURCE_DIR WORK
set -eu
src=$1
work=$2

fail() {
   echo "install_deps_test: $*" >&2
   exit 1
}

# A field of the table below without the blanks around it.
trim() {
   printf '%s\n' "$1" | sed 's/^ *//; s/ *$//'
}

rm -rf -- "$work"
mkdir -p -- "$work/fonts"
for f in /usr/share/fonts/truetype/dejavu/*.ttf; do
   ln -s -- "$f" "$work/fonts/"
done

# A PATH of links to every program on this one but apt-get; a case hides
# more by moving their links aside.
bin="$work/bin"
hidden="$work/hidden"
mkdir -p -- "$bin" "$hidden"
old_ifs=$IFS
IFS=:
for dir in $PATH; do
   [ -d "$dir" ] || continue
   for f in "$dir"/*; do
      name=${f##*/}
      # An empty folder leaves the pattern itself.
      [ -e "$f" ] && [ ! -e "$bin/$name" ] && ln -s -- "$f" "$bin/$name"
   done
done
IFS=$old_ifs
rm -f -- "$bin/apt-get" "$bin/sudo"

# The machine has what make test needs, so a case takes away only that.
# JOB | programs taken away | font taken away | pkg-config modules hidden | exit status | the line names
cases="
play |  |  |  | 0 |
test |  |  |  | 0 |
play | dat |  |  | 1 | program dat (Debian packages: liballegro4-dev)
play |  | DejaVuSansCondensed.ttf |  | 1 | DejaVuSansCondensed.ttf (Debian packages: fonts-dejavu-extra)
play | cmake xmessage | DejaVuSans-Bold.ttf |  | 1 | program cmake, font $work/fonts/DejaVuSans-Bold.ttf, program xmessage (Debian packages: cmake fonts-dejavu-core x11-utils)
play |  |  | all | 1 | pkg-config module allegro, pkg-config module cairo, pkg-config module freetype2, pkg-config module x11, pkg-config module xext (Debian packages: liballegro4-dev libcairo2-dev libfreetype-dev libx11-dev libxext-dev)
test | Xvfb lintian |  |  | 1 | program Xvfb, program lintian (Debian packages: xvfb lintian)
test | clang clang++ llvm-symbolizer |  |  | 1 | program clang, clang's libFuzzer, program llvm-symbolizer (Debian packages: clang libclang-rt-dev llvm)
fuzz | clang llvm-symbolizer |  |  | 1 | program clang, program llvm-symbolizer (Debian packages: clang llvm)
screenshots | import xdotool |  |  | 1 | program xdotool, program import (Debian packages: xdotool imagemagick)
deb | dh |  |  | 1 | program dh (Debian packages: debhelper)
headless |  |  |  | 0 |
headless | cppcheck Xvfb |  |  | 1 | program cppcheck (Debian packages: cppcheck)
arch |  |  |  | 0 |
arch | qemu-aarch64-static arch-test |  |  | 1 | program qemu-aarch64-static, program arch-test (Debian packages: qemu-user-static arch-test)
"
while IFS='|' read -r job programs font modules status names; do
   job=$(trim "$job")
   [ -n "$job" ] || continue
   status=$(trim "$status")
   names=$(trim "$names")
   for name in $programs; do
      mv -- "$bin/$name" "$hidden/$name"
   done
   font=$(trim "$font")
   [ -z "$font" ] || mv -- "$work/fonts/$font" "$work/$font"
   # An empty search path hides every pkg-config module.
   pc=""
   [ "$(trim "$modules")" = all ] && pc="PKG_CONFIG_LIBDIR=$work/no-modules"
   got=0
   env PATH="$work/bin" TOLVANE_FONT_DIR="$work/fonts" ${pc:+"$pc"} \
      sh "$src/scripts/install-deps" "$job" >"$work/out" 2>&1 || got=$?
   [ -z "$font" ] || mv -- "$work/$font" "$work/fonts/$font"
   for name in $programs; do
      mv -- "$hidden/$name" "$bin/$name"
   done
   out=$(cat "$work/out")
   [ "$got" = "$status" ] || fail "$job without${programs:- nothing} ${font} ${modules}: status $got, not $status: $out"
   if [ -z "$names" ]; then
      [ -z "$out" ] || fail "$job with everything present said: $out"
   else
      [ "$(wc -l <"$work/out")" -eq 1 ] || fail "$job: not one line: $out"
      case $out in
      "install-deps: missing for make $job: "*"$names") ;;
      *) fail "$job: the line does not end in \"$names\": $out" ;;
      esac
   fi
done <<EOF_CASES
$cases
EOF_CASES

# A user (uid 1000) on a machine with apt-get, xmessage missing. The stand-in
# apt-get records its arguments and front end, and installs nothing; like
# apt-get in a fresh root it finds no package before an update.
stubs="$work/stubs"
mkdir -p -- "$stubs"
printf '#!/bin/sh\necho 1000\n' >"$stubs/id"
cat >"$stubs/apt-get" <<EOF_APT
#!/bin/sh
echo "DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-} \$*" >>"$work/apt-calls"
case " \$* " in
*" update "*) touch "$work/apt-lists" ;;
*" install "*)
   [ -e "$work/apt-lists" ] || { echo "E: Unable to locate package x11-utils" >&2; exit 100; } ;;
esac
EOF_APT
chmod +x "$stubs/id" "$stubs/apt-get"
mv -- "$bin/xmessage" "$hidden/xmessage"
run_as_user() {
   rm -f -- "$work/apt-calls" "$work/apt-lists"
   got=0
   env PATH="$stubs:$work/bin" TOLVANE_FONT_DIR="$work/fonts" \
      sh "$src/scripts/install-deps" play >"$work/out" 2>&1 || got=$?
   out=$(cat "$work/out")
}

run_as_user
[ "$got" = 1 ] || fail "a user without sudo: status $got, not 1: $out"
[ ! -e "$work/apt-calls" ] || fail "a user without sudo: apt-get ran: $(cat "$work/apt-calls")"
[ "$(wc -l <"$work/out")" -eq 1 ] || fail "a user without sudo: not one line: $out"
case $out in
*" su -c '"*"' and then make play again") ;;
*) fail "a user without sudo: no su -c '...' line: $out" ;;
esac
# The command it names, run as root would run it, installs in a fresh root.
command=${out#*su -c \'}
command=${command%%\'*}
rm -f -- "$work/apt-calls" "$work/apt-lists"
got=0
env PATH="$stubs:$work/bin" sh -c "$command" >"$work/out" 2>&1 || got=$?
[ "$got" = 0 ] || fail "the su -c command fails in a fresh root: status $got: $command: $(cat "$work/out")"
grep -q '^DEBIAN_FRONTEND=.* install .*x11-utils$' "$work/apt-calls" ||
   fail "the su -c command installs no x11-utils: $command: $(cat "$work/apt-calls")"

# sudo keeps no variable of its caller's. The stand-in's own "$PATH" and "$@".
# shellcheck disable=SC2016
printf '#!/bin/sh\nexec env -i PATH="$PATH" "$@"\n' >"$stubs/sudo"
chmod +x "$stubs/sudo"
run_as_user
[ "$got" = 1 ] || fail "through sudo, nothing installed: status $got, not 1: $out"
grep -q '^DEBIAN_FRONTEND=noninteractive .*install .* x11-utils$' "$work/apt-calls" ||
   fail "through sudo, apt-get install was not run with the noninteractive front end: $(cat "$work/apt-calls")"
case $out in
*"still missing for make play after apt-get: program xmessage"*) ;;
*) fail "through sudo, nothing installed: not said: $out" ;;
esac
mv -- "$hidden/xmessage" "$bin/xmessage"
echo "install_deps_test: every case as expected"
