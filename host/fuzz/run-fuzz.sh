#!/usr/bin/env bash
# Runs the command fuzzer for a bounded time: 60 s by default, VELMORA_FUZZ_SECONDS to choose,
# 30 minutes with VELMORA_LONG=1. The corpus it grows is kept between runs.
set -euo pipefail
fuzzer=$1 corpus=$2
seconds=${VELMORA_FUZZ_SECONDS:-$([ "${VELMORA_LONG:-}" = 1 ] && echo 1800 || echo 60)}
mkdir -p "$corpus"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 "$corpus"
