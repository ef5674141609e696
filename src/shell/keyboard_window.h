#pragma once
// The main window by keyboard alone: Enter or Space on a label opens its barcode input, the
// menu key or Shift+F10 its item menu, Insert the add label window on the professional paper.
// (Escape, which closes the panel in front, is the window's own.)

#include <functional>

namespace kestrin::page {
class PaperSheet;
}

namespace kestrin::shell {

class MainWindow;

// layoutRecordsExist tells whether designs are stored (the menus offer reading one only then).
void wireWindowKeys(MainWindow& window, page::PaperSheet& sheet, std::function<bool()> layoutRecordsExist);

}  // namespace kestrin::shell
