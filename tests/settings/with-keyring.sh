#!/usr/bin/env bash
# with-keyring.sh PROGRAM [ARGS...]: runs a test inside a session bus of its own, with a keyring
# that only this run has, unlocked; CLINARA_TEST_KEYRING tells the test it is there.
set -euo pipefail
home=$(mktemp -d /tmp/clinara-keyring.XXXXXX)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c '
  eval "$(printf "keyring-test" | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"
  CLINARA_TEST_KEYRING=1 "$@"' sh "$@"
