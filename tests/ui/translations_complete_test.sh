#!/usr/bin/env bash
# Every text the windows show has its Russian: the texts of the sources,
# gathered by lupdate into a copy of the translation, have none unfinished.
#   translations_complete_test.sh LUPDATE SOURCE_DIR TS_FILE
# The sources are read from their folder, so that the test needs nothing
# the build makes only on request.
set -euo pipefail
lupdate="$1" sources="$2" ts="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/copy.ts"
"$lupdate" -recursive "$sources" -ts "$work/copy.ts" -locations none -no-obsolete -silent >"$work/log" 2>&1 ||
  { cat "$work/log" >&2; exit 1; }
missing="$(python3 - "$work/copy.ts" <<'PY'
import sys
import xml.etree.ElementTree as ET
for context in ET.parse(sys.argv[1]).getroot().iter("context"):
    for message in context.iter("message"):
        t = message.find("translation")
        if t is None or t.get("type") == "unfinished" or not (t.text or "").strip():
            print(context.findtext("name"), "|", message.findtext("source"))
PY
)"
if [ -n "$missing" ]; then
  echo "texts without a Russian translation (ui/translations/tavrim_ru.ts; cmake --build build --target tavrim_form_lupdate):" >&2
  echo "$missing" >&2
  exit 1
fi
echo "every text has its Russian"
