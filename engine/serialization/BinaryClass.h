#pragma once
// How a record type is written by the binary object serialiser: its class name, its library and its
// members in order, each a field of the record. A serialisable record gives its description from a static
// `binaryClass()`; a type that cannot carry one (an engine type) gets it through a surrogate instead.
//
//     static const engine::BinaryClass<RecordSave>& binaryClass() {
//         static const auto description = engine::BinaryClass<RecordSave>("RecordSave", engine::BinaryNames::GameLibrary)
//             .Member("m_iTotalWin", &RecordSave::m_iTotalWin)
//             .Member("m_iTotalEarnMoney", &RecordSave::m_iTotalEarnMoney);
//         return description;
//     }
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serialization/BinaryFormat.h"
#include "engine/serialization/BinaryReader.h"
#include "engine/serialization/BinaryWriter.h"

namespace engine {

template <class T>
class BinaryClass {
public:
    BinaryClass(std::string_view className, std::string_view libraryName)
        : m_className(className), m_libraryName(libraryName) {}

    // Adds the next member: `name` as written, the field that holds it (bool, 32- or 64-bit signed
    // integer, float, double or std::string).
    template <BinaryScalar M>
    BinaryClass& Member(std::string_view name, M T::*field) {
        m_members.push_back({std::string(name),
                             [field](const T& record) { return ToBinaryValue<M>(record.*field); },
                             [field](T& record, BinaryValue&& value) {
                                 record.*field = FromBinaryValue<M>(std::move(value));
                             }});
        m_layout.emplace_back(std::string(name), BinaryKindOf<M>());
        return *this;
    }

    const std::string& className() const { return m_className; }
    const std::string& libraryName() const { return m_libraryName; }

    // The members of `record` in order, as written.
    std::vector<BinaryMember> Members(const T& record) const {
        std::vector<BinaryMember> members;
        members.reserve(m_members.size());
        for (const Field& field : m_members) members.push_back({field.name, field.get(record)});
        return members;
    }

    bool Write(const T& record, std::vector<std::uint8_t>& out) const {
        return BinaryWriter::WriteObject(m_className, m_libraryName, Members(record), out);
    }

    // Fills `record` from the graph's root; `record` is untouched unless every member was read.
    bool Read(const BinaryGraph& graph, T& record, std::string& error) const {
        std::vector<BinaryValue> values;
        if (!graph.ReadObject(m_className, m_libraryName, m_layout, values, error)) return false;
        Fill(record, std::move(values));
        return true;
    }

    // The same for the graph's object `id`.
    bool ReadAt(const BinaryGraph& graph, std::int32_t id, T& record, std::string& error) const {
        std::vector<BinaryValue> values;
        if (!graph.ReadObjectAt(id, m_className, m_libraryName, m_layout, values, error)) return false;
        Fill(record, std::move(values));
        return true;
    }

private:
    void Fill(T& record, std::vector<BinaryValue>&& values) const {
        T read = record;
        for (std::size_t i = 0; i < m_members.size(); ++i) m_members[i].set(read, std::move(values[i]));
        record = std::move(read);
    }

    struct Field {
        std::string name;
        std::function<BinaryValue(const T&)> get;
        std::function<void(T&, BinaryValue&&)> set;
    };

    std::string m_className;
    std::string m_libraryName;
    std::vector<Field> m_members;
    std::vector<std::pair<std::string, BinaryKind>> m_layout;
};

}  // namespace engine
