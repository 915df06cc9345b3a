#pragma once
// The binary object serialiser: writes a value as one object graph of the MS-NRBF format and reads it
// back. It carries the shapes the stored records need: a record described by a BinaryClass (its own
// `binaryClass()` or a surrogate from the formatter's selector, which wins), lists (std::vector) of
// bool, int, long, float, double and text, written as the platform's List<T>, and maps (std::map) from
// int, long or text to such a record or scalar, written as its Dictionary<K, V>. Anything else cannot be
// serialised; reading gives the value only when the stream holds exactly the expected shape.
#include <concepts>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/serialization/BinaryClass.h"
#include "engine/serialization/BinaryNames.h"
#include "engine/serialization/BinaryReader.h"
#include "engine/serialization/BinaryWriter.h"
#include "engine/serialization/SurrogateSelector.h"

namespace engine {

template <class T>
concept DescribedRecord = requires {
    { T::binaryClass() } -> std::convertible_to<const BinaryClass<T>&>;
};

template <class T>
struct IsBinaryList : std::false_type {};
template <BinaryScalar E, class A>
struct IsBinaryList<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsBinaryMap : std::false_type {};
template <BinaryScalar K, class V, class C, class A>
    requires(BinaryKindOf<K>() == BinaryKind::Int32 || BinaryKindOf<K>() == BinaryKind::Int64 ||
             BinaryKindOf<K>() == BinaryKind::String)
struct IsBinaryMap<std::map<K, V, C, A>> : std::true_type {};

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
        } else if constexpr (IsBinaryMap<T>::value) {
            if (!WriteMap(value, out)) {
                if (error) *error = "the type " + TypeName<T>() + " is not serialisable";
                return false;
            }
            done = true;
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
        return DeserializeFrom(bytes, value, error);
    }

    // The same for the next graph of `stream`, which is read up to that graph's end and no further.
    template <class T>
    bool Deserialize(std::istream& stream, T& value, std::string* error = nullptr) const {
        return DeserializeFrom(stream, value, error);
    }

private:
    template <class Input, class T>
    bool DeserializeFrom(Input& input, T& value, std::string* error) const {
        std::string reason;
        BinaryGraph graph;
        bool done = BinaryReader::Read(input, graph, reason);
        if (done) {
            // The graph's bytes are bounded, but what they bind to may still not fit in memory.
            try {
                done = Bind(graph, value, reason);
            } catch (const std::bad_alloc&) {
                reason = "not enough memory to read the stream";
                done = false;
            } catch (const std::length_error&) {
                reason = "not enough memory to read the stream";
                done = false;
            }
        }
        if (!done && error) *error = reason;
        return done;
    }

    template <class T>
    bool Bind(const BinaryGraph& graph, T& value, std::string& reason) const {
        if (const BinaryClass<T>* surrogate = Surrogate<T>()) return surrogate->Read(graph, value, reason);
        if constexpr (IsBinaryList<T>::value) {
            using E = typename T::value_type;
            std::vector<BinaryValue> items;
            if (!graph.ReadList(BinaryKindOf<E>(), items, reason)) return false;
            T read;
            read.reserve(items.size());
            for (BinaryValue& item : items) read.push_back(FromBinaryValue<E>(std::move(item)));
            value = std::move(read);
            return true;
        } else if constexpr (IsBinaryMap<T>::value) {
            return ReadMap(graph, value, reason);
        } else if constexpr (DescribedRecord<T>) {
            return T::binaryClass().Read(graph, value, reason);
        } else {
            reason = "the type " + TypeName<T>() + " is not serialisable";
            return false;
        }
    }

    template <class T>
    const BinaryClass<T>* Surrogate() const {
        return m_surrogateSelector ? m_surrogateSelector->GetSurrogate<T>() : nullptr;
    }

    // The description a record is written with: its surrogate, else its own; null for a type with neither.
    template <class T>
    const BinaryClass<T>* ClassOf() const {
        if (const BinaryClass<T>* surrogate = Surrogate<T>()) return surrogate;
        if constexpr (DescribedRecord<T>) return &T::binaryClass();
        return nullptr;
    }

    // False when the map's values cannot be serialised or a text or count is beyond the format's range;
    // `out` is then unchanged.
    template <class M>
    bool WriteMap(const M& map, std::vector<std::uint8_t>& out) const {
        using K = typename M::key_type;
        using V = typename M::mapped_type;
        std::vector<BinaryMapEntry> entries;
        entries.reserve(map.size());
        if constexpr (BinaryScalar<V>) {
            for (const auto& [key, value] : map) entries.push_back({ToBinaryValue<K>(key), ToBinaryValue<V>(value), {}});
            return BinaryWriter::WriteMap(BinaryKindOf<K>(), BinaryKindOf<V>(), nullptr, entries, out);
        } else {
            const BinaryClass<V>* description = ClassOf<V>();
            if (!description) return false;
            for (const auto& [key, value] : map)
                entries.push_back({ToBinaryValue<K>(key), BinaryValue(), description->Members(value)});
            const BinaryRecordClass valueClass{description->className(), description->libraryName()};
            return BinaryWriter::WriteMap(BinaryKindOf<K>(), BinaryKind::Int32, &valueClass, entries, out);
        }
    }

    template <class M>
    bool ReadMap(const BinaryGraph& graph, M& map, std::string& error) const {
        using K = typename M::key_type;
        using V = typename M::mapped_type;
        std::vector<BinaryValue> keys, values;
        std::vector<std::int32_t> ids;
        M read;
        if constexpr (BinaryScalar<V>) {
            const BinaryKind kind = BinaryKindOf<V>();
            if (!graph.ReadMap(BinaryKindOf<K>(), BinaryNames::TypeArgument(kind), &kind, {}, {}, keys, values, ids, error))
                return false;
            for (std::size_t i = 0; i < keys.size(); ++i)
                read.emplace(FromBinaryValue<K>(std::move(keys[i])), FromBinaryValue<V>(std::move(values[i])));
        } else {
            const BinaryClass<V>* description = ClassOf<V>();
            if (!description) {
                error = "the type " + TypeName<V>() + " is not serialisable";
                return false;
            }
            const std::string valueType = BinaryNames::TypeArgument(description->className(), description->libraryName());
            if (!graph.ReadMap(BinaryKindOf<K>(), valueType, nullptr, description->className(),
                               description->libraryName(), keys, values, ids, error))
                return false;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                V record{};
                if (!description->ReadAt(graph, ids[i], record, error)) return false;
                read.emplace(FromBinaryValue<K>(std::move(keys[i])), std::move(record));
            }
        }
        map = std::move(read);
        return true;
    }

    std::shared_ptr<SurrogateSelector> m_surrogateSelector;
};

}  // namespace engine
