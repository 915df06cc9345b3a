#pragma once
// The match-making service's client: create, list, join and destroy matches. Each request gives its handle
// at once (none when it cannot start) and its completion later, always from Update(), which the owner
// calls once a frame on the main thread. Destroying the client drops what is still pending: those
// completions never run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/net/MatchInfo.h"

namespace services {

class MatchRequest {
public:
    MatchRequest(int number, std::string kind) : m_number(number), m_kind(std::move(kind)) {}
    int number() const { return m_number; }
    const std::string& kind() const { return m_kind; }
    // "MatchRequest#3(create)", for log lines.
    std::string ToString() const { return "MatchRequest#" + std::to_string(m_number) + "(" + m_kind + ")"; }

private:
    int m_number;
    std::string m_kind;
};

using MatchRequestHandle = std::shared_ptr<MatchRequest>;

class IMatchMaker {
public:
    using DataResponse = std::function<void(bool success, const std::string& extendedInfo, const MatchInfo&)>;
    using ListResponse = std::function<void(bool success, const std::string& extendedInfo,
                                            const std::vector<MatchInfoSnapshot>&)>;
    using BasicResponse = std::function<void(bool success, const std::string& extendedInfo)>;

    virtual ~IMatchMaker() = default;

    virtual MatchRequestHandle CreateMatch(const std::string& matchName, unsigned matchSize,
                                           bool matchAdvertise, const std::string& matchPassword,
                                           const std::string& publicClientAddress,
                                           const std::string& privateClientAddress, int eloScoreForMatch,
                                           int requestDomain, DataResponse callback) = 0;
    virtual MatchRequestHandle ListMatches(int startPageNumber, int resultPageSize,
                                           const std::string& matchNameFilter,
                                           bool filterOutPrivateMatchesFromResults, int eloScoreTarget,
                                           int requestDomain, ListResponse callback) = 0;
    virtual MatchRequestHandle JoinMatch(NetworkID netId, const std::string& matchPassword,
                                         const std::string& publicClientAddress,
                                         const std::string& privateClientAddress, int eloScoreForClient,
                                         int requestDomain, DataResponse callback) = 0;
    virtual MatchRequestHandle DestroyMatch(NetworkID netId, int requestDomain, BasicResponse callback) = 0;

    virtual void Update() = 0;

    // The port the host will listen on, asked when a match is created (0: none, the create cannot start).
    void SetHostPortSource(std::function<std::uint16_t()> source) { m_hostPort = std::move(source); }

protected:
    std::uint16_t HostPort() const { return m_hostPort ? m_hostPort() : 0; }

private:
    std::function<std::uint16_t()> m_hostPort;
};

}  // namespace services
