#pragma once
// In-place removal from the middle of a first-in-first-out queue (std::queue or anything with front,
// pop, push, size and empty). Elements are taken off the head and put back at the tail, so the ones
// that stay keep their order once an operation completes.
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace Zendra {

class QueueExtensions {
public:
    // Takes the head and appends it at the tail; an empty queue throws std::out_of_range.
    template <class Queue>
    static void MoveHeadToTail(Queue& source) {
        if (source.empty()) throw std::out_of_range("Queue empty.");
        auto head = std::move(source.front());
        source.pop();
        source.push(std::move(head));
    }

    // Drops the first element equal to `remValue`; later equal elements stay.
    template <class Queue>
    static bool Remove(Queue& source, const typename Queue::value_type& remValue) {
        bool removed = false;
        for (std::size_t steps = source.size(); steps > 0; --steps) {
            auto head = std::move(source.front());
            source.pop();
            if (!removed && head == remValue)
                removed = true;
            else
                source.push(std::move(head));
        }
        return removed;
    }

    // Drops the element at `index` (0 is the head); an index outside the queue does nothing.
    template <class Queue>
    static void RemoveAt(Queue& queue, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= queue.size()) return;
        for (int i = 0; i < index; ++i) MoveHeadToTail(queue);
        queue.pop();
        for (std::size_t i = queue.size() - static_cast<std::size_t>(index); i > 0; --i)
            MoveHeadToTail(queue);
    }

    // Drops every element equal to one of `remValues` (any container with begin and end).
    template <class Queue, class Values>
    static void RemoveRange(Queue& source, const Values& remValues) {
        for (std::size_t steps = source.size(); steps > 0; --steps) {
            auto head = std::move(source.front());
            source.pop();
            bool drop = false;
            for (const auto& value : remValues)
                if (head == value) {
                    drop = true;
                    break;
                }
            if (!drop) source.push(std::move(head));
        }
    }
};

}  // namespace Zendra
