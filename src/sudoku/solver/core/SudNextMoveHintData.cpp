#include "sudoku/solver/core/SudNextMoveHintData.h"

#include "generic/model/VxGenModelContext.h"

int32_t SudNextMoveHintData::advancedCategory(int32_t type) { return sudSolutionTechniqueInfo(type).group; }

int32_t SudNextMoveHintData::convertTypeToCategory() {
    const int32_t base = sudSolutionTechniqueInfo(type).baseCategory;
    const int32_t group = advancedCategory(advancedType);
    category = (base >= 0 ? base : category) + 10 * group;
    return group;
}

std::string SudNextMoveHintData::solutionTypeName(int32_t type) {
    const SudSolutionTechniqueInfo& info = sudSolutionTechniqueInfo(type);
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
    if (removedCandidates) {
        for (const auto& candidate : *removedCandidates) removed += candidate->description() + " ";
    }
    return "hint " + solutionTypeName(advancedType) + ", cell " + std::to_string(cell) + ", cells: " + pattern +
           "\n removed " + removed;
}
