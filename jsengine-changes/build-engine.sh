#!/usr/bin/env bash
# Builds the patched V8 static libraries from Debian's nodejs source and installs
# them into a cache entry keyed by source version, configure line and patches.
# Prints the entry's path on the last line of standard output.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
cache=${LUMO_ENGINE_CACHE:-/var/cache/lumo64}
src_version="18.20.4+dfsg-1~deb12u2"
orig="nodejs_18.20.4+dfsg.orig.tar.xz"
orig_sha256="6ce58062c71eae37d9c5ac31eeaeff9c2d48561d21c2849179d056c9c1bd9ebc"
configure_args="--without-intl --without-ssl --without-npm --without-corepack --without-inspector --without-node-snapshot --shared-brotli --shared-cares --shared-libuv --shared-nghttp2 --shared-zlib --ninja"
targets="v8_snapshot v8_libplatform v8_libbase v8_base_without_compiler v8_compiler v8_zlib v8_init v8_initializers"

log() { echo "[engine] $*" >&2; }

key=$( { echo "$src_version $orig_sha256"; echo "$configure_args -fPIC"; echo "$targets";
         for p in "$here"/patches/*.patch; do if [ -e "$p" ]; then basename "$p"; cat "$p"; fi; done; } \
       | sha256sum | cut -c1-16)
entry="$cache/v8-$key"

if [ "${1:-}" = "--entry" ]; then echo "$entry"; exit 0; fi
if [ -f "$entry/READY" ]; then echo "$entry"; exit 0; fi

mkdir -p "$cache"
work="$cache/work"
mkdir -p "$work"

# 1. The source tarball, through a private apt configuration (the system's is untouched).
tarball="$cache/src/$orig"
if [ ! -f "$tarball" ] || ! echo "$orig_sha256  $tarball" | sha256sum -c --quiet 2>/dev/null; then
  log "fetching the nodejs source package"
  apt_dir="$cache/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts" "$cache/src"
  : > "$apt_dir/sources.list"
  # Mirror the machine's own Debian entries as deb-src.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -E '^\s*deb\s' "$f" | grep -i debian | sed -E 's/^\s*deb\s/deb-src /' >> "$apt_dir/sources.list" || true
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN{RS="";ORS="\n\n"} /URIs:[^\n]*debian/ {gsub(/Types:[^\n]*/,"Types: deb-src"); print}' "$f" \
      > "$apt_dir/parts/$(basename "$f")"
  done
  opts=(-o Dir::Etc::sourcelist="$apt_dir/sources.list" -o Dir::Etc::sourceparts="$apt_dir/parts"
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::Archives="$apt_dir/archives"
        -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache="" -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update -qq >&2
  ( cd "$cache/src" && { apt-get "${opts[@]}" source --download-only -qq "nodejs=$src_version" >&2 \
      || apt-get "${opts[@]}" source --download-only -qq nodejs >&2; } )
  [ -f "$tarball" ] || { log "the source package did not bring $orig"; exit 1; }
  echo "$orig_sha256  $tarball" | sha256sum -c --quiet || { log "checksum mismatch for $orig"; exit 1; }
fi

# 2. A fresh tree with every patch applied in name order.
tree_parent="$work/src"
rm -rf "$tree_parent" && mkdir -p "$tree_parent"
log "unpacking"
tar xf "$tarball" -C "$tree_parent"
tree=$(find "$tree_parent" -mindepth 1 -maxdepth 1 -type d | head -n1)
for p in "$here"/patches/*.patch; do
  [ -e "$p" ] || continue
  log "applying $(basename "$p")"
  patch -p1 -s -N -d "$tree" < "$p" >&2 || { log "patch failed: $(basename "$p")"; exit 1; }
done

# 3. Configure and build through ccache, seeded from the shared cache when empty.
export CCACHE_DIR="$cache/ccache" CCACHE_BASEDIR="$tree_parent" CCACHE_COMPILERCHECK=content CCACHE_NOHASHDIR=1
mkdir -p "$CCACHE_DIR"
seed="$root/../shared/cache/engine-ccache.tar"
if [ -f "$seed" ] && [ -z "$(ls -A "$CCACHE_DIR" 2>/dev/null)" ]; then
  log "seeding the compiler cache"
  tar xf "$seed" -C "$CCACHE_DIR"
fi
cd "$tree"
log "configuring"
CC='ccache gcc' CXX='ccache g++' CFLAGS=-fPIC CXXFLAGS=-fPIC python3 configure.py $configure_args >"$work/configure.log" 2>&1 \
  || { cat "$work/configure.log" >&2; log "configure failed"; exit 1; }
log "building (progress every 100 steps; full log in $work/build.log)"
ninja -C out/Release $targets 2>&1 | tee "$work/build.log" \
  | awk '/^\[[0-9]+\/[0-9]+\]/ { split(substr($1,2),a,"/"); if (a[1] % 100 == 0 || a[1] == a[2] + 0) { print $1 > "/dev/stderr"; fflush("/dev/stderr") } }'
[ "${PIPESTATUS[0]}" = 0 ] || { grep -B2 -A12 -m3 'error' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2; log "engine build failed"; exit 1; }

# 4. Install into a temporary entry, then rename it into place.
tmp="$cache/.v8-$key.tmp"
rm -rf "$tmp" && mkdir -p "$tmp/lib"
cp -r deps/v8/include "$tmp/include"
objs="$tmp/objects.txt"; : > "$objs"
for t in $targets; do
  a=$(find out/Release -name "lib$t.a" | head -n1)
  [ -n "$a" ] || { log "missing archive lib$t.a"; exit 1; }
  ar t "$a" | while read -r o; do if [ -f "$o" ]; then echo "$o"; else echo "$(dirname "$a")/$o"; fi; done >> "$objs"
done
sort -u "$objs" | xargs ar qc "$tmp/lib/libv8_lumo.a"
ranlib "$tmp/lib/libv8_lumo.a"
rm -f "$objs"
ninja_file=$(find out/Release -name 'v8_base_without_compiler.ninja' | head -n1)
awk '/^defines = /{f=1} f{s=$0; cont=sub(/\$$/,"",s); line=line " " s; if (!cont) {print line; exit}}' "$ninja_file" | tr ' ' '\n' | grep -E '^-DV8_' | sed 's/^-D//' | sort -u > "$tmp/defines.txt"
echo "$src_version" > "$tmp/VERSION"
touch "$tmp/READY"
rm -rf "$entry"
mv "$tmp" "$entry"
# The unpacked tree stays for inspection; the next build lays it anew.
log "installed $entry"
echo "$entry"
