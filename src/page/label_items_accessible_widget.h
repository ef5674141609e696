#pragma once
// Screen readers and UI automation see a label's text and picture items, which are drawn into
// the label's picture rather than being widgets of their own: each text item is a piece of
// static text named by its caption, each picture item a graphic named by its file name, at the
// place the item is drawn.

namespace kestrin::page {

// Makes every label picture created afterwards report its items as accessible children.
// Installed once; later calls do nothing.
void installLabelItemsAccessibility();

}  // namespace kestrin::page
