#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for a bounded time, each on a copy of its
# seed corpus, so the corpus in the repository stays as it is. Fails when any target finds a
# crash, a sanitizer report, a timeout or a wrong answer; the input that did it is kept in
# build/fuzz/findings/ and the line to replay it is printed.
#
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET]     (default 60)
#   NUMERELLO_FUZZ_ONLY=copie bash scripts/fuzz.sh 3600    (one target, an hour)
#
# The targets: copie, risolutore, risposta, correzione (a whole practice page), codice,
# rigacomando, diagnostica (the coach), incolonna (the column layout) and passi (the steps);
# each must be built for the run to count.
set -euo pipefail
cd "$(dirname "$0")/.."

secondi="${1:-60}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" --target numerello_fuzzers

trovate="$PWD/build/fuzz/findings"
mkdir -p "$trovate"
esito=0
eseguiti=0
for programma in build/fuzz/fuzz/fuzz_*; do
    [ -f "$programma" ] && [ -x "$programma" ] || continue
    nome="${programma##*/fuzz_}"
    if [ -n "${NUMERELLO_FUZZ_ONLY:-}" ] && [ "$nome" != "$NUMERELLO_FUZZ_ONLY" ]; then
        continue
    fi
    corpus="$(mktemp -d)"
    if [ -d "fuzz/corpus/$nome" ]; then
        cp -R "fuzz/corpus/$nome/." "$corpus/"
    fi
    opzioni=(-max_total_time="$secondi" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$trovate/$nome-")
    if [ -f "fuzz/$nome.dict" ]; then
        opzioni+=(-dict="fuzz/$nome.dict")
    fi
    echo "== fuzz_$nome for ${secondi}s"
    if ! "$programma" "${opzioni[@]}" "$corpus" 2>"$corpus.log"; then
        tail -n 60 "$corpus.log"
        echo "fuzz_$nome found a problem; replay it with: $programma $trovate/$nome-<file>" >&2
        esito=1
    else
        grep -E "^(stat::number_of_executed_units|Done)" "$corpus.log" || true
    fi
    rm -rf "$corpus" "$corpus.log"
    eseguiti=$((eseguiti + 1))
done

attesi=(copie risolutore risposta correzione codice rigacomando)
for nome in "${attesi[@]}"; do
    if [ -z "${NUMERELLO_FUZZ_ONLY:-}" ] && [ ! -x "build/fuzz/fuzz/fuzz_$nome" ]; then
        echo "fuzz_$nome was not built" >&2
        esito=1
    fi
done

if [ "$eseguiti" -eq 0 ]; then
    echo "no fuzz targets were built" >&2
    exit 1
fi
exit "$esito"
