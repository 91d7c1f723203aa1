/*
 * Checks the JSON message bridge in both directions. Incoming text goes through receive, waits for
 * a frame and ends as a handler call that a Screen layer records in calls; outgoing messages go
 * through sendMessage into a channel that records them in sent. The bridge's callbacks and the
 * stored settings are shared by the whole process, so the fixture resets them around each test.
 * Most tests therefore register a callback, call receive, run frames and only then compare.
 */
#include "bridge/PlatformBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::TempDir;

namespace {

// Flattens converted parameters into text, e.g. {a:1,o:{x:[s]}}.
std::string describe(Ref* v) {
    // Recurses through nested values. A null pointer fails all three casts and gives "?", which is
    // how a test recognises a message that came without parameters.
    if (auto* s = dynamic_cast<String*>(v)) return s->text();
    if (auto* d = dynamic_cast<Dictionary*>(v)) {
        std::string out = "{";
        // The opening brace is already in out, so a length above 1 means an entry precedes this
        // one and a comma is due.
        for (const auto& [k, x] : d->entries())
            out += (out.size() > 1 ? "," : "") + k + ":" + describe(x.get());
        return out + "}";
    }
    if (auto* a = dynamic_cast<Array*>(v)) {
        std::string out = "[";
        for (const auto& x : a->items())
            out += (out.size() > 1 ? "," : "") + describe(x.get());
        return out + "]";
    }
    return "?";
}

// A screen layer that records its callbacks and removes its group when it dies.
class Screen : public Layer {
  public:
    static RefPtr<Screen> create() { return makeRef<Screen>(); }
    // The group name must match the one the tests register under. With it, the death of the layer
    // takes its callbacks out of the bridge, so no entry is left pointing at a dead target.
    ~Screen() override { PlatformBridge::removeCallbackGroup("ScreenGroup"); }
    // The bridge must pass the registered target itself as the node; anything else is recorded as
    // "wrong target" and fails the comparison.
    void onAnswer(Node* node, Dictionary* params) { calls.push_back(node == this ? describe(params) : "wrong target"); }
    void onOther(Node*, Dictionary*) { calls.push_back("other"); }
    std::vector<std::string> calls;
};

class PlatformBridgeTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The path is set before the settings start afresh, so that they belong to this test's own
        // directory and a stored adData does not carry over from another test.
        FileUtils::setWritablePath(dir.dir());
        UserDefault::resetShared();
        PlatformBridge::reset();
        PlatformBridge::setHostChannel([this](const std::string& json) { sent.push_back(json); });
        scene = Scene::create();
        screen = Screen::create();
        scene->addChild(screen);
        Director::shared().runWithScene(scene);
        // One frame runs here so that the scene is up before the test body sends anything.
        frames(1);
    }
    void TearDown() override {
        // The members still hold the scene and usually the layer at this point. The layer's
        // destructor then calls removeCallbackGroup after this reset, when the fixture itself is
        // destroyed, so that call has to cope with a group that is already gone.
        PlatformBridge::reset();
        UserDefault::resetShared();
        FileUtils::setWritablePath("");
        EngineTest::TearDown();
    }

    // Declared first and so destroyed last, after the scene and the layer.
    TempDir dir{"bridge"};
    std::vector<std::string> sent;
    RefPtr<Scene> scene;
    RefPtr<Screen> screen;
};

TEST_F(PlatformBridgeTest, IncomingParametersBecomeStrings) {
    struct Case {
        const char* params;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"bundleid":"loadADMob"})", "{bundleid:loadADMob}"},
        {R"({"n":250,"neg":-3})", "{n:250,neg:-3}"},
        {R"({"r":1.5,"long":0.123456789,"big":1234567.0})", "{r:1.5,long:0.123457,big:1.23457e+06}"},
        {R"({"yes":true,"no":false})", "{yes:1,no:0}"},
        {R"({"o":{"x":[1,"s",2.5,{"d":true}]}})", "{o:{x:[1,s,2.5,{d:1}]}}"},
        {R"({"u":"caf\u00e9"})", "{u:caf\xc3\xa9}"},
        {R"({})", "{}"},
    };
    PlatformBridge::addCallback("ScreenGroup", "answer", &Screen::onAnswer, screen.get());
    for (const Case& c : cases) {
        // The rows share one layer, so the last row's call is removed before the count is compared
        // with 1.
        screen->calls.clear();
        PlatformBridge::receive(std::string(R"({"calling_method_name":"answer","calling_method_params":)") + c.params +
                                "}");
        frames(1);
        // Stops the test here if no call came, since the next line reads calls[0].
        ASSERT_EQ(screen->calls.size(), 1u) << c.params;
        EXPECT_EQ(screen->calls[0], c.expected);
    }
}

TEST_F(PlatformBridgeTest, OutgoingEnvelopeIsCompactAndEscapesNonAscii) {
    auto params = Dictionary::create();
    params->setString("bundleid", "caf\xc3\xa9 \"x\"");
    PlatformBridge::sendMessage("loadMoreApp", params);
    PlatformBridge::sendMessage("savePhoto", nullptr);
    PlatformBridge::sendMessage("", params);  // no name: nothing
    auto nested = Dictionary::create();
    auto list = Array::create();
    list->addObject(String::create("a"));
    nested->setObject("list", list);
    PlatformBridge::sendMessage("n", nested);
    // Four calls were made, but the one with the empty name sends nothing.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0],
              R"({"calling_method_name":"loadMoreApp","calling_method_params":{"bundleid":"caf\u00E9 \"x\""}})");
    EXPECT_EQ(sent[1], R"({"calling_method_name":"savePhoto"})");
    EXPECT_EQ(sent[2], R"({"calling_method_name":"n","calling_method_params":{"list":["a"]}})");

    PlatformBridge::setHostChannel(nullptr);
    PlatformBridge::sendMessage("savePhoto", nullptr);  // no host method: nothing is sent, no crash
    EXPECT_EQ(sent.size(), 3u);
}

// Two groups register the same name. Only the earlier entry is called, and the later one takes
// over once the first group is removed.
TEST_F(PlatformBridgeTest, DispatchGoesToTheFirstMatchingEntryOnTheNextFrame) {
    PlatformBridge::addCallback("ScreenGroup", "answer", &Screen::onAnswer, screen.get());
    PlatformBridge::addCallback("Later", "answer", &Screen::onOther, screen.get());
    EXPECT_EQ(PlatformBridge::callbackCount("answer"), 2u);
    PlatformBridge::receive(R"({"calling_method_name":"answer"})");
    EXPECT_TRUE(screen->calls.empty()) << "handlers run in the frame, not inside receive";
    frames(1);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"?"})) << "no parameters: a null dictionary";

    PlatformBridge::removeCallbackGroup("ScreenGroup");
    PlatformBridge::receive(R"({"calling_method_name":"answer","calling_method_params":{}})");
    frames(1);
    // Only the last call counts here: the list still holds the "?" of the first message.
    EXPECT_EQ(screen->calls.back(), "other");
}

TEST_F(PlatformBridgeTest, ANumericBundleIdIsStoredAsAdDataForDispatchedMessagesOnly) {
    struct Case {
        const char* message;
        int adData;
    };
    // The rows build on each other and cannot be reordered. "loadADMob" is no number, so the 200
    // of the row before stays; "nobody" has no callback, so its 150 is ignored and 90 stays; the
    // JSON number 12 is stored just like a quoted one.
    const Case cases[] = {
        {R"({"calling_method_name":"answer","calling_method_params":{"bundleid":"200"}})", 200},
        {R"({"calling_method_name":"answer","calling_method_params":{"bundleid":"loadADMob"}})", 200},
        {R"({"calling_method_name":"answer","calling_method_params":{"bundleid":"90"}})", 90},
        {R"({"calling_method_name":"nobody","calling_method_params":{"bundleid":"150"}})", 90},
        {R"({"calling_method_name":"answer","calling_method_params":{"bundleid":12}})", 12},  // as its handler reads it
    };
    PlatformBridge::addCallback("ScreenGroup", "answer", &Screen::onAnswer, screen.get());
    for (const Case& c : cases) {
        PlatformBridge::receive(c.message);
        // Compared before the frame runs: the value is stored inside receive, not by the handler.
        EXPECT_EQ(UserDefault::shared().getIntegerForKey("adData"), c.adData) << c.message;
        frames(1);
    }
}

TEST_F(PlatformBridgeTest, ACoveredTargetGetsItsCallbackWhenItRunsAgain) {
    PlatformBridge::addCallback("ScreenGroup", "answer", &Screen::onAnswer, screen.get());
    // The pushed scene covers the one holding the layer, which stops running without being
    // destroyed, so its callback stays registered.
    Director::shared().pushScene(Scene::create());
    frames(1);
    PlatformBridge::receive(R"({"calling_method_name":"answer","calling_method_params":{"bundleid":"100"}})");
    EXPECT_EQ(UserDefault::shared().getIntegerForKey("adData"), 100) << "stored at once";
    frames(120);
    EXPECT_TRUE(screen->calls.empty()) << "held back under the pushed scene";
    Director::shared().popScene();
    frames(2);
    // Exactly one call, with its parameters intact: the waiting message was neither lost nor
    // repeated during the covered frames.
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"{bundleid:100}"}));
}

TEST_F(PlatformBridgeTest, ACallbackAfterItsScreenIsGoneIsDropped) {
    PlatformBridge::addCallback("ScreenGroup", "answer", &Screen::onAnswer, screen.get());
    PlatformBridge::receive(R"({"calling_method_name":"answer"})");  // pending when the screen goes
    // Both the parent and the fixture's pointer hold the layer. Both have to let go before its
    // destructor runs and removes the group.
    screen->removeFromParent();
    screen = nullptr;
    // Zero also shows that the message still waiting does not keep the layer alive; otherwise its
    // destructor would not have run yet.
    EXPECT_EQ(PlatformBridge::callbackCount("answer"), 0u);
    PlatformBridge::receive(R"({"calling_method_name":"answer"})");
    frames(2);  // nothing left to run, nothing crashes
    // The scene outlives the layer, so this checks that neither message left an action behind on
    // it.
    EXPECT_EQ(Director::shared().actionManager().numberOfRunningActionsInTarget(scene.get()), 0u);
}

// A host repeating an answer thousands of times a frame: the repeats of one that still waits for
// its handler change nothing and are dropped before each costs an action; answers with
// parameters may differ and all go through.
TEST_F(PlatformBridgeTest, RepeatsOfAWaitingAnswerWithoutParametersAreDropped) {
    PlatformBridge::addCallback("ScreenGroup", "answer", &Screen::onAnswer, screen.get());
    for (int i = 0; i < 5000; ++i)
        PlatformBridge::receive(R"({"calling_method_name":"answer"})");
    // Each waiting callback is an action on its target, so 5000 equal messages must leave a single
    // one.
    EXPECT_EQ(Director::shared().actionManager().numberOfRunningActionsInTarget(screen.get()), 1u);
    frames(1);
    EXPECT_EQ(screen->calls.size(), 1u);
    PlatformBridge::receive(R"({"calling_method_name":"answer"})");
    for (const char* height : {"10", "20"})
        PlatformBridge::receive(
            std::string(R"({"calling_method_name":"answer","calling_method_params":{"bundleid":")") + height +
            R"("}})");
    frames(1);
    // One call from the first round, then three more: the answer without parameters and the two
    // with bundleid 10 and 20, which are not merged with it or with each other.
    EXPECT_EQ(screen->calls.size(), 4u) << "once handled, the answer is taken again";
}

TEST_F(PlatformBridgeTest, ARefusedBundleIdIsQuotedShort) {
    PlatformBridge::addCallback("ScreenGroup", "answer", &Screen::onAnswer, screen.get());
    std::vector<std::string> lines;
    // The sink captures the local list, so the old one is put back before the checks, where a
    // failed ASSERT would leave the test early.
    engine::Log::Sink old = engine::Log::setSink([&](const std::string& l) { lines.push_back(l); });
    // The final x makes the 65000 digits no number. The text has to stay within kMaxMessageBytes,
    // or it would be dropped for its size before the bundleid is looked at.
    PlatformBridge::receive(R"({"calling_method_name":"answer","calling_method_params":{"bundleid":")" +
                            std::string(65000, '7') + "x\"}}");
    engine::Log::setSink(old);
    // The raw message is a debug line; the refusal is the last.
    ASSERT_EQ(lines.size(), 2u);
    // rfind with position 0 tries only the start of the line, so a result of 0 means "starts
    // with". Only 60 of the digits may be quoted before the dots.
    EXPECT_EQ(lines[1].rfind("[Project] bundleid \"" + std::string(60, '7') + "...\" of answer is no banner height", 0),
              0u)
        << lines[1].size();
}

TEST_F(PlatformBridgeTest, MalformedTextIsReportedAndDropped) {
    PlatformBridge::addCallback("ScreenGroup", "answer", &Screen::onAnswer, screen.get());
    struct Case {
        const char* text;
        bool parseError;
    };
    // A bare JSON string is reported like broken text, because a message has to be an object. The
    // rows marked false are well-formed objects without a usable name and must not be reported as
    // parse errors.
    const Case cases[] = {
        {"{\"calling_method_name\": ", true},      {"[1,2", true}, {"", true}, {"\"just text\"", true},
        {"{\"calling_method_params\":{}}", false},  // no name: dropped quietly
        {"{\"calling_method_name\":5}", false},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        // Standard error is captured row by row, so a report can only come from this row's text.
        PlatformBridge::receive(c.text);
        std::string err = ::testing::internal::GetCapturedStderr();
        frames(1);
        if (c.parseError) {
            EXPECT_EQ(err.rfind("error: on line 1: ", 0), 0u) << c.text << " -> " << err;
        } else {
            EXPECT_EQ(err.find("error: on line"), std::string::npos) << c.text;
        }
    }
    // Checked once for the whole table: calls is not cleared between rows, so a handler run by any
    // of them would show.
    EXPECT_TRUE(screen->calls.empty());
}

// An "answer" message whose parameters hold `keys` members "k0".."kN" of `valueBytes` bytes each.
std::string answerWithKeys(size_t keys, size_t valueBytes = 1) {
    std::string text = R"({"calling_method_name":"answer","calling_method_params":{)";
    for (size_t i = 0; i < keys; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"" + std::string(valueBytes, 'v') + "\"";
    // The first brace closes the parameters and the second the envelope, so zero keys still gives
    // valid JSON with empty parameters.
    return text + "}}";
}

// An "answer" message whose parameters nest arrays so the whole text is `depth` levels deep.
std::string answerNested(size_t depth) {
    // depth must be at least 3: with 2 the member "a" would have no value, and below that the
    // unsigned subtraction wraps. A depth of 5 gives three arrays, [[[]]].
    const size_t arrays = depth - 2;  // the envelope and the parameters are the first two levels
    return R"({"calling_method_name":"answer","calling_method_params":{"a":)" + std::string(arrays, '[') +
           std::string(arrays, ']') + "}}";
}

// An "answer" message of exactly `bytes` bytes, padded in one parameter.
std::string answerOfSize(size_t bytes) {
    // Built once with an empty value to measure the fixed part, 66 bytes, so 100 bytes need a
    // value of 34. bytes must not be smaller than the fixed part.
    std::string text = answerWithKeys(1, 0);
    return answerWithKeys(1, bytes - text.size());
}

TEST_F(PlatformBridgeTest, AMessageOverALimitIsDroppedWithOneLogLine) {
    PlatformBridge::addCallback("ScreenGroup", "answer", &Screen::onAnswer, screen.get());
    // The envelope's two members count too, so the parameters may hold two fewer.
    const size_t keysAtLimit = PlatformBridge::kMaxMessageMembers - 2;
    struct Case {
        std::string what;
        std::string text;
        const char* reason;  // what the log line names, or null when the message is handled
    };
    // Each limit is tried one step over and exactly at it, so a check that is off by one fails a
    // row. The last row breaks the member limit too but must name bytes, which fixes the order:
    // size is checked before members are counted.
    const Case cases[] = {
        {"too big", answerOfSize(PlatformBridge::kMaxMessageBytes + 1), "bytes"},
        {"as big as allowed", answerOfSize(PlatformBridge::kMaxMessageBytes), nullptr},
        {"too deep", answerNested(PlatformBridge::kMaxMessageDepth + 1), "levels deep"},
        {"as deep as allowed", answerNested(PlatformBridge::kMaxMessageDepth), nullptr},
        {"too many members", answerWithKeys(keysAtLimit + 1), "members"},
        {"as many members as allowed", answerWithKeys(keysAtLimit), nullptr},
        {"a hundred thousand keys", answerWithKeys(100000), "bytes"},
    };
    std::vector<std::string> lines;
    Log::Sink old = Log::setSink([&](const std::string& line) { lines.push_back(line); });
    for (const Case& c : cases) {
        lines.clear();
        screen->calls.clear();
        PlatformBridge::receive(c.text);
        frames(1);
        if (c.reason) {
            EXPECT_TRUE(screen->calls.empty()) << c.what;
            // A dropped message logs its refusal and nothing else, not even the raw text that an
            // accepted one may log.
            ASSERT_EQ(lines.size(), 1u) << c.what;
            EXPECT_EQ(lines[0].rfind("[Project] dropped a host message", 0), 0u) << c.what << ": " << lines[0];
            EXPECT_NE(lines[0].find(c.reason), std::string::npos) << c.what << ": " << lines[0];
        } else {
            // An accepted message may log other lines, so only the word "dropped" is ruled out
            // below, not logging as such.
            EXPECT_EQ(screen->calls.size(), 1u) << c.what;
            for (const std::string& line : lines)
                EXPECT_EQ(line.find("dropped"), std::string::npos) << c.what << ": " << line;
        }
    }
    Log::setSink(old);
}

}  // namespace
