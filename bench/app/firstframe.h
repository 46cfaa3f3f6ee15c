#pragma once

class QQuickWindow;

// Once a frame of the window shows the item named "timeline" with rows,
// prints "first-frame <CPU milliseconds of the process>" and ends the event
// loop. Start-up benchmarks time their child processes to that line.
void reportFirstFrame(QQuickWindow *window);
