/*
 * Stands in for a match-making service under the caller's control. Each request is recorded as a
 * line of text and its reply is queued; Answer then supplies the result for the oldest waiting
 * request, and the next Update runs the callback. Callbacks therefore run neither inside the
 * request nor inside Answer. The request methods differ only in their recorded text and in which
 * parts of the common reply they pass on.
 */
#include "services/net/ScriptedMatchMaker.h"

namespace services {

// Common path of the requests. A refused one returns null, leaves no trace in the call list and
// uses up no number; its callback is dropped.
MatchRequestHandle ScriptedMatchMaker::Record(const std::string& kind, const std::string& text, Reply reply) {
    if (refuseRequests) return nullptr;
    auto handle = std::make_shared<MatchRequest>(m_nextNumber++, kind);
    // The kind leads the text, so a destroy request for network 7 in domain 0 reads "destroy
    // networkId=7 domain=0".
    m_calls.push_back({handle, kind + " " + text});
    m_unanswered.push_back(std::move(reply));
    return handle;
}

// Requests are answered strictly in the order they were made; after a create and a list, the first
// Answer goes to the create. Returns false when nothing is waiting.
bool ScriptedMatchMaker::Answer(bool success, const std::string& info, const MatchInfo& match,
                                const std::vector<MatchInfoSnapshot>& list) {
    if (m_unanswered.empty()) return false;
    Reply reply = std::move(m_unanswered.front());
    m_unanswered.pop_front();
    // The result is captured by value, because the caller's arguments may be gone by the time
    // Update runs the reply.
    m_answered.push_back([reply, success, info, match, list] { reply(success, info, match, list); });
    return true;
}

// The due replies are swapped into a local list first. A callback may thus call Answer without
// disturbing the loop, and what it adds waits for the next Update.
void ScriptedMatchMaker::Update() {
    std::vector<std::function<void()>> due;
    due.swap(m_answered);
    for (auto& run : due) run();
}

MatchRequestHandle ScriptedMatchMaker::CreateMatch(const std::string& matchName, unsigned matchSize,
                                                   bool matchAdvertise, const std::string& matchPassword,
                                                   const std::string& publicClientAddress,
                                                   const std::string& privateClientAddress,
                                                   int eloScoreForMatch, int requestDomain,
                                                   DataResponse callback) {
    // Creation needs a host port: with 0 the request fails with null and is not recorded. When
    // requests are refused, Record returns the null instead.
    if (HostPort() == 0 && !refuseRequests) return nullptr;
    // Flags are written as digits, so an advertised match of size 4 gives "size=4 advertise=1".
    return Record("create",
                  "name=" + matchName + " size=" + std::to_string(matchSize) +
                      " advertise=" + std::to_string(matchAdvertise) + " password=" + matchPassword +
                      " public=" + publicClientAddress + " private=" + privateClientAddress +
                      " elo=" + std::to_string(eloScoreForMatch) + " domain=" + std::to_string(requestDomain),
                  [callback](bool success, const std::string& info, const MatchInfo& match,
                             const std::vector<MatchInfoSnapshot>&) {
                      if (callback) callback(success, info, match);
                  });
}

// Passes on the list part of the answer and drops the match part. The filter and paging values are
// only recorded; the list given to Answer arrives as it is.
MatchRequestHandle ScriptedMatchMaker::ListMatches(int startPageNumber, int resultPageSize,
                                                   const std::string& matchNameFilter,
                                                   bool filterOutPrivateMatchesFromResults,
                                                   int eloScoreTarget, int requestDomain,
                                                   ListResponse callback) {
    return Record("list",
                  "page=" + std::to_string(startPageNumber) + " pageSize=" + std::to_string(resultPageSize) +
                      " filter=" + matchNameFilter +
                      " filterOutPrivate=" + std::to_string(filterOutPrivateMatchesFromResults) +
                      " elo=" + std::to_string(eloScoreTarget) + " domain=" + std::to_string(requestDomain),
                  [callback](bool success, const std::string& info, const MatchInfo&,
                             const std::vector<MatchInfoSnapshot>& list) {
                      if (callback) callback(success, info, list);
                  });
}

// Unlike creation, joining asks for no host port, as a client does not listen. The callback
// receives the match given to Answer, which need not carry the requested id.
MatchRequestHandle ScriptedMatchMaker::JoinMatch(NetworkID netId, const std::string& matchPassword,
                                                 const std::string& publicClientAddress,
                                                 const std::string& privateClientAddress,
                                                 int eloScoreForClient, int requestDomain,
                                                 DataResponse callback) {
    return Record("join",
                  "networkId=" + std::to_string(netId) + " password=" + matchPassword +
                      " public=" + publicClientAddress + " private=" + privateClientAddress + " elo=" +
                      std::to_string(eloScoreForClient) + " domain=" + std::to_string(requestDomain),
                  [callback](bool success, const std::string& info, const MatchInfo& match,
                             const std::vector<MatchInfoSnapshot>&) {
                      if (callback) callback(success, info, match);
                  });
}

// The callback receives only the success flag and the info text; an empty callback is allowed, and
// the request still takes its turn in the queue.
MatchRequestHandle ScriptedMatchMaker::DestroyMatch(NetworkID netId, int requestDomain,
                                                    BasicResponse callback) {
    return Record("destroy",
                  "networkId=" + std::to_string(netId) + " domain=" + std::to_string(requestDomain),
                  [callback](bool success, const std::string& info, const MatchInfo&,
                             const std::vector<MatchInfoSnapshot>&) {
                      if (callback) callback(success, info);
                  });
}

}  // namespace services
