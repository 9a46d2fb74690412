#!/usr/bin/env bash
# Fetches the benchmark's style sheets: pinned npm packages packed into OUTDIR, one .css file
# taken out of each. Needs npm and the registry; nothing lands in the source tree.
set -euo pipefail
out=${1:?usage: fetch_bench_sheets.sh OUTDIR}
mkdir -p "$out"
cd "$out"
# package@version  file inside the package  name of the sheet
sheets=(
  "bootstrap@5.3.8 package/dist/css/bootstrap.css bootstrap.css"
  "normalize.css@8.0.1 package/normalize.css normalize.css"
  "font-awesome@4.7.0 package/css/font-awesome.css font-awesome.css"
  "bulma@1.0.4 package/css/bulma.css bulma.css"
  "foundation-sites@6.9.0 package/dist/css/foundation.css foundation.css"
)
for row in "${sheets[@]}"; do
  read -r spec inside name <<<"$row"
  [ -s "$name" ] && continue
  tarball=$(npm pack "$spec" --silent | tail -n 1)
  tar -xzf "$tarball" -O "$inside" > "$name.part"
  mv "$name.part" "$name"
  rm -f "$tarball"
done
