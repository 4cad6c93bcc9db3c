#!/usr/bin/env bash
# Fails when any product source differs from the project's clang-format
# style (the generators under tools/artgen and tools/xmgen keep their own),
# when shellcheck warns about any shell script (every *.sh and every file
# whose first line starts it with bash or sh), or when Biome (pinned with
# the page's other tools in package.json, its rules in biome.json) finds fault with the page's
# JavaScript: app/web, tools/web and tests/web.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' ':!:tools/artgen/**' ':!:tools/xmgen/**')
clang-format --dry-run --Werror "${files[@]}"
echo "clang-format: ${#files[@]} files in style"

mapfile -t scripts < <({
  git ls-files -- '*.sh'
  git grep -I -n -E '^#!.*[/ ](ba)?sh\b' | sed -n 's/:1:#!.*//p'
} | sort -u)
shellcheck -x -S warning "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts clean"

[ -x node_modules/.bin/biome ] || npm ci --no-audit --no-fund --loglevel=error >&2
node_modules/.bin/biome lint --error-on-warnings
echo "biome: the page's JavaScript clean"
