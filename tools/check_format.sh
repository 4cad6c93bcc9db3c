#!/usr/bin/env bash
# Fails when any product source differs from the project's clang-format
# style. The generators under tools/artgen and tools/xmgen keep their own.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' ':!:tools/artgen/**' ':!:tools/xmgen/**')
clang-format --dry-run --Werror "${files[@]}"
echo "clang-format: ${#files[@]} files in style"
