// Objects with member tables: late binding by name and by dispatch id, by-reference and
// optional arguments, errors, and teardown at the last release.
#include <gtest/gtest.h>

#include "automation/Error.h"
#include "automation/Object.h"
#include "automation/RunningObjectTable.h"
#include "automation/Activation.h"
#include "automation/TypeInfo.h"

using namespace automation;

namespace {

// Counts the teardowns of all Counter objects in the process. A test that checks it has to set it
// to 0 first, because the other tests add to it.
int g_teardowns = 0;

class Counter : public Object {
public:
    Counter() : Object(Type()) {}
    // The member table is built on first use and shared by all instances. That is why the handlers
    // receive the object as a parameter instead of capturing it.
    static const TypeInfo& Type() {
        static const TypeInfo type =
            ClassBuilder<Counter>("Counter", "{11111111-2222-3333-4444-555555555555}", "_Counter",
                                  "{11111111-2222-3333-4444-666666666666}")
                .Get("Value", 0, "Long", [](Counter& c, Arguments&) { return Variant(c.value); })
                .Put("Value", 0, ByRef("NewValue", "Long"), [](Counter& c, Arguments& a) {
                    // Long(0) converts the argument, so a caller may pass any value that can be
                    // read as a Long.
                    c.value = a.Long(0);
                    return Variant();
                })
                .Method("Add", 1, {ByRef("Amount", "Long"), OptionalByVal("Times", "Integer", Variant(int16_t{1}))},
                        "Long",
                        [](Counter& c, Arguments& a) {
                            // Argument 1 is always present here: if the caller leaves Times out,
                            // the declared default of 1 is filled in before the handler runs.
                            c.value += a.Long(0) * a.Integer(1);
                            return Variant(c.value);
                        })
                .Method("Split", 2, {ByRef("Text", "String"), ByRef("Head", "String"), ByVal("Copy", "String")},
                        "Boolean",
                        [](Counter&, Arguments& a) {
                            const std::string text = a.String(0);
                            // Head is declared by reference, so this assignment reaches the
                            // caller's variable. For empty text substr(0, 1) gives an empty string
                            // and does not throw.
                            a[1] = Variant(text.substr(0, 1));
                            a[2] = Variant("changed");  // a by-value argument is the callee's own copy
                            return Variant(!text.empty());
                        })
                .Hidden()
                .Method("Fail", 3, {}, "", [](Counter&, Arguments&) -> Variant {
                    throw Error(error::SubscriptOutOfRange, "Counter", "index beyond the end");
                })
                .Help("Always fails")
                .Build();
        return type;
    }
    int32_t value = 0;

protected:
    // Called when the last reference goes, which lets the tests observe the moment of teardown
    // from outside the object.
    void FinalRelease() override { ++g_teardowns; }
};

TEST(LateBinding, FindsMembersByNameWithoutRegardToCase) {
    auto counter = New<Counter>();
    EXPECT_EQ(counter->IdOfName("ADD"), 1);
    EXPECT_EQ(counter->IdOfName("split"), 2);
    try {
        counter->IdOfName("Subtract");
        FAIL() << "an unknown member must fail";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), error::MemberNotSupported);
    }
}

TEST(LateBinding, ByReferenceArgumentsAreWrittenBackAndByValueOnesAreNot) {
    auto counter = New<Counter>();
    // The empty second element is the place where Split leaves its result. The arguments have to
    // be a named vector, so that what was written back can be inspected after the call.
    std::vector<Variant> args{Variant("hello"), Variant(), Variant("mine")};
    const Variant result = counter->Invoke(counter->IdOfName("Split"), MemberKind::Method, args);
    EXPECT_EQ(result, Variant(true));
    EXPECT_EQ(args[1], Variant("h"));
    EXPECT_EQ(args[2], Variant("mine"));
}

TEST(LateBinding, OptionalArgumentsTakeTheirDefaults) {
    auto counter = New<Counter>();
    // The value accumulates over the calls: 0 + 5 * 1 = 5, then 5 + 2 * 3 = 11, with the text "2"
    // converted to a Long on the way.
    EXPECT_EQ(CallMethod(*counter, "Add", {Variant(int32_t{5})}), Variant(int32_t{5}));
    EXPECT_EQ(CallMethod(*counter, "Add", {Variant("2"), Variant(int16_t{3})}), Variant(int32_t{11}));
    PutProperty(*counter, "value", Variant(int32_t{-4}));
    EXPECT_EQ(GetProperty(*counter, "Value").ToInt32(), -4);
}

TEST(LateBinding, WrongArgumentCountsAndUnknownIdsFail) {
    auto counter = New<Counter>();
    // Takes the arguments by value because Invoke needs a vector it can write back to, which a
    // braced list in the call is not. Returns 0 if nothing was raised.
    auto numberOf = [&](DispId id, std::vector<Variant> args) {
        try {
            counter->Invoke(id, MemberKind::Method, args);
        } catch (const Error& e) {
            return e.number();
        }
        return 0;
    };
    // Add needs one argument and accepts two, so none is too few and three are too many.
    EXPECT_EQ(numberOf(1, {}), error::WrongNumberOfArguments);
    EXPECT_EQ(numberOf(1, {Variant(1), Variant(1), Variant(1)}), error::WrongNumberOfArguments);
    EXPECT_EQ(numberOf(99, {}), error::MemberNotSupported);
}

TEST(LateBinding, ErrorsReachTheCallerWithNumberSourceAndDescription) {
    auto counter = New<Counter>();
    try {
        CallMethod(*counter, "Fail");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 9);
        EXPECT_EQ(e.source(), "Counter");
        EXPECT_EQ(e.description(), "index beyond the end");
    }
}

TEST(LateBinding, ConvertsAnObjectThroughItsDefaultMember) {
    auto counter = New<Counter>();
    counter->value = 12;
    // Value has dispatch id 0, which marks the default member in Automation. Converting the object
    // reads that member and then converts its result.
    EXPECT_EQ(Variant(Ref<Object>(counter)).ToInt32(), 12);
    EXPECT_EQ(Variant(Ref<Object>(counter)).ToString(), "12");
}

TEST(Lifetime, TheLastReleaseRunsTheTeardownOnce) {
    g_teardowns = 0;
    {
        Ref<Counter> first = New<Counter>();
        Ref<Object> second = first;
        // Two references of different static types share the one count kept in the object.
        EXPECT_EQ(first->ReferenceCount(), 2u);
        // Releases just one of the two references. The object lives on through the second, and its
        // teardown comes when that one leaves the block.
        first.Reset();
        EXPECT_EQ(g_teardowns, 0);
    }
    EXPECT_EQ(g_teardowns, 1);
}

TEST(RunningObjects, GetObjectAttachesOnlyToWhatRuns) {
    // The table is shared by the whole process, so entries from earlier tests are removed before
    // checking that nothing runs under this name.
    RunningObjectTable::Instance().Clear();
    try {
        GetObject("Sample.Application");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), error::CannotCreateObject);
    }
    auto app = New<Counter>();
    const uint32_t cookie = RunningObjectTable::Instance().Register("Sample.Application", app);
    // The name is matched without regard to case, and the caller gets the registered object
    // itself, not a new one.
    EXPECT_EQ(GetObject("sample.application").get(), app.get());
    // The cookie from Register identifies this one registration. After revoking it the name no
    // longer counts as running, although app still holds the object.
    RunningObjectTable::Instance().Revoke(cookie);
    EXPECT_FALSE(RunningObjectTable::Instance().IsRunning("Sample.Application"));
}

}  // namespace
