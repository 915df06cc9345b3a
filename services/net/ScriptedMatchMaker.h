#pragma once
// The match-making client's double for tests: records every request with its arguments and answers only
// when the test says so; the answer's completion runs at the next Update(), as a real answer would.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "services/net/IMatchMaker.h"

namespace services {

class ScriptedMatchMaker : public IMatchMaker {
public:
    struct Call {
        MatchRequestHandle handle;
        // The request's kind and arguments: "create name=Room size=4 advertise=1 ...".
        std::string text;
    };

    // While set, every request returns no handle.
    bool refuseRequests = false;

    const std::vector<Call>& calls() const { return m_calls; }
    int unansweredCount() const { return static_cast<int>(m_unanswered.size()); }
    // Answers the oldest unanswered request; false when there is none.
    bool Answer(bool success, const std::string& info = "", const MatchInfo& match = {},
                const std::vector<MatchInfoSnapshot>& list = {});

    MatchRequestHandle CreateMatch(const std::string& matchName, unsigned matchSize, bool matchAdvertise,
                                   const std::string& matchPassword, const std::string& publicClientAddress,
                                   const std::string& privateClientAddress, int eloScoreForMatch,
                                   int requestDomain, DataResponse callback) override;
    MatchRequestHandle ListMatches(int startPageNumber, int resultPageSize,
                                   const std::string& matchNameFilter,
                                   bool filterOutPrivateMatchesFromResults, int eloScoreTarget,
                                   int requestDomain, ListResponse callback) override;
    MatchRequestHandle JoinMatch(NetworkID netId, const std::string& matchPassword,
                                 const std::string& publicClientAddress,
                                 const std::string& privateClientAddress, int eloScoreForClient,
                                 int requestDomain, DataResponse callback) override;
    MatchRequestHandle DestroyMatch(NetworkID netId, int requestDomain, BasicResponse callback) override;

    void Update() override;

private:
    using Reply = std::function<void(bool, const std::string&, const MatchInfo&,
                                     const std::vector<MatchInfoSnapshot>&)>;

    MatchRequestHandle Record(const std::string& kind, const std::string& text, Reply reply);

    std::vector<Call> m_calls;
    std::deque<Reply> m_unanswered;
    std::vector<std::function<void()>> m_answered;
    int m_nextNumber = 1;
};

}  // namespace services
