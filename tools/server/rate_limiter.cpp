/*
 * Refills a key's bucket on demand from the time since its last call, so no timer is needed. One
 * mutex covers the map, and allow() sweeps a large map before it looks up the key.
 */
#include "tools/server/rate_limiter.h"

#include <algorithm>

namespace rwserver {

namespace {

constexpr std::size_t kBucketsBeforeSweep = 10000;

}  // namespace

RateLimiter::RateLimiter(int perMinute)
    : m_capacity(std::max(0, perMinute)), m_perSecond(std::max(0, perMinute) / 60.0)
{
}

bool RateLimiter::allow(const std::string& key, Clock::time_point now)
{
    if (m_capacity <= 0) {
        return true;
    }
    std::lock_guard lock(m_mutex);
    if (m_buckets.size() >= kBucketsBeforeSweep) {
        dropFullBuckets(now);
    }
    auto [it, added] = m_buckets.try_emplace(key, Bucket{m_capacity, now});
    Bucket& bucket = it->second;
    // At 30 per minute m_perSecond is 0.5, so 4 seconds earn 2 attempts, up to the capacity.
    const double earned = std::chrono::duration<double>(now - bucket.updated).count() * m_perSecond;
    bucket.tokens = std::min(m_capacity, bucket.tokens + std::max(0.0, earned));
    // An older `now` earns nothing and does not move the stored time back.
    bucket.updated = std::max(bucket.updated, now);
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}

void RateLimiter::dropFullBuckets(Clock::time_point now)
{
    std::erase_if(m_buckets, [&](const auto& entry) {
        const Bucket& bucket = entry.second;
        const double earned =
            std::chrono::duration<double>(now - bucket.updated).count() * m_perSecond;
        // Dropping a full bucket loses nothing: try_emplace starts a new one full.
        return bucket.tokens + earned >= m_capacity;
    });
}

}  // namespace rwserver
