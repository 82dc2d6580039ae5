/*
 * Records each report's sender and what can be read from it at that moment, then passes it to the
 * test's own hook.
 */
#include "tests/support/report_recorder.h"

#include "engine/core/ref_ptr.h"

namespace test {

ReportRecorder* ReportRecorder::create()
{
    return eng::createAutoreleased(new ReportRecorder, [](ReportRecorder& r) { return r.init(); });
}

sReport ReportRecorder::report() { return sReport(this, &ReportRecorder::onReport); }

void ReportRecorder::onReport(eng::Ref* sender)
{
    auto* node = dynamic_cast<eng::Node*>(sender);
    senders.push_back(sender);
    tags.push_back(node ? node->getTag() : -1);
    attached.push_back(node && node->getParent() != nullptr);
    // Asked before the hook runs, because the hook may tear the sender down.
    if (note) {
        notes.push_back(note(sender));
    }
    if (onHeard) {
        // A copy on the stack: the hook may free this recorder.
        const std::function<void(eng::Ref*)> hook = onHeard;
        hook(sender);
    }
}

}  // namespace test
