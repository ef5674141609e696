#pragma once
// The maker's web addresses: the update server that serves the release markers, and the pages
// the settings window and the new-release question open in the browser. One place for each, so
// that a move of the maker's site is one edit.

#include <array>
#include <string_view>

namespace kestrin::web {

// Serves the release markers under kMarkerFolder.
inline constexpr std::string_view kUpdateHost = "https://www.kestrin-vorlana.example";
inline constexpr std::string_view kMarkerFolder = "/Download/cn/";
// The product's download page: the new-release question and update option 2 open it.
inline constexpr std::string_view kDownloadPage = "https://www.kestrin-vorlana.example/Download/cn/";
// The web page panel's three choices, in the order of its options: the Chinese home page, the
// information page and the main site.
inline constexpr std::array<std::string_view, 3> kSitePages = {
    "https://www.kestrin-vorlana.example/cn/",
    "https://www.kestrin-vorlana.example/cn/info/",
    "https://www.kestrin-vorlana.example/",
};

}  // namespace kestrin::web
