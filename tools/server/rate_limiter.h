#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace rwserver {

/// Per-key token buckets: each key may make `perMinute` attempts at once and
/// earns them back evenly over a minute. Zero turns the limit off. Keys are
/// client addresses. Thread-safe; memory stays bounded because buckets that
/// have filled up again are dropped.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(int perMinute);

    /// Takes one attempt for `key`; false when none is left.
    [[nodiscard]] bool allow(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point updated;
    };

    void dropFullBuckets(Clock::time_point now);

    double m_capacity;
    double m_perSecond;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;  // guarded by m_mutex
};

}  // namespace rwserver
