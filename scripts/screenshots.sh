#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots/ that show screen shapes and languages: the game
# panel on a tall and a wide screen, the new-number card at 2^17, Settings in Thai,
# Portuguese and Filipino, and the game panel in English and Arabic at 540 x 960.
#   scripts/screenshots.sh [GAME_BINARY] [OUT_DIR]
set -euo pipefail

game=${1:-build/release/src/App/number-game}
out=${2:-docs/screenshots}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # run DATA_DIR SIZE LANG SCRIPT_TEXT
    local dir=$1 size=$2 lang=$3
    printf '%s\n' "$4" > "$work/script.txt"
    "$game" --headless --backend off --log-level error --size "$size" --lang "$lang" \
        --data-dir "$dir" --script "$work/script.txt"
}

# A returning player: the guide played away once in a fresh folder.
returning() {  # returning DATA_DIR SIZE LANG
    mkdir -p "$1"
    run "$1" "$2" "$3" "wait 2
tap Canvas/NoviceGuideWindow/Content/GameContentZone/GameBoxZone/Item/Btn
wait 1"
}

board() {  # board DATA_DIR FIRST_TWO_ID: two equal cells bottom left, no other pair
    local map="$2, $2" i
    for ((i = 2; i < 25; i++)); do map+=", $((i % 2 ? 3 : 2))"; done
    printf '{"score": 0, "map": [%s]}\n' "$map" > "$1/LoadData.json"
}

pref() {  # pref DATA_DIR KEY INT
    sqlite3 "$1/prefs.sqlite" "insert or replace into prefs values('$2', 0, $3)"
}

for shape in 1080x2340 1280x720; do
    dir="$work/game-$shape"
    returning "$dir" "$shape" en_US
    run "$dir" "$shape" en_US "wait 2.5
screenshot $out/game_${shape}.png"
done

for lang in en_US ar_SA; do
    dir="$work/game-$lang"
    returning "$dir" 540x960 "$lang"
    run "$dir" 540x960 "$lang" "wait 2.5
screenshot $out/game_${lang}.png"
done

for lang in th_TH pt_BR fil_PH; do
    dir="$work/settings-$lang"
    returning "$dir" 540x960 "$lang"
    run "$dir" 540x960 "$lang" "wait 2.5
tap Canvas/GamePanel/Top/Setting
wait 0.8
screenshot $out/settings_${lang}.png"
done

# Two 65536 tiles merge into 131072, the highest so far.
dir="$work/newnumber"
returning "$dir" 540x960 en_US
pref "$dir" highest__id_key 16
board "$dir" 16
run "$dir" 540x960 en_US "wait 2.5
tap-cell 0 0
wait 2.5
screenshot $out/newnumber_131072.png"
