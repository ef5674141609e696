#include "document/label_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/recording_surface.h"

namespace kestrin::document {
namespace {

const Fixed4 kRes = Fixed4(7);

// A label with a caption, a picture that hangs over its bottom edge and barcode data.
Label overhangingLabel() {
    Label label;
    label.data = "A1";
    label.texts[1] = {"批号", 120, 60, kBlack, Font{}};
    label.pictures[1] = {"ink.png", "/pictures/ink.png", 300, 600, 1500, 900};
    return label;
}

// A label's text and picture items end at its edge, on screen and on paper alike: they are
// drawn inside a clip to the label's rectangle (where it stands on the surface). The bars are
// not items; the print check says when they run past the edge.
TEST(LabelDrawing, ItemsAreCutAtTheLabelsEdgeOnEveryMedium) {
    for (const LabelMedium medium : {LabelMedium::Screen, LabelMedium::Paper}) {
        RecordingSurface surface;
        const Label label = overhangingLabel();
        drawLabel(surface, label, medium, kRes, Fixed4(1000), Fixed4(2000));
        const std::vector<DrawOp>& ops = surface.ops();
        ASSERT_EQ(surface.all<DrawClip>().size(), 1u);
        EXPECT_EQ(surface.all<DrawClip>().front().rect,
                  (Rect{Fixed4(1000), Fixed4(2000), Fixed4(label.width), Fixed4(label.height)}));
        const auto at = [&ops](auto is) {
            return static_cast<std::size_t>(std::find_if(ops.begin(), ops.end(), is) - ops.begin());
        };
        const std::size_t clip = at([](const DrawOp& op) { return std::holds_alternative<DrawClip>(op); });
        const std::size_t unclip = at([](const DrawOp& op) { return std::holds_alternative<DrawUnclip>(op); });
        const std::size_t caption = at([](const DrawOp& op) {
            const auto* t = std::get_if<DrawText>(&op);
            return t != nullptr && t->text == "批号";
        });
        const std::size_t picture = at([](const DrawOp& op) { return std::holds_alternative<DrawPicture>(op); });
        EXPECT_LT(clip, caption);
        EXPECT_LT(caption, unclip);
        EXPECT_LT(clip, picture);
        EXPECT_LT(picture, unclip);
        EXPECT_LT(unclip + 1, ops.size()) << "the bars come after the clip";
    }
}

// An emptied caption draws an outline on screen, to be found and pressed, and nothing on paper.
TEST(LabelDrawing, AnEmptiedCaptionShowsAnOutlineOnScreenOnly) {
    Label label;
    label.texts[1] = {"", 120, 60, kBlack, Font{}};
    RecordingSurface screen;
    drawLabel(screen, label, LabelMedium::Screen, kRes, Fixed4(0), Fixed4(0));
    ASSERT_EQ(screen.all<DrawOutline>().size(), 1u);
    EXPECT_EQ(screen.all<DrawOutline>().front().rect,
              (Rect{Fixed4(120), Fixed4(60), Fixed4(kEmptyCaptionWidth), Fixed4(kEmptyCaptionHeight)}));
    EXPECT_TRUE(screen.all<DrawText>().empty());

    RecordingSurface paper;
    drawLabel(paper, label, LabelMedium::Paper, kRes, Fixed4(0), Fixed4(0));
    EXPECT_TRUE(paper.all<DrawOutline>().empty());
    EXPECT_TRUE(paper.all<DrawText>().empty());
}

}  // namespace
}  // namespace kestrin::document
