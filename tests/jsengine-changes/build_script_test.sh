#!/usr/bin/env bash
# The engine build script: a broken patch fails the build with the patch's name and leaves no entry.
set -uo pipefail
script_dir=$1
tarball_dir=$(dirname "$("$script_dir/build-engine.sh" --entry)")/src
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp -r "$script_dir" "$work/jsengine-changes"
mkdir -p "$work/cache"
[ -d "$tarball_dir" ] && ln -s "$tarball_dir" "$work/cache/src"
cat > "$work/jsengine-changes/patches/9999-does-not-apply.patch" <<'PATCH'
--- a/deps/v8/src/api/api.cc
+++ b/deps/v8/src/api/api.cc
@@ -1,2 +1,2 @@
-a line that is not in the file
+its replacement
PATCH

entry=$(LUMO_ENGINE_CACHE="$work/cache" "$work/jsengine-changes/build-engine.sh" --entry)
[ "$entry" != "$("$script_dir/build-engine.sh" --entry)" ] || { echo "FAIL: the patch set does not change the entry key"; exit 1; }
out=$(LUMO_ENGINE_CACHE="$work/cache" "$work/jsengine-changes/build-engine.sh" 2>&1)
rc=$?
fail=0
[ $rc -ne 0 ] || { echo "FAIL: the build succeeded"; fail=1; }
grep -q 'patch failed: 9999-does-not-apply.patch' <<<"$out" || { echo "FAIL: no patch name in: $out"; fail=1; }
[ ! -e "$entry" ] || { echo "FAIL: an entry was left at $entry"; fail=1; }
ls "$work/cache" | grep -q '^v8-\|^\.v8-' && { echo "FAIL: cache holds an entry"; fail=1; }
[ $fail -eq 0 ] && echo "broken patch refused: 1 passed, 0 failed"
exit $fail
