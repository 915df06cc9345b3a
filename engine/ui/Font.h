#pragma once
// A font asset, named by its resource path. Labels share fonts by handle, so two labels have the same
// font when they hold the same object.
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Font {
public:
    explicit Font(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }

    static std::shared_ptr<const Font> Create(std::string name) {
        return std::make_shared<const Font>(std::move(name));
    }

private:
    std::string m_name;
};

}  // namespace engine
