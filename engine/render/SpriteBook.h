#pragma once
// Where the renderer finds the picture of a sprite name: a painter registered in code (drawn once into a
// picture at each size it is shown at, then reused), a picture file (PNG) registered by path or by its
// bytes, or else the image source, which looks the name up in the content (by default the data folder's
// resources; the game points it at its named-asset registry and bundles).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Painter;

class SpriteBook {
public:
    // Paints the sprite into a rectangle, every colour multiplied by the tint. A cached painter is called
    // with a white tint; the picture is tinted as it is drawn.
    using Paint = std::function<void(Painter&, const Rect& rect, const Color& tint)>;
    // The bytes of a picture file for a sprite name; empty when the content has none.
    using Source = std::function<std::vector<std::uint8_t>(const std::string& name)>;

    struct Painted {
        Paint paint;
        // Painted instead while the sprite is drawn see-through, then drawn opaque (a card's back shows its
        // lattice over the face); empty: the paint, faded.
        Paint faded;
        // The picture reaches this fraction of the rectangle's size beyond each edge (a tag that sticks out).
        float overhang = 0;
    };

    SpriteBook();

    // The data folder's resource of the name (a path without its extension), the source at first.
    static std::vector<std::uint8_t> BuiltIn(const std::string& name);

    void Register(const std::string& name, Paint paint, Paint faded = {}, float overhang = 0) {
        m_paints[name] = {std::move(paint), std::move(faded), overhang};
        ++m_version;
    }
    // A picture file for the name, read when first drawn.
    void RegisterFile(const std::string& name, std::string path) {
        m_files[name] = std::move(path);
        ++m_version;
    }
    void RegisterBytes(const std::string& name, std::vector<std::uint8_t> bytes) {
        m_bytes[name] = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
        ++m_version;
    }
    void setSource(Source source) {
        m_source = std::move(source);
        ++m_version;
    }
    // Counts the registrations, so a drawing can tell that a picture may have changed.
    int version() const { return m_version; }

    // The painter of a name; empty for a name nobody paints.
    const Paint& Find(const std::string& name) const;
    const Painted* FindPainted(const std::string& name) const;
    // The bytes of the picture file of a name that is not painted: registered bytes, a registered file,
    // else what the source finds; empty with `where` naming what was tried.
    std::vector<std::uint8_t> FileBytes(const std::string& name, std::string& where) const;

private:
    std::unordered_map<std::string, Painted> m_paints;
    std::unordered_map<std::string, std::string> m_files;
    std::unordered_map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> m_bytes;
    Source m_source;
    int m_version = 0;
};

}  // namespace engine
