#pragma once
// The rules of the settings window 系统设定 that do not need a widget: what the password box
// does with a change of its text, which keys it refuses, what a password save stores and says,
// the click zones of the update and web page panels, and the animation strip's frames.

#include <optional>
#include <string>
#include <string_view>

namespace kestrin::settings {

inline constexpr std::string_view kWindowCaption = "Kestrin 系统设定";

// --- Printer kind ---
inline constexpr std::string_view kNoticeTitle = "说明提示";
inline constexpr std::string_view kLabelPrinterNotice =
    "选择【标签打印机】打印的条码若无法使用，请进行【校正条码】";
// How a label printer is set up, shown from the printer panel's 设定说明: the queue's stock, the
// resolution of its dot, the offset, and raw or through the driver.
inline constexpr std::string_view kLabelPrinterGuideTitle = "标签印表机设定说明";
inline constexpr std::string_view kLabelPrinterGuide =
    "先在【印表装置】选【标签打印机】，再依序设定：\n"
    "① 标签纸：印表机伫列的预设纸张设为装入的标签尺寸（例：4×5 英寸，"
    "lpadmin -p 伫列 -o media-default=w288h360），每张标签印成一页。\n"
    "② 解析度：【校正条码】的 列印解析度 设为 1440÷dpi：203 dpi 为 7.0936，300 dpi 为 4.8，"
    "600 dpi 为 2.4；印表机回报解析度时，按【采用建议】即可。\n"
    "③ 位移：按【印表位移】列印测试页，量出偏差后填入，整页按整数个印点移动。\n"
    "④ 原始伫列或驱动程式：不经驱动程式的原始伫列，在【印表位移】勾选 此印表机直接接受 ZPL，"
    "标签按印点送出；其余经伫列的驱动程式列印。";

// --- Update option ---
// Option 1 is told what the check costs in this program: it runs in the background after
// each start and never holds the window up.
inline constexpr std::string_view kUpdateOnNotice =
    "自动更新：每次启动后，程式会在背景查询是否推出更新版，查询时仍可正常使用；"
    "需要网络连线，无法连线时会显示【查无 更新版】。此选项在下次启动时生效";
// The option a press on the update panel's picture chooses: the text area of each option
// (twips in the panel, bounds exclusive).
std::optional<int> updateOptionAt(int x, int y);
// The web page a release on the web page panel's picture chooses.
std::optional<int> webPageAt(int x, int y);

// --- Password ---
inline constexpr std::string_view kPasswordTooltip = "不需要密码保护，请清除文字";
inline constexpr std::string_view kDoneTitle = "完成提示";
inline constexpr std::string_view kUnlockedMessage =
    "密码正确、已经解除【修改限制】请重新输入、管理者密码\r\n不需要、管理者密码、请:清除密码后储存";
inline constexpr std::string_view kPasswordSavedMessage = "完成密码设定、程式须关闭、重新启动后才能生效";
inline constexpr std::string_view kPasswordClearedMessage =
    "无输入密码、启动时将无密码保护、任何人都可以使用本软体";
inline constexpr std::string_view kPasswordNotMadeTitle = "错误提示";
inline constexpr std::string_view kPasswordNotMadeMessage = "密码无法加密储存（记忆体不足），密码设定未改变";

// The double quote and the paste control character (22) are refused at the keyboard.
bool refusedPasswordKey(char32_t key);

// What a change of the box's text does.
enum class PasswordStep {
    Nothing,
    // No password is held and the box is not empty: 储存 is enabled and the text shown plainly.
    NewPassword,
    // The held password was typed exactly while 储存 was still disabled: the unlock message,
    // then as NewPassword.
    Unlocked,
};
struct PasswordState {
    bool passwordHeld = false;  // the program was started with a password
    bool saveEnabled = false;
};
// matchesHeld is asked only when its answer matters (it costs a password hash).
template <typename Matches>
PasswordStep passwordTextChanged(PasswordState box, std::string_view text, Matches matchesHeld) {
    if (!box.passwordHeld) return text.empty() ? PasswordStep::Nothing : PasswordStep::NewPassword;
    if (!box.saveEnabled && matchesHeld(text)) return PasswordStep::Unlocked;
    return PasswordStep::Nothing;
}

// The text 储存 stores (through the record-text filter, the box shows it afterwards) and the
// message that follows a successful write.
struct PasswordSave {
    std::string text;  // empty: no password
    std::string_view message;
};
PasswordSave passwordToSave(std::string_view typed);

// --- Animation strip 动画图形 ---
constexpr int kAnimationFrames = 11;  // 动画图 0..10
struct AnimationStep {
    int frame = 0;    // the picture painted at this tick
    int counter = 0;  // the counter after it
    bool operator==(const AnimationStep&) const = default;
};
// One tick of 动画播放: frames 0, then 10 down to 0, again and again.
AnimationStep animationTick(int counter);

}  // namespace kestrin::settings
