#pragma once
// Writes a number on a text through its counting slide when it has one, as plain text otherwise.
#include <sstream>
#include <string>

#include "engine/Entity.h"
#include "engine/ui/Label.h"
#include "screens/framework/text/UITextSlide.h"

namespace Zendra {

struct UITextSliderExtensions {
    template <class T>
    static void SafeSetDelayValue(engine::Label* text, T startValue, T destValue) {
        if (!text) return;
        if (auto* slide = text->template GetComponent<UITextSlide<T>>())
            slide->SetDelayValue(startValue, destValue);
        else
            text->setText(PlainText(destValue));
    }
    template <class T>
    static void SafeSetValue(engine::Label* text, T value) {
        if (!text) return;
        if (auto* slide = text->template GetComponent<UITextSlide<T>>())
            slide->SetValue(value);
        else
            text->setText(PlainText(value));
    }

private:
    template <class T>
    static std::string PlainText(T value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};

}  // namespace Zendra
