/*
 * Turns match-making calls into form posts and their JSON answers into typed callbacks. The public
 * calls hand Post their fields and a lambda that decodes the body; Post sends the request and
 * parks it in m_pending with that lambda. Update collects the finished requests, settles success
 * and the error text, and runs the lambdas, which call the caller's callback if there is one.
 * Without calls to Update no callback runs.
 */
#include "services/net/HttpMatchMaker.h"

#include "engine/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/text/JsonRecord.h"

namespace services {

namespace {

// What a failed request's body may hold; Update prefers this text to the transfer's own error.
struct ErrorAnswer {
    std::string error;
};
JSON_FIELDS(ErrorAnswer, error)

struct MatchAnswer {
    // The defaults stand for fields the answer leaves out; a port still at 0 makes ReadMatch
    // refuse the answer.
    NetworkID networkId = 0;
    std::string address;
    int port = 0;
};
JSON_FIELDS(MatchAnswer, networkId, address, port)

struct ListedMatch {
    NetworkID networkId = 0;
    std::string name;
    int currentSize = 0;
    int maxSize = 0;
    bool isPrivate = false;
};
JSON_FIELDS(ListedMatch, networkId, name, currentSize, maxSize, isPrivate)

struct ListAnswer {
    std::vector<ListedMatch> matches;
};
JSON_FIELDS(ListAnswer, matches)

std::string Flag(bool value) {
    return value ? "1" : "0";
}

// The match of a create or join answer; false (with `info` saying why) when the body does not read.
bool ReadMatch(const std::string& body, MatchInfo& match, std::string& info) {
    std::string error;
    auto answer = engine::JsonRecord::FromJson<MatchAnswer>(body, &error);
    // The range is checked before the cast to 16 bits, which would turn 70000 into 4464. `match`
    // is left untouched on failure.
    if (!answer || answer->port <= 0 || answer->port > 65535) {
        info = "the match-making answer cannot be read: " + (answer ? "no port" : error);
        return false;
    }
    match = {answer->networkId, answer->address, static_cast<std::uint16_t>(answer->port)};
    return true;
}

}  // namespace

HttpMatchMaker::HttpMatchMaker(std::string baseAddress, double timeoutSeconds)
    : m_baseAddress(std::move(baseAddress)), m_timeoutSeconds(timeoutSeconds) {
    while (!m_baseAddress.empty() && m_baseAddress.back() == '/') m_baseAddress.pop_back();
}

HttpMatchMaker::~HttpMatchMaker() {
    for (auto& pending : m_pending) pending.request->Abort();
}

// Returns null when no request can be made; nothing is queued then, so `answer` never runs and the
// caller has to look at the handle. Otherwise the answer waits in m_pending for Update, even if
// the transfer ends at once.
MatchRequestHandle HttpMatchMaker::Post(const std::string& kind,
                                        const std::vector<std::pair<std::string, std::string>>& fields,
                                        Answer answer) {
    auto request = engine::WebRequest::PostForm(m_baseAddress + "/match/" + kind, fields);
    if (!request) return nullptr;
    request->SetTimeout(m_timeoutSeconds);
    // Caps the answer's body at 1 MiB.
    request->SetMaxBodyBytes(1024 * 1024);
    request->Send();
    auto handle = std::make_shared<MatchRequest>(m_nextNumber++, kind);
    m_pending.push_back({handle, std::move(request), std::move(answer)});
    return handle;
}

void HttpMatchMaker::Update() {
    // Completions may start new requests: take the finished ones out first.
    std::vector<Pending> done;
    // Finished requests keep their starting order. An answer that calls Post appends to m_pending,
    // which could move the elements under this iterator, so no answer runs inside this loop; a
    // request started that way is first looked at in the next Update.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->request->isDone()) {
            done.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& finished : done) {
        const auto& request = *finished.request;
        // Read for failures as well, since the service's error text comes in the body.
        const std::string body = request.text();
        if (request.result() == engine::WebRequest::Result::Success) {
            finished.answer(true, "", body);
            continue;
        }
        auto error = engine::JsonRecord::FromJson<ErrorAnswer>(body);
        // Falls back to the transfer's error when the body does not parse or its error is empty,
        // as when the service was not reached at all.
        std::string info = error && !error->error.empty() ? error->error : request.error();
        engine::Log::Write(engine::LogLevel::Warning, "HttpMatchMaker: " + finished.handle->ToString() +
                                                          " to " + request.url() + " failed: " + info);
        finished.answer(false, info, body);
    }
}

// The two client addresses are not sent. The host's port is asked for at the time of the call, and
// without one the result is null and `callback` never runs.
MatchRequestHandle HttpMatchMaker::CreateMatch(const std::string& matchName, unsigned matchSize,
                                               bool matchAdvertise, const std::string& matchPassword,
                                               const std::string&, const std::string&, int eloScoreForMatch,
                                               int requestDomain, DataResponse callback) {
    const std::uint16_t port = HostPort();
    if (port == 0) return nullptr;
    return Post("create",
                {{"name", matchName},
                 {"size", std::to_string(matchSize)},
                 {"advertise", Flag(matchAdvertise)},
                 {"password", matchPassword},
                 {"elo", std::to_string(eloScoreForMatch)},
                 {"domain", std::to_string(requestDomain)},
                 {"port", std::to_string(port)}},
                [callback](bool success, const std::string& info, const std::string& body) {
                    MatchInfo match;
                    std::string why = info;
                    // A transfer that succeeded still counts as failed when its body cannot be
                    // read; ReadMatch then replaces `why` with its own text.
                    if (success && !ReadMatch(body, match, why)) success = false;
                    // On failure the callback gets a default MatchInfo, so it must look at
                    // `success` before using the match.
                    if (callback) callback(success, success ? "" : why, success ? match : MatchInfo{});
                });
}

// The page number and size go to the service as given; nothing is paged or filtered on this side.
MatchRequestHandle HttpMatchMaker::ListMatches(int startPageNumber, int resultPageSize,
                                               const std::string& matchNameFilter,
                                               bool filterOutPrivateMatchesFromResults, int eloScoreTarget,
                                               int requestDomain, ListResponse callback) {
    return Post(
        "list",
        {{"page", std::to_string(startPageNumber)},
         {"pageSize", std::to_string(resultPageSize)},
         {"filter", matchNameFilter},
         {"filterOutPrivate", Flag(filterOutPrivateMatchesFromResults)},
         {"elo", std::to_string(eloScoreTarget)},
         {"domain", std::to_string(requestDomain)}},
        [callback](bool success, const std::string& info, const std::string& body) {
            std::vector<MatchInfoSnapshot> matches;
            std::string why = info;
            if (success) {
                std::string error;
                auto answer = engine::JsonRecord::FromJson<ListAnswer>(body, &error);
                // A readable answer with no matches is a success with an empty list; an unreadable
                // one is a failure, also with an empty list.
                if (answer) {
                    // The values are matched to MatchInfoSnapshot by position, so this order must
                    // follow that type's.
                    for (auto& m : answer->matches)
                        matches.push_back({m.networkId, m.name, m.currentSize, m.maxSize, m.isPrivate});
                } else {
                    success = false;
                    why = "the match-making answer cannot be read: " + error;
                }
            }
            if (callback) callback(success, success ? "" : why, matches);
        });
}

// Unlike a create, this needs no host port: the answer brings the address and port to connect to,
// read by ReadMatch under the same port check. The two client addresses are not sent here either.
MatchRequestHandle HttpMatchMaker::JoinMatch(NetworkID netId, const std::string& matchPassword,
                                             const std::string&, const std::string&, int eloScoreForClient,
                                             int requestDomain, DataResponse callback) {
    return Post("join",
                {{"networkId", std::to_string(netId)},
                 {"password", matchPassword},
                 {"elo", std::to_string(eloScoreForClient)},
                 {"domain", std::to_string(requestDomain)}},
                [callback](bool success, const std::string& info, const std::string& body) {
                    MatchInfo match;
                    std::string why = info;
                    if (success && !ReadMatch(body, match, why)) success = false;
                    if (callback) callback(success, success ? "" : why, success ? match : MatchInfo{});
                });
}

// The body of the answer is ignored. `info` is empty on success, as Update passes it, and holds
// the error text otherwise.
MatchRequestHandle HttpMatchMaker::DestroyMatch(NetworkID netId, int requestDomain, BasicResponse callback) {
    return Post("destroy", {{"networkId", std::to_string(netId)}, {"domain", std::to_string(requestDomain)}},
                [callback](bool success, const std::string& info, const std::string&) {
                    if (callback) callback(success, info);
                });
}

}  // namespace services
