#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays whole games through tarv-engine's table commands as a person who only ever presses
Play (never drops, opens or raises, pays its last money, drops only when it cannot pay the bet, never buys into a Svara), against computer players of one kind, and counts the
games the person wins.

  play_only_games.py ENGINE KIND PLAYERS GAMES [SEED]   (KIND: easy, classic, strong or tight)
"""
import re
import subprocess
import sys
import tempfile

KINDS = {"easy": 0, "classic": 1, "strong": 2, "tight": 3}
MONEY = 50


def main():
    engine, kind, players, games = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    seed = sys.argv[5] if len(sys.argv) > 5 else "1"
    with tempfile.TemporaryDirectory() as folder:
        with open(f"{folder}/Tarv.ini", "w") as ini:
            ini.write(f"[Table]\nComputerPlayers={KINDS[kind]}\n")
        proc = subprocess.Popen([engine, "--seed", seed], cwd=folder, stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, text=True, bufsize=1)

        def send(line):
            proc.stdin.write(line + "\n")
            proc.stdin.flush()
            return proc.stdout.readline()

        won = 0
        for _ in range(games):
            reply = send(f"table {players} 1 5 {MONEY} en")
            while True:
                money = re.search(r'money="Money (\d+)"', reply)
                money = int(money.group(1)) if money else None
                # The game is over: the person is broke, holds all the money, or the table
                # refuses his turn for a new game (the last other seat broke with the pot
                # still on the table).
                if money == 0 and "Now is your turn" not in reply:
                    break
                if money == players * MONEY or "Please start new game" in reply:
                    won += 1 if money else 0
                    break
                if "Now is your turn" not in reply:
                    reply = send("press deal")
                    continue
                # Play with the last money too: the risky bet's question is answered Yes; any
                # other question (a Svara's offer) is left to its No.
                if "ask warning" in reply:
                    send("answer yes")
                reply = send("press play")
                if "Not  enough money" in reply:  # Play refused: the bet is more than it has
                    reply = send("press drop")
        proc.stdin.close()
        proc.wait()
    print(f"{kind} {players} players: the play-only person won {won} of {games} games")


main()
