// Calls the library's functions and says which libsudokucore.so the process loaded.
#include <link.h>
#include <sudokucore/sudokucore.h>

#include <cstdio>
#include <string>

namespace {

int findCore(dl_phdr_info* info, size_t, void* data) {
    std::string name = info->dlpi_name ? info->dlpi_name : "";
    // The versioned file the SONAME names (libsudokucore.so.MAJOR.MINOR).
    if (name.find("/libsudokucore.so") != std::string::npos) {
        *static_cast<std::string*>(data) = name;
        return 1;
    }
    return 0;
}

}  // namespace

int main() {
    // With no host attached the alert has nobody to tell: it must return quietly.
    showZeroCombitationsAlertJNI();
    std::string path;
    dl_iterate_phdr(findCore, &path);
    if (path.empty()) {
        std::fprintf(stderr, "libsudokucore.so is not loaded\n");
        return 1;
    }
    std::printf("loaded %s\ngetMaxBottomInset %d\nversion %s\n", path.c_str(), int(getMaxBottomInset()),
                sudoku_version());
    return 0;
}
