#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/base/Log.h"
#include "engine/host/JavaHost.h"
#include "engine/host/RecordingHost.h"

using engine::HostEvent;
using engine::JavaHost;
using engine::JavaMethod;
using engine::JavaString;
using engine::JavaValue;
using engine::RecordingHost;

namespace {

const char* const kActivity = "lumetta/host/HostActivity";
const char* const kBridge = "lumetta/host/AndroidJNI";
// JNI notation: the argument types stand in parentheses and the return type follows, here one
// String and void.
const char* const kStringVoid = "(Ljava/lang/String;)V";

// The bridge's calling pattern: look up, skip when absent, pass host strings and release them.
void callWithText(const char* cls, const char* method, const std::string& text) {
    JavaHost& host = JavaHost::getInstance();
    JavaMethod m = host.findStaticMethod(cls, method, kStringVoid);
    // Returning before newString means a missing method leaves no string to release.
    if (!m) return;
    JavaString s = host.newString(text);
    host.callStaticMethod(m, {s});
    // The caller owns the string and releases it after the call; otherwise liveStringCount() would
    // not return to 0.
    host.releaseString(s);
}

}  // namespace

TEST(JavaHostTest, AnAbsentMethodIsAnEmptyHandleAndTracedAsMissing) {
    RecordingHost recorder;
    recorder.add(kActivity, "call_multilang", kStringVoid);
    recorder.add(kActivity, "showMore", "()Llumetta/host/HostActivity;");
    // Added and then removed, so the first lookup below must miss as if the method had not been
    // registered.
    recorder.remove(kActivity, "showMore", "()Llumetta/host/HostActivity;");

    JavaHost& host = JavaHost::getInstance();
    EXPECT_FALSE(host.findStaticMethod(kActivity, "showMore", "()Llumetta/host/HostActivity;"));
    EXPECT_FALSE(host.findStaticMethod(kActivity, "call_multilang", "(I)V"));     // other signature
    EXPECT_FALSE(host.findStaticMethod(kBridge, "call_multilang", kStringVoid));  // other class
    EXPECT_TRUE(host.findStaticMethod(kActivity, "call_multilang", kStringVoid));
    // Three lookups miss, by removal, by signature and by class; the fourth matches in all three
    // parts.
    EXPECT_EQ(recorder.missing().size(), 3u);
    EXPECT_TRUE(recorder.calls().empty());
    // Only the misses leave a line; the successful lookup is silent, and no lookup counts as a
    // call.
    EXPECT_EQ(recorder.traceLines(),
              (std::vector<std::string>{
                  "host lumetta/host/HostActivity showMore ()Llumetta/host/HostActivity; missing",
                  "host lumetta/host/HostActivity call_multilang (I)V missing",
                  "host lumetta/host/AndroidJNI call_multilang (Ljava/lang/String;)V missing",
              }));
}

TEST(JavaHostTest, ACallPassesTheTextOfHostStringsAndIsRecordedWithItsArguments) {
    RecordingHost recorder;
    std::vector<JavaValue> seen;
    recorder.add(kActivity, "call_multilang", kStringVoid, [&seen](const std::vector<JavaValue>& args) {
        seen = args;
        return JavaValue::text("ignored by the game");
    });
    recorder.add(kBridge, "mixed", "(ZILjava/lang/String;)I",
                 [](const std::vector<JavaValue>& args) { return JavaValue(args[1].intValue() * 2); });

    callWithText(kActivity, "call_multilang", "54");
    ASSERT_EQ(seen.size(), 1u);
    // The method receives the text, not the handle that the caller passed.
    EXPECT_EQ(seen[0].stringValue(), "54");

    JavaHost& host = JavaHost::getInstance();
    JavaString s = host.newString("Image_Save.png");
    JavaValue result =
        host.callStaticMethod(host.findStaticMethod(kBridge, "mixed", "(ZILjava/lang/String;)I"), {true, 21, s});
    host.releaseString(s);
    EXPECT_EQ(result.intValue(), 42);

    auto calls = recorder.calls();
    ASSERT_EQ(calls.size(), 2u);
    // The string has been released by now, yet its text is still in the record, so the text is
    // kept with the call and not looked up later.
    EXPECT_EQ(calls[1].args, (std::vector<JavaValue>{true, 21, JavaValue::text("Image_Save.png")}));
    EXPECT_EQ(recorder.callCount("call_multilang"), 1u);
    EXPECT_EQ(recorder.traceLines(),
              (std::vector<std::string>{
                  "host lumetta/host/HostActivity call_multilang (Ljava/lang/String;)V 54",
                  "host lumetta/host/AndroidJNI mixed (ZILjava/lang/String;)I true 21 Image_Save.png",
              }));
    EXPECT_EQ(host.liveStringCount(), 0u);
}

TEST(JavaHostTest, HostStringsAreCountedAndMisuseIsLoggedNotFatal) {
    RecordingHost recorder;
    // A start value other than "" lets the test tell a method that ran with empty text from one
    // that did not run.
    std::string received = "unset";
    recorder.add(kBridge, "SaveImageToGallery", kStringVoid, [&received](const std::vector<JavaValue>& args) {
        received = args.at(0).stringValue();
        return JavaValue();
    });
    JavaHost& host = JavaHost::getInstance();
    JavaString a = host.newString("a");
    JavaString b = host.newString("b");
    EXPECT_NE(a, b);
    EXPECT_EQ(host.liveStringCount(), 2u);
    host.releaseString(a);
    EXPECT_EQ(host.liveStringCount(), 1u);

    engine::LogCapture log;
    // The second release must leave the count alone: it stays at 1 for `b` and reaches 0 only when
    // `b` is released.
    host.releaseString(a);
    EXPECT_EQ(log.count("released twice"), 1u);
    // A released handle does not stop the call; the method runs and sees an empty string, and the
    // misuse is logged.
    host.callStaticMethod(host.findStaticMethod(kBridge, "SaveImageToGallery", kStringVoid), {a});
    EXPECT_EQ(received, "");
    EXPECT_EQ(log.count("after its release"), 1u);
    host.releaseString(b);
    EXPECT_EQ(host.liveStringCount(), 0u);
}

TEST(JavaHostTest, ArgumentsThatDoNotFitTheSignatureAreLoggedAndPassedOn) {
    RecordingHost recorder;
    recorder.add(kActivity, "call_multilang", kStringVoid);
    recorder.add(kActivity, "showInterstitialAd", "()V");
    JavaHost& host = JavaHost::getInstance();
    engine::LogCapture log;
    host.callStaticMethod(host.findStaticMethod(kActivity, "call_multilang", kStringVoid), {54});
    host.callStaticMethod(host.findStaticMethod(kActivity, "showInterstitialAd", "()V"), {});
    host.callStaticMethod(host.findStaticMethod(kActivity, "call_multilang", kStringVoid), {});
    // The first call passes an int for a String and the third passes nothing, so two of the three
    // are logged. All three still reach the recorder.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.count("call_multilang(Ljava/lang/String;)V called with (int)"), 1u);
    EXPECT_EQ(recorder.calls().size(), 3u);

    log.clear();
    // An empty handle gives a void result and one log line, and is not recorded: the count stays
    // at 3.
    EXPECT_TRUE(host.callStaticMethod(JavaMethod(), {}).isVoid());  // calling a handle that was not found
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(recorder.calls().size(), 3u);
}

TEST(JavaHostTest, AFoundHandleOutlivesRemovalAndMethodsMayCallBackIntoTheHost) {
    RecordingHost recorder;
    JavaHost& host = JavaHost::getInstance();
    recorder.add(kBridge, "taskbarRemoveCallback", "()V", [&host](const std::vector<JavaValue>&) {
        // The registry is not locked while a method runs.
        host.registerStaticMethod(kBridge, "added", "()V", [](const std::vector<JavaValue>&) { return JavaValue(); });
        host.findStaticMethod(kBridge, "added", "()V");
        return JavaValue(true);
    });
    // The handle is taken before the removal and must keep the method callable, although new
    // lookups no longer find it.
    JavaMethod m = host.findStaticMethod(kBridge, "taskbarRemoveCallback", "()V");
    recorder.remove(kBridge, "taskbarRemoveCallback", "()V");
    EXPECT_FALSE(host.hasStaticMethod(kBridge, "taskbarRemoveCallback", "()V"));
    EXPECT_TRUE(host.callStaticMethod(m).boolValue());
    EXPECT_TRUE(host.hasStaticMethod(kBridge, "added", "()V"));
    auto events = recorder.events();
    // The three are the outer lookup, the call and the lookup made inside it. Registering,
    // removing and hasStaticMethod() add no event.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].kind, HostEvent::Kind::Call);  // reported before the method runs
    EXPECT_EQ(events[2].methodName, "added");
}

TEST(JavaHostTest, ThreadsMayLookUpCallAndChangeTheRegistryAtOnce) {
    RecordingHost recorder;
    // Atomic because four threads run the method at the same time.
    std::atomic<int> ran{0};
    recorder.add(kBridge, "ScaleMyView", kStringVoid, [&ran](const std::vector<JavaValue>&) {
        ++ran;
        return JavaValue();
    });
    std::atomic<bool> stop{false};
    std::thread churn([&stop] {
        // Keeps registering the names m0 to m49 over and over, so the registry changes while the
        // callers look methods up.
        for (int i = 0; !stop; ++i)
            JavaHost::getInstance().registerStaticMethod(kBridge, "m" + std::to_string(i % 50), "()V",
                                                         [](const std::vector<JavaValue>&) { return JavaValue(); });
    });
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([] {
            for (int i = 0; i < 500; ++i) callWithText(kBridge, "ScaleMyView", std::to_string(i));
        });
    // The callers are joined before `stop` is set, so the churn lasts for their whole run. Both
    // joins come before the recorder and the captured locals go out of scope.
    for (auto& c : callers) c.join();
    stop = true;
    churn.join();
    // Four threads with 500 calls each: no call may be lost or recorded twice.
    EXPECT_EQ(ran.load(), 2000);
    EXPECT_EQ(recorder.callCount("ScaleMyView"), 2000u);
    EXPECT_EQ(JavaHost::getInstance().liveStringCount(), 0u);
}
