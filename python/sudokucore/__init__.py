"""The Sudoku core from Python: open, play, hint, solve, rate, generate and export puzzles.

A thin ctypes layer over the C API of libsudokucore-logic (include/sudokucore/sudokucore.h);
no compiled extension. The library is found, in this order, through the environment
variable SUDOKUCORE_LIBRARY (the library file), SUDOKUCORE_LIBDIR (its folder), the install
prefix this package sits in (<prefix>/lib/...), and the system's library search path.

    import sudokucore
    with sudokucore.open("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79") as p:
        print(p.hint(level=1)["text"])
        p.accept()
        steps = p.solve()
    print(sudokucore.rate(["puzzles/sudoku001/sudoku00101"])[0]["difficulty"])
    print(sudokucore.generate("sum", seed=7))
"""

import ctypes
import ctypes.util
import json
import os
import sys

__all__ = ["SudokuError", "Puzzle", "open", "rate", "generate", "check", "library_version"]

# The C API's result codes (SUDOKU_E* of the header).
OK = 0
EARGUMENT, EINVALID, EBUSY, ELOCKED, EREFUSED, ESTUCK, EUNSUPPORTED, EIO, ENOHINT, ELIMIT = range(1, 11)

_LIBRARY_NAME = "libsudokucore-logic.so"


class SudokuError(Exception):
    """A call the library refused: code is the C API's result code, the message its reason."""

    def __init__(self, code, message):
        super().__init__(message)
        self.code = code


def _candidates():
    explicit = os.environ.get("SUDOKUCORE_LIBRARY")
    if explicit:
        yield explicit
        return
    libdir = os.environ.get("SUDOKUCORE_LIBDIR")
    if libdir:
        yield os.path.join(libdir, _LIBRARY_NAME)
    # <prefix>/lib[/<arch>]/python3.X/site-packages/sudokucore/__init__.py, or
    # <prefix>/lib/python3/dist-packages/...: the library is in a lib folder above.
    here = os.path.dirname(os.path.abspath(__file__))
    folder = here
    for _ in range(5):
        folder = os.path.dirname(folder)
        if os.path.basename(folder).startswith("lib"):
            yield os.path.join(folder, _LIBRARY_NAME)
    for prefix in dict.fromkeys([sys.prefix, sys.base_prefix, "/usr/local"]):
        yield os.path.join(prefix, "lib", _LIBRARY_NAME)
    found = ctypes.util.find_library("sudokucore-logic")
    if found:
        yield found


def _load():
    tried = []
    for path in _candidates():
        if os.sep in path and not os.path.exists(path):
            tried.append(path)
            continue
        try:
            return ctypes.CDLL(path)
        except OSError as error:
            tried.append("%s (%s)" % (path, error))
    raise ImportError("libsudokucore-logic was not found; set SUDOKUCORE_LIBRARY to the library file. Tried: "
                      + ", ".join(tried))


_lib = None


def _api():
    """The library, loaded on first use with the C API's signatures declared."""
    global _lib
    if _lib is not None:
        return _lib
    lib = _load()
    c_int, c_char_p, c_void_p, c_uint, c_double = ctypes.c_int, ctypes.c_char_p, ctypes.c_void_p, ctypes.c_uint, ctypes.c_double
    out_text = ctypes.POINTER(c_void_p)
    handle_out = ctypes.POINTER(c_void_p)
    signatures = {
        "sudoku_last_error": (c_char_p, []),
        "sudoku_free": (None, [c_void_p]),
        "sudoku_version": (c_char_p, []),
        "sudoku_open": (c_int, [c_char_p, handle_out]),
        "sudoku_open_dir": (c_int, [c_char_p, handle_out]),
        "sudoku_open_line": (c_int, [c_char_p, handle_out]),
        "sudoku_open_sgt": (c_int, [c_char_p, handle_out]),
        "sudoku_open_text": (c_int, [c_char_p, handle_out]),
        "sudoku_save": (c_int, [c_void_p]),
        "sudoku_close": (None, [c_void_p]),
        "sudoku_set_lock_wait": (None, [c_double]),
        "sudoku_variant": (c_int, [c_void_p]),
        "sudoku_rows": (c_int, [c_void_p]),
        "sudoku_cols": (c_int, [c_void_p]),
        "sudoku_digits": (c_int, [c_void_p]),
        "sudoku_cell_count": (c_int, [c_void_p]),
        "sudoku_cell": (c_int, [c_void_p, c_int, ctypes.POINTER(c_int), ctypes.POINTER(c_int)]),
        "sudoku_board_json": (c_int, [c_void_p, out_text]),
        "sudoku_board_text": (c_int, [c_void_p, c_int, out_text]),
        "sudoku_play": (c_int, [c_void_p, c_char_p, out_text]),
        "sudoku_undo": (c_int, [c_void_p]),
        "sudoku_redo": (c_int, [c_void_p]),
        "sudoku_restart": (c_int, [c_void_p]),
        "sudoku_hint_json": (c_int, [c_void_p, c_int, out_text]),
        "sudoku_accept": (c_int, [c_void_p]),
        "sudoku_solve_json": (c_int, [c_void_p, out_text]),
        "sudoku_rate_json": (c_int, [c_char_p, out_text]),
        "sudoku_generate_difficulty": (c_int, [c_char_p, c_uint, c_int, out_text]),
        "sudoku_export": (c_int, [c_void_p, c_char_p, out_text]),
        "sudoku_check": (c_int, [c_char_p, out_text]),
    }
    for name, (restype, argtypes) in signatures.items():
        function = getattr(lib, name)
        function.restype = restype
        function.argtypes = argtypes
    _lib = lib
    return lib


def _error(code):
    message = _api().sudoku_last_error()
    return SudokuError(code, message.decode("utf-8", "replace") if message else "error %d" % code)


def _check(code):
    if code != OK:
        raise _error(code)


def _text_call(function, *args, keep=()):
    """Calls a C API function whose last argument receives a string; returns it decoded.
    A failing call raises, except for the codes in keep, which return the text anyway."""
    out = ctypes.c_void_p()
    code = function(*args, ctypes.byref(out))
    text = None
    if out.value:
        text = ctypes.string_at(out.value).decode("utf-8")
        _api().sudoku_free(out)
    if code != OK and code not in keep:
        raise _error(code)
    return text


def _bytes(text):
    if isinstance(text, os.PathLike):
        text = os.fspath(text)
    if not isinstance(text, str):
        raise TypeError("expected a string, got %r" % (text,))
    return text.encode("utf-8")


def library_version():
    """The library's version, "MAJOR.MINOR.PATCH"."""
    return _api().sudoku_version().decode()


class Puzzle:
    """An open puzzle (one at a time in a process). Close it, or use it in a with block:
    closing saves a data directory's progress and releases its lock."""

    def __init__(self, handle):
        self._handle = handle

    def _h(self):
        if not self._handle:
            raise SudokuError(EARGUMENT, "The puzzle is closed.")
        return self._handle

    def close(self):
        if self._handle:
            _api().sudoku_close(self._handle)
            self._handle = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def __del__(self):
        try:
            self.close()
        except Exception:
            pass

    @property
    def variant(self):
        return _api().sudoku_variant(self._h())

    @property
    def rows(self):
        return _api().sudoku_rows(self._h())

    @property
    def cols(self):
        return _api().sudoku_cols(self._h())

    @property
    def digits(self):
        return _api().sudoku_digits(self._h())

    @property
    def cell_count(self):
        return _api().sudoku_cell_count(self._h())

    def cell(self, index):
        """(digit, given) of a cell; digit 0 when it is empty."""
        digit, given = ctypes.c_int(), ctypes.c_int()
        _check(_api().sudoku_cell(self._h(), index, ctypes.byref(digit), ctypes.byref(given)))
        return digit.value, bool(given.value)

    def board(self):
        """The board as `sudoku show --json` prints it (a dict)."""
        return json.loads(_text_call(_api().sudoku_board_json, self._h()))

    def text(self, marks=False):
        """The board drawn as text, as `sudoku show` prints it."""
        return _text_call(_api().sudoku_board_text, self._h(), 1 if marks else 0)

    def play(self, commands):
        """Runs `sudoku play --do` commands ("set C4 5; undo"); returns one dict per command.
        Raises when a command is unknown (nothing runs) or one could not apply."""
        return json.loads(_text_call(_api().sudoku_play, self._h(), _bytes(commands)))

    def undo(self):
        _check(_api().sudoku_undo(self._h()))

    def redo(self):
        _check(_api().sudoku_redo(self._h()))

    def restart(self):
        _check(_api().sudoku_restart(self._h()))

    def hint(self, level=3):
        """The assistant's next move at a stage, 1 (a nudge) to 3 (the whole move), as a dict."""
        return json.loads(_text_call(_api().sudoku_hint_json, self._h(), int(level)))

    def accept(self):
        """Commits the hint asked for last as one undo step."""
        _check(_api().sudoku_accept(self._h()))

    def solve(self):
        """Solves by hints from the current board; returns the steps (a list of hint dicts).
        Raises when the assistant cannot finish."""
        return json.loads(_text_call(_api().sudoku_solve_json, self._h()))["steps"]

    def export(self, format="text"):
        """The puzzle itself (givens) in the line, sgt or text format."""
        return _text_call(_api().sudoku_export, self._h(), _bytes(format))

    def save(self):
        _check(_api().sudoku_save(self._h()))


def open(puzzle, lock_wait=None):
    """Opens a data directory, a puzzle line, an sgt game id or a puzzle in the text format
    (text holding a newline). lock_wait: seconds to wait for a directory another process
    holds."""
    lib = _api()
    if lock_wait is not None:
        lib.sudoku_set_lock_wait(float(lock_wait))
    handle = ctypes.c_void_p()
    _check(lib.sudoku_open(_bytes(puzzle), ctypes.byref(handle)))
    return Puzzle(handle)


def rate(puzzles):
    """Rates puzzles (data directories, lines, game ids, texts; one string or several) by
    solving each by hints from its givens; a list of dicts, one per puzzle, as `sudoku rate
    --json` prints them: "difficulty" (1 to 7), "rating" (one decimal, 1.0 up), "steps",
    "techniques" with their counts, ..."""
    if isinstance(puzzles, (str, os.PathLike)):
        puzzles = [puzzles]
    return [json.loads(_text_call(_api().sudoku_rate_json, _bytes(p))) for p in puzzles]


def generate(variant, seed=None, difficulty=None):
    """A new puzzle of a variant (code "0".."9" or name: classic, mini, mega, irregular,
    diagonal, multi, sum, oddeven, picture, chain) in the text format. The same seed makes
    the same puzzle; without one a random seed is taken. difficulty aims for a grade 1 to 7."""
    if seed is None:
        seed = int.from_bytes(os.urandom(4), "little")
    return _text_call(_api().sudoku_generate_difficulty, _bytes(str(variant)), int(seed) & 0xFFFFFFFF,
                      int(difficulty or 0))


def check(path):
    """The problems of a data directory or puzzle file, one string each (empty when sound)."""
    report = _text_call(_api().sudoku_check, _bytes(path), keep=(EINVALID,))
    return [line for line in (report or "").splitlines() if line]
