#pragma once

#include <functional>
#include <vector>

#include "engine/scene/node.h"
#include "game/shell/sReport.h"

namespace test {

/// Stands where the owner of a window, a button or a unit would: a node to add
/// the object under test to (or just a report target), recording every report
/// it hears, in order.
class ReportRecorder : public eng::Node {
public:
    /// Autoreleased.
    [[nodiscard]] static ReportRecorder* create();

    /// The report to hand to the object under test.
    sReport report();
    void onReport(eng::Ref* sender);

    int count() const { return static_cast<int>(senders.size()); }
    /// -1 before the first report, or when the last sender is not a node.
    int lastTag() const { return tags.empty() ? -1 : tags.back(); }
    eng::Ref* lastSender() const { return senders.empty() ? nullptr : senders.back(); }

    /// Borrowed: a sender may be gone once its report returns.
    std::vector<eng::Ref*> senders;
    /// The sender's tag; -1 for a sender that is not a node.
    std::vector<int> tags;
    /// Whether the sender still had a parent when it reported.
    std::vector<bool> attached;
    /// What the test keeps from each sender at report time, beside its tag (a
    /// state, a result, the profile's coins): asked once a report, in order,
    /// into `notes`; nothing is kept while it is empty.
    std::function<int(eng::Ref*)> note;
    std::vector<int> notes;
    /// Runs after a report is recorded, as an owner's own handling would (for
    /// example tearing the sender down inside its report).
    std::function<void(eng::Ref*)> onHeard;

protected:
    ReportRecorder() = default;
};

}  // namespace test
