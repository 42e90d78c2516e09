#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays whole games through tarv-engine's table commands as a person who only ever presses
Play (never drops, opens or raises, pays its last money, never buys into a Svara), against computer players of one kind, and counts the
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
                if money and int(money.group(1)) == 0 and (
                        "Now is your turn" not in reply or "Please start new game" in reply):
                    break
                if money and int(money.group(1)) == players * MONEY:
                    won += 1
                    break
                if "Now is your turn" not in reply:
                    reply = send("press deal")
                    continue
                # Play with the last money too: the risky bet's question is answered Yes; any
                # other question (a Svara's offer) is left to its No.
                if "ask warning" in reply:
                    send("answer yes")
                reply = send("press play")
        proc.stdin.close()
        proc.wait()
    print(f"{kind} {players} players: the play-only person won {won} of {games} games")


main()
