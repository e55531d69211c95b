// The fixture of the component's shared-state tests: a headless platform, the component directory
// in the test's own folder, and the process-wide state as at process start.
#pragma once
#include "component/ComponentDirectory.h"
#include "component/ComponentState.h"
#include "support/TestEnvironment.h"

class ComponentTest : public testsupport::HeadlessTest {
protected:
    ComponentTest() {
        component::ResetComponentState();
        component::SetComponentDirectory(dir().path());
    }
    ~ComponentTest() override {
        component::ResetComponentState();
        component::SetComponentDirectory({});
    }
};
