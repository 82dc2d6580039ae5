/*
 * Forward declarations, so headers can name HTTP types without their definitions.
 */
#pragma once

namespace eng {

class HttpClient;
class HttpRequestHandle;
struct HttpRequest;
struct HttpResponse;

}  // namespace eng
