/*
 * Builds the prize event's widgets in code and hands them to a PrizeManager. Place makes one
 * holder entity, hangs the notice, the winner form and the toast under it, hides all three, and
 * only then adds the manager to the holder. After that it fills the manager's references and
 * connects the button clicks to its methods. Small helpers make the repeated pieces; text entered
 * in the form passes through a listener that cleans it with PrizeManager::CleanTyped.
 */
#include "online/prize/PrizeScreen.h"

#include <cstddef>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "online/prize/PrizeManager.h"
#include "online/prize/PrizeNoti.h"
#include "screens/framework/popups/PopupParts.h"

namespace Zendra {

namespace {

using engine::Color;
using engine::Entity;
using engine::SceneAction;
using engine::Vector2;
using namespace PopupParts;

namespace Layout {
constexpr int TITLE_FONT = 34;
constexpr int MESSAGE_FONT = 26;
constexpr int EXPLANATION_FONT = 21;
constexpr int BUTTON_FONT = 28;
constexpr Color PICTURE_BACK{0.85f, 0.82f, 0.75f, 1};
constexpr Vector2 BUTTON{240, 76};
// Used with both signs for a pair of buttons: at a width of 240 they span 20 to 260 on either
// side, which leaves a gap of 40 in the middle.
constexpr float BUTTON_X = 140;

// The notice.
constexpr Vector2 NOTICE_PANEL{620, 1000};
// Positions are centres measured from the panel's middle, up being positive. The title covers 408
// to 472 below the panel's top edge at 500, and the picture 390 down to -50, so changing one
// height means checking its neighbours.
constexpr Vector2 NOTICE_TITLE{580, 64};
constexpr float NOTICE_TITLE_Y = 440;
constexpr Vector2 NOTICE_PICTURE{560, 440};
constexpr float NOTICE_PICTURE_Y = 170;
constexpr Vector2 NOTICE_MESSAGE{560, 90};
constexpr float NOTICE_MESSAGE_Y = -115;
constexpr Vector2 NOTICE_EXPLANATION{560, 130};
constexpr float NOTICE_EXPLANATION_Y = -230;
constexpr float NOTICE_BUTTON_Y = -410;

// The winner form.
constexpr Vector2 WINNER_PANEL{620, 1100};
constexpr Vector2 WINNER_TITLE{580, 64};
constexpr float WINNER_TITLE_Y = 495;
constexpr Vector2 WINNER_PICTURE{300, 240};
constexpr float WINNER_PICTURE_Y = 330;
constexpr Vector2 WINNER_MESSAGE{560, 70};
constexpr float WINNER_MESSAGE_Y = 170;
constexpr Vector2 WINNER_EXPLANATION{560, 70};
// Touches the message above without a gap: the message ends at 170 - 35 = 135 and this one starts
// at 100 + 35 = 135.
constexpr float WINNER_EXPLANATION_Y = 100;
constexpr Vector2 FIELD{520, 64};
constexpr float FIRST_FIELD_Y = 20;
// With fields 64 high this leaves 18 between rows. The three rows sit at 20, -62 and -144, so the
// last ends at -176, above the agreement row that begins at -222.
constexpr float FIELD_STEP = 82;
constexpr Color FIELD_BACK{1, 1, 1, 1};
constexpr Color PLACEHOLDER_COLOR{0.55f, 0.55f, 0.55f, 1};
constexpr float FIELD_TEXT_INSET = 16;
constexpr float AGREE_Y = -250;
constexpr Vector2 CHECK_BOX{56, 56};
// Puts the box's left edge at -232 - 28 = -260, in line with the fields. The label then covers
// -190 to 70 and the terms button 100 to 270, inside the panel's half width of 310.
constexpr float CHECK_BOX_X = -232;
constexpr Color CHECK_EMPTY{1, 1, 1, 1};
constexpr Color CHECK_OK{0.2f, 0.62f, 0.32f, 1};
constexpr Vector2 AGREE_LABEL{260, 56};
constexpr float AGREE_LABEL_X = -60;
constexpr Vector2 TERMS{170, 56};
constexpr float TERMS_X = 185;
constexpr float WINNER_BUTTON_Y = -450;

// The toast, near the bottom of the screen.
constexpr Vector2 TOAST{660, 90};
constexpr float TOAST_Y = -500;
constexpr Color TOAST_BACK{0, 0, 0, 0.75f};
constexpr int TOAST_FONT = 23;

// Captions; they go through the text table, and a caption without an entry shows as written.
constexpr const char* CLOSE = "닫기";
constexpr const char* NAME_HINT = "이름";
constexpr const char* PHONE_HINT = "전화번호";
constexpr const char* EMAIL_HINT = "이메일 주소";
constexpr const char* AGREE = "약관에 동의합니다";
constexpr const char* TERMS_TEXT = "약관 보기";
constexpr const char* CONFIRM = "확인";
constexpr const char* REJECT = "받지 않기";
}  // namespace Layout

// The image starts disabled because there is no picture to draw yet; without that a plain white
// rectangle would show. It takes no raycasts, as it is not a control.
engine::Image* Picture(Entity* panel, Vector2 size, float y) {
    auto* image = Centred("Picture", panel, size, {0, y})->AddComponent<engine::Image>();
    image->setColor({1, 1, 1, 1});
    image->setRaycastTarget(false);
    image->setEnabled(false);
    return image;
}

// For texts that may run longer than one line; wrapping keeps them within the given width.
engine::Label* WrappedText(const char* name, Entity* panel, Vector2 size, float y, int fontSize) {
    engine::Label* label = Text(name, panel, size, {0, y}, fontSize);
    label->setWrap(true);
    return label;
}

// A text field with its placeholder, capped at `maxLength` characters; what is set into it (a paste) is
// kept free of control characters as what is typed is.
engine::InputField* Field(const char* name, Entity* panel, int row, const char* hint, std::size_t maxLength) {
    // Row 0 is the top one and higher rows go down.
    Entity* made = Centred(name, panel, Layout::FIELD, {0, Layout::FIRST_FIELD_Y - Layout::FIELD_STEP * row});
    made->AddComponent<engine::Image>()->setColor(Layout::FIELD_BACK);
    auto* field = made->AddComponent<engine::InputField>();
    // The inset is taken off both sides, 520 - 2 * 16 = 488. Text and placeholder share this box
    // and alignment, so typed text begins where the hint stood.
    const Vector2 inner{Layout::FIELD.x - 2 * Layout::FIELD_TEXT_INSET, Layout::FIELD.y};
    engine::Label* text = Text("Text", made, inner, {0, 0}, Layout::MESSAGE_FONT);
    text->setAlignment(engine::TextAnchor::MiddleLeft);
    engine::Label* placeholder =
        Text("Placeholder", made, inner, {0, 0}, Layout::MESSAGE_FONT, Layout::PLACEHOLDER_COLOR);
    placeholder->setAlignment(engine::TextAnchor::MiddleLeft);
    placeholder->setText(hint);
    field->setTextComponent(text);
    field->setPlaceholder(placeholder->entity());
    field->setCharacterLimit(static_cast<int>(maxLength));
    // The listener holds a reference it can test, not the bare pointer, since it may outlive the
    // field.
    const engine::Ref<engine::InputField> ref(field);
    field->onValueChanged().AddPlacedListener([ref, maxLength](const std::string& value) {
        const std::string clean = PrizeManager::CleanTyped(value, maxLength);
        // Writes back only when cleaning changed something, so ordinary typing is left alone. A
        // pasted "Kim", tab, "Lee" becomes "KimLee". Setting it without notification keeps this
        // listener from being triggered by its own correction.
        if (ref && clean != value) ref->SetTextWithoutNotify(clean);
    });
    return field;
}

// Takes a member function without arguments, which lets every button of the event be connected in
// one line. The manager must already exist, so this is called only at the end of Place.
engine::Button* Wired(engine::Button* button, PrizeManager* manager, void (PrizeManager::*onClick)()) {
    button->onClick().AddPlacedListener(SceneAction<>::Member(manager, onClick));
    return button;
}

// Carries the notice's parts from BuildNotice to Place, because the manager that receives them is
// not yet created.
struct Notice {
    Entity* root;
    engine::Image* picture;
    engine::Label *title, *message, *explanation;
    engine::Button *event, *close;
};

Notice BuildNotice(Entity* parent) {
    Entity* panel = nullptr;
    Notice notice{};
    // The root is what gets shown and hidden, while the content goes into the panel that PopupRoot
    // passes back through its last argument.
    notice.root =
        PopupRoot("PrizeNotice", parent, PrizeScreen::POPUP_SORT_ORDER, Layout::NOTICE_PANEL, &panel);
    notice.title =
        Text("Title", panel, Layout::NOTICE_TITLE, {0, Layout::NOTICE_TITLE_Y}, Layout::TITLE_FONT);
    // Has the same size and place as the picture, so the area is filled with a plain colour while
    // the picture is disabled.
    Centred("PictureBack", panel, Layout::NOTICE_PICTURE, {0, Layout::NOTICE_PICTURE_Y})
        ->AddComponent<engine::Image>()
        ->setColor(Layout::PICTURE_BACK);
    notice.picture = Picture(panel, Layout::NOTICE_PICTURE, Layout::NOTICE_PICTURE_Y);
    notice.message =
        WrappedText("Message", panel, Layout::NOTICE_MESSAGE, Layout::NOTICE_MESSAGE_Y, Layout::MESSAGE_FONT);
    notice.explanation = WrappedText("Explanation", panel, Layout::NOTICE_EXPLANATION,
                                     Layout::NOTICE_EXPLANATION_Y, Layout::EXPLANATION_FONT);
    // Made with an empty caption; its label goes to the manager as NoticeButtonText.
    notice.event =
        MakeButton("ButtonEvent", panel, Layout::BUTTON, {-Layout::BUTTON_X, Layout::NOTICE_BUTTON_Y},
                   ACCENT_COLOR, "", Layout::BUTTON_FONT);
    notice.close =
        MakeButton("ButtonClose", panel, Layout::BUTTON, {Layout::BUTTON_X, Layout::NOTICE_BUTTON_Y},
                   QUIET_COLOR, Layout::CLOSE, Layout::BUTTON_FONT);
    return notice;
}

}  // namespace

// The holder carries the manager and stays active while the popups and the toast below it are
// switched on and off one by one. The returned manager is a component of that holder.
PrizeManager* PrizeScreen::Place(Entity* parent) {
    Entity* holder = Stretched("PrizeManager", parent);
    const Notice notice = BuildNotice(holder);

    Entity* panel = nullptr;
    Entity* winner = PopupRoot("PrizeWinner", holder, POPUP_SORT_ORDER, Layout::WINNER_PANEL, &panel);
    engine::Label* winnerTitle =
        Text("Title", panel, Layout::WINNER_TITLE, {0, Layout::WINNER_TITLE_Y}, Layout::TITLE_FONT);
    engine::Image* winnerPicture = Picture(panel, Layout::WINNER_PICTURE, Layout::WINNER_PICTURE_Y);
    engine::Label* winnerMessage =
        WrappedText("Message", panel, Layout::WINNER_MESSAGE, Layout::WINNER_MESSAGE_Y, Layout::MESSAGE_FONT);
    engine::Label* winnerExplanation = WrappedText("Explanation", panel, Layout::WINNER_EXPLANATION,
                                                   Layout::WINNER_EXPLANATION_Y, Layout::EXPLANATION_FONT);
    // The field limits are the manager's own constants, so the form and CleanTyped cut at the same
    // length.
    engine::InputField* name =
        Field("NameInputField", panel, 0, Layout::NAME_HINT, PrizeManager::MAX_NAME_LENGTH);
    engine::InputField* phone =
        Field("PhoneNumberInputField", panel, 1, Layout::PHONE_HINT, PrizeManager::MAX_PHONE_LENGTH);
    engine::InputField* email =
        Field("EmailInputField", panel, 2, Layout::EMAIL_HINT, PrizeManager::MAX_EMAIL_LENGTH);

    // The box itself is the button and its image the frame: the marks inside are 56 * 0.8 = 44.8
    // wide, leaving 5.6 visible on each side.
    Entity* box = Centred("AgreeCheckBox", panel, Layout::CHECK_BOX, {Layout::CHECK_BOX_X, Layout::AGREE_Y});
    box->AddComponent<engine::Image>()->setColor(QUIET_COLOR);
    auto* boxButton = box->AddComponent<engine::Button>();
    Entity* empty = Centred("AgreeCheckBox_Empty", box, Layout::CHECK_BOX * 0.8f, {0, 0});
    empty->AddComponent<engine::Image>()->setColor(Layout::CHECK_EMPTY);
    Entity* ok = Centred("AgreeCheckBox_OK", box, Layout::CHECK_BOX * 0.8f, {0, 0});
    ok->AddComponent<engine::Image>()->setColor(Layout::CHECK_OK);
    // The marks lie over the button, so they must let clicks through to it.
    for (Entity* state : {empty, ok}) state->GetComponent<engine::Image>()->setRaycastTarget(false);
    // Starts with the empty mark showing, matching the manager's IsAgree, which is false at first.
    ok->SetActive(false);
    engine::Label* agree = Text("AgreeLabel", panel, Layout::AGREE_LABEL,
                                {Layout::AGREE_LABEL_X, Layout::AGREE_Y}, Layout::EXPLANATION_FONT);
    agree->setText(Layout::AGREE);
    engine::Button* terms =
        MakeButton("ButtonLink_Agree", panel, Layout::TERMS, {Layout::TERMS_X, Layout::AGREE_Y}, QUIET_COLOR,
                   Layout::TERMS_TEXT, Layout::EXPLANATION_FONT);
    engine::Button* confirm =
        MakeButton("ButtonConfirm", panel, Layout::BUTTON, {-Layout::BUTTON_X, Layout::WINNER_BUTTON_Y},
                   ACCENT_COLOR, Layout::CONFIRM, Layout::BUTTON_FONT);
    engine::Button* reject =
        MakeButton("ButtonReject", panel, Layout::BUTTON, {Layout::BUTTON_X, Layout::WINNER_BUTTON_Y},
                   QUIET_COLOR, Layout::REJECT, Layout::BUTTON_FONT);

    // Hangs under the holder, not under a popup, so it can show while both popups are hidden.
    Entity* toast = Centred("PrizeNoti", holder, Layout::TOAST, {0, Layout::TOAST_Y});
    auto* toastCanvas = toast->AddComponent<engine::Canvas>();
    // The sorting order of a nested canvas counts only when it overrides its parent's.
    toastCanvas->setOverrideSorting(true);
    toastCanvas->setSortingOrder(TOAST_SORT_ORDER);
    auto* toastBack = toast->AddComponent<engine::Image>();
    toastBack->setColor(Layout::TOAST_BACK);
    // The toast may lie over a popup's buttons, and its back must not swallow their clicks.
    toastBack->setRaycastTarget(false);
    auto* noti = toast->AddComponent<Zendra::PrizeNoti>();
    noti->m_txtMessage = Text("Message", toast, Layout::TOAST, {0, 0}, Layout::TOAST_FONT, CAPTION_COLOR);
    noti->m_txtMessage->setWrap(true);
    toast->SetActive(false);
    // Only the roots are switched off; the parts inside keep their own state for when the popup
    // opens.
    notice.root->SetActive(false);
    winner->SetActive(false);

    // The manager wakes as it is added; the popups are hidden already.
    auto* manager = holder->AddComponent<PrizeManager>();
    // These references are filled after the manager's Awake has run, so Awake can't rely on them.
    manager->NoticePopupObj = notice.root;
    manager->ImgNotice = notice.picture;
    manager->NoticeTitleText = notice.title;
    manager->NoticeMessageText = notice.message;
    manager->NoticeExplanationText = notice.explanation;
    manager->NoticeButtonText = CaptionOf(notice.event);
    Wired(notice.event, manager, &PrizeManager::OnClickEvent);
    Wired(notice.close, manager, &PrizeManager::OnClickNoticeClose);

    manager->WinnerPopupObj = winner;
    manager->ImgWinner = winnerPicture;
    manager->WinnerTitleText = winnerTitle;
    manager->WinnerMessageText = winnerMessage;
    manager->WinnerExplanationText = winnerExplanation;
    manager->NameInputField = name;
    manager->PhoneNumberInputField = phone;
    manager->EmailInputField = email;
    manager->AgreeCheckBox_Empty = empty;
    manager->AgreeCheckBox_OK = ok;
    manager->ButtonLink_Agree = terms;
    // The same button serves to tick and untick, so the handler has to work out the new state
    // itself.
    Wired(boxButton, manager, &PrizeManager::OnClickCheckBox_Agree);
    Wired(terms, manager, &PrizeManager::OnClickAgreementLink);
    Wired(confirm, manager, &PrizeManager::OnClickConfirmWinner);
    Wired(reject, manager, &PrizeManager::OnClickRejectWinner);
    // Show and Hide switch this component's own entity, so the manager needs no separate reference
    // to the toast's root.
    manager->PrizeNoti = noti;
    return manager;
}

}  // namespace Zendra
