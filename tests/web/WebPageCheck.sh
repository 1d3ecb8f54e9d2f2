#!/usr/bin/env bash
# The browser build as a player meets it: builds build-web/ with scripts/web.sh, serves it with
# web/serve.py and checks the compressed and plain answers for the data, module and script, then plays
# the page in headless Chromium (tests/web/PageCheck.mjs): the loading bar's count, the brotli copies
# sent to Chromium, the start-up trace up to the main menu on the console,
# a menu that is drawn, the first level opened by a key, a desktop-only key doing nothing, no uncaught
# error. Screenshots, the console, Chromium's log and the server's log land in build-web/check.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web.sh
node tests/web/PageCheck.mjs build-web build-web/check
