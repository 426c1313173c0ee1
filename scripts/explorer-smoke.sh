#!/usr/bin/env bash
# The explorer in the real window under a virtual X server, in a locale that
# writes numbers with a decimal comma: goes to 0.05, 0, 1, 10, 30, 30.5, 60, 80, 89.875, 89.99 and 89 degrees by
# typing into the spin box, checks each time that the read-outs are the
# exact digits of `tavrim-cli star --degrees D --digits 7` and that the picture
# changed, enlarges the window and checks that the picture grew, and exports
# the Star, whose files must equal the command line's.
# The window reports what it shows, line by line, to the file named by
# TAVRIM_EXPLORER_TRACE; every wait is for such a line or for a window.
#   scripts/explorer-smoke.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"

if [ -z "${TAVRIM_EXPLORER_SMOKE_INNER:-}" ]; then
  export TAVRIM_EXPLORER_SMOKE_INNER=1
  exec "$here/scripts/xvfb-run-wait.sh" 1600x1200x24 -- "$0" "$build"
fi

# A decimal-comma locale: the angle typed and every number written must not follow it.
comma_locale=de_DE.UTF-8
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  localedef -i de_DE -f UTF-8 "$comma_locale" 2>/dev/null \
    || { echo "explorer-smoke: cannot make the locale $comma_locale (localedef, package locales)" >&2; exit 1; }
fi
[ "$(LC_ALL=$comma_locale /usr/bin/printf '%.1f' 0.5 2>/dev/null)" = "0,5" ] \
  || { echo "explorer-smoke: the locale $comma_locale does not write a decimal comma" >&2; exit 1; }

smoke_name=explorer-smoke
# shellcheck source=scripts/smoke-common.sh
source "$here/scripts/smoke-common.sh"

(cd "$work" && LANG=$comma_locale LC_ALL=$comma_locale TAVRIM_EXPLORER_TRACE="$trace" \
  exec "$build/tavrim" --lang en --explore) &
app_pid=$!

win="$(find_window 'Tavrim explorer')" || fail "the explorer did not appear"
first="$(wait_trace_lines 0 120)" || fail "no Star at the start"
echo "explorer-smoke: the first Star shown (${SECONDS} s)"
xdotool windowfocus --sync "$win" 2>/dev/null || true

# The read-out named $2 in trace line $1.
field() { python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }
# The CLI's JSON value named $2 in $1, as text.
cli_field() { python3 -c 'import json,sys; print(json.loads(sys.argv[1], parse_float=str, parse_int=str)[sys.argv[2]])' "$1" "$2"; }

# The star view's pixels in a screenshot, cut by the view rectangle of trace line $2.
view_crop() {
  local shot="$1" line="$2" out="$3"
  local rect
  rect="$(python3 -c 'import json,sys; x,y,w,h=json.loads(sys.argv[1])["view"]; print(f"{w}x{h}+{x}+{y}")' "$line")"
  convert "$shot" -crop "$rect" +repage "$out"
}

last_line=""
# Screenshots of the star view until its pixels differ from $2 (up to 30 s):
# the picture is painted before its trace line, and the server shows it at
# once or a moment later. Prints the new checksum.
changed_view() {
  local line="$1" before="$2" name="$3" sum="" deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    import -window "$win" "$work/shot-$name.png"
    view_crop "$work/shot-$name.png" "$line" "$work/view-$name.png"
    sum="$(convert "$work/view-$name.png" rgb:- | md5sum)"
    if [ "$sum" != "$before" ]; then echo "$sum"; return 0; fi
  done
  return 1
}

# Each read-out of trace line $1 beside the exact digits of `tavrim-cli star
# --degrees $2 --digits 7` (name, shown, the command line's), written as the
# read-outs write them (plain decimals, every digit kept); R beside 1/sin D
# to 21 digits. At 45 degrees the 80-bit Star's B[3] would show 0.3806337.
compare_readouts() {
  local line="$1" D="$2" compared name got want
  LC_ALL=C "$build/tavrim-cli" star --degrees "$D" --digits 7 >"$work/cli-$D.txt"
  compared=0
  while read -r name got want; do
    compared=$((compared + 1))
    [ "$got" = "$want" ] || fail "$D degrees: $name shows $got, the command line's exact digits give $want"
  done < <(python3 -c '
import json, re, sys
import mpmath
shown = json.loads(sys.argv[1])
def plain(sci):
    m = re.fullmatch(r"(-?)(\d)(?:\.(\d+))?e([+-]\d+)", sci)
    sign, digits, e = m.group(1), m.group(2) + (m.group(3) or ""), int(m.group(4))
    if e < -5 or e >= len(digits): return sci
    if e < 0: return sign + "0." + "0" * (-e - 1) + digits
    return sign + digits[:e + 1] + ("." + digits[e + 1:] if e + 1 < len(digits) else "")
exact = {}
for text in open(sys.argv[2]):
    m = re.fullmatch(r"(b3|b10|y2|y31|b11) = (\S+)", text.strip())
    if m: exact[m.group(1)] = plain(m.group(2))
mpmath.mp.dps = 60
if mpmath.mpf(sys.argv[3]) == 0:
    exact["R"] = "1"  # the plane
else:
    r = 1 / mpmath.sin(mpmath.mpf(sys.argv[3]) * mpmath.pi / 180)
    exact["R"] = mpmath.nstr(r, 21, min_fixed=-mpmath.inf, max_fixed=mpmath.inf, strip_zeros=False)
for name in ("R", "b3", "b10", "y2", "y31", "b11"):
    print(name, shown[name], exact.get(name, "missing"))' "$line" "$work/cli-$D.txt" "$D")
  [ "$compared" -eq 6 ] || fail "$D degrees: the read-outs could not be compared"
}

compare_readouts "$first" 45
echo "explorer-smoke: 45 degrees: read-outs as tavrim-cli star --digits 7"
previous_sum="$(changed_view "$first" "" start)" || fail "no picture at the start"
# The angles of the accuracy table, two by continuation, and 89 last (the
# export below is of 89 degrees).
for D in 0.05 0 1 10 30 30.5 60 80 89.875 89.99 89; do
  before="$(wc -l <"$trace")"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key ctrl+d
  xdotool type --delay 50 "$D"
  xdotool key Return
  line=""
  for _ in $(seq 120); do
    line="$(wait_trace_lines "$before" 1 || true)"
    if [ -n "$line" ] && grep -q "\"D\": \"$D\"" <<<"$line"; then break; fi
    before="$(wc -l <"$trace")"
    line=""
  done
  [ -n "$line" ] || fail "$D degrees: no Star shown"
  last_line="$line"

  compare_readouts "$line" "$D"
  sum="$(changed_view "$line" "$previous_sum" "$D")" || fail "$D degrees: the picture did not change"
  previous_sum="$sum"
  echo "explorer-smoke: $D degrees: read-outs as tavrim-cli star --digits 7, picture changed (${SECONDS} s)"
done

# In the comma locale too, a text that is no angle is refused with the
# reason, and the angle stays: "30,5" is not read as 30.5 nor 305, and 90
# is not clamped to another angle.
for text in 30,5 90; do
  before="$(wc -l <"$trace")"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key ctrl+d
  xdotool type --delay 50 "$text"
  xdotool key Return
  line="$(wait_trace_lines "$before" 60)" || fail "\"$text\" typed: nothing reported"
  python3 -c 'import json,sys; r=json.loads(sys.argv[1]); sys.exit(0 if sys.argv[2] in r.get("refused", "") else 1)' \
    "$line" "$text" || fail "\"$text\" typed: not refused: $line"
done
echo "explorer-smoke: 30,5 and 90 refused with the reason (${SECONDS} s)"

# A larger window shows a larger picture: more pixels of the cells' pure red
# and blue, which nothing else in the window has.
cells() {
  convert "$1" -fill black -opaque white -fill white -opaque '#0000FF' -opaque '#FF0000' \
    -fill black +opaque white -format '%[fx:mean*w*h]' info:
}
red_before="$(cells "$work/view-89.png")"
xdotool windowsize --sync "$win" 1400 1100 2>/dev/null || xdotool windowsize "$win" 1400 1100
# Up to 30 s for the larger picture to be painted.
grown=no
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ]; do
  import -window "$win" "$work/shot-big.png"
  red_after="$(cells "$work/shot-big.png")"
  if python3 -c 'import sys; b,a=float(sys.argv[1]),float(sys.argv[2]); sys.exit(0 if a > 1.5*b else 1)' \
    "$red_before" "$red_after"; then grown=yes; break; fi
done
[ "$grown" = yes ] || fail "the picture did not grow with the window ($red_before -> $red_after cell pixels)"
echo "explorer-smoke: resized, cell pixels $red_before -> $red_after (${SECONDS} s)"

# Export the Star at 89 degrees and compare with the command line's files.
before="$(wc -l <"$trace")"
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key ctrl+s
box="$(find_window 'Export the Star')" || fail "the export box did not appear"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key ctrl+a
xdotool type --delay 20 "$work/exp"
xdotool key Return
line="$(wait_trace_lines "$before" 120)" || fail "the export did not finish"
[ "$(field "$line" export)" = "True" ] || fail "the export failed: $line"
LC_ALL=C "$build/tavrim-cli" star --degrees 89 --png "$work/cli.png" --svg "$work/cli.svg" --csv "$work/cli.csv" \
  --json >"$work/cli.json"
for ext in png svg csv json; do
  cmp -s "$work/exp.$ext" "$work/cli.$ext" || fail "exported $ext differs from the command line's"
done
echo "explorer-smoke: export of 89 degrees equals tavrim-cli star (png, svg, csv, json) (${SECONDS} s)"
kill -0 "$app_pid" 2>/dev/null || fail "the explorer ended"
echo "explorer-smoke: passed"
