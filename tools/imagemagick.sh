# Sourced by the scripts that read or write pictures: ImageMagick's own convert, compare and
# import, as Debian's imagemagick package installs them (/usr/bin/NAME-im6.q16). A program of the
# same name found first on PATH may be another one (GraphicsMagick's, or a stand-in), which reads
# and writes pictures differently. After `use_imagemagick NAME...`, each NAME is a function that
# runs ImageMagick's tool.
#
# Usage: use_imagemagick NAME... || { echo "$imagemagick_problem" >&2; exit 1; }

imagemagick_problem=

# True when the program at PATH says it is ImageMagick.
is_imagemagick() {
    [ -x "$1" ] && "$1" -version 2> /dev/null | head -n 1 | grep -q '^Version: ImageMagick '
}

use_imagemagick() {
    local name found candidate on_path
    for name in "$@"; do
        found=
        on_path=$(command -v "$name" 2> /dev/null)
        for candidate in "/usr/bin/$name-im6.q16" "/usr/bin/$name-im6" "$on_path"; do
            if [ -n "$candidate" ] && is_imagemagick "$candidate"; then
                found=$candidate
                break
            fi
        done
        if [ -z "$found" ]; then
            if [ -n "$on_path" ]; then
                imagemagick_problem="the $name found ($on_path) is not ImageMagick's, and ImageMagick's is not installed (Debian: apt-get install imagemagick)"
            else
                imagemagick_problem="ImageMagick's $name is missing (Debian: apt-get install imagemagick)"
            fi
            return 1
        fi
        # shellcheck disable=SC2086 # the path has no blanks
        eval "$name() { \"$found\" \"\$@\"; }"
    done
}
