#pragma once
// What a scoring rule and its result have in common: the rule's name and its points.
#include <string>

namespace Moonfield {

class ICombination {
public:
    virtual ~ICombination() = default;
    virtual const std::string& name() const = 0;
    virtual int score() const = 0;
};

}  // namespace Moonfield
