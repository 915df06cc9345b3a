#include "tools/matchmaker/MatchTable.h"

#include <algorithm>

namespace matchmaker {

std::uint64_t MatchTable::Create(Match match, std::string& error) {
    if (match.maxSize < 2) {
        error = "a match needs room for at least 2 players, not " + std::to_string(match.maxSize);
        return 0;
    }
    if (match.port <= 0 || match.port > 65535) {
        error = "the host's port " + std::to_string(match.port) + " is not a port";
        return 0;
    }
    if (m_matches.size() >= MAX_MATCHES) {
        error = "the service holds " + std::to_string(MAX_MATCHES) + " matches already";
        return 0;
    }
    match.networkId = m_nextId++;
    match.currentSize = 1;
    m_matches.push_back(std::move(match));
    return m_matches.back().networkId;
}

std::vector<Match> MatchTable::List(int page, int pageSize, const std::string& nameFilter,
                                    bool filterOutPrivate, int domain, std::string& error) const {
    if (page < 0 || pageSize < 1 || pageSize > MAX_PAGE_SIZE) {
        error = "page " + std::to_string(page) + " of size " + std::to_string(pageSize) + " is out of range";
        return {};
    }
    std::vector<Match> listed;
    std::size_t skip = static_cast<std::size_t>(page) * static_cast<std::size_t>(pageSize);
    for (const Match& match : m_matches) {
        if (!match.advertise || match.domain != domain) continue;
        if (filterOutPrivate && match.isPrivate()) continue;
        if (!nameFilter.empty() && match.name.find(nameFilter) == std::string::npos) continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        listed.push_back(match);
        if (static_cast<int>(listed.size()) == pageSize) break;
    }
    return listed;
}

bool MatchTable::Join(std::uint64_t networkId, const std::string& password, int domain, Match& joined,
                      std::string& error) {
    auto match = std::find_if(m_matches.begin(), m_matches.end(),
                              [&](const Match& m) { return m.networkId == networkId && m.domain == domain; });
    if (match == m_matches.end()) {
        error = "no match " + std::to_string(networkId);
        return false;
    }
    if (match->password != password) {
        error = "wrong password for the match " + std::to_string(networkId);
        return false;
    }
    if (match->currentSize >= match->maxSize) {
        error = "the match " + std::to_string(networkId) + " is full";
        return false;
    }
    ++match->currentSize;
    joined = *match;
    return true;
}

bool MatchTable::Destroy(std::uint64_t networkId, int domain, std::string& error) {
    const auto before = m_matches.size();
    std::erase_if(m_matches, [&](const Match& m) { return m.networkId == networkId && m.domain == domain; });
    if (m_matches.size() == before) {
        error = "no match " + std::to_string(networkId);
        return false;
    }
    return true;
}

}  // namespace matchmaker
