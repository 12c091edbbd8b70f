"""The Python package against the freshly built logic library (SUDOKUCORE_LIBRARY)."""
import os
import re
import shutil
import subprocess
import sys

import pytest

import sudokucore

SOURCE = os.environ.get("SUDOKU_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
LINE = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"
PUZZLE_DIR = os.path.join(SOURCE, "puzzles", "sudoku001", "sudoku00101")


@pytest.fixture
def puzzle_copy(tmp_path):
    copy = tmp_path / "puzzle"
    shutil.copytree(PUZZLE_DIR, copy)
    return str(copy)


def filled(p):
    return sum(1 for i in range(p.cell_count) if p.cell(i)[0])


def test_hint_at_each_level_then_accept_and_solve():
    with sudokucore.open(LINE) as p:
        assert (p.variant, p.rows, p.cols, p.digits, p.cell_count) == (0, 9, 9, 9, 81)
        levels = {level: p.hint(level=level) for level in (1, 2, 3)}
        for level, hint in levels.items():
            assert hint["level"] == level and hint["technique"] and hint["text"]
        assert "cell" not in levels[1] and "value" not in levels[1]
        assert "value" not in levels[2] and levels[2]["reasonCells"]
        assert levels[3]["value"] and levels[3]["cell"] is not None
        assert p.hint() == levels[3]  # the default level is the whole move
        givens = filled(p)
        p.accept()
        assert filled(p) == givens + 1
        assert p.cell(levels[3]["cell"]) == (levels[3]["value"], False)
        steps = p.solve()
        assert steps and all("technique" in s for s in steps)
        assert filled(p) == 81 and p.board()["solved"] is True
        assert p.hint() == {"solved": True}


@pytest.mark.parametrize("bad, words", [
    ("12345", "neither"),
    ("5" * 81, "cannot be played"),
    ("/no/such/dir", "not a directory"),
])
def test_bad_input_raises_with_the_library_message(bad, words):
    with pytest.raises(sudokucore.SudokuError) as caught:
        sudokucore.open(bad)
    assert words in str(caught.value)
    assert caught.value.code == sudokucore.EINVALID


def test_one_puzzle_at_a_time_and_closed_handles_refuse():
    p = sudokucore.open(LINE)
    with pytest.raises(sudokucore.SudokuError) as caught:
        sudokucore.open(LINE)
    assert caught.value.code == sudokucore.EBUSY
    p.close()
    with pytest.raises(sudokucore.SudokuError):
        p.hint()
    sudokucore.open(LINE).close()


def test_moves_that_cannot_apply_raise_and_change_nothing():
    with sudokucore.open(LINE) as p:
        with pytest.raises(sudokucore.SudokuError) as caught:
            p.play("set 1 5")  # cell 1 holds the given 3
        assert caught.value.code == sudokucore.EREFUSED and "given" in str(caught.value)
        assert p.cell(1) == (3, True)
        with pytest.raises(sudokucore.SudokuError):
            p.accept()  # no hint asked for
        with pytest.raises(sudokucore.SudokuError):
            p.undo()


def test_rate_gives_one_dict_per_puzzle():
    ratings = sudokucore.rate([LINE, PUZZLE_DIR])
    assert [r["puzzle"] for r in ratings] == [LINE, PUZZLE_DIR]
    for r in ratings:
        assert r["solved"] is True and 1 <= r["difficulty"] <= 7 and r["steps"] > 0
        assert r["variant"] == 0 and r["variantName"] == "classic"
        assert sum(t["count"] for t in r["techniques"]) == r["steps"]
        # The fine rating: one decimal, from 1.0 (last digits only) up.
        assert isinstance(r["rating"], float) and r["rating"] >= 1.0 and round(r["rating"], 1) == r["rating"]
    alone = sudokucore.rate(LINE)  # one string is one puzzle
    assert len(alone) == 1 and alone[0]["steps"] == ratings[0]["steps"]
    with pytest.raises(sudokucore.SudokuError):
        sudokucore.rate(["not a puzzle"])


def test_generate_is_seeded_and_opens_again():
    killer = sudokucore.generate("sum", seed=3)
    assert killer == sudokucore.generate("6", seed=3)
    assert killer != sudokucore.generate("sum", seed=4)
    assert "cages:" in killer and "sums:" in killer
    with sudokucore.open(killer) as p:
        assert p.variant == 6
        assert any(b["type"] == "sum" and b["sum"] > 0 for b in p.board()["blocks"])
        assert p.export("text").startswith("variant: sum")
        with pytest.raises(sudokucore.SudokuError) as caught:
            p.export("line")
        assert caught.value.code == sudokucore.EUNSUPPORTED
    easy = sudokucore.generate("classic", seed=5, difficulty=1)
    assert sudokucore.rate(easy)[0]["difficulty"] <= 2
    assert sudokucore.generate("mini").startswith("variant: mini")  # a random seed
    with pytest.raises(sudokucore.SudokuError) as caught:
        sudokucore.generate("nonsense", seed=1)
    assert "variant" in str(caught.value)


def test_a_data_directory_is_saved_on_close(puzzle_copy):
    with sudokucore.open(puzzle_copy) as p:
        results = p.play("set B1 9; mark A2 2")
        assert [r["ok"] for r in results] == [True, True]
    assert os.path.exists(os.path.join(puzzle_copy, "save.xml"))
    with sudokucore.open(puzzle_copy) as p:
        assert p.cell(1) == (9, False)
        p.undo()
        p.undo()
        assert p.cell(1) == (0, False)
    assert sudokucore.check(puzzle_copy) == []


def test_check_names_the_file_of_each_problem(puzzle_copy):
    with open(os.path.join(puzzle_copy, "save.xml"), "w") as f:
        f.write("<not xml")
    problems = sudokucore.check(puzzle_copy)
    assert problems and all(line.startswith(puzzle_copy) for line in problems)


def test_the_versions_agree():
    version = sudokucore.library_version()
    assert version == os.environ.get("SUDOKUCORE_VERSION", version)
    with open(os.path.join(SOURCE, "python", "pyproject.toml")) as f:
        assert re.search(r'^version = "([^"]+)"', f.read(), re.M).group(1) == version


def test_the_readme_example_rates_a_file_of_puzzles(tmp_path):
    with open(os.path.join(SOURCE, "python", "README.md")) as f:
        example = re.search(r"```python\n(.*?)```", f.read(), re.S).group(1)
    assert "rate" in example
    (tmp_path / "puzzles.txt").write_text("# two puzzles\n%s\n\n%s\n" % (LINE, PUZZLE_DIR))
    out = subprocess.run([sys.executable, "-c", example], cwd=tmp_path, capture_output=True, text=True,
                         env=dict(os.environ, PYTHONPATH=os.path.join(SOURCE, "python")))
    assert out.returncode == 0, out.stderr
    lines = out.stdout.splitlines()
    assert len(lines) == 2 and lines[0].endswith(LINE) and lines[1].endswith(PUZZLE_DIR)
