#!/usr/bin/env bash
# Installs what is missing, builds, makes an embedded demo clinic in run/demo (once) and starts
# the program there. Log in as Admin with an empty password; the program then asks for a new one,
# which "Later" puts off.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
folder=run/demo
[ -f "$folder/Document.db" ] || build/tools/clinara-admin demo "$folder"
cd "$folder"
exec ../../build/app/clinara "$@"
