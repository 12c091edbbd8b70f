#pragma once

#include <array>
#include <string>

#include "engine/math/Color.h"

// Every colour the board views draw with, by theme. The user-default key "Settings-Theme"
// chooses the theme: "light" (the default), "dark" or "high-contrast"; an unknown value is
// light. The views read it when they are built and again when the host reports changed
// preferences, and redraw in the new colours.
struct VxGenGuiPalette {
    // Scene and board.
    engine::Color3B sceneBackground;  // the window around the board
    engine::Color3B boardBackground;  // behind the cells of each sub-grid
    engine::Color3B grid;             // lines, outlines, coordinate labels, given digits
    engine::Color3B userDigit;        // the player's digits (visual enhancements on)
    engine::Color3B specialCell;      // even cells' squares
    engine::Color3B oddCell;          // odd cells' discs
    engine::Color3B diagonalDots;
    engine::Color3B highlight;  // the highlighted digit's cells and marks
    engine::Color3B excluded;   // the shaded area of an excluded digit
    engine::Color3B mark;       // pencil marks
    engine::Color3B error;      // conflict rings, wrong digits and marks
    engine::Color3B cage;       // cage outlines
    engine::Color3B cageTotal;  // cage totals
    std::array<engine::Color3B, 8> chainTints;  // chain blocks; none of them the hint's blue
    // Number pad: its button images are drawn multiplied by these (white leaves them as
    // drawn), the digit faces and pencil grids in the face colours.
    engine::Color3B padButton;        // a button at rest
    engine::Color3B padButtonPushed;  // a pressed button, and the pencil toggle while it is on
    engine::Color3B padLockButton;    // the locked button's image
    engine::Color3B padFace;
    engine::Color3B padDimmed;
    engine::Color3B padLockedFace;
    engine::Color3B padLockedOther;
    // Hints on the board.
    engine::Color3B hintLine;    // outlines, circles, rings and chain links of a hint
    engine::Color3B hintTarget;  // the digit placed or the marks removed
    engine::Color3B hintShade;   // the cells that matter
    // The congratulations' texts.
    engine::Color3B congratulationsText;

    // The palette of a theme name; light for an unknown name.
    static const VxGenGuiPalette& forTheme(const std::string& theme);
    // The theme the user defaults choose now ("Settings-Theme"), and its palette.
    static std::string themeSetting();
    static const VxGenGuiPalette& current() { return forTheme(themeSetting()); }
    bool isLight() const;
};

// The light theme: the board's original colours.
inline constexpr VxGenGuiPalette kVxGenGuiLightPalette{
    {232, 220, 202},  // sceneBackground
    {255, 255, 255},  // boardBackground
    {73, 45, 41},     // grid
    {155, 109, 95},   // userDigit
    {228, 213, 193},  // specialCell
    {206, 221, 190},  // oddCell
    {221, 203, 177},  // diagonalDots
    {255, 241, 179},  // highlight
    {230, 230, 230},  // excluded
    {0, 0, 0},        // mark
    {197, 16, 21},    // error
    {120, 96, 90},    // cage
    {73, 45, 41},     // cageTotal
    {{{238, 178, 110}, {160, 204, 128}, {206, 170, 224}, {242, 160, 170}, {214, 202, 110}, {134, 204, 184},
      {222, 150, 112}, {184, 184, 184}}},
    {255, 255, 255},  // padButton
    {255, 255, 255},  // padButtonPushed
    {255, 255, 255},  // padLockButton
    {105, 82, 78},    // padFace
    {221, 203, 177},  // padDimmed
    {255, 255, 255},  // padLockedFace
    {155, 109, 95},   // padLockedOther
    {0, 151, 217},    // hintLine
    {255, 51, 204},   // hintTarget
    {230, 230, 230},  // hintShade
    {91, 87, 87},     // congratulationsText
};
