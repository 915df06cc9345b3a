/*
 * Answers look-ups by sprite name, keeping painters apart from picture bytes; for bytes the first
 * place that knows the name decides the result, even an empty one.
 */
#include "engine/render/SpriteBook.h"

#include <fstream>
#include <iterator>

#include "engine/content/ContentResources.h"

namespace engine {

SpriteBook::SpriteBook() : m_source(&SpriteBook::BuiltIn) {}

std::vector<std::uint8_t> SpriteBook::BuiltIn(const std::string& name) {
    std::unique_ptr<ContentAsset> asset = ContentResources::Load(name);
    return asset ? asset->bytes() : std::vector<std::uint8_t>{};
}

const SpriteBook::Paint& SpriteBook::Find(const std::string& name) const {
    // Static, so the reference returned for an unknown name stays valid.
    static const Paint none;
    auto found = m_paints.find(name);
    return found != m_paints.end() ? found->second.paint : none;
}

const SpriteBook::Painted* SpriteBook::FindPainted(const std::string& name) const {
    auto found = m_paints.find(name);
    // An entry registered with an empty paint counts as not painted.
    return found != m_paints.end() && found->second.paint ? &found->second : nullptr;
}

std::vector<std::uint8_t> SpriteBook::FileBytes(const std::string& name, std::string& where) const {
    if (auto bytes = m_bytes.find(name); bytes != m_bytes.end()) {
        where = "the bytes registered for '" + name + "'";
        return *bytes->second;
    }
    // A registered path settles the name: if the file cannot be opened the stream yields no bytes,
    // and the source is not asked.
    if (auto file = m_files.find(name); file != m_files.end()) {
        where = "the file '" + file->second + "'";
        std::ifstream in(file->second, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    where = "the content named '" + name + "'";
    return m_source ? m_source(name) : std::vector<std::uint8_t>{};
}

}  // namespace engine
