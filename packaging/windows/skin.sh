# Sourced by the Windows tests: the skin's numbers, read from the data the
# program carries (resources/skin/tv-b.json), so no script repeats them.
# Needs $here, the folder of the sourcing script.
skin_file=$here/../../resources/skin/tv-b.json

# skin_value SECTION KEY: a value of "colors" or "metrics" as written, without
# brackets ("24", "128, 128, 128"). The sections share some keys.
skin_value() {
    awk -v section="\"$1\":" -v key="\"$2\":" '
        $1 == section { inside = 1; next }
        inside && /^ *}/ { inside = 0 }
        inside && $1 == key { sub(/^[^:]*: */, ""); sub(/,$/, ""); gsub(/[][]/, ""); print; exit }
    ' "$skin_file" | grep . || { echo "the skin has no $1 $2" >&2; exit 2; }
}
skin_metric() { skin_value metrics "$1"; }
# An ImageMagick colour: rgb(R,G,B).
skin_rgb() { echo "rgb($(skin_value colors "$1" | tr -d ' '))"; }

# The title bar's close button, from the window's top-left corner.
skin_close_x() { # WINDOW_WIDTH
    echo $(($1 - $(skin_metric frameBorder) - $(skin_metric titleButtonMargin) - $(skin_metric titleButtonSize) / 2))
}
skin_close_y() { echo $(($(skin_metric frameBorder) + $(skin_metric titleHeight) / 2)); }
