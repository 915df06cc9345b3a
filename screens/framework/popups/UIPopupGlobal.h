#pragma once
// Global popups: the placed instances of the popup type T open and close through static requests of
// that type, without a reference to them. UIPopupGlobal<T> answers with whether anybody listened;
// UIPopupGlobal<T, TInfo> carries an info record and answers with the opened popup. Each closed type has
// its own requests; a popup joins them when it wakes and leaves them when it is destroyed.
#include "core/events/EventEx.h"
#include "engine/Object.h"
#include "screens/framework/popups/UIPopupBase.h"

namespace Zendra {

// The kind with an info record (TInfo), which keeps no instance.
template <class T, class TInfo = void>
class UIPopupGlobal : public UIPopupBase {
public:
    using Info = TInfo;
    static inline EventEx::TypeCheck<T*, TInfo, EventEx::On<>> onReqOpen;
    static inline EventEx::Type<> onReqClose;

    // The opened popup (the last listener's answer), or null when no popup of the type is placed.
    static T* RequestOpen(const TInfo& argInfo, const EventEx::On<>& onClose) {
        return onReqOpen.Call(argInfo, onClose);
    }
    // True when a popup of the type listened, also when it was closed already.
    static bool RequestClose() { return onReqClose.Call(); }

    using UIPopupBase::Open;
    // Opens through the base's own Open(onClose); subclasses show the record.
    virtual T* Open(const TInfo& argInfo, const EventEx::On<>& onClose) {
        (void)argInfo;
        UIPopupBase::Open(onClose);
        return static_cast<T*>(this);
    }

protected:
    void Awake() override {
        UIPopupBase::Awake();
        onReqOpen.Add(OpenHandler());
        onReqClose.Add(CloseHandler());
    }
    void OnDestroy() override {
        onReqOpen.Delete(OpenHandler());
        onReqClose.Delete(CloseHandler());
        UIPopupBase::OnDestroy();
    }

private:
    using OpenInfo = T* (UIPopupGlobal::*)(const TInfo&, const EventEx::On<>&);
    EventEx::Check<T*, TInfo, EventEx::On<>> OpenHandler() {
        return {this, static_cast<OpenInfo>(&UIPopupGlobal::Open)};
    }
    EventEx::On<> CloseHandler() { return {static_cast<UIPopupBase*>(this), &UIPopupBase::Close}; }
};

// The kind without a record, which keeps the instance that woke last.
template <class T>
class UIPopupGlobal<T, void> : public UIPopupBase {
public:
    static inline EventEx::Type<EventEx::On<>> onReqOpen;
    static inline EventEx::Type<> onReqClose;

    // The instance that woke last, or null when none has or it was destroyed.
    static T* GetPopup() { return s_instance.get(); }
    // True when at least one placed popup of the type opened; with false the callback never runs.
    static bool RequestOpen(const EventEx::On<>& onClose) { return onReqOpen.Call(onClose); }
    static bool RequestClose() { return onReqClose.Call(); }

protected:
    void Awake() override {
        UIPopupBase::Awake();
        s_instance = static_cast<T*>(this);
        onReqOpen.Add(OpenHandler());
        onReqClose.Add(CloseHandler());
    }
    void OnDestroy() override {
        if (s_instance.get() == static_cast<T*>(this)) s_instance = nullptr;
        onReqOpen.Delete(OpenHandler());
        onReqClose.Delete(CloseHandler());
        UIPopupBase::OnDestroy();
    }

private:
    using OpenWith = void (UIPopupBase::*)(const EventEx::On<>&);
    EventEx::On<EventEx::On<>> OpenHandler() {
        return {static_cast<UIPopupBase*>(this), static_cast<OpenWith>(&UIPopupBase::Open)};
    }
    EventEx::On<> CloseHandler() { return {static_cast<UIPopupBase*>(this), &UIPopupBase::Close}; }

    static inline engine::Ref<T> s_instance;
};

// A global popup opened with an argument as well.
template <class T, class TArg>
class UIPopupGlobalArg : public UIPopupGlobal<T> {
public:
    static inline EventEx::Type<TArg, EventEx::On<>> onReqOpenArg;

    using UIPopupGlobal<T>::RequestOpen;
    static bool RequestOpen(const TArg& arg, const EventEx::On<>& onClose) {
        return onReqOpenArg.Call(arg, onClose);
    }

    // Opens through the virtual Open(onClose); the base ignores the argument.
    virtual void OpenArg(const TArg& arg, const EventEx::On<>& onClose) {
        (void)arg;
        this->Open(onClose);
    }

protected:
    void Awake() override {
        UIPopupGlobal<T>::Awake();
        onReqOpenArg.Add(Handler());
    }
    void OnDestroy() override {
        UIPopupGlobal<T>::OnDestroy();
        onReqOpenArg.Delete(Handler());
    }

private:
    EventEx::On<TArg, EventEx::On<>> Handler() {
        return {this, static_cast<void (UIPopupGlobalArg::*)(const TArg&, const EventEx::On<>&)>(
                          &UIPopupGlobalArg::OpenArg)};
    }
};

// A global popup opened with two arguments as well.
template <class T, class TArg1, class TArg2>
class UIPopupGlobalArg2 : public UIPopupGlobalArg<T, TArg1> {
public:
    static inline EventEx::Type<TArg1, TArg2, EventEx::On<>> onReqOpenArg2;

    using UIPopupGlobalArg<T, TArg1>::RequestOpen;
    static bool RequestOpen(const TArg1& arg1, const TArg2& arg2, const EventEx::On<>& onClose) {
        return onReqOpenArg2.Call(arg1, arg2, onClose);
    }

    using UIPopupGlobalArg<T, TArg1>::OpenArg;
    virtual void OpenArg(const TArg1& arg1, const TArg2& arg2, const EventEx::On<>& onClose) {
        (void)arg1;
        (void)arg2;
        this->Open(onClose);
    }

protected:
    void Awake() override {
        UIPopupGlobalArg<T, TArg1>::Awake();
        onReqOpenArg2.Add(Handler());
    }
    void OnDestroy() override {
        UIPopupGlobalArg<T, TArg1>::OnDestroy();
        onReqOpenArg2.Delete(Handler());
    }

private:
    EventEx::On<TArg1, TArg2, EventEx::On<>> Handler() {
        return {this,
                static_cast<void (UIPopupGlobalArg2::*)(const TArg1&, const TArg2&, const EventEx::On<>&)>(
                    &UIPopupGlobalArg2::OpenArg)};
    }
};

}  // namespace Zendra
