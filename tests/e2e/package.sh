#!/usr/bin/env bash
# The Debian package on the machine, as a user meets it: installed with
# apt-get; its menu entry and metadata valid; the program started the way
# the desktop starts it (the entry's Exec= in its Path=) by an unprivileged
# user under Xvfb with openbox: the setup dialog, Enter, the intro window
# with scene 0, ESC ending it with exit code 0; --record writing an H.264
# video with the encoder module from its installed folder; then
# dpkg --purge leaving nothing of what the package installed.
# Usage (as root): package.sh <mini-intro_*.deb> <source-dir>
deb=$(realpath "$1")
source_dir=$(realpath "$2")
here="$source_dir/tests/e2e"
# shellcheck source=SCRIPTDIR/lib.sh
source "$here/lib.sh"

readonly install_timeout=600  # seconds: apt-get and the triggers it runs (menus, icons, manual pages)
readonly record_timeout=300   # seconds: two seconds of video on a busy machine

[ "$(id -u)" -eq 0 ] || fail "installing a package needs root"
package=$(dpkg-deb -f "$deb" Package) || fail "$deb is no Debian package"
installed() { dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; }
installed && fail "$package is installed already; this test installs and purges it: dpkg --purge $package first"

# The user who runs the program: nobody, with a home folder of its own, so
# the files' owners and modes are tried as on a user's desktop.
home=$(mktemp -d)
chown nobody:nogroup "$home"
as_user=(env HOME="$home" XDG_RUNTIME_DIR="$home" setpriv --reuid=nobody --regid=nogroup --clear-groups)

# Whatever happens, the machine is left without the package.
purge_quietly() {
  if installed; then dpkg --purge "$package" >/dev/null 2>&1 || true; fi
}
trap 'purge_quietly; rm -rf "$home"; cleanup' EXIT

DEBIAN_FRONTEND=noninteractive timeout "$install_timeout" apt-get install -y --no-install-recommends \
  -o DPkg::Lock::Timeout="$install_timeout" "$deb" \
  >"$work/apt.log" 2>&1 || { dump_file "apt-get said" "$work/apt.log"; fail "apt-get could not install $deb"; }
installed || fail "$package is not installed after apt-get"
dpkg -L "$package" >"$work/installed.txt"
for file in /usr/games/mini-intro /usr/lib/games/mini-intro/mini-intro-video.so \
  /usr/share/games/mini-intro/qzmus{1,2,3,4,5,6,7}.xm /usr/share/man/man6/mini-intro.6.gz \
  /usr/share/doc/mini-intro/copyright /usr/share/doc/mini-intro/changelog.Debian.gz; do
  [ -f "$file" ] || fail "the package did not install $file"
done
desktop=$(grep -E '^/usr/share/applications/[^/]+\.desktop$' "$work/installed.txt") ||
  fail "the package has no desktop entry"
app_id=$(basename "$desktop" .desktop)
for size in 16 24 32 48 64 128 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size}x${size} icon $icon"
done
desktop-file-validate "$desktop" || fail "desktop-file-validate finds fault with $desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli finds fault with the metainfo"; }
echo "ok: installed, $(wc -l <"$work/installed.txt") paths; the desktop entry and metainfo are valid"

# The desktop runs Exec= (without its field codes) in the folder Path=.
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ %[a-zA-Z]//g')
folder=$(sed -n 's/^Path=//p' "$desktop")
read -r -a command <<<"$exec_line"
[ -x "${command[0]}" ] || fail "the desktop entry's Exec=$exec_line is no installed program"
[ -f "$folder/qzmus1.xm" ] || fail "the desktop entry's Path=$folder does not hold the modules"

start_display
convert "$source_dir/assets/pictures/darkgold.bmp" -crop 31x31+0+62 +repage -depth 8 -type TrueColor \
  "ppm:$work/zero.ppm"
(cd "$folder" && exec "${as_user[@]}" env SDL_AUDIODRIVER=dummy "${command[@]}" >"$work/out.log" 2>&1) &
intro_pid=$!
pids+=("$intro_pid")
wait_program_window "$dialog_window_name" "the setup dialog did not appear"
dialog=$window_id
wait_shown_and_activate "$dialog"
xdotool key Return
wait_program_window "$intro_window_name" "Enter did not open the intro window"
intro=$window_id
wait_gone "$dialog_window_name" "$step_timeout" || fail "the setup dialog stayed after Enter"
wait_shown_and_activate "$intro"
read -r _ _ cw ch < <(client_geometry "$intro")
[ "$cw" -eq 320 ] && [ "$ch" -eq 240 ] || fail "the intro's client area is ${cw}x${ch}, not 320x240"
# The title fades in frame by frame: it is looked at until it shows.
deadline=$((SECONDS + step_timeout))
until import -window "$intro" -depth 8 -type TrueColor "ppm:$work/scene0.ppm" 2>/dev/null &&
  why=$(python3 "$here/check_frame.py" 0 "$work/scene0.ppm" "$work/zero.ppm" 2>&1); do
  [ $SECONDS -lt $deadline ] || fail "scene 0 did not show within $step_timeout s (last look: ${why:-no screenshot})"
  sleep "$poll_interval"
done
activate "$intro"
xdotool key Escape
wait_exit "$intro_pid" "$step_timeout" || fail "ESC did not end the program within $step_timeout s"
[ "$exit_code" -eq 0 ] || fail "ESC ended the program with exit code $exit_code"
echo "ok: from the desktop entry, the dialog, Enter, the intro window with scene 0, ESC with exit code 0"

# Recording from the modules' folder into a folder of the user's.
video=$home/present.mp4
(cd "$folder" && timeout "$record_timeout" "${as_user[@]}" "${command[@]}" --record "$video" --seconds 2 \
  >"$work/out.log" 2>&1) || fail "mini-intro --record failed"
[ -s "$video" ] || fail "mini-intro --record wrote no $video"
codec=$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name -of default=nw=1:nk=1 "$video")
[ "$codec" = h264 ] || fail "the recording's video stream is '$codec', not h264"
echo "ok: --record wrote an H.264 video with the installed encoder module"

# Purged, nothing the package installed is left: every path it listed is
# gone, but for folders that other packages own too.
dpkg --purge "$package" >"$work/purge.log" 2>&1 || { dump_file "dpkg said" "$work/purge.log"; fail "dpkg --purge failed"; }
[ -z "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -vx not-installed)" ] ||
  fail "$package is still known to dpkg after --purge"
left=()
while read -r path; do
  [ "$path" = /. ] && continue  # dpkg lists the root first
  [ -e "$path" ] || continue
  [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1 && continue
  left+=("$path")
done <"$work/installed.txt"
[ ${#left[@]} -eq 0 ] || fail "dpkg --purge left behind: ${left[*]}"
echo "ok: purged, nothing of its $(wc -l <"$work/installed.txt") paths left"
echo "package: all checks passed"
