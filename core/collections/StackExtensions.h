#pragma once
// In-place removal from the middle of a stack (std::stack or anything with top, pop, push and empty),
// keeping the other elements in their order.
#include <stack>
#include <utility>

namespace Zendra {

class StackExtensions {
public:
    // Drops the element nearest the top that equals `remValue`; false, with the stack unchanged, when
    // none does.
    template <class Stack>
    static bool Remove(Stack& source, const typename Stack::value_type& remValue) {
        std::stack<typename Stack::value_type> held;
        bool removed = false;
        while (!source.empty()) {
            auto top = std::move(source.top());
            source.pop();
            if (top == remValue) {
                removed = true;
                break;
            }
            held.push(std::move(top));
        }
        while (!held.empty()) {
            source.push(std::move(held.top()));
            held.pop();
        }
        return removed;
    }
};

}  // namespace Zendra
