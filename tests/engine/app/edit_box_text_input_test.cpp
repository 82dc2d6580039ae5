/*
 * Checks that typed text reaches an edit box only between beginEditing and the return key, and is
 * dropped while no box is being edited.
 */
#include "engine/app/edit_box_text_input.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/edit_box.h"
#include "tests/support/headless_app.h"

TEST(EditBoxTextInput, TypingGoesToTheBoxBeingEditedAndNowhereElse)
{
    test::HeadlessApp app;
    eng::EditBoxTextInput input;
    eng::EditBox* box = eng::EditBox::create({300, 60}, "ui/missing_background.png");
    ASSERT_NE(box, nullptr);
    app.scene().addChild(box);

    EXPECT_FALSE(input.isAcceptingText());
    input.insertText("lost");  // nobody edits: dropped
    EXPECT_EQ(box->getText(), "");

    box->beginEditing();
    EXPECT_TRUE(input.isAcceptingText());
    input.insertText("zomb");
    input.insertText("ie");
    input.deleteBackward();
    // "zomb" plus "ie" makes "zombie", and deleting backward takes off the last letter only.
    EXPECT_EQ(box->getText(), "zombi");
    input.pressReturn();
    EXPECT_FALSE(input.isAcceptingText());
}
