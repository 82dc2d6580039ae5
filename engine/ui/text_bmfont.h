#pragma once

#include <string>
#include <string_view>

#include "engine/ui/widget.h"

namespace eng {

class BitmapFontLabel;

/// A text in a bitmap font; as large as its renderer. A missing font file
/// shows nothing (size 0) and keeps the text for a later font.
class TextBMFont : public Widget {
public:
    /// Autoreleased.
    [[nodiscard]] static TextBMFont* create();
    [[nodiscard]] static TextBMFont* create(std::string_view text, std::string_view fntFile);

    ~TextBMFont() override;

    // eng::Widget
    std::string_view getDescription() const override { return "LabelBMFont"; }

    /// False when the font file is missing or malformed.
    bool setFntFile(std::string_view fntFile);
    const std::string& getFntFile() const { return m_fntFile; }
    void setString(std::string_view text);
    const std::string& getString() const { return m_text; }
    /// nullptr without a font.
    BitmapFontLabel* getVirtualRenderer() const { return m_label; }

protected:
    TextBMFont();

    // eng::Widget
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget& source) override;
    void onDisplayColorChanged() override;

private:
    void layoutRenderer();

    BitmapFontLabel* m_label = nullptr;  // one of this widget's renderers, or null
    std::string m_fntFile;
    std::string m_text;
};

}  // namespace eng
