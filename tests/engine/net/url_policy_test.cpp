/*
 * Runs a table of URLs through the policy check, which accepts https for any host and plain http
 * only when the host is this machine, however its address is written.
 */
#include "engine/net/url_policy.h"

#include <gtest/gtest.h>

#include <string>

TEST(UrlPolicy, HttpsAnywhereAndPlainHttpOnlyOnThisMachine)
{
    const struct {
        std::string url;
        bool allowed;
    } cases[] = {
        {"https://events.example.org/rw_event/event.php", true},
        {"HTTPS://events.example.org", true},
        {"http://127.0.0.1:8087/rw_event/event.php", true},
        {"http://127.8.9.10/", true},
        {"http://localhost:8087/", true},
        {"http://LocalHost/", true},
        {"http://[::1]:8087/", true},
        {"http://events.example.org/", false},
        {"http://128.0.0.1/", false},
        {"http://10.0.0.1/", false},
        {"http://[::2]/", false},
        {"http://127.0.0.1.evil.example/", false},
        {"http://localhost.evil.example/", false},
        // Short and hexadecimal forms are read as the address the client will connect to.
        {"http://127.1/", true},
        {"http://0x7f000001/", true},
        {"http://0x80000001/", false},
        {"http://evil.example@127.0.0.1/", true},  // the host is what counts, not the user part
        {"http://127.0.0.1@evil.example/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"//127.0.0.1/", false},
        {"", false},
        {"not a url", false},
        {std::string("http://127.0.0.1\0.evil.example/", 31), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(eng::isSecureOrLoopbackUrl(c.url), c.allowed);
    }
}
