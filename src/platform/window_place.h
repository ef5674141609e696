#pragma once
// Top-level windows on the screens: a stored or a computed place is fitted to the screens there
// are now, and a window that hides and shows again comes back where it was.

#include <vector>

#include "common/placement.h"

class QWidget;

namespace kestrin::platform {

// The screens' areas free of panels and docks, in pixels, the primary first.
std::vector<Box> screenAreas();

// Moves the window (and, when it is larger than the screen, shrinks it) so that the whole of it
// lies on the screen it mostly covers, or on the primary one.
void fitOnScreens(QWidget& window);

// Centres a window that is about to open on the window it opens from, fitted to the screens,
// rather than where the window manager happens to put a new window (often the screen's corner).
void centreOn(QWidget& window, const QWidget& opener);

// A window manager may place a window that is mapped again wherever it likes (or at the
// screen's corner): the window comes back where it was hidden, fitted to the screens.
void keepPlaceWhileHidden(QWidget& window);

}  // namespace kestrin::platform
