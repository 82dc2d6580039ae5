/*
 * Judges addresses by the scheme and host that libcurl's own URL parser finds in them, the library
 * that also does the fetching, rather than by comparing text. Both public checks go through
 * `parseUrl` and answer false when it fails. No name is looked up: apart from "localhost", a host
 * counts as this machine only when it is a numeric loopback address.
 */
#include "engine/net/url_policy.h"

#include <memory>
#include <string>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

namespace eng {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Parts are allocated by libcurl and must go back through curl_free.
struct PartDeleter {
    void operator()(char* part) const { curl_free(part); }
};

std::unique_ptr<char, PartDeleter> getPart(CURLU* url, CURLUPart which)
{
    char* part = nullptr;
    if (curl_url_get(url, which, &part, 0) != CURLUE_OK) {
        return nullptr;
    }
    return std::unique_ptr<char, PartDeleter>(part);
}

bool isLoopbackHost(std::string host)
{
    if (strcasecmp(host.c_str(), "localhost") == 0) {
        return true;
    }
    // IPv6 hosts come back in brackets.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
        in6_addr v6{};
        return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
    }
    // The URL parser has already turned short and hexadecimal IPv4 forms into
    // dotted quads, the address that would be connected to.
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

struct ParsedUrl {
    std::unique_ptr<char, PartDeleter> scheme;
    std::unique_ptr<char, PartDeleter> host;
};

bool parseUrl(std::string_view url, ParsedUrl& out)
{
    const std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    const std::string text(url);
    // A zero byte would end the C string early, and only the text before it would be judged.
    if (!parsed || text.find('\0') != std::string::npos ||
        curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        return false;
    }
    out.scheme = getPart(parsed.get(), CURLUPART_SCHEME);
    out.host = getPart(parsed.get(), CURLUPART_HOST);
    return out.scheme && out.host;
}

}  // namespace

bool isSecureOrLoopbackUrl(std::string_view url)
{
    ParsedUrl parsed;
    if (!parseUrl(url, parsed)) {
        return false;
    }
    if (strcasecmp(parsed.scheme.get(), "https") == 0) {
        return true;
    }
    return strcasecmp(parsed.scheme.get(), "http") == 0 && isLoopbackHost(parsed.host.get());
}

bool isLoopbackUrl(std::string_view url)
{
    ParsedUrl parsed;
    return parseUrl(url, parsed) &&
           (strcasecmp(parsed.scheme.get(), "https") == 0 ||
            strcasecmp(parsed.scheme.get(), "http") == 0) &&
           isLoopbackHost(parsed.host.get());
}

}  // namespace eng
