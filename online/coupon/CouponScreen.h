#pragma once
// The coupon popup as the scene places it, with its field, buttons and five texts. Every layout number
// and text is here.
namespace engine {
class Entity;
}  // namespace engine

namespace Zendra {

class UICouponBox;

class CouponScreen {
public:
    static constexpr int POPUP_SORT_ORDER = 110;
    static constexpr int CODE_CHARACTER_LIMIT = 32;

    // The popup over the whole `parent`, closed; it opens through UICouponBox::RequestOpen.
    static UICouponBox* PlaceCouponBox(engine::Entity* parent);

private:
    CouponScreen() = delete;
};

}  // namespace Zendra
