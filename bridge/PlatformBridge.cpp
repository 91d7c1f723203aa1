/*
 * Keeps a process-wide callback registry and one outgoing channel, and moves JSON text between
 * them and the engine. Incoming text passes a size check, the parser and a shape check before the
 * first entry with a matching name is looked up. Its parameters are then converted to engine
 * objects and queued as an action on the entry's target, so the handler is not called from inside
 * receive. Outgoing messages take the reverse path through toJson and go to the channel at once.
 */
#include "bridge/PlatformBridge.h"

#include <jansson.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/storage/UserDefault.h"

using namespace engine;

namespace {

// One registration. The queued action shares the `waiting` flag, so it can still clear it after
// this entry has been erased or moved within the vector.
struct Entry {
    std::string group;
    std::string name;
    PlatformBridge::Handler handler;
    Node* target = nullptr;
    // A call without parameters is on its way to the handler: a repeat would change nothing.
    std::shared_ptr<bool> waiting = std::make_shared<bool>(false);
};

// Built on first use. Adding or removing entries can move them, so a pointer into this vector is
// good only until the next change.
std::vector<Entry>& registry() {
    static std::vector<Entry> entries;
    return entries;
}

// An empty function here means that no host is attached; sendMessage tests for that before it
// builds anything.
PlatformBridge::HostChannel& channel() {
    static PlatformBridge::HostChannel c;
    return c;
}

enum class Bound { none, depth, members };

// The first bound the value crosses, counting its members into `members`. Stops there, so checking
// a huge message costs no more than the bounds allow.
Bound crossedBound(json_t* value, size_t depth, size_t& members) {
    // Plain values return before the depth test, so a container at the deepest allowed level may
    // still hold strings and numbers, while even an empty container one level further is refused.
    if (!json_is_object(value) && !json_is_array(value)) return Bound::none;
    if (depth > PlatformBridge::kMaxMessageDepth) return Bound::depth;
    auto inner = [&](json_t* v) {
        // The count runs over the whole tree, not per container, because every recursive call
        // shares the same reference. The 256th member passes and the 257th stops the walk.
        if (++members > PlatformBridge::kMaxMessageMembers) return Bound::members;
        return crossedBound(v, depth + 1, members);
    };
    if (json_is_object(value)) {
        const char* key;
        json_t* v;
        json_object_foreach(value, key, v) {
            if (Bound b = inner(v); b != Bound::none) return b;
        }
    } else {
        size_t i;
        json_t* v;
        json_array_foreach(value, i, v) {
            if (Bound b = inner(v); b != Bound::none) return b;
        }
    }
    return Bound::none;
}

// Logs why a parsed message is dropped; false when it is within the bounds.
bool droppedForItsShape(json_t* root) {
    size_t members = 0;
    // The root counts as level 1, so an envelope with a flat parameter object reaches level 2.
    switch (crossedBound(root, 1, members)) {
        case Bound::none:
            return false;
        case Bound::depth:
            Log::tagged("Project", "dropped a host message nested more than %zu levels deep",
                        PlatformBridge::kMaxMessageDepth);
            return true;
        case Bound::members:
            Log::tagged("Project", "dropped a host message of more than %zu members",
                        PlatformBridge::kMaxMessageMembers);
            return true;
    }
    return true;
}

std::string numberText(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

}  // namespace

void PlatformBridge::sendMessage(const std::string& name, Dictionary* params) {
    if (name.empty()) return;
    if (!channel()) {
        Log::tagged("Project", "no host to send %s to", name.c_str());
        return;
    }
    json_t* root = json_object();
    // The _new calls hand their value's reference to `root`, so the single json_decref below
    // releases the whole tree.
    json_object_set_new(root, "calling_method_name", json_string(name.c_str()));
    if (params) json_object_set_new(root, "calling_method_params", toJson(params));
    char* text = json_dumps(root, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_PRESERVE_ORDER);
    json_decref(root);
    if (!text) return;
    // json_dumps returns a malloc'd buffer. It is copied and freed before the channel is called,
    // so nothing is left to release afterwards.
    std::string json(text);
    std::free(text);
    channel()(json);
}

void PlatformBridge::addCallback(const std::string& group, const std::string& name, Handler handler, Node* target) {
    // receive uses an entry's target and handler without checking them, and relies on incomplete
    // registrations being ignored here.
    if (!target || !handler) return;
    registry().push_back({group, name, std::move(handler), target});
}

// Erases the group's entries under all names. Actions already queued carry their own copy of the
// handler, so this does not cancel them.
void PlatformBridge::removeCallbackGroup(const std::string& group) {
    std::erase_if(registry(), [&](const Entry& e) { return e.group == group; });
}

size_t PlatformBridge::callbackCount(const std::string& name) {
    size_t n = 0;
    for (const Entry& e : registry())
        n += e.name == name;
    return n;
}

void PlatformBridge::receive(const std::string& json) {
    // Bounded before parsing, so that parsing and converting stay cheap whatever the host sends.
    if (json.size() > kMaxMessageBytes) {
        Log::tagged("Project", "dropped a host message of %zu bytes, more than %zu", json.size(), kMaxMessageBytes);
        return;
    }
    json_error_t err;
    // With flags 0 the parser accepts only an object or an array as the root.
    json_t* root = json_loadb(json.data(), json.size(), 0, &err);
    if (!root) {
        std::string line = "error: on line " + std::to_string(err.line) + ": " + Log::quote(err.text);
        std::fprintf(stderr, "%s\n", line.c_str());
        Log::toHostLog(line);
        return;
    }
    if (droppedForItsShape(root)) {
        json_decref(root);
        return;
    }
    Log::debug("[Project] %s", json.c_str());
    // Both lookups return borrowed pointers into `root`. An array root, a missing name and a name
    // that is not a string all end as a null `name`, and the message is dropped without a log
    // line.
    json_t* nameValue = json_object_get(root, "calling_method_name");
    json_t* paramsValue = json_object_get(root, "calling_method_params");
    const char* name = json_string_value(nameValue);
    if (!name) {
        json_decref(root);
        return;
    }
    // The first entry in registration order wins; later ones with the same name are counted by
    // callbackCount but not called. With no match nothing further happens, so "adData" stays as it
    // was too.
    const Entry* entry = nullptr;
    for (const Entry& e : registry()) {
        if (e.name == name) {
            entry = &e;
            break;
        }
    }
    if (!entry) {
        json_decref(root);
        return;
    }
    // Parameters that are not an object count as absent, and the handler then gets null.
    // Conversion must come before the json_decref, which ends the life of `name` and
    // `paramsValue`.
    RefPtr<Ref> converted = json_is_object(paramsValue) ? fromJson(paramsValue) : nullptr;
    json_decref(root);
    // Read as the handler will see it, so that the stored height and the handler agree.
    auto* params = dynamic_cast<Dictionary*>(converted.get());
    // The check sees converted text, so a JSON number works as well as a string: 50 and 50.0 both
    // arrive as "50", while 50.5 is refused. The setting is written before the action is queued.
    if (String* bundle = params ? params->stringForKey("bundleid") : nullptr) {
        UserDefault& settings = UserDefault::shared();
        std::string why;
        if (std::optional<int> height = bannerHeight(bundle->text(), &why)) {
            settings.setIntegerForKey("adData", *height);
        } else {
            Log::tagged("Project", "bundleid \"%s\" of %s is no banner height (%s); adData stays %d",
                        Log::quote(bundle->text()).c_str(), entry->name.c_str(), why.c_str(),
                        settings.getIntegerForKey("adData"));
        }
    }
    // A host may repeat an answer thousands of times a frame; the repeats of one still waiting
    // are dropped here, before each costs an action.
    std::shared_ptr<bool> waiting = converted ? nullptr : entry->waiting;
    // `waiting` is null for a call with parameters, so those are queued every time, since their
    // contents may differ.
    if (waiting && *waiting) return;
    if (waiting) *waiting = true;
    // The action gets copies of the handler and the flag rather than the entry, because the
    // registry may change before the action runs.
    Handler handler = entry->handler;
    entry->target->runAction(CallFuncND::create(
        [handler, waiting](Node* target, Ref* data) {
            // Cleared before the handler is called, so that the same message arriving while the
            // handler runs is queued again rather than dropped.
            if (waiting) *waiting = false;
            handler(target, dynamic_cast<Dictionary*>(data));
        },
        converted.get()));
}

std::optional<int> PlatformBridge::bannerHeight(const std::string& text, std::string* why) {
    auto refuse = [why](const char* reason) -> std::optional<int> {
        if (why) *why = reason;
        return std::nullopt;
    };
    int height = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no plus sign. It stops at the first character that does
    // not fit, so "50px" parses as 50 but leaves `stop` short of `end` and is refused; empty text
    // sets `error`.
    auto [stop, error] = std::from_chars(text.data(), end, height);
    if (error == std::errc::result_out_of_range) return refuse("more than a quarter of the window height");
    if (error != std::errc() || stop != end) return refuse("not a whole decimal number");
    if (height < 0) return refuse("negative");
    // A taller band would leave too little of the game; at the window's size none at all.
    int window = static_cast<int>(Director::shared().winSize().height);
    // Multiplying avoids the rounding of a division, and long long keeps a large height from
    // overflowing. In a window 1136 high, 284 gives 1136 and passes, while 285 gives 1140 and is
    // refused.
    if (static_cast<long long>(height) * 4 > window) return refuse("more than a quarter of the window height");
    return height;
}

void PlatformBridge::setHostChannel(HostChannel c) {
    channel() = std::move(c);
}

void PlatformBridge::reset() {
    registry().clear();
    channel() = nullptr;
}

// The caller owns the returned reference. Engine strings stay JSON strings even when they hold
// digits, so a number received and sent back goes out as text.
json_t* PlatformBridge::toJson(Ref* value) {
    if (auto* s = dynamic_cast<String*>(value)) return json_string(s->c_str());
    if (auto* d = dynamic_cast<Dictionary*>(value)) {
        json_t* obj = json_object();
        for (const auto& [key, v] : d->entries())
            json_object_set_new(obj, key.c_str(), toJson(v.get()));
        return obj;
    }
    if (auto* a = dynamic_cast<Array*>(value)) {
        json_t* arr = json_array();
        for (const auto& v : a->items())
            json_array_append_new(arr, toJson(v.get()));
        return arr;
    }
    // A null pointer fails all the casts above and ends here, as does an object of another type.
    return json_null();
}

// Requires a non-null value, since json_typeof reads through the pointer. Scalars all become
// String objects, so handlers read numbers and booleans as text. The recursion has no limit of its
// own; receive bounds the depth beforehand.
RefPtr<Ref> PlatformBridge::fromJson(json_t* value) {
    switch (json_typeof(value)) {
        case JSON_OBJECT: {
            RefPtr<Dictionary> d = Dictionary::create();
            const char* key;
            json_t* v;
            // The RefPtr from the inner call lives until the statement ends, which keeps the raw
            // pointer valid throughout setObject.
            json_object_foreach(value, key, v) d->setObject(key, fromJson(v).get());
            return d;
        }
        case JSON_ARRAY: {
            RefPtr<Array> a = Array::createWithCapacity(json_array_size(value));
            size_t i;
            json_t* v;
            json_array_foreach(value, i, v) a->addObject(fromJson(v).get());
            return a;
        }
        case JSON_STRING:
            return String::create(std::string(json_string_value(value), json_string_length(value)));
        case JSON_INTEGER:
            return String::create(std::to_string(json_integer_value(value)));
        case JSON_REAL:
            return String::create(numberText(json_real_value(value)));
        case JSON_TRUE:
            return String::create("1");
        case JSON_FALSE:
            return String::create("0");
        case JSON_NULL:
            return String::create("");
    }
    return String::create("");
}
