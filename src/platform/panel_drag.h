#pragma once
// Floating panels move with the left button held on their background.

class QWidget;

namespace kestrin::platform {

// The press on the panel's background (or on a child that leaves presses to it) is the panel's
// own: it starts the drag and never reaches the window below, whose press closes its panels.
// The release is passed on to the panel after the drag ends.
void dragByBackground(QWidget& panel);

}  // namespace kestrin::platform
