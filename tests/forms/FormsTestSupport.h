// A fresh headless platform for each forms test, and a recorder of the events a test watches.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/Error.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"

namespace forms::testing {

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() {
        auto headless = std::make_unique<platform::HeadlessPlatform>();
        platform_ = headless.get();
        previous_ = platform::Install(std::move(headless));
    }
    ~HeadlessTest() override { platform::Install(std::move(previous_)); }

    platform::HeadlessPlatform& headless() { return *platform_; }

private:
    platform::HeadlessPlatform* platform_;
    std::unique_ptr<platform::Platform> previous_;
};

// Events in the order they were raised, as short texts ("Load", "cmbo.GotFocus").
struct EventLog {
    std::vector<std::string> events;
    auto Recorder(std::string what) {
        return [this, what = std::move(what)] { events.push_back(what); };
    }
    void Add(std::string what) { events.push_back(std::move(what)); }
    void Clear() { events.clear(); }
};

// The automation error number `call` throws; 0 when it throws none.
template <class Call>
int32_t ErrorNumberOf(Call&& call) {
    try {
        call();
    } catch (const automation::Error& error) {
        return error.number();
    }
    return 0;
}

}  // namespace forms::testing
