#!/usr/bin/env bash
# Tries the release folder as a learner's machine would, in a clean Debian 12 root made with mmdebstrap
# from this machine's Debian sources: LumoraSetup under Xvfb (GTK 3, nothing of Qt in the root) refuses
# a package file with one byte flipped before anything runs, then asks, waits out a held apt lock, runs
# every step as root and says it is done, installing the package it checked although the release
# folder got another build of it during the wait; then Lumora, as a normal user, signs in "000" and ends
# a drill, and its data folder is checked; then, Lumora removed with what it brought, a run as root
# killed in its lock wait leaves nothing (its helper stops at once and removes its copy), a run as root is
# killed with its dpkg while dpkg unpacks (a power cut; the kill must leave work to finish), and
# LumoraSetup started again finishes what dpkg left, removes the killed run's copy of the package and installs; then, with
# PackageKit and no pkexec in the root, LumoraSetup as the learner refuses the flipped file without a
# transaction, has its dpkg killed while configuring (and, when the run stops there, is started again
# with nothing pasted), ends with the step failed when PackageKit's daemon itself is killed with its dpkg
# and is started again with nothing pasted: it installs, or says before any transaction that the daemon
# cannot write dpkg's journal back and gives the command, which is then run as pasted before LumoraSetup
# installs (dpkg --audit empty, lumora ii); tells a dependency's failing script and the failed repair after it with what is left
# (and installs once the script is mended), and installs a good release from a folder whose name is
# Shift-JIS (no UTF-8) once Lumora was removed; lintian looks at the package.
# Screenshots go to the output folder. Needs root and the network; not part of ./test.sh.
#   scripts/check-install.sh [release folder (build/release)] [output folder (build/check-install)]
set -euo pipefail
cd "$(dirname "$0")/.."
release=$(realpath "${1:-build/release}")
out=$(realpath -m "${2:-build/check-install}")
display=${LUMORA_CHECK_DISPLAY:-25}
deb=$(cd "$release" && ls lumora_*.deb)

say() { printf '\n== %s\n' "$*"; }
fail() { printf 'FAILED: %s\n' "$*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "run as root (mmdebstrap, chroot and mounts)"
# The tools of the check itself, beside what the build needs.
scripts/ensure-deps.sh mmdebstrap imagemagick lintian > /dev/null || fail "scripts/ensure-deps.sh mmdebstrap imagemagick lintian"
for tool in mmdebstrap import lintian; do
  command -v "$tool" >/dev/null || fail "$tool is missing (apt-get install mmdebstrap imagemagick lintian)"
done
[ -x "$release/LumoraSetup" ] && [ -x "$release/LumoraSetupHelper" ] && [ -f "$release/$deb" ] ||
  fail "$release does not hold LumoraSetup, LumoraSetupHelper and the package (cmake --build build --target package)"
rm -rf "$out" && mkdir -p "$out"

# This machine's Debian sources, and nothing else it may have configured.
sources=()
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && grep -q '^URIs:.*debian' "$f" && sources+=("$f")
done
if [ -f /etc/apt/sources.list ] && grep -q '^deb .*debian' /etc/apt/sources.list; then
  grep '^deb .*debian' /etc/apt/sources.list > "$out/debian.list"
  sources+=("$out/debian.list")
fi
[ ${#sources[@]} -gt 0 ] || fail "no Debian source configured in /etc/apt"

root=$(mktemp -d /var/tmp/lumora-check.XXXXXX)
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  # What the root's own bus started for it (PackageKit's daemon, polkit's), by the root they run in.
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && kill "${p#/proc/}" 2>/dev/null || true
  done
  sleep 1
  # The root's /dev is this machine's own, bound: what the check mounted is unmounted first; the root is
  # removed only when nothing at all is mounted under it any more (a folder bound there by anything
  # else would be emptied through its mount: rm --one-file-system does not stop at a bind mount of the
  # same file system). findmnt -R shows nothing when the root itself is no mount point: the mount
  # table is read for every mount point below it.
  local m still
  for m in dev/pts dev proc sys; do
    mountpoint -q "$root/$m" && { umount "$root/$m" 2>/dev/null || umount -l "$root/$m"; }
  done
  still=$(mount | grep -F " $root/" || true)
  if [ -n "${LUMORA_CHECK_KEEP:-}" ]; then
    echo "root kept in $root"
  elif [ -n "$still" ]; then
    printf 'root kept in %s: still mounted under it:\n%s\n' "$root" "$still"
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT

say "clean Debian 12 root from ${sources[*]}"
# What a desktop brings that the check uses: GTK 3, an X server, a window manager, a Japanese font,
# and the tools that drive and photograph the screen. Nothing of Qt.
# LUMORA_CHECK_BASE=file.tar keeps the fresh root made by the first run there and starts later runs from it.
base=${LUMORA_CHECK_BASE:-}
if [ -n "$base" ] && [ -f "$base" ]; then
  tar -C "$root" -xf "$base"
else
  mmdebstrap --variant=apt --include=libgtk-3-0,xvfb,xauth,openbox,xdotool,fonts-ipafont-gothic,dbus-x11 \
    bookworm "$root" "${sources[@]}" > "$out/mmdebstrap.log" 2>&1 || { tail -20 "$out/mmdebstrap.log"; fail "mmdebstrap"; }
  [ -z "$base" ] || tar -C "$root" -cf "$base" .
fi
mount -t proc proc "$root/proc"
mount --bind /sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
root_env=(chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 NO_AT_BRIDGE=1 DISPLAY=":$display")
in_root() { "${root_env[@]}" "$@"; }
qt=$(in_root dpkg-query -W -f '${Package}\n' 'libqt6*' 2>/dev/null || true)
[ -z "$qt" ] || fail "the root already holds Qt: $qt"
echo "GTK 3: $(in_root dpkg-query -W -f '${Version}' libgtk-3-0); Qt 6: none; pkexec: $(in_root sh -c 'command -v pkexec || echo none')"
echo "package lists: $(in_root sh -c 'ls /var/lib/apt/lists | grep -c _Packages || true') (LumoraSetup reads them when missing)"

in_root useradd --create-home --shell /bin/bash learner
mkdir -p "$root/home/learner/release" "$root/home/learner/incomplete"
cp -a "$release/." "$root/home/learner/release/"
cp -a "$release/LumoraSetup" "$release/LumoraSetupHelper" "$root/home/learner/incomplete/"
in_root chown -R learner:learner /home/learner

shot() {  # shot NAME: the whole screen as $out/NAME.png (the root's X server is reachable from here)
  DISPLAY=":$display" import -window root "$out/$1.png"
  echo "screenshot $out/$1.png"
}
window() { in_root xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
has_window() { [ -n "$(window "$1")" ]; }
answer() {  # a key to the focused window, LumoraSetup's message box (GTK ignores keys sent to a window)
  in_root xdotool key "$1"
}
question=""
question_gone() { ! in_root xdotool search --onlyvisible --name '^LumoraSetup$' 2>/dev/null | grep -qx "$question"; }
answer_question() {  # Return on LumoraSetup's question, which must then go: a box titled LumoraSetup after it is another one
  question=$(window '^LumoraSetup$')
  [ -n "$question" ] || fail "no question of LumoraSetup to answer"
  answer Return
  wait_for 20 question_gone || fail "LumoraSetup's question stayed on the screen after Return"
}
close_form1() {  # the window manager's close (alt+F4) on LumoraSetup's window, focused again after its box
  in_root xdotool key alt+F4
}
start_setup() {  # start_setup FOLDER: LumoraSetup from a folder of the learner's home, up to its question
  "${root_env[@]}" "/home/learner/$1/LumoraSetup" > "$out/setup-$1.log" 2>&1 &
  setup=$!
  started+=($!)
  wait_for 20 has_window LumoraSetup || fail "LumoraSetup from $1 showed no question"
}
close_after_failure() {  # OK to the failure's message, then the window closed; the program must end by it
  answer Return
  sleep 1
  [ -z "${1:-}" ] || shot "$1"
  close_form1
  wait "$setup" && echo "closed by the learner" || fail "LumoraSetup ended with $? after the failure"
}
wait_for() {  # wait_for SECONDS COMMAND...: until the command succeeds
  local limit=$(( $(date +%s) + $1 )); shift
  until "$@"; do [ "$(date +%s)" -lt "$limit" ] || return 1; sleep 0.5; done
}

flipped_release() {  # flipped_release FOLDER: the release in a folder of the learner's home, one byte of the package flipped
  local folder="$root/home/learner/$1"
  mkdir -p "$folder"
  cp -a "$release/." "$folder/"
  local size=$(stat -c %s "$folder/$deb")
  local at=$(( size / 2 ))
  perl -e 'open(my $f, "+<", $ARGV[0]) or die; binmode $f; seek($f, $ARGV[1], 0); read($f, my $b, 1);
    seek($f, $ARGV[1], 0); print $f chr(ord($b) ^ 1); close $f or die' "$folder/$deb" "$at"
  cmp -s "$release/$deb" "$folder/$deb" && fail "the byte was not flipped"
  in_root chown -R learner:learner "/home/learner/$1"
  echo "package in $1: byte $at of $size flipped"
}
audit_empty() {  # dpkg --audit lists nothing: no package left unpacked or half configured
  local listed
  listed=$(in_root dpkg --audit)
  [ -z "$listed" ] || { echo "$listed" | head -20; fail "dpkg --audit lists packages: $1"; }
  echo "dpkg --audit: empty ($1)"
}

audit_packages() { in_root dpkg --audit | grep -c '^ [^ ]' || true; }
journal_files() { ls "$root/var/lib/dpkg/updates" | grep -c '^[0-9]*$' || true; }
audit_count() {  # the packages dpkg --audit lists, and dpkg's journal files not yet written back
  echo "dpkg --audit lists $(audit_packages) package(s); $(journal_files) journal file(s) not written back"
}
work_left() {  # work_left WHAT: the kill left dpkg work to finish (packages listed, or its journal)
  audit_count
  [ "$(audit_packages)" -gt 0 ] || [ "$(journal_files)" -gt 0 ] || fail "$1 left nothing to finish"
}
installed_ii() {  # installed_ii WHEN: lumora is installed and configured
  in_root dpkg-query -W -f '${db:Status-Abbrev}' lumora 2>/dev/null | grep -q '^ii' || fail "lumora is not installed $1"
  echo "lumora: $(in_root dpkg-query -W -f '${Version} ${db:Status-Abbrev}' lumora) ($1)"
}
root_pids() {  # root_pids NAME: the processes of that name that run in the root (none of this machine's own)
  local pid
  for pid in $(pgrep -x "${1:0:15}"); do  # the kernel keeps 15 characters of a name
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && echo "$pid"
  done
  return 0
}
root_pgrep() {  # root_pgrep PATTERN: a process of the root whose command line matches (another run's, or this machine's, do not count)
  local pid
  for pid in $(pgrep -f -- "$1"); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && return 0
  done
  return 1
}
logged_since() {  # logged_since LINES PATTERN: dpkg's log shows the pattern after its first LINES lines
  tail -n "+$(( $1 + 1 ))" "$root/var/log/dpkg.log" 2>/dev/null | grep -q -- "$2"
}
kill_when_logged() {  # kill_when_logged PATTERN WHAT LINES NAME...: SIGKILL to the root's dpkg, and to the named programs, once dpkg logs the pattern
  local pattern=$1 what=$2 lines=$3 limit=$(( $(date +%s) + 1500 )) pids=""
  shift 3
  until [ -n "$pids" ]; do
    [ "$(date +%s)" -lt "$limit" ] || fail "dpkg did not log '$pattern'"
    logged_since "$lines" "$pattern" && pids=$(root_pids dpkg)
    [ -n "$pids" ] || sleep 0.02
  done
  local name
  for name in "$@"; do pids="$pids $(root_pids "$name")"; done
  kill -9 $pids 2>/dev/null || true
  echo "killed with SIGKILL while dpkg $what ($(tail -n 1 "$root/var/log/dpkg.log" | cut -d' ' -f3-4)): $*${*:+ and }dpkg ($pids)"
}
# The packages come from apt's cache by now: dpkg configures one in a fraction of a second.
kill_while_configuring() {  # kill_while_configuring LINES NAME...: SIGKILL to the root's dpkg, and to the named programs, as it configures
  kill_when_logged ' configure lib' configured "$@"
}
leftover_copies() { ls "$root/tmp" | grep -c '^lumora-setup-' || true; }

say "display :$display"
"${root_env[@]}" Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp > "$out/xvfb.log" 2>&1 &
started+=($!)
wait_for 20 test -e "$root/tmp/.X11-unix/X$display" || fail "Xvfb did not start"
"${root_env[@]}" openbox > "$out/openbox.log" 2>&1 &
started+=($!)
sleep 2

say "LumoraSetup from a folder without the package"
start_setup incomplete
answer_question
sleep 2
shot 1-failure-missing-package
close_after_failure

say "LumoraSetup as root with one byte of the package flipped: refused before anything runs"
# Nothing of Lumora's dependencies is installed yet, and the lists are missing: a damaged file must not
# get as far as apt (which would unpack every dependency and then fail on the file's data).
flipped_release flipped
dpkg_log() {  # the lines dpkg has logged (a fresh root has no log yet)
  if [ -f "$root/var/log/dpkg.log" ]; then wc -l < "$root/var/log/dpkg.log"; else echo 0; fi
}
dpkg_log_lines=$(dpkg_log)
start_setup flipped
answer_question
sleep 3
wait_for 20 has_window '^LumoraSetup$' || fail "no refusal of the flipped package"
sleep 1
shot 2-refused-flipped-root
root_pgrep 'APT::Status-Fd' && fail "apt-get runs after the refusal"
close_after_failure 3-refused-flipped-root-window
[ "$(dpkg_log)" -eq "$dpkg_log_lines" ] || fail "dpkg ran for the flipped package"
[ "$(ls "$root/var/lib/apt/lists" | grep -c _Packages || true)" -eq 0 ] || fail "the lists were read for the flipped package"
audit_empty "after the flipped package as root"

# Another build of the same version, as valid as the release's own, with one file more: what the release
# folder holds after LumoraSetup checked its package must not be what it installs.
other_tree=$(mktemp -d /var/tmp/lumora-other.XXXXXX)
dpkg-deb -R "$release/$deb" "$other_tree"
echo "replaced while LumoraSetup waited" > "$other_tree/usr/lib/lumora/replaced-during-the-wait"
dpkg-deb --root-owner-group -b "$other_tree" "$out/other-build.deb" > /dev/null
rm -rf "$other_tree"

say "LumoraSetup from the release folder, as root, while another program holds apt's lock for a minute"
"${root_env[@]}" perl -MFcntl -e 'open(my $f, ">>", "/var/lib/dpkg/lock-frontend") or die; fcntl($f, F_SETLK, pack("ssx4qqlx4", F_WRLCK, SEEK_SET, 0, 0, 0)) or die "lock: $!"; sleep 60' &
holder=$!
started+=($!)
sleep 1
start_setup release
sleep 1
shot 4-question
answer_question
# The lists are read first (this root has none); the first step then finds the lock held.
lists_read() { ls "$root/var/lib/apt/lists" | grep -q _Packages && ! root_pgrep 'APT::Status-Fd=3 update'; }
wait_for 300 lists_read || fail "the package lists were not read"
sleep 4
shot 5-lock-wait
cp "$out/other-build.deb" "$root/home/learner/release/$deb"
(cd "$root/home/learner/release" && sha256sum "$deb" > SHA256SUMS)
echo "the release folder now holds another build of $deb, listed in its SHA256SUMS"
wait "$holder" || true
wait_for 300 root_pgrep 'apt-get -o APT::Status-Fd=3 install' || fail "no step started"
sleep 8
shot 6-progress
# The end: "インストールが完了しました" in a message box over the window.
ended_box() { has_window '^LumoraSetup$' && ! root_pgrep 'apt-get -o APT'; }
wait_for 1200 ended_box || fail "LumoraSetup did not end"
sleep 1
shot 7-completion
answer Return
wait "$setup" && echo "LumoraSetup ended with 0" || fail "LumoraSetup ended with $?"
for p in lumora libespeak-ng1 espeak-ng-data libmecab2 mecab-ipadic-utf8; do
  echo "installed: $p $(in_root dpkg-query -W -f '${Version}' "$p")"
done
[ ! -e "$root/usr/lib/lumora/replaced-during-the-wait" ] || fail "the build put in the release folder during the wait was installed"
echo "installed: the package LumoraSetup checked, not the build that replaced it during the wait"
cp -a "$release/." "$root/home/learner/release/"

say "Lumora as the learner: sign in 000, end a drill"
# As in every other run of the program, power-off goes to a stand-in: a systemctl first on the search
# path that only writes down what it was asked.
mkdir -p "$root/opt/check-stand-ins"
cat > "$root/opt/check-stand-ins/systemctl" <<'STANDIN'
#!/bin/sh
echo "systemctl $*" >> /tmp/systemctl-asked.log
STANDIN
chmod 755 "$root/opt/check-stand-ins/systemctl"
as_learner() {
  exec chroot --userspec=learner:learner "$root" /usr/bin/env -i PATH=/opt/check-stand-ins:/usr/bin:/bin HOME=/home/learner \
    LANG=C.UTF-8 NO_AT_BRIDGE=1 DISPLAY=":$display" "$@"
}
click() {  # click WINDOW-NAME X Y: a click at a place of the window (the screens' fixed layout)
  in_root xdotool mousemove --window "$(window "$1")" "$2" "$3" click 1
}
as_learner lumora > "$out/lumora.log" 2>&1 &
lumora=$!
started+=($!)
wait_for 60 has_window パスワード入力 || fail "Lumora showed no start screen"
sleep 2
shot 8-lumora-start
click パスワード入力 562 500
in_root xdotool type --delay 80 000
in_root xdotool key Return
sleep 3
# A learner's first sign-in asks to keep the password typed ("パスワードは「」です。").
[ -n "$(window '^Lumora$')" ] && in_root xdotool key y
wait_for 60 has_window 先月までの状況 || fail "no statistics screen after the sign-in"
sleep 2
shot 9-statistics
click 先月までの状況 890 685
wait_for 60 has_window 練習対象の選択条件 || fail "no conditions screen"
sleep 2
click 練習対象の選択条件 82 579
sleep 8
in_root xdotool key Return   # how many items the drill loaded
sleep 2
in_root xdotool type --delay 80 abc
in_root xdotool key Return
sleep 2
shot 10-drill
in_root xdotool key F6
sleep 2
in_root xdotool key y        # 終了しますか？
wait_for 60 sh -c "! kill -0 $lumora 2>/dev/null" || fail "Lumora did not end after the drill"
wait "$lumora" && echo "Lumora ended with 0" || fail "Lumora ended with $?"
[ ! -s "$root/tmp/systemctl-asked.log" ] || fail "Lumora asked systemctl: $(cat "$root/tmp/systemctl-asked.log")"
echo "systemctl (stand-in): not asked"

say "the learner's data folder"
data="$root/home/learner/.local/share/Lumora"
(cd "$data" && find . -type f | sort | sed 's|^\./|  |')
for f in LumoraPersonalData/LexaDB000.mdb LumoraPersonalData/LexaDB001.mdb LumoraPersonalData/LexaHistory000 \
         "Lumoraﾚｯｽﾝ/デモ中学基本.lxa" "Lumoraﾚｯｽﾝ/デモ英文スキャン.txt"; do
  [ -s "$data/$f" ] || fail "missing in the data folder: $f"
done
echo "study history of 000: $(wc -l < "$data/LumoraPersonalData/LexaHistory000") drill(s) stored"

say "LumoraSetup as root killed with its dpkg while dpkg unpacks (a power cut), then started again"
in_root apt-get purge -y --autoremove lumora > "$out/lumora-purge-root.log" 2>&1 || { tail -20 "$out/lumora-purge-root.log"; fail "purge"; }
echo "removed: lumora and $(grep -c '^Removing' "$out/lumora-purge-root.log" || true) package(s) with it"

say "LumoraSetup as root killed while it waits for apt's lock: its helper stops at once, installs nothing, removes its copy"
"${root_env[@]}" perl -MFcntl -e 'open(my $f, ">>", "/var/lib/dpkg/lock-frontend") or die; fcntl($f, F_SETLK, pack("ssx4qqlx4", F_WRLCK, SEEK_SET, 0, 0, 0)) or die "lock: $!"; sleep 120' &
holder=$!
started+=($!)
sleep 1
dpkg_lines=$(dpkg_log)
start_setup release
answer_question
helper_runs() { [ -n "$(root_pids LumoraSetupHelper)" ]; }
wait_for 30 helper_runs || fail "LumoraSetupHelper did not start"
sleep 4
shot 12-lock-wait-before-kill
kill -9 $(root_pids LumoraSetup)
wait "$setup" 2>/dev/null || true
helper_gone() { [ -z "$(root_pids LumoraSetupHelper)" ]; }
wait_for 10 helper_gone || fail "LumoraSetupHelper went on waiting without its window"
echo "LumoraSetupHelper ended within seconds of its window's kill"
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
[ "$(dpkg_log)" -eq "$dpkg_lines" ] || fail "dpkg ran after the window was killed"
in_root dpkg-query -W -f '${db:Status-Abbrev}' lumora 2>/dev/null | grep -q '^ii' && fail "lumora was installed without its window"
[ "$(leftover_copies)" -eq 0 ] || fail "the helper left the killed window's copy of the package"
echo "nothing installed, no copy of the package left in /tmp"
dpkg_lines=$(dpkg_log)
start_setup release
answer_question
# Killed as dpkg unpacks (the first package it has unpacked): every package of its run is left to
# configure, whatever the speed of the machine (dpkg configures a library faster than it is seen).
kill_when_logged ' status unpacked ' unpacked "$dpkg_lines" LumoraSetup LumoraSetupHelper apt-get
wait "$setup" 2>/dev/null || true
sleep 1
work_left "the kill of dpkg (root)"
echo "copies of the package left in /tmp: $(leftover_copies)"
# apt takes its lock (and reads dpkg's journal) before it looks for the package to remove.
in_root apt-get remove -y no-such-package-here > "$out/apt-after-kill.log" 2>&1 || true
echo "apt now: $(grep -m1 '^E: ' "$out/apt-after-kill.log" || echo 'no error')"
start_setup release
[ "$(leftover_copies)" -eq 0 ] || fail "the killed run's copy of the package was not removed at the next start"
echo "the killed run's copy of the package: removed at the start"
answer_question
repairing() {  # the root's dpkg configures what the killed one left
  local pid
  for pid in $(root_pids dpkg); do grep -qa -- '--configure' "/proc/$pid/cmdline" && return 0; done
  return 1
}
wait_for 60 repairing && { sleep 2; shot 16-finishing-root; } || echo "(the finishing ran too fast to be photographed)"
wait_for 1200 ended_box || fail "LumoraSetup did not end after the kill"
sleep 1
shot 17-completion-after-kill-root
answer Return
wait "$setup" && echo "LumoraSetup ended with 0" || fail "LumoraSetup ended with $? after the kill"
audit_empty "after LumoraSetup finished what the killed dpkg left (root)"
installed_ii "after the killed dpkg (root)"

say "LumoraSetup on the PackageKit route (no pkexec): a flipped package file refused without a transaction"
# PackageKit's daemon and polkit in the root, on a system bus of the root's own, and a polkit rule that
# lets the learner install (no authentication agent runs here to ask for a password).
in_root apt-get install -y --no-install-recommends packagekit polkitd dbus > "$out/packagekit-install.log" 2>&1 ||
  { tail -20 "$out/packagekit-install.log"; fail "packagekit did not install"; }
! in_root sh -c 'command -v pkexec' >/dev/null || fail "pkexec is in the root: LumoraSetup would take it"
mkdir -p "$root/etc/polkit-1/rules.d" "$root/run/dbus"
cat > "$root/etc/polkit-1/rules.d/50-lumora-check.rules" <<'RULES'
polkit.addRule(function(action, subject) {
  if (action.id.indexOf("org.freedesktop.packagekit.") == 0 && subject.user == "learner") return polkit.Result.YES;
});
RULES
in_root dbus-daemon --system --fork
started+=($(cat "$root/run/dbus/pid"))
# Every transaction the installer makes, as the bus carries its call.
in_root dbus-monitor --system "type='method_call',interface='org.freedesktop.PackageKit',member='CreateTransaction'" \
  > "$out/packagekit-transactions.log" 2>&1 &
started+=($!)
transactions() { grep -c 'member=CreateTransaction' "$out/packagekit-transactions.log" || true; }
in_root dbus-monitor --system "type='method_call',interface='org.freedesktop.PackageKit.Transaction'" \
  > "$out/packagekit-calls.log" 2>&1 &
started+=($!)
start_learner_setup() {  # start_learner_setup FOLDER LOG: LumoraSetup as the learner from a folder of its home, up to its question
  chroot --userspec=learner:learner "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/home/learner LANG=C.UTF-8 \
    NO_AT_BRIDGE=1 DISPLAY=":$display" "/home/learner/$1/LumoraSetup" > "$out/$2" 2>&1 &
  setup=$!
  started+=($!)
  wait_for 20 has_window LumoraSetup || fail "LumoraSetup as the learner showed no question"
}
flipped_release flipped-pk
start_learner_setup flipped-pk setup-flipped-pk.log
answer_question
sleep 3
wait_for 20 has_window '^LumoraSetup$' || fail "no refusal of the flipped package on the PackageKit route"
sleep 1
shot 11-refused-flipped-packagekit
sleep 5
echo "PackageKit transactions: $(transactions)"
[ "$(transactions)" -eq 0 ] || fail "the flipped package made $(transactions) transaction(s)"
close_after_failure 12-refused-flipped-packagekit-window
audit_empty "after the flipped package on the PackageKit route"

say "LumoraSetup on the PackageKit route: the daemon's dpkg killed while it configures, the daemon repairs and goes on"
in_root apt-get purge -y --autoremove lumora > "$out/lumora-purge-pk.log" 2>&1 || { tail -20 "$out/lumora-purge-pk.log"; fail "purge"; }
echo "removed: lumora and $(grep -c '^Removing' "$out/lumora-purge-pk.log" || true) package(s) with it"
mkdir -p "$root/home/learner/release-pk"
cp -a "$release/." "$root/home/learner/release-pk/"
in_root chown -R learner:learner /home/learner/release-pk
before=$(transactions)
dpkg_lines=$(dpkg_log)
start_learner_setup release-pk setup-kill-pk.log
answer_question
kill_while_configuring "$dpkg_lines"
repaired() { grep -q 'member=RepairSystem' "$out/packagekit-calls.log"; }
wait_for 120 repaired && { sleep 2; shot 18-repair-packagekit; } || echo "(no repair seen within two minutes)"
wait_for 1500 has_window '^LumoraSetup$' || fail "LumoraSetup on the PackageKit route did not end after the kill"
sleep 1
shot 19-end-after-kill-packagekit
answer Return
sleep 2
stopped_after_dpkg_kill=""
if kill -0 "$setup" 2>/dev/null; then
  echo "LumoraSetup stopped after the kill (its message is in the screenshot)"
  shot 19b-window-after-kill-packagekit
  close_form1
  wait "$setup" || true
  stopped_after_dpkg_kill=yes
else
  wait "$setup" && echo "LumoraSetup ended with 0: the same run finished" || fail "LumoraSetup ended with $?"
fi
echo "PackageKit transactions: $(( $(transactions) - before )), RepairSystem among them: $(grep -c 'member=RepairSystem' "$out/packagekit-calls.log" || true)"
audit_count

purge_lumora() {  # purge_lumora LOG: Lumora and what it alone brought removed, when it is installed
  if in_root dpkg-query -W -f '${db:Status-Abbrev}' lumora 2>/dev/null | grep -q '^ii'; then
    in_root apt-get purge -y --autoremove lumora > "$out/$1" 2>&1 || { tail -20 "$out/$1"; fail "purge"; }
    echo "removed: lumora and $(grep -c '^Removing' "$out/$1" || true) package(s) with it"
  fi
}
learner_release() {  # learner_release FOLDER: a copy of the release in the learner's home
  mkdir -p "$root/home/learner/$1"
  cp -a "$release/." "$root/home/learner/$1/"
  in_root chown -R learner:learner "/home/learner/$1"
}
stopped_and_closed() {  # stopped_and_closed SHOT: the run ended with a message, OK'd, and the window closes
  wait_for 300 has_window '^LumoraSetup$' || fail "$2"
  sleep 1
  shot "$1"
  answer Return
  sleep 2
  shot "$1-window"
  kill -0 "$setup" 2>/dev/null || fail "LumoraSetup ended by itself after a failure"
  close_form1
  wait_for 10 sh -c "! kill -0 $setup 2>/dev/null" || fail "LumoraSetup's window did not close after the failure"
  wait "$setup" || true
  echo "the message shown, the window closed by the learner"
}
installs_again() {  # installs_again FOLDER LOG SHOT: LumoraSetup started again finishes what was left and installs
  start_learner_setup "$1" "$2"
  answer_question
  wait_for 1500 has_window '^LumoraSetup$' || fail "LumoraSetup started again did not end"
  sleep 1
  shot "$3"
  answer Return
  wait "$setup" && echo "LumoraSetup started again ended with 0" || fail "LumoraSetup started again ended with $?"
  installed_ii "when started again"
  audit_empty "when started again"
}

# The command the window gave last, as LumoraSetup wrote its message to its error output: run as the
# learner pastes it (as root here, where su asks nothing; answered yes as the learner would), within
# seconds of the message, with nothing waited for in between.
shown_command() {  # shown_command LOG: the last command line of LumoraSetup's messages in the log
  grep -aE "^(sudo dpkg |su - -c 'dpkg )" "$out/$1" | tail -1
}
paste_shown() {  # paste_shown SETUP-LOG OUTPUT-LOG: the command shown, pasted at once; it must work
  local command
  command=$(shown_command "$1")
  [ -n "$command" ] || fail "LumoraSetup gave no command to paste (in $1)"
  local began=$(date +%s)
  in_root sh -c "$command" < <(yes) > "$out/$2" 2>&1 || { tail -20 "$out/$2"; fail "the command as shown failed: $command"; }
  ! grep -q 'locked by another process\|Could not get lock' "$out/$2" || fail "the command met a held lock: $command"
  echo "pasted as shown $pasted_after s after the message: $command: ended with 0 after $(( $(date +%s) - began )) s"
}
# LumoraSetup started again with nothing pasted after its run was stopped: it finishes what was left
# and installs, or (dpkg's journal left, which the daemon cannot write back) says so before any
# transaction with the command; the command is then run as pasted, and LumoraSetup installs.
again_after_stop() {  # again_after_stop FOLDER TAG
  local before=$(transactions)
  start_learner_setup "$1" "setup-$2-again.log"
  answer_question
  wait_for 1500 has_window '^LumoraSetup$' || fail "LumoraSetup started again did not end"
  local box_at=$(date +%s)
  sleep 1
  shot "$2-again"
  answer Return
  sleep 2
  if kill -0 "$setup" 2>/dev/null; then
    shot "$2-again-window"
    close_form1
    wait "$setup" || true
    echo "LumoraSetup started again with nothing pasted: stopped after $(( $(transactions) - before )) transaction(s) (screenshots $2-again*)"
    audit_count
    pasted_after=$(( $(date +%s) - box_at ))
    paste_shown "setup-$2-again.log" "finishing-$2.log"
    audit_empty "after the pasted command ($2)"
    installs_again "$1" "setup-$2-after-paste.log" "$2-completion-after-paste"
  else
    wait "$setup" && echo "LumoraSetup started again with nothing pasted ended with 0" || fail "LumoraSetup started again ended with $?"
    installed_ii "started again with nothing pasted ($2)"
    audit_empty "started again with nothing pasted ($2)"
  fi
}

if [ -n "$stopped_after_dpkg_kill" ]; then
  say "LumoraSetup on the PackageKit route started again after its daemon's dpkg was killed, nothing pasted"
  again_after_stop release-pk 19c-dpkg-killed
fi

say "LumoraSetup on the PackageKit route: PackageKit's daemon killed with its dpkg while it configures"
# The window must not wait for a transaction that never ends: the step fails, what is left is counted.
purge_lumora lumora-purge-daemon.log
learner_release release-pkd
dpkg_lines=$(dpkg_log)
start_learner_setup release-pkd setup-daemon-kill.log
answer_question
kill_while_configuring "$dpkg_lines" packagekitd
stopped_and_closed 20-end-after-daemon-killed "LumoraSetup did not end after PackageKit's daemon was killed"
audit_count
again_after_stop release-pkd 21-daemon-killed

say "LumoraSetup on the PackageKit route: a dependency's script fails (update-alternatives), twice"
# mecab-ipadic-utf8's postinst registers its dictionary with update-alternatives: it fails for it alone.
# The step is told first, then the daemon's repair that failed too, and the packages left are counted
# from dpkg's record (the learner's dpkg --audit is refused).
purge_lumora lumora-purge-alternatives.log
# The dictionary was installed by a step of its own, so it stays when Lumora goes: removed here, its
# script runs again in the step.
in_root apt-get purge -y mecab-ipadic-utf8 > "$out/mecab-purge.log" 2>&1 || { tail -20 "$out/mecab-purge.log"; fail "purge mecab-ipadic-utf8"; }
echo "removed: mecab-ipadic-utf8"
mv "$root/usr/bin/update-alternatives" "$root/usr/bin/update-alternatives.real"
cat > "$root/usr/bin/update-alternatives" <<'ALTERNATIVES'
#!/bin/sh
case "$*" in *mecab*) echo "update-alternatives: error: refused for the check" >&2; exit 2 ;; esac
exec /usr/bin/update-alternatives.real "$@"
ALTERNATIVES
chmod 755 "$root/usr/bin/update-alternatives"
learner_release release-alt
start_learner_setup release-alt setup-alternatives.log
answer_question
# The end's message comes once the daemon has let go of dpkg's lock: the cause mended, its command is
# pasted at once, while the message is still open, as a learner who reads it does.
wait_for 600 has_window '^LumoraSetup$' || fail "LumoraSetup did not end after a dependency's script failed"
box_at=$(date +%s)
sleep 1
shot 22-end-after-script-failed
echo "as the learner: $(in_root chroot --userspec=learner:learner / dpkg --audit 2>&1 >/dev/null | head -1 || true)"
audit_count
echo "packagekitd: $(root_pids packagekitd | wc -w) process(es) when the message showed"
mv "$root/usr/bin/update-alternatives.real" "$root/usr/bin/update-alternatives"
pasted_after=$(( $(date +%s) - box_at ))
paste_shown setup-alternatives.log finishing-alternatives.log
audit_empty "after the command as shown"
answer Return
sleep 2
shot 22-end-after-script-failed-window
close_form1
wait_for 10 sh -c "! kill -0 $setup 2>/dev/null" || fail "LumoraSetup's window did not close after the failure"
wait "$setup" || true
installs_again release-alt setup-after-alternatives.log 23-completion-after-script-fixed

say "LumoraSetup on the PackageKit route from a folder whose name is Shift-JIS (レルース): installs"
# Lumora and what it alone brought are removed first, so that the daemon installs them all again.
if in_root dpkg-query -W -f '${db:Status-Abbrev}' lumora 2>/dev/null | grep -q '^ii'; then
  in_root apt-get purge -y --autoremove lumora > "$out/lumora-purge.log" 2>&1 || { tail -20 "$out/lumora-purge.log"; fail "purge"; }
  echo "removed: lumora and $(grep -c '^Removing' "$out/lumora-purge.log" || true) package(s) with it"
fi
sjis=$'\x83\x8c\x83\x8b\x81\x5b\x83\x58'
mkdir -p "$root/home/learner/$sjis"
cp -a "$release/." "$root/home/learner/$sjis/"
in_root chown -R learner:learner "/home/learner/$sjis"
before=$(transactions)
start_learner_setup "$sjis" setup-sjis-pk.log
sleep 1
shot 13-question-sjis
answer_question
sleep 20
shot 14-progress-sjis
wait_for 1500 has_window '^LumoraSetup$' || fail "LumoraSetup from the Shift-JIS folder did not end"
sleep 1
shot 15-completion-sjis
answer Return
wait "$setup" && echo "LumoraSetup ended with 0" || { cat "$out/setup-sjis-pk.log"; fail "LumoraSetup from the Shift-JIS folder ended with $?"; }
echo "PackageKit transactions: $(( $(transactions) - before ))"
installed_ii "from the Shift-JIS folder"
! grep -q 'CRITICAL' "$out/setup-sjis-pk.log" || { cat "$out/setup-sjis-pk.log"; fail "GLib complained"; }
[ -z "$(ls "$root/tmp" | grep lumora-setup- || true)" ] || fail "the private copy of the package was left in /tmp"
audit_empty "after the install from the Shift-JIS folder"

# A dpkg killed while it unpacked a package leaves it half installed (to be unpacked again from the
# archive) on a system that has no package lists (installed without the network, or its lists cleaned).
half_installed() {  # half_installed PACKAGE [journal]: so, in dpkg's status file or (journal) in its journal
  in_root apt-get install -y --no-install-recommends "$1" > "$out/half-$1.log" 2>&1 || { tail -20 "$out/half-$1.log"; fail "install $1"; }
  # dpkg's record is changed only while dpkg's locks are held here, after whatever still runs in the
  # root has let them go (PackageKit's daemon may end a transaction after it said it finished): a dpkg
  # at work would write its own record over the change and remove the journal.
  local edit
  if [ "${2:-}" = journal ]; then
    edit='awk -v p="$0" '\''BEGIN { RS = ""; ORS = "\n\n" } $0 ~ "^Package: " p "\n" { sub(/\nStatus: [^\n]*/, "\nStatus: install reinstreq half-installed"); print }'\'' /var/lib/dpkg/status > /var/lib/dpkg/updates/0000'
  else
    edit='awk -v p="$0" '\''/^Package: / { current = $2 } current == p && /^Status: / { $0 = "Status: install reinstreq half-installed" } { print }'\'' /var/lib/dpkg/status > /var/lib/dpkg/status.new && cat /var/lib/dpkg/status.new > /var/lib/dpkg/status && rm /var/lib/dpkg/status.new'
  fi
  in_root perl -MFcntl -e '
    my @held;
    for my $path ("/var/lib/dpkg/lock-frontend", "/var/lib/dpkg/lock") {
      open(my $lock, ">>", $path) or die "$path: $!";
      fcntl($lock, F_SETLKW, pack("ssx4qqlx4", F_WRLCK, SEEK_SET, 0, 0, 0)) or die "lock $path: $!";
      push @held, $lock;
    }
    exit(system("sh", "-c", $ARGV[0], $ARGV[1]) >> 8);' "$edit" "$1" || fail "dpkg's record could not be changed for $1"
  rm -f "$root/var/cache/apt/archives/$1_"*.deb
  find "$root/var/lib/apt/lists" -maxdepth 1 -type f ! -name lock -delete
  in_root dpkg --audit | grep -q "^ $1 " || fail "dpkg --audit does not list $1 as left half installed"
  echo "$1: left half installed${2:+ (in the journal of dpkg)}; package lists: none"
}

say "LumoraSetup as root on a system without package lists, a package left half installed: installs"
purge_lumora lumora-purge-half-root.log
half_installed wamerican
start_setup release
answer_question
wait_for 1200 ended_box || fail "LumoraSetup did not end (no lists, a package half installed, root)"
sleep 1
shot 24-completion-half-installed-root
answer Return
wait "$setup" && echo "LumoraSetup ended with 0" || { tail -5 "$out/setup-release.log"; fail "LumoraSetup ended with $? (no lists, half installed, root)"; }
installed_ii "after a package left half installed without lists (root)"
audit_empty "after a package left half installed without lists (root)"

say "LumoraSetup on the PackageKit route without package lists, a package left half installed"
# The lists are refreshed before the daemon's repair; a package its repair leaves half installed is
# told with the command that unpacks it again, which works as pasted, and LumoraSetup then installs.
purge_lumora lumora-purge-half-pk.log
half_installed wamerican
learner_release release-half
again_after_stop release-half 25-half-installed-packagekit

say "LumoraSetup on the PackageKit route without package lists, dpkg's journal left: the command as shown works"
purge_lumora lumora-purge-journal-pk.log
half_installed wamerican journal
before=$(transactions)
start_learner_setup release-half setup-journal-pk.log
answer_question
wait_for 60 has_window '^LumoraSetup$' || fail "LumoraSetup did not stop before any transaction (dpkg's journal left)"
box_at=$(date +%s)
sleep 1
shot 26-journal-no-lists-packagekit
[ "$(( $(transactions) - before ))" -eq 0 ] || fail "a transaction was made with dpkg's journal left"
shown_command setup-journal-pk.log | grep -q 'apt-get update' || fail "the command does not read the missing lists: $(shown_command setup-journal-pk.log)"
pasted_after=$(( $(date +%s) - box_at ))
paste_shown setup-journal-pk.log finishing-journal-pk.log
audit_empty "after the command as shown (no lists, dpkg's journal)"
answer Return
sleep 1
close_form1
wait "$setup" || true
installs_again release-half setup-journal-pk-after.log 27-completion-after-journal-no-lists

say "lintian $deb"
lintian --display-info "$release/$deb" > "$out/lintian.txt" 2>&1 || true
cat "$out/lintian.txt"
errors=$(grep -c '^E: ' "$out/lintian.txt" || true)
warnings=$(grep -c '^W: ' "$out/lintian.txt" || true)
echo "lintian: $errors error(s), $warnings warning(s)"
[ "$errors" -eq 0 ] || fail "lintian reports errors"

say "done: screenshots and logs in $out"
