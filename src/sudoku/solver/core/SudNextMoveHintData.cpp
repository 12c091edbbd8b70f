/*
 * Resets a hint record, turns its technique numbers into a rank category and renders it as text.
 * Ranking and naming both read the technique table through sudSolutionTechniqueInfo, so a number
 * outside the table is treated as its "Not found" row.
 */
#include "sudoku/solver/core/SudNextMoveHintData.h"

#include "generic/model/VxGenModelContext.h"

void SudNextMoveHintData::clear() {
    // Field by field, as declared.
    moveId = -1;
    cell = -1;
    value = 0;
    block = -1;
    category = 0;
    distance = 0;
    type = SudSolutionTechniqueNotFound;
    reasonCells.reset();
    reasonBlocks = nullptr;
    advancedType = SudSolutionTechniqueNotFound;
    blocks.removeAllValues();
    patternCandidates.clear();
    // Reset rather than emptied, because isElimination() asks whether the optional holds a value,
    // and an empty vector would still count.
    removedCandidates.reset();
    details = nullptr;
    chainLinks.clear();
    technique = nullptr;
    explainBlocks.clear();
}

int32_t SudNextMoveHintData::advancedCategory(int32_t type) { return sudSolutionTechniqueInfo(type).group; }

int32_t SudNextMoveHintData::categoryOf(int32_t type, int32_t advancedType, int32_t previous) {
    const int32_t base = sudSolutionTechniqueInfo(type).baseCategory;
    // An X-Wing elimination gives 0 + 10 * 4 = 40, a Naked Single 4 + 10 * 0 = 4. A type whose
    // base is -1 keeps the previous category as its starting point.
    return (base >= 0 ? base : previous) + 10 * advancedCategory(advancedType);
}

int32_t SudNextMoveHintData::convertTypeToCategory() {
    category = categoryOf(type, advancedType, category);
    return advancedCategory(advancedType);
}

std::string SudNextMoveHintData::solutionTypeName(int32_t type) {
    const SudSolutionTechniqueInfo& info = sudSolutionTechniqueInfo(type);
    // Rows without a key stop here, since the comparison below would otherwise read a null
    // pointer.
    if (!info.localisationKey) return info.englishName;
    // A host without a translation answers nothing, an empty text or the key itself.
    std::optional<std::string> text = VxGenModelContext::current().localizedString(info.localisationKey);
    if (!text || text->empty() || *text == info.localisationKey) return info.englishName;
    return *text;
}

std::string SudNextMoveHintData::description() const {
    if (type != SudSolutionTechniqueRemovedCandidates) {
        return "hint " + solutionTypeName(type) + ", cell " + std::to_string(cell) + ", value " +
               std::to_string(value);
    }
    std::string pattern;
    for (const auto& [patternCell, mask] : patternCandidates)
        pattern += "\n" + std::to_string(patternCell) + " = " + std::to_string(mask) + ";";
    std::string removed;
    // A record can have the elimination type before its candidates are filled in.
    if (removedCandidates) {
        for (const auto& candidate : *removedCandidates) removed += candidate->description() + " ";
    }
    return "hint " + solutionTypeName(advancedType) + ", cell " + std::to_string(cell) + ", cells: " + pattern +
           "\n removed " + removed;
}
