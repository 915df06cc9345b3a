#pragma once
// The one way the operator's content is fetched and the operator's forms are posted: only https
// addresses (file:// paths and loopback http:// too while the local-sources setting is on), every
// request with the settings' time-out and a size cap of its kind. A refused address gives no request
// and a log line naming it. Field names and values of a form are percent-encoded by the request.
#include <memory>
#include <string>

#include "engine/net/WebRequest.h"

namespace Zendra {

class RemoteFetch {
public:
    enum class Kind { Document, Picture, Form };

    // Whether the settings let `url` be fetched or posted to.
    static bool IsAllowedAddress(const std::string& url);

    // A started GET of a document or a picture, capped by its kind; none when the address is refused.
    static std::shared_ptr<engine::WebRequest> Get(const std::string& url, Kind kind);
    // A started POST of `fields`, in their order; none when the address is refused.
    static std::shared_ptr<engine::WebRequest> PostForm(const std::string& url,
                                                        const engine::WebRequest::Fields& fields);

    // The text of a finished document request for `url`; empty (with a log line naming only the address's
    // last segment) when the transfer failed or the document is empty.
    static std::string DocumentText(const engine::WebRequest& request, const std::string& url);

    // Done, without a transfer error and with a 2xx status (a file read counts as 200).
    static bool Succeeded(const engine::WebRequest& request);
    // The request's error for a log line: its error text, or its status when that is not 2xx.
    static std::string Failure(const engine::WebRequest& request);
    // The address's last path segment, for log lines that must not carry a whole link.
    static std::string LastSegment(const std::string& url);
};

}  // namespace Zendra
