#pragma once
// The steppers of the print quantity 列印数量 and the print copies 列印份数.

#include <string_view>

namespace kestrin::print {

// The simple print with a quantity of 0 prints nothing, and says so.
inline constexpr std::string_view kNothingToPrintTitle = "说明提示";
inline constexpr std::string_view kNothingToPrintText = "列印数量为 0，没有条码可以列印：请在【列印数量】输入要列印的数量。";

// The plus (0) and minus (1) buttons of the print quantity and the print copies: minus stops
// at 1.
int 印量加减(int value, int button);

}  // namespace kestrin::print
