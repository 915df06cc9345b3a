#pragma once
// Lets a walk over an object's handlers notice that one of them destroyed the object (a pile replaced
// when its score changes, a component destroyed at once): the object holds an `AliveToken`, each walk a
// `Watch` on its own stack, and the token's destructor marks every watch still open. Costs no
// allocation, so a notification stays as cheap as without it. One thread at a time per token.
namespace Zendra {

class AliveToken {
public:
    class Watch;

    AliveToken() = default;
    // A copy belongs to another object: the walks in progress over the original are not its own.
    AliveToken(const AliveToken&) noexcept {}
    AliveToken& operator=(const AliveToken&) noexcept { return *this; }
    ~AliveToken();

private:
    Watch* m_watches = nullptr;
};

// One walk's view of its object's token. Watches nest in last-in-first-out order, as calls do.
class AliveToken::Watch {
public:
    explicit Watch(AliveToken& token) noexcept : m_token(&token), m_outer(token.m_watches) {
        token.m_watches = this;
    }
    ~Watch() {
        if (m_token) m_token->m_watches = m_outer;
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // False once the object that holds the token has been destroyed.
    bool alive() const noexcept { return m_token != nullptr; }

private:
    friend class AliveToken;
    AliveToken* m_token;
    Watch* m_outer;
};

inline AliveToken::~AliveToken() {
    for (Watch* watch = m_watches; watch; watch = watch->m_outer) watch->m_token = nullptr;
}

}  // namespace Zendra
