#include "document/label_drawing.h"

#include <gtest/gtest.h>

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

// Whatever a label draws, on screen or on paper, ends at its edge: all of it comes between a
// clip to the label's rectangle (where it stands on the surface) and the end of that clip.
TEST(LabelDrawing, EverythingIsCutAtTheLabelsEdgeOnEveryMedium) {
    for (const LabelMedium medium : {LabelMedium::Screen, LabelMedium::Paper}) {
        RecordingSurface surface;
        const Label label = overhangingLabel();
        drawLabel(surface, label, medium, kRes, Fixed4(1000), Fixed4(2000));
        const std::vector<DrawOp>& ops = surface.ops();
        ASSERT_GE(ops.size(), 3u);
        const auto* clip = std::get_if<DrawClip>(&ops.front());
        ASSERT_NE(clip, nullptr) << "the clip comes first";
        EXPECT_EQ(clip->rect, (Rect{Fixed4(1000), Fixed4(2000), Fixed4(label.width), Fixed4(label.height)}));
        EXPECT_TRUE(std::holds_alternative<DrawUnclip>(ops.back())) << "and ends last";
        EXPECT_EQ(surface.all<DrawClip>().size(), 1u);
        EXPECT_EQ(surface.all<DrawPicture>().size(), 1u);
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
