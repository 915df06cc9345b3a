#pragma once
// The match-making client over HTTP: each request is a form POST to the service (tools/matchmaker) on a
// worker thread; Update() on the main thread reads the finished ones and runs their completions.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/net/IMatchMaker.h"

namespace engine {
class WebRequest;
}

namespace services {

class HttpMatchMaker : public IMatchMaker {
public:
    // `baseAddress` as "http://127.0.0.1:7780"; every request gives up after `timeoutSeconds`.
    HttpMatchMaker(std::string baseAddress, double timeoutSeconds);
    ~HttpMatchMaker() override;
    HttpMatchMaker(const HttpMatchMaker&) = delete;
    HttpMatchMaker& operator=(const HttpMatchMaker&) = delete;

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

    const std::string& baseAddress() const { return m_baseAddress; }

private:
    // Reads the answer: success, the info text (the service's error, or the transfer's), the body.
    using Answer = std::function<void(bool success, const std::string& info, const std::string& body)>;
    struct Pending {
        MatchRequestHandle handle;
        std::shared_ptr<engine::WebRequest> request;
        Answer answer;
    };

    MatchRequestHandle Post(const std::string& kind,
                            const std::vector<std::pair<std::string, std::string>>& fields, Answer answer);

    std::string m_baseAddress;
    double m_timeoutSeconds;
    int m_nextNumber = 1;
    std::vector<Pending> m_pending;
};

}  // namespace services
