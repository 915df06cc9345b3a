#pragma once
// One asset read from a bundle or from the game's data: an engine object (so memory scopes can track
// it) holding the asset's path and bytes. The kinds below it give typed views of those bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class ContentAsset : public Object {
public:
    ContentAsset(std::string path, std::vector<std::uint8_t> bytes)
        : m_path(std::move(path)), m_bytes(std::move(bytes)) {}

    // The asset's path inside its bundle (or data folder).
    std::string name() const override { return m_path; }
    const std::string& path() const { return m_path; }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

    // A template asset for a path ending in ".template" (when its text names a template), a text asset
    // for every other path.
    static std::unique_ptr<ContentAsset> Create(std::string path, std::vector<std::uint8_t> bytes);

private:
    std::string m_path;
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace engine
