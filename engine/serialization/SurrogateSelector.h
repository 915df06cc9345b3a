#pragma once
// The surrogates a binary formatter uses: for a type registered here the formatter writes and reads the
// registered description instead of the type's own (or in place of one the type does not have).
#include <typeindex>
#include <unordered_map>

#include "engine/serialization/BinaryClass.h"

namespace engine {

class SurrogateSelector {
public:
    // `surrogate` must outlive the selector (descriptions are static objects); a later one for the same
    // type replaces the earlier.
    template <class T>
    void AddSurrogate(const BinaryClass<T>& surrogate) {
        m_surrogates[std::type_index(typeid(T))] = &surrogate;
    }

    template <class T>
    const BinaryClass<T>* GetSurrogate() const {
        auto found = m_surrogates.find(std::type_index(typeid(T)));
        return found == m_surrogates.end() ? nullptr : static_cast<const BinaryClass<T>*>(found->second);
    }

private:
    std::unordered_map<std::type_index, const void*> m_surrogates;
};

}  // namespace engine
