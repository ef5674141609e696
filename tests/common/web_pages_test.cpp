/*
 * Tests that readSiteAddress accepts only an http or https address with a host and drops trailing
 * slashes, and that a Site builds each of its pages under that address.
 */
#include "common/web_pages.h"

#include <gtest/gtest.h>

namespace kestrin::web {
namespace {

// Another scheme, a missing scheme, an empty host or a host with a space all give nullopt. A path
// is kept, minus its trailing slashes.
TEST(SiteAddress, OnlyAnHttpAddressWithAHostIsTaken) {
    using S = std::optional<std::string>;
    struct Case { std::string_view stored; S taken; };
    const Case cases[] = {
        {"https://mirror.example.org", S("https://mirror.example.org")},
        {"http://127.0.0.1:8080/", S("http://127.0.0.1:8080")},
        {"https://intranet/kestrin//", S("https://intranet/kestrin")},
        {"ftp://mirror.example.org", std::nullopt},
        {"mirror.example.org", std::nullopt},
        {"https://", std::nullopt},
        {"https:///path", std::nullopt},
        {"https://mirror example", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(readSiteAddress(c.stored), c.taken) << c.stored;
}

TEST(SiteAddress, EveryPageLiesUnderTheSite) {
    // The path "/kv" stays part of the site, so every page is built under it.
    const Site mirror(std::string("http://127.0.0.1:8080/kv"));
    EXPECT_EQ(mirror.downloadPage(), "http://127.0.0.1:8080/kv/Download/cn/");
    const std::array<std::string, 3> pages{"http://127.0.0.1:8080/kv/cn/", "http://127.0.0.1:8080/kv/cn/info/", "http://127.0.0.1:8080/kv/"};
    EXPECT_EQ(mirror.pages(), pages);
    EXPECT_EQ(Site().address(), kDefaultSite);
}

}  // namespace
}  // namespace kestrin::web
