/*
 * Builds the game's popups on the canvas and hands the general ones to UIPopupManager. Place first
 * lets QuestionPopups and MoneyPopups add theirs, then creates the manager and fills its slots
 * with popups made by Build. Build lays out one popup from the PopupLayout pieces, stores its
 * references and connects its buttons and the back key to the popup's own click handlers.
 */
#include "screens/game/popups/GamePopups.h"

#include <type_traits>

#include "engine/Entity.h"
#include "screens/framework/focus/UIFocusObject.h"
#include "screens/game/money/MoneyPopups.h"
#include "screens/game/popups/PopupLayout.h"
#include "screens/game/popups/UIPopupManager.h"
#include "screens/game/questions/QuestionPopups.h"

namespace Moonfield::GamePopups {

namespace {

namespace L = PopupLayout;

constexpr const char* OK_CAPTION = "확인";
constexpr const char* YES_CAPTION = "예";
constexpr const char* NO_CAPTION = "아니오";

// P decides the shape: a type derived from UIPopupYesNo gets two buttons, the others one OK
// button. The component goes on the active holder, while texts and buttons sit under the hidden
// root.
template <class P>
P* Build(const char* name, engine::Entity* parent, bool bMoney) {
    engine::Entity *root = nullptr, *panel = nullptr;
    engine::Entity* holder = L::Holder(name, parent, &root, &panel);
    auto* popup = holder->AddComponent<P>();
    popup->m_szName = name;
    popup->m_objRoot = root;
    popup->m_txtTitle = L::Text("Title", panel, L::TEXT, L::TITLE_Y, L::TITLE_FONT, L::TEXT_COLOR);
    popup->m_txtMessage = L::Text("Message", panel, L::MESSAGE, L::MESSAGE_Y, L::TEXT_FONT, L::TEXT_COLOR);
    // The money label is compiled only for types that derive from UIPopupOkMoney, since the field
    // is theirs; for other types bMoney has no effect.
    if constexpr (std::is_base_of_v<UIPopupOkMoney, P>) {
        if (bMoney)
            popup->m_txtMoney = L::Text("Money", panel, L::TEXT, L::MONEY_Y, L::TITLE_FONT, L::MONEY_COLOR);
    }
    // The back key on an open popup answers as its last button does: no, or OK.
    root->AddComponent<Zendra::UIFocusObject>()->onEscapeKey().AddListener([ref = engine::Ref<P>(popup)] {
        // The listener holds a Ref instead of the raw pointer, so a key press after the popup is
        // destroyed does nothing.
        if (!ref) return;
        if constexpr (std::is_base_of_v<UIPopupYesNo, P>)
            ref->OnClickNo();
        else
            ref->OnClickOk();
    });
    // Yes shares OnClickOk with the one-button popups, and only No has a handler of its own. With
    // centres at -140 and 140 and a width of 220, the two buttons leave a gap of 60.
    if constexpr (std::is_base_of_v<UIPopupYesNo, P>) {
        L::MakeButton("ButtonYes", panel, {-L::BUTTON_X, L::BUTTON_Y}, L::YES_COLOR, YES_CAPTION)
            ->onClick()
            .AddListener([ref = engine::Ref<P>(popup)] {
                if (ref) ref->OnClickOk();
            });
        L::MakeButton("ButtonNo", panel, {L::BUTTON_X, L::BUTTON_Y}, L::NO_COLOR, NO_CAPTION)
            ->onClick()
            .AddListener([ref = engine::Ref<P>(popup)] {
                if (ref) ref->OnClickNo();
            });
    } else {
        L::MakeButton("ButtonOk", panel, {0, L::BUTTON_Y}, L::YES_COLOR, OK_CAPTION)
            ->onClick()
            .AddListener([ref = engine::Ref<P>(popup)] {
                if (ref) ref->OnClickOk();
            });
    }
    return popup;
}

}  // namespace

void Place(engine::Entity* canvas) {
    // Without a canvas nothing is built, not even the manager.
    if (!canvas) return;
    QuestionPopups::Place(canvas);
    MoneyPopups::Place(canvas);
    engine::Entity* holder = engine::Entity::Create("UIPopupManager", canvas);
    auto* router = holder->AddComponent<UIPopupManager>();
    // Two separate popups of the same type, so the manager can address the special one apart from
    // the ordinary one.
    router->m_uiPopupOkMoney = Build<UIPopupOkMoney>("UIPopupOkMoney", canvas, true);
    router->m_uiSpecialPopupOkMoney = Build<UIPopupOkMoney>("UIPopupSpecialOkMoney", canvas, true);
    router->m_uiPopupOk = Build<UIPopupOk>("UIPopupOk", canvas, false);
    router->m_uiPopupYesNo = Build<UIPopupYesNo>("UIPopupYesNo", canvas, false);
}

}  // namespace Moonfield::GamePopups
