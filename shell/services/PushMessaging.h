#pragma once
// The scene component of the push-message service: holds the event raised for a received message.
#include <map>
#include <string>

#include "core/events/EventEx.h"
#include "engine/Component.h"

namespace Zendra {

class PushMessaging : public engine::Component {
public:
    // A received notification: its sender, title, body and data pairs.
    struct Message {
        std::string from;
        std::string title;
        std::string body;
        std::map<std::string, std::string> data;
    };

    static inline EventEx::Type<Message> onMessageReceived;
};

}  // namespace Zendra
