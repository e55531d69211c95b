// The fixture of the host tests that need no presentation program: a headless platform, the
// component directory in the test's own folder and the editing state as at process start.
#pragma once
#include "editing/ComponentDirectory.h"
#include "editing/EditingState.h"
#include "support/TestEnvironment.h"

class HostTest : public testsupport::HeadlessTest {
protected:
    HostTest() {
        editing::ResetEditingState();
        editing::SetComponentDirectory(dir().path());
    }
    ~HostTest() override {
        editing::ResetEditingState();
        editing::SetComponentDirectory({});
    }
};
