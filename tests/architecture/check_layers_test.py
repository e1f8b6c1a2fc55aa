#!/usr/bin/env python3
"""The layer check on a small tree that breaks each rule once, next to includes and links that are allowed."""
import contextlib
import io
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "layers")

# Every problem the fixture holds; each allowed include and link in it must stay silent.
EXPECTED = [
    "engine/core/Clock.h:2: includes game/framework/Hub.h: the engine may not include the base",
    "game/framework/Hub.h:3: includes game/progression/Task.h: the base may not include a subsystem",
    "game/player/Hands.cpp:2: includes app/setup/Scenario.h: a subsystem may not include app or test support",
    "game/player/Hands.cpp:3: includes tests/support/TestWorld.h: a subsystem may not include app or test "
    "support",
    "game/progression/TaskPanel.cpp:2: includes game/screens/Hud.h: a subsystem may not include the screens",
    "include cycle between game folders: game/interaction -> game/progression -> game/interaction",
    "game_framework names engine_core twice",
    "game_player links app_setup: a subsystem may not link app or test support",
    "link cycle: game_interaction -> game_progression -> game_interaction",
]


class LayerCheckTest(unittest.TestCase):
    def test_reports_each_broken_rule_and_nothing_else(self):
        problems = check_layers.check(FIXTURE, os.path.join(FIXTURE, "links.txt"))
        self.assertEqual(sorted(problems), sorted(EXPECTED))

    def test_exit_status_fails_on_problems(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = check_layers.main(["check_layers.py", FIXTURE, os.path.join(FIXTURE, "links.txt")])
        self.assertEqual(status, 1)
        self.assertIn("game/framework/Hub.h:3:", out.getvalue())

    def test_cycles_are_found_once_whatever_node_they_are_entered_from(self):
        cases = [
            ({"a": ["b"], "b": ["a"]}, [["a", "b"]]),
            ({"c": ["a"], "a": ["b"], "b": ["c"]}, [["a", "b", "c"]]),
            ({"a": ["b"], "b": ["c"], "c": []}, []),
            ({"a": ["a"]}, [["a"]]),
        ]
        for graph, cycles in cases:
            with self.subTest(graph=graph):
                self.assertEqual(check_layers.find_cycles(graph), cycles)


if __name__ == "__main__":
    unittest.main()
