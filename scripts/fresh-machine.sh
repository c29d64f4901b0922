#!/usr/bin/env bash
# Proves the README's two commands where a new user meets them: a brand-new
# minimal Debian 12 (debootstrap --variant=minbase bookworm, from this
# machine's own Debian mirror) with the current commit cloned into it. As root
# there, in order:
#   run command    scripts/run.sh builds the program, which then starts on the
#                  offscreen platform and stays open until it is stopped;
#   Writer window  under a real X server (xvfb-run -a, the README's hint), a
#                  click on "Documento Word" opens a visible, untitled Writer
#                  window, and the program's window carries its icon;
#   test command   scripts/test.sh passes (without this check inside it).
# A package missing from scripts/packages.sh fails one of these steps: the
# last line names it, and every step's full log stays in
# build/fresh-machine/logs.
#
# The pristine root is cached, with the downloaded packages, in
# ZEZU_FRESH_CACHE (default /var/cache/zezu/fresh-machine); each run works on a
# copy of it there, deleted at the end unless ZEZU_FRESH_KEEP=1.
#
# Needs root for debootstrap, chroot and mounts (asks sudo otherwise). The
# mounts live in a private mount namespace and each step in its own PID
# namespace, so neither a mount nor a process outlives the script, however it
# ends.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
self=$repo/scripts/fresh-machine.sh

if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "fresh-machine: needs root (or sudo)" >&2; exit 1; }
  exec sudo --preserve-env=ZEZU_FRESH_CACHE,ZEZU_FRESH_KEEP "$self" "$@"
fi
if [ -z "${ZEZU_FRESH_NAMESPACE:-}" ]; then
  source scripts/packages.sh
  scripts/install-deps.sh "${CHECK_HOST_PACKAGES[@]}"
  # Inside a container or a chroot the kernel may refuse the namespaces the
  # check runs in. It still fails there, never skips, but says why and how
  # to leave it out.
  if ! unshare --mount --propagation private --pid --fork true 2>/dev/null; then
    echo "fresh-machine: this check needs a machine that allows mount namespaces (unshare was refused here); ZEZU_FRESH_MACHINE=no leaves it out" >&2
    exit 1
  fi
  ZEZU_FRESH_NAMESPACE=1 exec unshare --mount --propagation private "$self" "$@"
fi
source scripts/packages.sh

suite=bookworm
cache=${ZEZU_FRESH_CACHE:-/var/cache/zezu/fresh-machine}
logs=$repo/build/fresh-machine/logs
# The fresh root is rebuilt from the mirror when its copy is older than this.
max_age_days=30
# Bounds at several times the usual (2 and 10 minutes), so that a hang names
# its step before CI's 90 minutes run out.
run_command_minutes=20
test_command_minutes=45
# The program must still be running this long after it has started.
stays_open_seconds=10
login_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

# This machine's Debian 12 sources, one "URI SUITE COMPONENTS" line each, from
# one-line lists and deb822 .sources files alike: the release, its updates and
# its security suite.
debian12_sources() {
  local one_line=() deb822=() file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && one_line+=("$file")
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && deb822+=("$file")
  done
  {
    [ ${#one_line[@]} -eq 0 ] || sed -E 's/\[[^]]*\]//' "${one_line[@]}" |
      awk '$1 == "deb" { printf "%s %s", $2, $3; for (i = 4; i <= NF; i++) printf " %s", $i; print "" }'
    [ ${#deb822[@]} -eq 0 ] || awk '
      BEGIN { RS = ""; FS = "\n" }
      {
        types = uris = suites = components = ""; enabled = "yes"
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^[#[:space:]]/ || $i !~ /:/) continue
          key = tolower($i); sub(/:.*/, "", key)
          value = $i; sub(/^[^:]*:[[:space:]]*/, "", value)
          if (key == "types") types = value
          else if (key == "uris") uris = value
          else if (key == "suites") suites = value
          else if (key == "components") components = value
          else if (key == "enabled") enabled = tolower(value)
        }
        if (enabled == "no" || (" " types " ") !~ /[[:space:]]deb[[:space:]]/) next
        n = split(uris, u, /[[:space:]]+/); m = split(suites, s, /[[:space:]]+/)
        for (a = 1; a <= n; a++) for (b = 1; b <= m; b++) print u[a], s[b], components
      }' "${deb822[@]}"
  } | awk -v suite="$suite" '$2 == suite || $2 == suite "-updates" || $2 == suite "-security"' |
    sort -u
}

sources=$(debian12_sources)
mirror=$(awk -v suite="$suite" '$2 == suite { print $1; exit }' <<<"$sources")
if [ -z "$mirror" ]; then
  echo "fresh-machine: no Debian 12 ($suite) source in /etc/apt/sources.list*" >&2
  exit 1
fi
key=$(printf '%s\n' "$suite" minbase "$(dpkg --print-architecture)" "$sources" | sha256sum | cut -c1-12)
pristine=$cache/$suite-minbase-$key
# This run's fresh roots: one for the run command, another for the test
# command, so that neither leans on what the other installed.
work=$cache/runs/$$
root=
git_repo() { git -c safe.directory='*' -C "$repo" "$@"; }
commit=$(git_repo rev-parse HEAD)
step_pid=

# Sets "line" to the command line that runs "$@" as root inside the fresh
# root, with the bare environment of a root login there, in its own PID
# namespace: whatever it starts (the program, a word processor, an X server)
# ends with it. --net: without the network too, so that its X server cannot
# meet another one on this machine.
in_root_line() {
  line=(unshare --pid --fork --kill-child --mount-proc="$root/proc")
  if [ "$1" = --net ]; then
    line+=(--net)
    shift
  fi
  line+=(chroot "$root" /usr/bin/env -i HOME=/root PATH="$login_path" TERM=dumb "$@")
}

in_root() {
  in_root_line "$@"
  "${line[@]}"
}

make_pristine_root() {
  mkdir -p "$cache"
  exec 9>"$pristine.lock"
  flock 9
  if [ -f "$pristine/.complete" ] && [ -z "$(find "$pristine/.complete" -mtime +"$max_age_days")" ]; then
    echo "Cached since $(date -r "$pristine/.complete"): $pristine"
    return
  fi
  rm -rf --one-file-system "$pristine" "$pristine.new"
  echo "debootstrap --variant=minbase $suite from $mirror"
  debootstrap --variant=minbase "$suite" "$pristine.new" "$mirror"
  awk '{ print "deb", $0 }' <<<"$sources" >"$pristine.new/etc/apt/sources.list"
  cat "$pristine.new/etc/apt/sources.list"
  # What the installer writes and debootstrap does not.
  printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' \
    >"$pristine.new/etc/hosts"
  mv "$pristine.new" "$pristine"
  touch "$pristine/.complete"
}

# A copy of the pristine root, with /dev, /sys, the name servers and the
# cache of downloaded packages (which changes nothing that gets installed),
# and the current commit cloned into /root/zezu.
make_fresh_root() {
  mkdir -p "$work"
  cp -a "$pristine" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
  mount --rbind /sys "$root/sys"
  mkdir -p "$cache/apt-archives"
  mount --bind "$cache/apt-archives" "$root/var/cache/apt/archives"
  findmnt -rn -o TARGET,FSTYPE | grep "^$root/"
  git_repo clone --no-checkout "$repo" "$root/root/zezu"
  git -C "$root/root/zezu" checkout --detach "$commit"
}

# Builds and starts the program as scripts/run.sh does, on the offscreen
# platform; it must then stay open until stopped. The shell stays as the
# namespace's first process (which would ignore SIGTERM), so the program,
# which run.sh becomes, is its child and stops as on any machine.
run_command() {
  local start=$SECONDS pid first='' program='' status=0
  in_root_line QT_QPA_PLATFORM=offscreen /bin/bash -c 'cd ~/zezu && scripts/run.sh; exit'
  "${line[@]}" &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    first=${first:-$(pgrep -P "$pid" || true)}
    program=$([ -z "$first" ] || pgrep -x -P "$first" zezu || true)
    [ -n "$program" ] && break
    if [ $((SECONDS - start)) -ge $((run_command_minutes * 60)) ]; then
      echo "The run command did not start the program within $run_command_minutes minutes."
      return 1
    fi
    sleep 2
  done
  if [ -z "$program" ]; then
    wait "$pid" || status=$?
    echo "The run command ended (exit status $status) without starting the program."
    return 1
  fi
  echo "The program started after $((SECONDS - start)) s; is it still open in ${stays_open_seconds} s?"
  sleep "$stays_open_seconds"
  if ! kill -TERM "$program" 2>/dev/null; then
    wait "$pid" || status=$?
    echo "The program closed by itself (exit status $status)."
    return 1
  fi
  wait "$pid" || true
  echo "The program stayed open and was stopped."
}

# Inside the fresh root, under xvfb-run: starts the program as the README's
# hint does, clicks "Documento Word" and waits for Writer's window.
writer_window_check() {
  cat <<'EOF'
set -euo pipefail
trap 'echo "Failed at line $LINENO: $BASH_COMMAND"' ERR
cd ~/zezu
scripts/run.sh >/tmp/zezu.log 2>&1 &
wait_for_window() {  # SECONDS PATTERN: the first visible window so named
  local i found
  for ((i = 0; i < $1; i++)); do
    found=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n 1 || true)
    if [ -n "$found" ]; then
      echo "$found"
      return
    fi
    sleep 1
  done
  return 1
}
if ! window=$(wait_for_window 120 '^ZEZU Calcolo'); then
  echo "The program's window did not appear:"; cat /tmp/zezu.log; exit 1
fi
icon=$(xprop -id "$window" _NET_WM_ICON)
head -n 2 <<<"$icon"
if ! grep -q 'Icon (' <<<"$icon"; then
  echo "The program's window has no icon:"; cat /tmp/zezu.log; exit 1
fi
# The button's place in twips within the window's designed 13164 x 9480, at
# which it opens, scaled to the window's size in pixels, so that the screen's
# resolution does not matter.
eval "$(xdotool getwindowgeometry --shell "$window")"
x=$(((1116 + 1692 / 2) * WIDTH / 13164))
y=$(((5280 + 492 / 2) * HEIGHT / 9480))
echo "Clicking \"Documento Word\" at $x,$y in the ${WIDTH}x$HEIGHT window"
xdotool mousemove --window "$window" "$x" "$y" click 1
if ! writer=$(wait_for_window 120 'Untitled 1|Senza nome 1'); then
  echo "No visible window titled \"Untitled 1\" or \"Senza nome 1\" within 120 s. Visible windows:"
  for shown in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    xdotool getwindowname "$shown" || true
  done
  cat /tmp/zezu.log
  exit 1
fi
echo "Writer's window: $(xdotool getwindowname "$writer")"
EOF
}

# The tools that drive the X server come after the run command has built and
# started the program, so they cannot hide a package that it forgot.
writer_window() {
  in_root /bin/bash -c "cd ~/zezu && scripts/install-deps.sh ${CHECK_X_PACKAGES[*]}"
  writer_window_check >"$root/tmp/writer-window.sh"
  # Not exec'd: Xvfb tells xvfb-run it is ready only if its parent is not the
  # namespace's first process.
  in_root --net /bin/bash -c 'cd ~/zezu && xvfb-run -a bash /tmp/writer-window.sh; exit'
}

test_command() {
  in_root_line ZEZU_FRESH_MACHINE=no /bin/bash -c 'cd ~/zezu && scripts/test.sh'
  timeout --signal=KILL "${test_command_minutes}m" "${line[@]}"
}

descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    echo "$child"
    descendants "$child"
  done
}

# Unmounts what is under FOLDER and deletes it (or keeps it, with
# ZEZU_FRESH_KEEP=1).
remove_root() {
  local folder=$1 target
  [ -d "$folder" ] || return 0
  for target in $(findmnt -rn -o TARGET | grep "^$folder/" | sort -r || true); do
    umount "$target" 2>/dev/null || umount -l "$target"
  done
  if findmnt -rn -o TARGET | grep -q "^$folder/"; then
    echo "fresh-machine: mounts left under $folder" >&2
    return 1
  elif [ "${ZEZU_FRESH_KEEP:-}" = 1 ]; then
    echo "fresh-machine: kept $folder"
  else
    rm -rf --one-file-system "$folder"
  fi
}

# SIGKILL: unshare ignores SIGTERM while it waits; killed, it takes its
# namespace's processes with it.
cleanup() {
  if [ -n "$step_pid" ] && kill -0 "$step_pid" 2>/dev/null; then
    # shellcheck disable=SC2046
    kill -KILL $(descendants "$step_pid") "$step_pid" 2>/dev/null || true
    wait "$step_pid" 2>/dev/null || true
  fi
  remove_root "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs one step with its output in its own log; on failure, shows the log's
# end and names the step in one line.
step_number=0
step() {
  local name=$1 function=$2 start=$SECONDS log
  step_number=$((step_number + 1))
  log="$logs/$step_number-${name// /-}.log"
  echo "fresh-machine: $name ..."
  # In the background, so that errexit holds inside the function.
  "$function" >"$log" 2>&1 &
  step_pid=$!
  if ! wait "$step_pid"; then
    step_pid=
    tail -n 30 "$log" | sed 's/^/  | /'
    echo "fresh-machine: step \"$name\" failed; logs in $logs"
    exit 1
  fi
  step_pid=
  echo "fresh-machine: $name done in $(((SECONDS - start) / 60))m$(((SECONDS - start) % 60))s"
}

rm -rf "$logs"
mkdir -p "$logs" "$cache/runs"
# Copies left by runs that were killed: no mount outlives its namespace.
for old in "$cache"/runs/*; do
  [ -d "$old" ] && ! kill -0 "${old##*/}" 2>/dev/null && rm -rf --one-file-system "$old"
done
echo "fresh-machine: Debian 12 from $mirror; commit $(git_repo rev-parse --short HEAD)"
if [ -n "$(git_repo status --porcelain)" ]; then
  echo "fresh-machine: uncommitted changes in the work tree are not part of the check"
fi
step "minimal Debian 12" make_pristine_root
root=$work/run
step "fresh root" make_fresh_root
step "run command" run_command
step "Writer window" writer_window
remove_root "$root"
root=$work/test
step "second fresh root" make_fresh_root
step "test command" test_command
echo "fresh-machine: the run and test commands work on a fresh Debian 12"
