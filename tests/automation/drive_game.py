#!/usr/bin/env python3
"""Drives the game through its automation protocol as an outside UI-automation tool would: one command per
line on the program's standard input, one JSON answer per line on its standard output.

    drive_game.py PATH/TO/ringshot

Walks home -> play -> settings -> back -> give up, checking the screen marker at every step, and checks that
a bad command is answered, not fatal. Exits 0 when every check holds."""

import json
import os
import subprocess
import sys
import tempfile


class Game:
    def __init__(self, program, data_dir):
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen(
            [program, "--headless", "--automation", "--seed", "3", "--data-dir", data_dir],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise AssertionError("no answer to %r: the program ended" % command)
        return json.loads(line)

    def ok(self, command):
        answer = self.ask(command)
        if not answer.get("ok"):
            raise AssertionError("%r was refused: %s" % (command, answer))
        return answer

    def tap(self, name):
        """Taps the middle of the named control, as a tester's tool finds it, and lets the screen react."""
        place = self.ok("find " + name)
        if not place["reachable"]:
            raise AssertionError("%s is covered: %s" % (name, place))
        self.ok("tap %s %s" % (place["x"], place["y"]))
        self.ok("step 60")

    def marker(self):
        return self.ok("marker")["marker"]

    def close(self):
        answer = self.ok("quit")
        self.process.stdin.close()
        status = self.process.wait(timeout=30)
        if status != 0:
            raise AssertionError("the program exited with %d" % status)
        return answer


def expect(what, got, wanted):
    if got != wanted:
        raise AssertionError("%s: got %r, wanted %r" % (what, got, wanted))
    print("ok   %s: %s" % (what, got))


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as data_dir:
        game = Game(program, data_dir)
        game.ok("step 60")
        expect("first start asks for consent", game.marker(), "screen:POPUP:PERMISSION")
        game.tap("AcceptButton")
        expect("home", game.marker(), "screen:HOME_SCREEN")
        game.tap("PlayButton")
        state = game.ok("state")
        expect("play", (state["state"], state["lives"]), ("PLAYING_STATE", 3))
        game.tap("SettingsButton")
        expect("settings", game.marker(), "screen:SETTINGS_SCREEN")
        game.ok("key back")
        game.ok("step 60")
        expect("back to play", game.marker(), "screen:GAMEPLAY_SCREEN")
        game.ok("key back")
        game.ok("step 60")
        expect("back asks before leaving", game.marker(), "screen:POPUP:LEAVE_GAME")
        game.tap("ConfirmButton")
        expect("given up, home again", game.ok("state")["state"], "HOME_STATE")
        refused = game.ask("tap here")
        expect("a bad command is an answer", refused["ok"], False)
        expect("and the game goes on", game.ok("step 1")["frame"] > 0, True)
        game.close()
    print("the automation script passed")


if __name__ == "__main__":
    main()
