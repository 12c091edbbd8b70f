#pragma once

#include <string>
#include <vector>

namespace engine {

// Finds the TrueType file for a font name the views ask for ("Arial", "Helvetica",
// "fonts/Arial Narrow Bold.ttf" ...). Known faces map to their metric-compatible
// Liberation files; a name that is itself a readable file (directly or through
// Resources) is used as it is; any other name gets the regular sans face.
class FontMap {
public:
    // The file for name, or "" when no font file can be found at all.
    static std::string fontFile(const std::string& name);
    // Folders searched for mapped files after Resources' "fonts/" folder; by default
    // $SUDOKU_FONT_DIR (when set) and the system's Liberation folder.
    static void setFontDirectories(std::vector<std::string> directories);
    static const std::vector<std::string>& fontDirectories();
};

}  // namespace engine
