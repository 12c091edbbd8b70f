// The rounded cursor: the image each variant asks for, the sprite laid over the cell
// frame, and a failed init when the image is missing.
#include <gtest/gtest.h>

#include "GuiHintTestSupport.h"
#include "engine/platform/Resources.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "sudoku/VxSudConstants.h"
#include "sudoku/gui/VxSudRoundedCursor.h"

namespace {

TEST(RoundedCursor, ImageOfEachVariant) {
    struct Case {
        const char* variant;
        bool irregularBlocks;
        const char* image;
    };
    // SUD_VARIANT_MULTI is the one variant listed with both flag values: true gives the irregular
    // image, false the plain one. The other variants are checked with a single flag value each.
    const Case cases[] = {
        {SUD_VARIANT_CLASSIC, false, "cursor_rounded.png"},
        {SUD_VARIANT_IRREGULAR, true, "cursor_rounded_irregular.png"},
        {SUD_VARIANT_SUM, false, "cursor_rounded_sum.png"},
        {SUD_VARIANT_MULTI, true, "cursor_rounded_irregular.png"},
        {SUD_VARIANT_MULTI, false, "cursor_rounded.png"},
        {SUD_VARIANT_DIAGONAL, false, "cursor_rounded.png"},
        {SUD_VARIANT_CHAIN, false, "cursor_rounded.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VxSudRoundedCursor::imageForVariant(c.variant, c.irregularBlocks), c.image)
            << c.variant << " " << c.irregularBlocks;
}

// Adds nothing to the base, but gives the suite its own name: GoogleTest does not allow TEST and
// TEST_F to share one suite, and RoundedCursor already uses TEST.
class RoundedCursorTest : public hinttest::SceneTest {};

TEST_F(RoundedCursorTest, SpriteCoversTheCellFrameAndAMissingImageFails) {
    if (!start()) GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(open("sum"));
    auto cursor = VxSudRoundedCursor::create({-15, -15, 30, 30});
    ASSERT_TRUE(cursor) << "the images are in the resource folder";
    // Fatal on failure, because the next statement indexes the first child.
    ASSERT_EQ(cursor->childrenCount(), 1u);
    auto* sprite = dynamic_cast<engine::Sprite*>(cursor->children()[0].get());
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->anchorPoint(), engine::Vec2(0.075f, 0.075f));
    // A 30-unit frame over 120 gives a scale of 0.25 on both axes.
    EXPECT_FLOAT_EQ(sprite->scaleX(), 30 / 120.0f);
    EXPECT_FLOAT_EQ(sprite->scaleY(), 30 / 120.0f);
    // The position is the frame's origin, not its centre, which would be (0, 0) here.
    EXPECT_EQ(sprite->position(), engine::Vec2(-15, -15));

    // The search paths are static state that outlives this test, so they are saved here and put
    // back at the end. The check in between is an EXPECT, which lets the restore run even when it
    // fails.
    const auto paths = engine::Resources::searchPaths();
    engine::Resources::setSearchPaths({});
    // The first create may have left the image's texture in the shared cache; emptying it makes
    // the second create depend on the search paths.
    engine::TextureCache::shared().removeAllTextures();
    EXPECT_FALSE(VxSudRoundedCursor::create({-15, -15, 30, 30}));
    engine::Resources::setSearchPaths(paths);
}

}  // namespace
