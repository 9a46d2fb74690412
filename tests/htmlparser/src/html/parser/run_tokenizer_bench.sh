#!/bin/sh
# Builds and runs the tokenizer benchmark; installs its corpus (python3.11-doc) when missing.
set -e
root=$(cd "$(dirname "$0")/../../../../.." && pwd)
if [ ! -d /usr/share/doc/python3.11/html ]; then
    apt-get install -y python3.11-doc
fi
cmake --build "$root/build" --target tokenizer_bench -- -j4
exec "$root/build/bin/tokenizer_bench" "$@"
