#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, the same suite under
# AddressSanitizer + UndefinedBehaviorSanitizer, and a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/scripts/deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

# A compiler cache, when the machine has one, makes the three builds below
# share their work.
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

echo "== Formatting (clang-format, the tree's .clang-format)"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

echo "== Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build -j"$jobs" 2>&1 | tee build/build.log
# A Release build prints no warning.
if grep -q "warning:" build/build.log; then echo "The Release build printed warnings"; exit 1; fi
(cd build && ctest --output-on-failure -j"$jobs")

echo "== Sanitizer build and tests (ASan + UBSan)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELO_SANITIZE=ON -DPELO_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs")

targets=()
for dir in fuzz/*/; do
  [ -f "$dir/CMakeLists.txt" ] && targets+=("fuzz_$(basename "$dir")")
done
if [ ${#targets[@]} -gt 0 ]; then
  echo "== Fuzzers (short runs over the committed corpora)"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPELO_FUZZ=ON -DPELO_GUI=OFF -DPELO_BENCH=OFF "${launcher[@]}" >/dev/null
  cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"
  (cd build-fuzz && ctest --output-on-failure -R '^fuzz_')
fi
echo "== All tests passed"
