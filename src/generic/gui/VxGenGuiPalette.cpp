#include "generic/gui/VxGenGuiPalette.h"

#include "engine/base/UserDefaults.h"

namespace {

// Light digits and lines on a dark board, and a dark pad.
constexpr VxGenGuiPalette kDark{
    {28, 26, 25},     // sceneBackground
    {44, 42, 41},     // boardBackground
    {214, 204, 196},  // grid
    {132, 186, 236},  // userDigit
    {78, 70, 60},     // specialCell
    {58, 84, 62},     // oddCell
    {110, 98, 84},    // diagonalDots
    {104, 90, 34},    // highlight
    {74, 74, 74},     // excluded
    {222, 222, 222},  // mark
    {255, 96, 96},    // error
    {176, 164, 156},  // cage
    {214, 204, 196},  // cageTotal
    {{{166, 110, 52}, {84, 128, 62}, {126, 92, 150}, {156, 78, 94}, {132, 122, 46}, {50, 122, 108},
      {148, 84, 52}, {104, 104, 104}}},
    {92, 86, 82},     // padButton
    {132, 124, 118},  // padButtonPushed
    {255, 255, 255},  // padLockButton
    {232, 224, 216},  // padFace
    {124, 116, 110},  // padDimmed
    {255, 255, 255},  // padLockedFace
    {155, 109, 95},   // padLockedOther
    {64, 176, 246},   // hintLine
    {255, 104, 224},  // hintTarget
    {70, 70, 70},     // hintShade
    {214, 204, 196},  // congratulationsText
};

// Black on white with strong, saturated accents; the pad in white on black.
constexpr VxGenGuiPalette kHighContrast{
    {255, 255, 255},  // sceneBackground
    {255, 255, 255},  // boardBackground
    {0, 0, 0},        // grid
    {0, 64, 200},     // userDigit
    {190, 190, 190},  // specialCell
    {150, 220, 150},  // oddCell
    {120, 120, 120},  // diagonalDots
    {255, 224, 0},    // highlight
    {200, 200, 200},  // excluded
    {0, 0, 0},        // mark
    {210, 0, 0},      // error
    {0, 0, 0},        // cage
    {0, 0, 0},        // cageTotal
    {{{255, 150, 0}, {0, 190, 60}, {180, 90, 255}, {255, 80, 130}, {200, 180, 0}, {0, 190, 170},
      {200, 90, 20}, {130, 130, 130}}},
    {0, 0, 0},        // padButton
    {110, 110, 110},  // padButtonPushed
    {255, 255, 255},  // padLockButton
    {255, 255, 255},  // padFace
    {150, 150, 150},  // padDimmed
    {255, 255, 255},  // padLockedFace
    {90, 90, 90},     // padLockedOther
    {0, 120, 255},    // hintLine
    {230, 0, 170},    // hintTarget
    {215, 215, 215},  // hintShade
    {0, 0, 0},        // congratulationsText
};

}  // namespace

const VxGenGuiPalette& VxGenGuiPalette::forTheme(const std::string& theme) {
    if (theme == "dark") return kDark;
    if (theme == "high-contrast") return kHighContrast;
    return kVxGenGuiLightPalette;
}

std::string VxGenGuiPalette::themeSetting() { return engine::UserDefaults::shared().getString("Settings-Theme", "light"); }

bool VxGenGuiPalette::isLight() const { return this == &kVxGenGuiLightPalette; }
