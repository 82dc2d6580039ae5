#pragma once

#include <cstdint>

#include "engine/scene/node.h"
#include "game/shell/sReport.h"

/// The paged "Thank you for your support!" page over the supporters' lines of
/// `sSupportInfo`: each page is a message pop with up to 8 lines; a tap shows
/// the next page, and the tap after the last page removes the view. The first
/// line of the list is never shown.
class DKsponserView : public eng::Node {
public:
    /// Shows the first page at once. `report` is kept and never called.
    /// Autoreleased; nullptr when the node cannot be initialised.
    [[nodiscard]] static DKsponserView* create(const sReport& report);

    ~DKsponserView() override;

    bool init(const sReport& owner);
    /// Replaces the page (child 1231) by the next, or removes the view when
    /// every line has been shown.
    void showSponserPage(eng::Ref* sender);

    /// Index of the last line shown; -1 once every line has been.
    int getLineIndex() const { return lineIndex; }

protected:
    DKsponserView();

    using eng::Node::init;

private:
    sReport report;
    std::int32_t lineIndex = 0;
};
