/*
 * Drives HTTP requests through one libcurl multi handle that is shared by all transfers of a
 * client. `send` wraps a request in a heap-held transfer and places it in `running`, or straight
 * in `ready` when it cannot start. `pump` lets libcurl work, moves ended transfers from `running`
 * to `ready`, and then runs the call-backs due. Request handles reach this state through a weak
 * pointer and an id, so they do nothing once the client is gone. Each client also counts as one
 * user of libcurl's global state, taken before its multi handle is made and given back after that
 * is cleaned up.
 */
#include "engine/net/http_client.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <curl/curl.h>

#include "engine/core/current_instance.h"
#include "engine/net/http_response.h"
#include "engine/net/url_policy.h"

namespace eng {

namespace detail {

// One request with all that libcurl points into while it runs. The easy handle keeps raw pointers
// to `error`, to the request's body and to the transfer itself, so the object must not change
// address; it is therefore passed around by unique_ptr only.
struct HttpTransfer {
    std::uint64_t id = 0;
    HttpRequest request;
    HttpCallback callback;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResponse response;
    bool refused = false;
    bool tooLarge = false;
    std::size_t maxReplyBytes = 0;
    std::string caFile;
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle goes before the header list it refers to. It must have left the multi handle
    // by then. A refused transfer may have neither, and freeing a null list does nothing.
    ~HttpTransfer()
    {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }
};

// The state behind a client. An id is in `running` or in `ready`, not in both, and in neither once
// it was cancelled or its call-back has begun.
struct HttpTransfers {
    CURLM* multi = nullptr;
    std::unordered_map<std::uint64_t, std::unique_ptr<HttpTransfer>> running;
    std::deque<std::unique_ptr<HttpTransfer>> ready;  // ended or refused, call-back due
    // Starts at 1, so that 0 can mark a handle without a request.
    std::uint64_t nextId = 1;
    std::size_t maxReplyBytes = HttpClient::kDefaultMaxReplyBytes;
    std::string caFile;

    // A running transfer leaves the multi handle first, because erasing it destroys its easy
    // handle. An id found in neither container, 0 included, changes nothing.
    void cancel(std::uint64_t id)
    {
        if (auto it = running.find(id); it != running.end()) {
            curl_multi_remove_handle(multi, it->second->easy);
            running.erase(it);
            return;
        }
        std::erase_if(ready, [id](const auto& transfer) { return transfer->id == id; });
    }

    bool isPending(std::uint64_t id) const
    {
        return running.count(id) != 0 ||
               std::any_of(ready.begin(), ready.end(),
                           [id](const auto& transfer) { return transfer->id == id; });
    }
};

}  // namespace detail

namespace {

// libcurl's global state is shared by every client; the last one out cleans up,
// so LeakSanitizer sees a balanced process.
std::mutex s_globalMutex;
// Guarded by `s_globalMutex`.
int s_globalUsers = 0;

void acquireCurlGlobal()
{
    std::lock_guard lock(s_globalMutex);
    if (s_globalUsers++ == 0) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
    }
}

void releaseCurlGlobal()
{
    std::lock_guard lock(s_globalMutex);
    if (--s_globalUsers == 0) {
        curl_global_cleanup();
    }
}

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Control characters and blanks never belong in an address; refusing them up
// front keeps a pasted or composed URL from meaning something else.
bool isCleanUrl(std::string_view url)
{
    if (url.empty()) {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters: 0xC3 would compare as -61 instead of 195.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

long clampTimeoutMs(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0) {
        seconds = 30;
    }
    seconds = std::clamp(seconds, 0.001, 600.0);
    return static_cast<long>(seconds * 1000.0);
}

// Called once per chunk. The limit is checked before appending, so the body never outgrows it:
// with a limit of 100 and 90 bytes held, a chunk of 10 fits, while one of 16 is turned away whole.
std::size_t onBodyBytes(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<detail::HttpTransfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->response.body.size() + bytes > transfer->maxReplyBytes) {
        // libcurl will report only a write error; this flag lets `finish` name the real cause.
        transfer->tooLarge = true;
        return 0;  // makes libcurl abort the transfer
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

// Builds the easy handle. On false nothing has been added to the multi handle, and `send` queues
// the transfer as refused.
bool setUp(detail::HttpTransfer& transfer)
{
    const HttpRequest& request = transfer.request;
    if (!isCleanUrl(request.url) ||
        std::any_of(request.headers.begin(), request.headers.end(),
                    [](const std::string& line) { return hasLineBreak(line); })) {
        return false;
    }
    transfer.easy = curl_easy_init();
    if (!transfer.easy) {
        return false;
    }
    CURL* easy = transfer.easy;
    const long timeoutMs = clampTimeoutMs(request.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A redirect thus ends the transfer like any other reply, and `finish` reports it as a
    // failure, such as "HTTP status 302".
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Rotwatch");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBodyBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    // The way back from an easy handle to its transfer, used in `pump`.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(&transfer));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!transfer.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, transfer.caFile.c_str());
    }
    // libcurl takes http_proxy and friends from the environment even for this
    // machine; a proxy there would carry "plain HTTP to this machine only"
    // traffic to another one.
    if (isLoopbackUrl(request.url)) {
        // "*" matches every host, which switches proxies off for this transfer.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    }
    // Stops early when the server announces a length over the limit; replies of unannounced length
    // are caught in `onBodyBytes`.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(transfer.maxReplyBytes));
    if (request.sendAtMostOnce) {
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    }
    if (request.method == HttpMethod::Post || request.method == HttpMethod::Put) {
        // PUT is sent as a POST with the method's name replaced, so both take their body from
        // memory in the same way.
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        if (request.method == HttpMethod::Put) {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        }
        // With the size given, zero bytes in the body are sent too; libcurl would otherwise
        // measure it as a C string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        // libcurl keeps this pointer and makes no copy, so the body must stay untouched until the
        // easy handle is gone.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    for (const std::string& line : request.headers) {
        transfer.headers = curl_slist_append(transfer.headers, line.c_str());
    }
    // A server that never answers "100 Continue" would otherwise stall the body.
    transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    // The list is not copied either; the transfer frees it in its destructor.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    return true;
}

// Turns libcurl's result into the response. A 404 that arrives whole is CURLE_OK here, yet ends
// with `succeeded` false, "HTTP status 404" and its body kept.
void finish(detail::HttpTransfer& transfer, CURLcode result)
{
    HttpResponse& response = transfer.response;
    // Read before the result is checked, so a transfer that broke off midway still reports the
    // status it had received.
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
    if (result != CURLE_OK) {
        response.succeeded = false;
        if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response.replyTooLarge = true;
            response.errorBuffer = "reply too large";
        } else {
            // libcurl does not fill the buffer for every error; the general text for the code
            // stands in.
            response.errorBuffer = transfer.error[0] ? transfer.error : curl_easy_strerror(result);
        }
        return;
    }
    response.succeeded = response.responseCode >= 200 && response.responseCode < 300;
    if (!response.succeeded) {
        response.errorBuffer = "HTTP status " + std::to_string(response.responseCode);
    }
}

}  // namespace

HttpRequestHandle::HttpRequestHandle(std::weak_ptr<detail::HttpTransfers> owner, std::uint64_t id)
    : m_owner(std::move(owner)), m_id(id)
{
}

HttpRequestHandle::~HttpRequestHandle() { cancel(); }

// The source is left with id 0 and no owner, so its destructor cancels nothing.
HttpRequestHandle::HttpRequestHandle(HttpRequestHandle&& other) noexcept
    : m_owner(std::move(other.m_owner)), m_id(std::exchange(other.m_id, 0))
{
}

HttpRequestHandle& HttpRequestHandle::operator=(HttpRequestHandle&& other) noexcept
{
    // Assigning drops the request held so far. Without this test, self-assignment would cancel the
    // very request to be kept.
    if (this != &other) {
        cancel();
        m_owner = std::move(other.m_owner);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

bool HttpRequestHandle::isPending() const
{
    const auto owner = m_owner.lock();
    return owner && owner->isPending(m_id);
}

void HttpRequestHandle::cancel()
{
    if (const auto owner = m_owner.lock()) {
        owner->cancel(m_id);
    }
    detach();
}

void HttpRequestHandle::detach()
{
    m_owner.reset();
    m_id = 0;
}

HttpClient* HttpClient::get() { return CurrentInstance<HttpClient>::get(); }

HttpClient::HttpClient() : m_transfers(std::make_shared<detail::HttpTransfers>())
{
    acquireCurlGlobal();
    m_transfers->multi = curl_multi_init();
    CurrentInstance<HttpClient>::claim(this);
}

// The order matters: easy handles leave the multi handle before they are destroyed, and the multi
// handle goes before libcurl's global state.
HttpClient::~HttpClient()
{
    CurrentInstance<HttpClient>::release(this);
    for (auto& [id, transfer] : m_transfers->running) {
        curl_multi_remove_handle(m_transfers->multi, transfer->easy);
    }
    m_transfers->running.clear();
    m_transfers->ready.clear();
    curl_multi_cleanup(m_transfers->multi);
    m_transfers.reset();
    releaseCurlGlobal();
}

HttpRequestHandle HttpClient::send(HttpRequest request, HttpCallback callback)
{
    auto transfer = std::make_unique<detail::HttpTransfer>();
    transfer->id = m_transfers->nextId++;
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    transfer->response.tag = transfer->request.tag;
    // A request can lower the client's limit but not raise it: under 8 MiB, asking for 1 MiB gives
    // 1, while asking for 20 MiB or 0 gives 8.
    transfer->maxReplyBytes = transfer->request.maxReplyBytes != 0
                                  ? std::min(transfer->request.maxReplyBytes,
                                             m_transfers->maxReplyBytes)
                                  : m_transfers->maxReplyBytes;
    transfer->caFile = m_transfers->caFile;
    const std::uint64_t id = transfer->id;

    // Whichever step fails, the transfer still goes through `ready`, so the call-back gets its
    // null response from a later `pump` and not from here.
    if (!m_transfers->multi || !setUp(*transfer) ||
        curl_multi_add_handle(m_transfers->multi, transfer->easy) != CURLM_OK) {
        transfer->refused = true;
        m_transfers->ready.push_back(std::move(transfer));
    } else {
        m_transfers->running.emplace(id, std::move(transfer));
    }
    return HttpRequestHandle(m_transfers, id);
}

void HttpClient::pump()
{
    const std::shared_ptr<detail::HttpTransfers> transfers = m_transfers;
    if (!transfers->running.empty()) {
        int stillRunning = 0;
        curl_multi_perform(transfers->multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(transfers->multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            char* privateData = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
            const auto* done = reinterpret_cast<const detail::HttpTransfer*>(privateData);
            // Copied out now, because the message does not outlive the removal of its easy handle.
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(transfers->multi, message->easy_handle);
            if (auto it = transfers->running.find(done->id); it != transfers->running.end()) {
                finish(*it->second, result);
                transfers->ready.push_back(std::move(it->second));
                transfers->running.erase(it);
            }
        }
    }
    // Only the replies due now: a call-back's own new request waits for the next pump.
    const std::uint64_t firstLater = transfers->nextId;
    // New requests get ids from `firstLater` up and can only join at the back. If `nextId` is 8
    // and the call-back of 5 sends a request that is refused at once, that one gets id 8 and stops
    // the loop. Without the bound, a call-back that keeps resending a refused request would never
    // let `pump` return.
    while (!transfers->ready.empty() && transfers->ready.front()->id < firstLater) {
        // Taken out of the queue before the call, since the call-back may itself send or cancel
        // and so change `ready`. The response lives until the end of this round.
        std::unique_ptr<detail::HttpTransfer> transfer = std::move(transfers->ready.front());
        transfers->ready.pop_front();
        if (transfer->callback) {
            transfer->callback(*this, transfer->refused ? nullptr : &transfer->response);
        }
    }
}

// Does not wait when a reply is already due, as `pump` can deliver it now. The wait is held to
// 0..10 s, so 60 gives 10000 ms.
void HttpClient::waitForActivity(double seconds)
{
    if (m_transfers->running.empty() || !m_transfers->ready.empty()) {
        return;
    }
    const int ms = static_cast<int>(std::clamp(seconds, 0.0, 10.0) * 1000.0);
    curl_multi_poll(m_transfers->multi, nullptr, 0, ms, nullptr);
}

std::size_t HttpClient::getPendingCount() const
{
    return m_transfers->running.size() + m_transfers->ready.size();
}

// Transfers already sent keep the limit they copied in `send`.
void HttpClient::setMaxReplyBytes(std::size_t bytes) { m_transfers->maxReplyBytes = bytes; }

void HttpClient::setCaFile(std::string path) { m_transfers->caFile = std::move(path); }

}  // namespace eng
