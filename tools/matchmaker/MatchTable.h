#pragma once
// The match-making service's table of matches: create, list by pages, join, destroy. A match is listed
// only when advertised; one with a password is private and left out of a list that asks so.
#include <cstdint>
#include <string>
#include <vector>

namespace matchmaker {

struct Match {
    std::uint64_t networkId = 0;
    std::string name;
    int maxSize = 0;
    int currentSize = 0;
    bool advertise = true;
    std::string password;
    int domain = 0;
    // Where the host listens.
    std::string address;
    int port = 0;

    bool isPrivate() const { return !password.empty(); }
};

class MatchTable {
public:
    static constexpr std::size_t MAX_MATCHES = 1024;
    static constexpr int MAX_PAGE_SIZE = 100;

    // The new match's id, or 0 with `error` set.
    std::uint64_t Create(Match match, std::string& error);
    // Page `page` (from 0) of `pageSize` matches of the domain, oldest first.
    std::vector<Match> List(int page, int pageSize, const std::string& nameFilter, bool filterOutPrivate,
                            int domain, std::string& error) const;
    // Takes one place in the match; false with `error` set.
    bool Join(std::uint64_t networkId, const std::string& password, int domain, Match& joined,
              std::string& error);
    bool Destroy(std::uint64_t networkId, int domain, std::string& error);

private:
    std::vector<Match> m_matches;
    std::uint64_t m_nextId = 1;
};

}  // namespace matchmaker
