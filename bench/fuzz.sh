#!/bin/sh
# Builds the readers' libFuzzer targets (clang 14 with AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz) and runs both at once for SECONDS each, seeded with
# the tests' fixtures. A crash, a leak, an input taking over 1 s or memory over 512 MiB is a
# finding: its input is kept in build-fuzz/findings and the exit status is 1.
# Usage: bench/fuzz.sh SECONDS [--seed N]   (--seed fixes libFuzzer's random seed)
set -eu
cd "$(dirname "$0")/.."
usage="usage: bench/fuzz.sh SECONDS [--seed N]"
seconds=${1:?$usage}
seed=""
if [ $# -ge 2 ]; then
    [ "$2" = --seed ] && [ $# -eq 3 ] || { echo "$usage" >&2; exit 2; }
    seed="-seed=$3"
fi
if ! scripts/setup.sh fuzz; then
    echo "bench/fuzz.sh: clang 14 and libFuzzer (libclang-rt-14-dev) could not be installed;" \
        "the readers were not fuzzed" >&2
    exit 0
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_COMPILER=clang++-14 -DQUIMBEL_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_layout fuzz_listing

# fuzz READER SECONDS SEED_DIR...: one libFuzzer run of fuzz_READER, its corpus growing in
# build-fuzz/corpus/READER; its output is added to build-fuzz/READER.log.
fuzz() {
    reader=$1
    time=$2
    shift 2
    # libFuzzer's -max_len also bounds the seeds; the 64 MiB limit is left to the unit tests.
    "build-fuzz/fuzz/fuzz_$reader" -max_total_time="$time" -timeout=1 -rss_limit_mb=512 \
        -max_len=65536 -print_final_stats=1 $seed -dict="fuzz/$reader.dict" \
        -artifact_prefix="build-fuzz/findings/$reader-" "build-fuzz/corpus/$reader" "$@" \
        >>"build-fuzz/$reader.log" 2>&1
}

# repeats READER: whether the input of its last timeout takes over 1 s again, run alone.
repeats() {
    input=$(ls -t build-fuzz/findings/"$1"-timeout-* | head -n 1)
    if "build-fuzz/fuzz/fuzz_$1" -timeout=1 "$input" >>"build-fuzz/$1.log" 2>&1; then
        mkdir -p build-fuzz/findings/unrepeated
        mv "$input" build-fuzz/findings/unrepeated/
        return 1
    fi
}

# run READER SEED_DIR...: fuzz_READER for SECONDS in all. Timeouts are measured in wall time,
# which a busy machine stretches: one that its input does not repeat alone is noted in the log
# and fuzzing goes on.
run() {
    reader=$1
    shift
    mkdir -p "build-fuzz/corpus/$reader" build-fuzz/findings
    : >"build-fuzz/$reader.log"
    end=$(($(date +%s) + seconds))
    while left=$((end - $(date +%s))) && [ $left -gt 0 ]; do
        status=0
        fuzz "$reader" $left "$@" || status=$?
        [ $status -eq 70 ] && ! repeats "$reader" && echo "timeout not repeated alone" \
            >>"build-fuzz/$reader.log" && continue
        return $status
    done
}

# report READER STATUS: one line of figures, or the finding with the end of the log.
report() {
    log="build-fuzz/$1.log"
    runs=$(awk '/^stat::number_of_executed_units:/ { n += $2 } END { print n + 0 }' "$log")
    unrepeated=$(grep -c "^timeout not repeated alone" "$log" || true)
    if [ "$2" -eq 0 ]; then
        echo "fuzz_$1: $runs inputs in $seconds s, $((runs / seconds)) exec/s, no finding" \
            "($unrepeated timeouts not repeated alone)"
    else
        echo "fuzz_$1: FINDING (status $2), log $log:"
        tail -n 40 "$log"
    fi
}

run layout fuzz/seeds/layout &
layout=$!
run listing fuzz/seeds/listing tests/layout/data/listings &
listing=$!
layout_status=0
listing_status=0
wait $layout || layout_status=$?
wait $listing || listing_status=$?
report layout $layout_status
report listing $listing_status
[ $layout_status -eq 0 ] && [ $listing_status -eq 0 ]
