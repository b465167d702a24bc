#!/usr/bin/env bash
# A PulseAudio server with a null sink, private to one build tree, for the cases that need an
# audio output: CTest starts it before them and stops it after them, whatever their outcome.
#   null_sink_server.sh start FOLDER   the server's runtime folder, home and log go in FOLDER
#   null_sink_server.sh stop FOLDER
# The cases find it through PULSE_SERVER=unix:FOLDER/runtime/pulse/native and
# PULSE_COOKIE=FOLDER/home/.config/pulse/cookie (tests/CMakeLists.txt).
set -euo pipefail

action=${1:-}
folder=${2:-}
if [[ $action != start && $action != stop ]] || [[ -z $folder ]]; then
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
fi
folder=$(realpath -m "$folder")
pid_file=$folder/runtime/pulse/pid

# A pid is the server's only while that process is a pulseaudio that still runs (a zombie, whose
# parent has not reaped it, has ended); a pid left by an earlier run may name another process now.
server_runs() {
    local pid=$1 state
    [[ $(cat "/proc/$pid/comm" 2>/dev/null) == pulseaudio ]] || return 1
    state=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1)
    [[ -n $state && $state != Z ]]
}

stop_server() {
    [[ -f $pid_file ]] || return 0
    local pid
    pid=$(tr -dc 0-9 <"$pid_file")
    if [[ -n $pid ]] && server_runs "$pid"; then
        kill -TERM "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            server_runs "$pid" || break
            sleep 0.1
        done
        if server_runs "$pid"; then
            kill -KILL "$pid" 2>/dev/null || true
        fi
    fi
    rm -f "$pid_file"
}

if [[ $action == stop ]]; then
    stop_server
    exit 0
fi

if ! command -v pulseaudio >/dev/null; then
    echo "pulseaudio is not installed (./build.sh test installs it)" >&2
    exit 1
fi
# A server that an interrupted run left behind goes first.
stop_server
rm -rf "$folder"
mkdir -p "$folder/runtime" "$folder/home"
chmod 700 "$folder/runtime"
socket=$folder/runtime/pulse/native
# A Unix socket's path holds at most 107 bytes.
if ((${#socket} > 107)); then
    echo "the build folder's path is too long for the sound server's socket: $socket" >&2
    exit 1
fi
# -D returns once the server is ready; -n loads nothing but the two modules named. Its output
# goes to a log, so that it holds none of CTest's pipes. A bus that does not exist keeps it from
# announcing itself on a desktop's session bus, or starting one.
if ! env -u DISPLAY -u WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/no-bus" \
    XDG_RUNTIME_DIR="$folder/runtime" HOME="$folder/home" \
    pulseaudio -D -n --exit-idle-time=-1 --log-target="file:$folder/server.log" \
    --load=module-null-sink --load=module-native-protocol-unix </dev/null >>"$folder/server.log" 2>&1; then
    echo "the sound server did not start:" >&2
    cat "$folder/server.log" >&2
    exit 1
fi
if [[ ! -S $socket || ! -f $pid_file ]]; then
    echo "the sound server left no socket or pid file in $folder/runtime/pulse" >&2
    cat "$folder/server.log" >&2
    stop_server
    exit 1
fi
echo "sound server $(tr -dc 0-9 <"$pid_file") on $socket"
