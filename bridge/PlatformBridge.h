#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Dictionary.h"
#include "engine/scene/Node.h"

struct json_t;

// Carries named messages between the game and its host as JSON text:
//   {"calling_method_name": NAME, "calling_method_params": {...}}
// Outgoing messages go to the host channel; incoming ones are dispatched to callbacks
// registered by group and name, as a one-step action on the callback's target node, so a
// handler runs on the game's thread and only while the target's scene is running.
// Ownership rule: the registry does not own targets; a screen removes its group before it dies.
class PlatformBridge {
  public:
    using Handler = std::function<void(engine::Node* target, engine::Dictionary* params)>;
    using HostChannel = std::function<void(const std::string& json)>;

    // Sends a message; `params` may be null. An empty name, or no host channel, sends nothing.
    static void sendMessage(const std::string& name, engine::Dictionary* params);

    // Appends a callback entry; the same name may be registered more than once.
    static void addCallback(const std::string& group, const std::string& name, Handler handler, engine::Node* target);
    // Binds a member function of the target: void T::method(Node*, Dictionary*).
    template <class T>
    static void addCallback(const std::string& group, const std::string& name,
                            void (T::*method)(engine::Node*, engine::Dictionary*), T* target) {
        addCallback(
            group, name,
            [method](engine::Node* node, engine::Dictionary* params) {
                (static_cast<T*>(node)->*method)(node, params);
            },
            target);
    }
    static void removeCallbackGroup(const std::string& group);
    static size_t callbackCount(const std::string& name);

    // The most one incoming message may hold. The host's real messages are a few dozen bytes, two
    // levels deep with three members; a message over any bound is dropped with one log line
    // before it is converted, so no host text can stall the game's thread.
    static constexpr size_t kMaxMessageBytes = 64 * 1024;
    static constexpr size_t kMaxMessageDepth = 8;      // nested objects and arrays, the envelope is 1
    static constexpr size_t kMaxMessageMembers = 256;  // object members and array elements in all

    // The host's message-receive entry: one JSON text from the host. A "bundleid" parameter
    // that is a banner height (below) is stored as "adData"; any other is logged and ignored.
    static void receive(const std::string& json);

    // A banner height in pixels from the host's text: decimal digits and nothing else, from 0
    // to a quarter of the window height. Anything else gives nothing, with the reason in `why`
    // when it is given.
    static std::optional<int> bannerHeight(const std::string& text, std::string* why = nullptr);

    // Where outgoing JSON goes (the host's receive method). Empty: the host has none.
    static void setHostChannel(HostChannel channel);
    // Forgets every callback and the channel (tests, a new game).
    static void reset();

    // Conversions, public for tests: engine objects to JSON (new reference) and back.
    static json_t* toJson(engine::Ref* value);
    static engine::RefPtr<engine::Ref> fromJson(json_t* value);
};
