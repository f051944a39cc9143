#!/bin/bash
# Runs a command beside a private PulseAudio server with a null sink, so MCI has a real audio device to play into.
# The server lives in its own folder (HOME and XDG_RUNTIME_DIR) and is ended by its PID.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-pulse.XXXXXX")
mkdir -p "$dir/home" "$dir/run"
chmod 700 "$dir/run"
socket=$dir/run/native
HOME=$dir/home XDG_RUNTIME_DIR=$dir/run pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
    --use-pid-file=no -L module-null-sink -L "module-native-protocol-unix auth-anonymous=1 socket=$socket" \
    -L module-always-sink >"$dir/pulse.log" 2>&1 &
pid=$!
cleanup() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
for _ in $(seq 1 100); do
    [ -S "$socket" ] && break
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "with_pulseaudio: the server did not start:" >&2
        cat "$dir/pulse.log" >&2
        exit 1
    fi
    sleep 0.1
done
[ -S "$socket" ] || { echo "with_pulseaudio: no server socket" >&2; cat "$dir/pulse.log" >&2; exit 1; }
export PULSE_SERVER=unix:$socket
"$@"
