#!/bin/sh
# Uses the Windows program under Wine as a person does, through the X server:
# types into its fields, presses «Принять», reads the results back through the
# clipboard and the screen, gets the error box for «abc» and answers it, and
# closes the window, which must end the program with exit code 0.
#
# Usage: sh packaging/windows/smoke-test.sh PROGRAM.exe [SCREENSHOT_DIR]
# Starts its own Xvfb server unless DISPLAY is set.
set -eu

[ $# -ge 1 ] || { echo "usage: sh smoke-test.sh PROGRAM.exe [SCREENSHOT_DIR]" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh "$0" "$@"
fi
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/skin.sh"
tmp=$(mktemp -d)
app=
trap 'rm -rf "$tmp"; [ -z "$app" ] || kill "$app" 2>/dev/null || :' EXIT
trap 'exit 130' INT TERM

# The layout's numbers, from the layout itself: client_width, and for each
# role (level, accept, lifeForce...) the centre of its control; built for
# the machine the test runs on.
root=$(cd "$here/../.." && pwd)
c++ -std=c++20 -I "$root/ui" -I "$root/core" -o "$tmp/layout_numbers" "$root/tools/layout_numbers.cpp"
eval "$("$tmp/layout_numbers")"

failed=0
pass() { echo "PASS: $1"; }
fail() { echo "FAIL: $1"; failed=1; }
die() { echo "FAIL: $1"; cat "$tmp/app.log" 2>/dev/null || :; exit 1; }

# Waits up to $1 tenths of a second for the command after it to succeed.
within() {
    tries=$1
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# Wine's desktop keeps the size of the display its server first met.
WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/zarvin-wine}
export WINEPREFIX
/usr/lib/wine/wineserver -k 2>/dev/null || :
/usr/lib/wine/wineserver -w 2>/dev/null || :

sh "$here/wine-run.sh" "$exe" >"$tmp/app.log" 2>&1 &
app=$!
window=$(timeout 90 xdotool search --sync --onlyvisible --name '^Zarvin Calculator$' | head -n 1) ||
    die "the window did not appear"
sleep 1 # its first frame
eval "$(xdotool getwindowgeometry --shell "$window")"
screen_w=$(xwininfo -root | awk '/Width:/ { print $2 }')
screen_h=$(xwininfo -root | awk '/Height:/ { print $2 }')
# The layout's client area in the skin's frame and title bar; no shadow
# margin.
border=$(skin_metric frameBorder)
want_w=$((client_width + 2 * border))
want_h=$((client_height + $(skin_metric titleHeight) + 2 * border))
if [ "$WIDTH" -eq "$want_w" ] && [ "$HEIGHT" -eq "$want_h" ]; then
    pass "window is ${want_w}x$want_h"
else
    fail "window is ${WIDTH}x$HEIGHT, not ${want_w}x$want_h"
fi
dx=$((X + WIDTH / 2 - screen_w / 2))
dy=$((Y + HEIGHT / 2 - screen_h / 2))
if [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]; then pass "window opens centred"; else fail "window is off centre by $dx,$dy"; fi

# Client-area coordinates of the layout, relative to the window's corner.
cx=$((X + border))
cy=$((Y + border + $(skin_metric titleHeight)))
click() { xdotool mousemove $((cx + $1)) $((cy + $2)) click 1; sleep 0.3; }
at() { click $(($1)) $(($2)); }

type_into() { # FIELD TEXT
    # shellcheck disable=SC2086 # the field is two coordinates
    at $1
    xdotool key ctrl+a BackSpace
    xdotool type --delay 30 "$2"
}
clipboard() { xclip -o -selection clipboard 2>/dev/null || :; }
read_field() { # FIELD: what it holds, copied out as a user would
    printf 'x' | xclip -selection clipboard
    # shellcheck disable=SC2086
    at $1
    xdotool key ctrl+a ctrl+c
    within 30 sh -c '[ "$(xclip -o -selection clipboard 2>/dev/null)" != x ]' || :
    clipboard
}
expect_field() { # NAME FIELD VALUE
    # shellcheck disable=SC2086
    got=$(read_field "$2")
    if [ "$got" = "$3" ]; then pass "$1 shows $3"; else fail "$1 shows '$got', not '$3'"; fi
}
shot() { [ -z "$shots" ] || import -window root "$shots/$1.png"; }
# Pixels of the text colour in a rectangle of the client area.
text_rgb=$(skin_rgb text)
inked() { # X Y W H
    import -window root "$tmp/shot.png"
    convert "$tmp/shot.png" -crop "$3x$4+$((cx + $1))+$((cy + $2))" +repage \
        -fill black +opaque "$text_rgb" -fill white -opaque "$text_rgb" \
        -format '%[fx:round(mean*w*h)]' info:
}
[ -z "$shots" ] || mkdir -p "$shots"
shot start

# shellcheck disable=SC2086 # the room is four numbers
summary_before=$(inked $summary_room)
# shellcheck disable=SC2086
at $accept
expect_field "ЖС for Воин at start" "$lifeForce" 75
expect_field "МЭ for Воин at start" "$magicEnergy" 45
# shellcheck disable=SC2086
summary_after=$(inked $summary_room)
if [ "$summary_before" -eq 0 ] && [ "$summary_after" -gt 300 ]; then
    pass "the summary appears ($summary_after pixels of text)"
else
    fail "summary pixels of text: $summary_before before, $summary_after after"
fi
shot accept-warrior

# The druid, picked from the list with the mouse and the keyboard.
# shellcheck disable=SC2086
at $classList
xdotool key Down Down Down Return
sleep 0.3
type_into "$level" 7
type_into "$endurance" 20
type_into "$intellect" 9
type_into "$agility" 41
# shellcheck disable=SC2086
at $accept
expect_field "ЖС for Друид" "$lifeForce" 408
expect_field "МЭ for Друид" "$magicEnergy" 276
shot accept-druid

# A slip: the error box names it, Ctrl+C copies it, Enter closes it.
type_into "$agility" abc
# shellcheck disable=SC2086
at $accept
box_open() {
    xdotool search --onlyvisible --name '^Zarvin Calculator$' >"$tmp/windows" 2>/dev/null || :
    [ "$(wc -l <"$tmp/windows")" -ge 2 ]
}
if within 100 box_open; then
    pass "the error box appears"
    shot error-box
    printf 'x' | xclip -selection clipboard
    xdotool key ctrl+c
    within 30 sh -c '[ "$(xclip -o -selection clipboard 2>/dev/null)" != x ]' || :
    case $(clipboard) in
    *"'abc' is not a valid integer value."*) pass "the box says 'abc' is not a valid integer value." ;;
    *) fail "the box copied: $(clipboard)" ;;
    esac
    xdotool key Return
    if within 50 sh -c '! { xdotool search --onlyvisible --name "^Zarvin Calculator\$" | sed -n 2p | grep -q .; }'; then
        pass "Enter closes the box"
    else
        fail "the box is still open"
    fi
else
    fail "no error box"
fi
expect_field "ЖС after the error" "$lifeForce" 408

# The close button at the right end of the title bar.
xdotool mousemove $((X + $(skin_close_x "$WIDTH"))) $((Y + $(skin_close_y))) click 1
code=0
within 100 sh -c "! kill -0 $app 2>/dev/null" || fail "the program did not end"
wait "$app" || code=$?
app=
if [ "$code" -eq 0 ]; then pass "closing the window ends the program with exit code 0"; else fail "exit code $code"; fi

if [ "$failed" -eq 0 ]; then echo "PASS: smoke test"; else cat "$tmp/app.log"; echo "FAIL: smoke test"; exit 1; fi
