/*
 * Follows an edit box through an editing session, using a delegate that logs each callback as a
 * string so that both the calls and their order can be compared. The fixture puts one box with a
 * limit of four characters into a scene. Editing starts by a tap or by beginEditing, and ends on
 * return or when the box leaves its parent.
 */
#include "engine/ui/edit_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "tests/support/headless_app.h"
#include "tests/support/touch_input.h"

namespace {

/// Records every delegate call, and mirrors changed text into the box as
/// the event-code window does.
class RecordingDelegate : public eng::EditBoxDelegate {
public:
    void onEditingBegan(eng::EditBox&) override { calls.push_back("began"); }
    void onEditingEnded(eng::EditBox&) override { calls.push_back("ended"); }
    void onEditingEndedWithAction(eng::EditBox&, EndAction action) override
    {
        calls.push_back(action == EndAction::Return ? "ended:return" : "ended:other");
    }
    void onTextChanged(eng::EditBox& box, const std::string& text) override
    {
        calls.push_back("changed:" + text);
        // Writing back from inside the callback does not recurse, because setText does not notify
        // the delegate.
        box.setText(text);
    }
    void onReturn(eng::EditBox&) override { calls.push_back("return"); }

    std::vector<std::string> calls;
};

struct EditFixture {
    // Members are initialised in declaration order, so the app exists before the box is created.
    test::HeadlessApp app;
    RecordingDelegate delegate;
    eng::EditBox* box = eng::EditBox::create(eng::Size{300, 60}, "ui/button_scale9.png");

    EditFixture()
    {
        box->setPosition(eng::Vec2{400, 300});
        box->setMaxLength(4);
        box->setDelegate(&delegate);
        app.scene().addChild(box);
    }
};

TEST(EditBox, TapStartsEditingAndTypedTextIsCutAtTheMaximumLength)
{
    EditFixture f;
    f.box->insertText("ignored");  // not editing yet
    EXPECT_EQ(f.box->getText(), "");

    test::tap(1, {400, 300});
    EXPECT_TRUE(f.box->isEditing());
    f.box->insertText("ab");
    // The limit counts characters, not bytes: "ab" and both syllables make four characters in
    // eight bytes, and the '!' is dropped.
    f.box->insertText("\xEC\xBD\x94\xEB\x93\x9C!");  // two Hangul syllables and '!': one too many
    // Removes a whole three-byte syllable, so the text stays valid UTF-8.
    f.box->deleteBackward();
    f.box->pressReturn();
    EXPECT_FALSE(f.box->isEditing());
    EXPECT_EQ(f.box->getText(), "ab\xEC\xBD\x94");
    EXPECT_EQ(f.delegate.calls, (std::vector<std::string>{
                                    "began", "changed:ab", "changed:ab\xEC\xBD\x94\xEB\x93\x9C",
                                    "changed:ab\xEC\xBD\x94", "return", "ended", "ended:return"}));
}

TEST(EditBox, SettingTextInCodeTellsTheDelegateNothing)
{
    EditFixture f;
    // The limit of four applies to text set in code as well as to typed text.
    f.box->setText("123456");
    EXPECT_EQ(f.box->getText(), "1234");
    EXPECT_TRUE(f.delegate.calls.empty());
}

TEST(EditBox, LeavingTheSceneEndsEditing)
{
    EditFixture f;
    f.box->beginEditing();
    EXPECT_EQ(eng::EditBox::getEditing(), f.box);
    f.box->removeFromParent();
    // From here on only the static getter and the delegate are read; the box itself is not used
    // after its removal.
    EXPECT_EQ(eng::EditBox::getEditing(), nullptr);
    EXPECT_EQ(f.delegate.calls.back(), "ended:other");
}

}  // namespace
