#pragma once

#include <string>
#include <vector>

/// What the event server said at the supporters' check. One process-wide
/// record, all empty at start and never saved. Main thread only.
struct sSupportInfo {
    /// The last supporters' reply ended with the marker line: event codes are open.
    bool eventEnabled = false;
    /// A supporters' reply (or a failure) has arrived; the check is not sent again.
    bool supportChecked = false;
    /// The lines of the supporters' reply, marker removed; filled only while empty.
    std::vector<std::string> sponserLines;

    static sSupportInfo& ref();
    /// Back to the state at start. For tests.
    static void resetForTests();
};
