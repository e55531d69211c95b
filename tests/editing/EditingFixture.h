// The fixture of the editing core's tests: a headless platform, the component directory in the
// test's own folder, and the process-wide editing state as at process start.
#pragma once
#include "editing/ComponentDirectory.h"
#include "editing/EditingState.h"
#include "support/TestEnvironment.h"

class EditingTest : public testsupport::HeadlessTest {
protected:
    EditingTest() {
        editing::ResetEditingState();
        editing::SetComponentDirectory(dir().path());
    }
    ~EditingTest() override {
        editing::ResetEditingState();
        editing::SetComponentDirectory({});
    }
};
