// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_FILLSTYLE_H
#define VARNEL_FILLSTYLE_H

class PaintRecording;

// How the fills of a symbol reach the device. Joined, the touching modules go out as the few
// rectangles RunMerger gives, so that vector and antialiased output shows no seams between them;
// snapped, every edge lies on a device pixel, so that modules a whole number of device pixels
// wide stay exactly that wide. Both leave the covered area as it is.
struct FillStyle {
    bool joinRuns = false;
    bool snapToPixels = false;
    // Where the fills and texts that the style gives the device are kept, if anywhere.
    PaintRecording* recording = nullptr;
};

#endif
