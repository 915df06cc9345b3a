#pragma once
// The binary object serialiser: writes a value as one object graph of the MS-NRBF format and reads it
// back. It carries the shapes the stored records need: a record described by a BinaryClass (its own
// `binaryClass()` or a surrogate from the formatter's selector, which wins), and lists (std::vector) of
// bool, int, long, float, double and text, written as the platform's List<T>. Anything else cannot be
// serialised; reading gives the value only when the stream holds exactly the expected shape.
#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/BinaryClass.h"
#include "engine/BinaryReader.h"
#include "engine/BinaryWriter.h"
#include "engine/Object.h"
#include "engine/SurrogateSelector.h"

namespace engine {

template <class T>
concept DescribedRecord = requires {
    { T::binaryClass() } -> std::convertible_to<const BinaryClass<T>&>;
};

template <class T>
struct IsBinaryList : std::false_type {};
template <BinaryScalar E, class A>
struct IsBinaryList<std::vector<E, A>> : std::true_type {};

class BinaryFormatter {
public:
    BinaryFormatter() = default;
    explicit BinaryFormatter(std::shared_ptr<SurrogateSelector> selector) : m_surrogateSelector(std::move(selector)) {}

    const std::shared_ptr<SurrogateSelector>& surrogateSelector() const { return m_surrogateSelector; }
    void setSurrogateSelector(std::shared_ptr<SurrogateSelector> selector) { m_surrogateSelector = std::move(selector); }

    // The graph of `value` into `out`. False, with the reason in `error` when given, for a value that
    // cannot be serialised; `out` is then unchanged.
    template <class T>
    bool Serialize(const T& value, std::vector<std::uint8_t>& out, std::string* error = nullptr) const {
        bool done = false;
        if (const BinaryClass<T>* surrogate = Surrogate<T>()) {
            done = surrogate->Write(value, out);
        } else if constexpr (IsBinaryList<T>::value) {
            using E = typename T::value_type;
            std::vector<BinaryValue> items;
            items.reserve(value.size());
            for (const E& item : value) items.push_back(ToBinaryValue<E>(item));
            done = BinaryWriter::WriteList(BinaryKindOf<E>(), items, out);
        } else if constexpr (DescribedRecord<T>) {
            done = T::binaryClass().Write(value, out);
        } else {
            if (error) *error = "the type " + TypeName<T>() + " is not serialisable";
            return false;
        }
        if (!done && error) *error = "a text or a count is too large for the format";
        return done;
    }

    // Reads one graph from `bytes` into `value`. False, with the reason in `error` when given, for
    // anything but the expected shape; `value` is then unchanged.
    template <class T>
    bool Deserialize(std::span<const std::uint8_t> bytes, T& value, std::string* error = nullptr) const {
        std::string reason;
        BinaryGraph graph;
        bool done = BinaryReader::Read(bytes, graph, reason);
        if (done) {
            if (const BinaryClass<T>* surrogate = Surrogate<T>()) {
                done = surrogate->Read(graph, value, reason);
            } else if constexpr (IsBinaryList<T>::value) {
                using E = typename T::value_type;
                std::vector<BinaryValue> items;
                done = graph.ReadList(BinaryKindOf<E>(), items, reason);
                if (done) {
                    T read;
                    read.reserve(items.size());
                    for (BinaryValue& item : items) read.push_back(FromBinaryValue<E>(std::move(item)));
                    value = std::move(read);
                }
            } else if constexpr (DescribedRecord<T>) {
                done = T::binaryClass().Read(graph, value, reason);
            } else {
                reason = "the type " + TypeName<T>() + " is not serialisable";
                done = false;
            }
        }
        if (!done && error) *error = reason;
        return done;
    }

private:
    template <class T>
    const BinaryClass<T>* Surrogate() const {
        return m_surrogateSelector ? m_surrogateSelector->GetSurrogate<T>() : nullptr;
    }

    std::shared_ptr<SurrogateSelector> m_surrogateSelector;
};

}  // namespace engine
