// Calls the library's functions and says which libsudokucore.so the process loaded.
#include <link.h>
#include <sudokucore/sudokucore.h>

#include <cstdio>
#include <string>

namespace {

int findCore(dl_phdr_info* info, size_t, void* data) {
    std::string name = info->dlpi_name ? info->dlpi_name : "";
    if (name.ends_with("/libsudokucore.so")) {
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
    std::printf("loaded %s\ngetMaxBottomInset %d\n", path.c_str(), int(getMaxBottomInset()));
    return 0;
}
