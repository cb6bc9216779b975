#!/usr/bin/env bash
# The export figures of the large generated school, on two cores: Google Benchmark's timings,
# one measured run with its peak memory, and, as a yardstick, the time LibreOffice headless takes
# merely to convert the same workbook to PDF. Usage: bench/export/run.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build/release}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
taskset -c 0,1 "$build/export_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true
taskset -c 0,1 "$build/export_once" "$out"
if command -v soffice >/dev/null; then
  start=$(date +%s.%N)
  taskset -c 0,1 soffice --headless --convert-to pdf --outdir "$out" "$out/turmas.xlsx" >/dev/null
  end=$(date +%s.%N)
  echo "LibreOffice: turmas.xlsx → PDF em $(echo "($end - $start) * 1000" | bc) ms"
else
  echo "LibreOffice (soffice) não está instalado: sem termo de comparação."
fi
