/* A header that declares one function the library lacks and misses sudoku_free. */
const char* sudoku_last_error(void);
int sudoku_not_a_function(void);
