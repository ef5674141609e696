#pragma once
// Floating panels: they open inside the window they float over and move with the left button
// held on their background.

class QPoint;
class QWidget;

namespace kestrin::platform {

// The press on the panel's background (or on a child that leaves presses to it) is the panel's
// own: it starts the drag and never reaches the window below, whose press closes its panels.
// The release is passed on to the panel after the drag ends.
void dragByBackground(QWidget& panel);

// Moves the panel to a corner given in its host's pixels, pulled 60 twips inside the host by
// the least distance, so that the whole panel, its close button with it, is in sight: every floating
// panel opens through here, sized first.
void placeInsideHost(QWidget& panel, QPoint topLeft);

// The property placeInsideHost sets on what it places: the window's Escape closes such a panel.
inline constexpr const char* kFloatingPanel = "floatingPanel";

}  // namespace kestrin::platform
