#pragma once
// The maker's web addresses: the update server that serves the release markers, and the pages
// the settings window and the new-release question open in the browser. All of them lie under
// one site address, the settings key 更新网址, so that a move of the maker's site, or a mirror
// of it, is one setting; without it the program uses the maker's own site.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kestrin::web {

inline constexpr std::string_view kDefaultSite = "https://www.kestrin-vorlana.example";
// Where the release markers lie on the site.
inline constexpr std::string_view kMarkerFolder = "/Download/cn/";

// A stored site address as the program uses it: an http:// or https:// address with a host,
// without the trailing '/'; nothing for anything else (which leaves the default in force).
std::optional<std::string> readSiteAddress(std::string_view value);

// The addresses under one site.
class Site {
public:
    // The default site unless a stored address is given.
    explicit Site(std::optional<std::string> stored = std::nullopt);
    // Scheme and host (and any path the site lives under): the markers are fetched below it.
    const std::string& address() const { return address_; }
    // The product's download page: the new-release question and update option 2 open it.
    std::string downloadPage() const;
    // The web page panel's three choices, in the order of its options: the Chinese home page,
    // the information page and the main site.
    std::array<std::string, 3> pages() const;

private:
    std::string address_;
};

// What a fetch of a small file brought back.
struct Fetched {
    bool reached = false;             // the server answered, with the file or without it
    std::optional<std::string> body;  // the file, when the server sent it
};

}  // namespace kestrin::web
