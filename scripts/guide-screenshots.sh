#!/bin/sh
# Takes the user guide's screenshots from the real window: the program built
# in build/ opens the example project, shows one page (or runs one command)
# and saves a picture of its active window just before it closes. The
# pictures land in docs/guide/images/, where the guide's build takes them.
#
#   ./scripts/guide-screenshots.sh [BUILD_FOLDER]
#
# Runs on a virtual display (xvfb-run) so that the window has the desktop's
# real fonts and frame; QT_SCALE_FACTOR is passed through for a larger set.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
program="$build/bin/rlg-configurator"
project="$build/bin/example.RLG"
images=docs/guide/images
if [ ! -x "$program" ] || [ ! -f "$project" ]; then
    echo "build the program first: cmake --build $build --target program" >&2
    exit 1
fi

# A fresh settings and data folder each run: no recent files of the user's,
# no registration in the user's desktop.
home=$(mktemp -d)
trap 'rm -rf -- "$home"' EXIT

shot() {
    name=$1
    show=$2
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        RLG_SHOW="$show" RLG_QUIT_AFTER_MS=2500 RLG_GRAB_TO="$images/$name.png" \
        xvfb-run -a -s "-screen 0 1024x768x24" "$program" "$project"
    echo "$images/$name.png"
}

shot main-window tsControllers
shot page-directions tsTrends
shot page-conflicts tsCollisions
shot page-phases tsPhases
shot page-cycles tsCycles
shot page-day-plans tsDayPlans
shot page-week-plans tsWeekPlans
shot page-year-plan tsYearPlan
shot scheme-window actScheme
