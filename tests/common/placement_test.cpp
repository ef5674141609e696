#include "common/placement.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

TEST(KeepInside, MovesTheLeastDistanceThatBringsTheBoxIn) {
    const Box window{0, 0, 400, 498};
    struct Case {
        Box panel;
        Box expected;
    };
    const Case cases[] = {
        {{17, 300, 333, 100}, {17, 300, 333, 100}},    // already inside: unchanged
        {{120, 300, 333, 100}, {67, 300, 333, 100}},   // past the right edge
        {{17, 450, 333, 100}, {17, 398, 333, 100}},    // past the bottom
        {{-40, -9, 100, 100}, {0, 0, 100, 100}},       // before the left and the top
        {{300, 480, 200, 600}, {200, 0, 200, 600}},    // taller than the window: its top shows
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keepInside(c.panel, window), c.expected) << c.panel.left << "," << c.panel.top;
    }
    // The area need not start at the origin.
    EXPECT_EQ(keepInside({0, 0, 50, 50}, {100, 200, 300, 300}), (Box{100, 200, 50, 50}));
}

TEST(FitToScreens, PutsTheWindowWhollyOnTheScreenItMostlyLiesOn) {
    const std::vector<Box> one{{0, 0, 1280, 1000}};
    // Two screens side by side, the primary on the right; the left one is smaller.
    const std::vector<Box> two{{1280, 0, 1920, 1050}, {0, 100, 1280, 900}};
    const std::vector<Box> none;
    struct Case {
        const char* what;
        Box window;
        const std::vector<Box>& screens;
        Box expected;
    };
    const Case cases[] = {
        {"on the screen", {300, 200, 400, 498}, one, {300, 200, 400, 498}},
        {"far off every screen", {-2000, -1334, 400, 498}, one, {0, 0, 400, 498}},
        {"hanging over the right edge", {1100, 100, 400, 498}, one, {880, 100, 400, 498}},
        {"larger than the screen", {50, 50, 1600, 1200}, one, {0, 0, 1280, 1000}},
        {"mostly on the left screen", {1000, 50, 400, 498}, two, {880, 100, 400, 498}},
        {"mostly on the right screen", {1200, 50, 400, 498}, two, {1280, 50, 400, 498}},
        {"off both: on the primary", {-5000, 9000, 400, 498}, two, {1280, 552, 400, 498}},
        {"no screens known", {-5000, 9000, 400, 498}, none, {-5000, 9000, 400, 498}},
    };
    for (const Case& c : cases) EXPECT_EQ(fitToScreens(c.window, c.screens), c.expected) << c.what;
}

}  // namespace
}  // namespace kestrin
