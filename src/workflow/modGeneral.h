// The segment commands: store the edited target in the memory, have the add-in write it into
// the slide and load the next segment, and fetch the memory's best match for it. Each is a fixed
// sequence of calls to the presentation bridge, the translation-memory bridge and the two boxes.
#pragma once

namespace workflow {

void SegmentOpen();
void SegmentOpenGet();
void SegmentSetCloseOpenGet();
void SegmentSetClose();
void SegmentPreview();
void SegmentRestoreSource();
void SegmentTranslateToFuzzy();
void SegmentAddAsNew();

}  // namespace workflow
