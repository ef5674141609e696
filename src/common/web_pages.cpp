/*
 * Checks a stored site address with readSiteAddress and builds every page address by appending a
 * fixed path to one site address, so a changed address moves all of them at once.
 */
#include "common/web_pages.h"

namespace kestrin::web {

std::optional<std::string> readSiteAddress(std::string_view value) {
    std::string_view rest = value;
    for (const std::string_view scheme : {"https://", "http://"}) {
        if (rest.starts_with(scheme)) {
            rest.remove_prefix(scheme.size());
            break;
        }
    }
    // An unchanged length means neither scheme was found.
    if (rest.size() == value.size()) return std::nullopt;
    while (value.ends_with('/')) value.remove_suffix(1);
    while (rest.ends_with('/')) rest.remove_suffix(1);
    const bool hasHost = !rest.empty() && rest.front() != '/';
    if (!hasHost || value.find_first_of(" \t\r\n") != std::string_view::npos) return std::nullopt;
    return std::string(value);
}

Site::Site(std::optional<std::string> stored) : address_(stored ? std::move(*stored) : std::string(kDefaultSite)) {}

// kMarkerFolder starts with '/', and neither the default nor an address from readSiteAddress ends
// with one.
std::string Site::downloadPage() const { return address_ + std::string(kMarkerFolder); }

std::array<std::string, 3> Site::pages() const { return {address_ + "/cn/", address_ + "/cn/info/", address_ + "/"}; }

}  // namespace kestrin::web
