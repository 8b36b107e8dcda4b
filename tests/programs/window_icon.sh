#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The program's window as the desktop sees it: under Xvfb with a window manager, the window is
# titled "Augensumme" like its menu entry, its class is the desktop entry's StartupWMClass (so
# docks link window and launcher), and it carries the program's icon (_NET_WM_ICON) at 64 x 64: the drawn
# icon with its see-through corners, the die value in light cyan and the marker in light red.
set -euo pipefail

source "$SOURCE_DIR/tests/programs/lib/x_session.sh"
command -v xprop >/dev/null || { echo "skipped: xprop is not installed"; exit 77; }
program="$BUILD_DIR/augensumme"
start_x_session
work=$WORK
# Standard input and output on devices: not redirected, so the program waits at its menu.
"$program" </dev/null >/dev/null 2>"$work/program.err" &
program_pid=$!
track "$program_pid"
wid=$(find_window Augensumme)
[[ -n "$wid" ]] || { echo "no window titled Augensumme"; cat "$work/program.err"; exit 1; }

title=$(xprop -id "$wid" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME([A-Z0-9_]*) = "\(.*\)"$/\1/p')
[[ "$title" == Augensumme ]] || { echo "window title: '$title'"; exit 1; }
entry="$SOURCE_DIR/packaging/augensumme.desktop"
[[ "$(sed -n 's/^Name=//p' "$entry")" == "$title" ]] || { echo "the menu entry has another name"; exit 1; }
wm_class=$(xprop -id "$wid" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\(.*\)", "\(.*\)"$/\2/p')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n "$wm_class" && "$wm_class" == "$startup_class" ]] ||
  { echo "window class '$wm_class', StartupWMClass '$startup_class'"; exit 1; }

# The icon is set once the first picture is shown, a moment after the window appears.
has_icon() { xprop -id "$wid" _NET_WM_ICON 2>/dev/null | grep -q '='; }
wait_until 60 has_icon || { echo "the window got no icon"; exit 1; }
# _NET_WM_ICON is width, height, then width x height pixels of 0xAARRGGBB.
xprop -id "$wid" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n' \
  >"$work/icon.txt"
read -r icon_width icon_height < <(head -n2 "$work/icon.txt" | paste -sd' ')
[[ "$icon_width" == 64 && "$icon_height" == 64 ]] ||
  { echo "icon $icon_width x $icon_height, expected 64 x 64"; exit 1; }
pixels=$(tail -n +3 "$work/icon.txt")
[[ $(wc -l <<<"$pixels") == 4096 ]] || { echo "icon data has $(wc -l <<<"$pixels") pixels"; exit 1; }
count() { grep -cix "$1" <<<"$pixels" || true; }
cyan=$(count 4283826175)  # 0xFF55FFFF as xprop prints it, in decimal
red=$(count 4294923605)   # 0xFFFF5555
clear=$(count 0)
echo "icon 64 x 64: $cyan light cyan, $red light red, $clear see-through pixels"
# The marker is an 11 x 11 disc of 97 pixels, each a 2 x 2 block at this size.
[[ "$red" == $((97 * 4)) ]] || { echo "expected 388 marker pixels"; exit 1; }
[[ "$cyan" -gt 0 ]] || { echo "no die value in the icon"; exit 1; }
# The four rounded corners, one drawn pixel each.
[[ "$clear" == 16 ]] || { echo "expected 16 see-through corner pixels"; exit 1; }

wmctrl -i -c "$wid"
until_ended "$program_pid" || { echo "did not end when its window was closed"; exit 1; }
echo "window titled Augensumme, class $wm_class, with the program's icon"
