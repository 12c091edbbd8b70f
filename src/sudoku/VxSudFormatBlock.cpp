/*
 * Reads a block in two stages, the generic part and then the links of a chain, and splits a link
 * into two cell numbers without comparing them with the grid.
 */
#include "sudoku/VxSudFormatBlock.h"

#include "generic/format/VxGenFormatTokens.h"
#include "generic/format/VxGenFormatErrors.h"
#include "sudoku/VxSudConstants.h"

bool VxSudFormatBlock::fromXML(pugi::xml_node block, std::string* error) {
    if (!block) return true;
    if (!VxGenFormatBlock::fromXML(block, error)) return false;
    if (getType() == SUD_BLOCK_CHAIN) {
        pugi::xml_attribute edges = block.attribute("edges");
        if (!edges) return VxGenFormatErrors::missing(error, "sudoku/VxSudFormatBlock", "edges");
        edges_ = VxGenFormatTokens::split(edges.value());
    }
    return true;
}

bool VxSudFormatBlock::edgeCells(const std::string& edge, int32_t* a, int32_t* b) {
    auto parts = VxGenFormatTokens::split(edge, "-");
    // The tests on the text itself refuse "-12-13", "12-13-" and "12--13" however the split treats
    // empty parts.
    if (parts.size() != 2 || edge.front() == '-' || edge.back() == '-' || edge.find("--") != std::string::npos)
        return false;
    *a = VxGenFormatTokens::intValue(parts[0]);
    *b = VxGenFormatTokens::intValue(parts[1]);
    return true;
}
