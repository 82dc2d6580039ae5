#!/usr/bin/env bash
# Fails when an include goes up a layer. Data flows app -> game -> engine;
# inside the game the battle folders sit below the menus, and only the engine
# talks to SDL. Reads the includes as text, so it runs before any build.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
# rule <what is wrong> <folder> <extended regex of a forbidden include>
rule() {
    local hits
    hits="$(git grep --untracked -n -E "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($3)" -- "$2" || true)"
    if [[ -n "$hits" ]]; then
        echo "layering: $1" >&2
        echo "$hits" >&2
        status=1
    fi
}

rule "the engine includes the game, the app or the tools" engine 'game/|app/|tools/'
rule "the game includes the app or the tools" game 'app/|tools/'
rule "the battle includes the menus" game/battle 'game/menus/'
rule "the game includes SDL" game 'SDL'

exit "$status"
