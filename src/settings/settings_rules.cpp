/*
 * Gives the settings window answers that need no widget: click zones, the refused password keys,
 * what a password save stores and the animation counter.
 */
#include "settings/settings_rules.h"

#include "storage/record_text.h"

namespace kestrin::settings {
namespace {

struct Zone {
    int left, top, right, bottom;
    // Bounds are exclusive: updateOptionAt(400, 600) gives 0, but x 360 or y 740 gives nothing.
    // The first zone that holds the point wins.
    bool holds(int x, int y) const { return x > left && x < right && y > top && y < bottom; }
};

template <std::size_t N>
std::optional<int> zoneAt(const Zone (&zones)[N], int x, int y) {
    for (std::size_t i = 0; i < N; ++i) {
        if (zones[i].holds(x, y)) return static_cast<int>(i);
    }
    return std::nullopt;
}

constexpr Zone kUpdateZones[] = {{360, 520, 1120, 740}, {1500, 520, 2265, 740}, {2640, 520, 3405, 740}};
constexpr Zone kWebPageZones[] = {{360, 480, 1335, 680}, {360, 720, 1335, 920}, {360, 960, 1335, 1160}};

}  // namespace

std::optional<int> updateOptionAt(int x, int y) { return zoneAt(kUpdateZones, x, y); }
std::optional<int> webPageAt(int x, int y) { return zoneAt(kWebPageZones, x, y); }

bool refusedPasswordKey(char32_t key) { return key == U'"' || key == 22; }

PasswordSave passwordToSave(std::string_view typed) {
    // The emptiness check comes after filtering, so text the filter removes entirely counts as
    // clearing the password.
    std::string text = storage::filterRecordText(typed);
    const std::string_view message = text.empty() ? kPasswordClearedMessage : kPasswordSavedMessage;
    return {std::move(text), message};
}

AnimationStep animationTick(int counter) {
    // A negative counter wraps to 10: counter 0 paints frame 0 and leaves −1, and the next tick
    // paints frame 10.
    if (counter < 0) counter = kAnimationFrames - 1;
    return {counter, counter - 1};
}

}  // namespace kestrin::settings
