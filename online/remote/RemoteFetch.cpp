/*
 * Checks an address, starts a web request with its limits and judges the finished request. Get and
 * PostForm both ask Refused before a request is made and let Prepared send it. Once the request is
 * done, DocumentText relies on Succeeded to choose between the body and a log line, whose words
 * come from Failure and LastSegment.
 */
#include "online/remote/RemoteFetch.h"

#include <algorithm>
#include <cctype>

#include "core/log/DebugEmpty.h"
#include "online/remote/RemoteContentSettings.h"
#include "services/LogRedaction.h"

namespace Zendra {

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    // The length test comes first because std::equal reads prefix.size() characters from text.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values other than EOF, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// http://127.0.0.1[:port]/..., http://localhost[:port]/... and http://[::1][:port]/...
bool IsLoopbackHttp(const std::string& url) {
    if (!StartsWithNoCase(url, "http://")) return false;
    const std::string rest = url.substr(7);
    for (const char* host : {"127.0.0.1", "localhost", "[::1]"}) {
        const std::string h(host);
        if (!StartsWithNoCase(rest, h)) continue;
        if (rest.size() == h.size()) return true;
        const char next = rest[h.size()];
        if (next == ':' || next == '/' || next == '?') return true;
    }
    return false;
}

bool HasControlCharacter(const std::string& url) {
    return std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

std::shared_ptr<engine::WebRequest> Prepared(std::shared_ptr<engine::WebRequest> request, std::size_t cap) {
    // Both limits must be set before Send starts the transfer.
    request->SetTimeout(RemoteContentSettings::Get().timeoutSeconds);
    request->SetMaxBodyBytes(cap);
    return request->Send();
}

bool Refused(const std::string& url) {
    if (RemoteFetch::IsAllowedAddress(url)) return false;
    Debug::LogErrorFormat("RemoteFetch: the address '{0}' is refused: only https addresses are fetched",
                          services::LinkForLog(url));
    return true;
}

}  // namespace

bool RemoteFetch::IsAllowedAddress(const std::string& url) {
    if (url.empty() || HasControlCharacter(url)) return false;
    if (StartsWithNoCase(url, "https://") && url.size() > 8) return true;
    if (!RemoteContentSettings::Get().allowLocalSources) return false;
    return StartsWithNoCase(url, "file://") || IsLoopbackHttp(url);
}

std::shared_ptr<engine::WebRequest> RemoteFetch::Get(const std::string& url, Kind kind) {
    if (Refused(url)) return nullptr;
    const RemoteContentSettings& settings = RemoteContentSettings::Get();
    // Every kind but Picture gets the document cap, by default 1 MiB against 8 MiB.
    return Prepared(engine::WebRequest::Get(url),
                    kind == Kind::Picture ? settings.maxPictureBytes : settings.maxDocumentBytes);
}

std::shared_ptr<engine::WebRequest> RemoteFetch::PostForm(const std::string& url,
                                                          const engine::WebRequest::Fields& fields) {
    if (Refused(url)) return nullptr;
    return Prepared(engine::WebRequest::PostForm(url, fields), RemoteContentSettings::Get().maxDocumentBytes);
}

bool RemoteFetch::Succeeded(const engine::WebRequest& request) {
    const long code = request.responseCode();
    // A 204 passes, while a 404 fails even when the transfer itself ended without an error.
    return request.isDone() && request.result() == engine::WebRequest::Result::Success && code >= 200 &&
           code < 300;
}

std::string RemoteFetch::Failure(const engine::WebRequest& request) {
    if (!request.error().empty()) return request.error();
    return "status " + std::to_string(request.responseCode());
}

std::string RemoteFetch::LastSegment(const std::string& url) {
    // The query is cut first, so that a slash inside it is not taken for a path separator:
    // "a/list.json?p=x/y" becomes "a/list.json" and then "list.json". Without ? or # the search
    // gives npos and the whole text stays.
    std::string path = url.substr(0, url.find_first_of("?#"));
    while (!path.empty() && path.back() == '/') path.pop_back();
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RemoteFetch::DocumentText(const engine::WebRequest& request, const std::string& url) {
    if (!Succeeded(request)) {
        Debug::LogErrorFormat("{0}: Error: {1}", LastSegment(url), Failure(request));
        return {};
    }
    std::string text = request.text();
    if (text.empty()) Debug::LogError("json is empty");
    return text;
}

}  // namespace Zendra
