/*
 * Checks the order in which a text field and an edit box report to their delegates, and what text
 * they hold afterwards. Recording delegates write each callback as a short string, so one
 * comparison covers both the order and the arguments. The field receives its input through its own
 * insert and delete calls, while the edit box is told what the host's editor did.
 */
#include <gtest/gtest.h>

#include "platform/engine/label/FontCache.h"
#include "platform/engine/text/EditBox.h"
#include "platform/engine/text/EditBoxDelegate.h"
#include "platform/engine/text/TextFieldDelegate.h"
#include "platform/engine/text/TextFieldTTF.h"

namespace g2d {
namespace {

// Returning false lets the field go ahead and returning true vetoes the change. Only insertions
// can be vetoed here, through refuseInsert.
struct RecordingFieldDelegate : TextFieldDelegate {
    bool refuseInsert = false;
    std::vector<std::string> events;
    bool onTextFieldAttachWithIME(TextFieldTTF*) override {
        events.push_back("attach");
        return false;
    }
    bool onTextFieldDetachWithIME(TextFieldTTF*) override {
        events.push_back("detach");
        return false;
    }
    bool onTextFieldInsertText(TextFieldTTF*, const char* text, size_t length) override {
        // The text is bounded by its length, so it is copied by length and not read up to a
        // terminator.
        events.push_back("insert " + std::string(text, length));
        return refuseInsert;
    }
    bool onTextFieldDeleteBackward(TextFieldTTF*, const char* text, size_t length) override {
        events.push_back("delete " + std::string(text, length));
        return false;
    }
};

struct RecordingBoxDelegate : EditBoxDelegate {
    std::vector<std::string> events;
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("began"); }
    void editBoxEditingDidEnd(EditBox*) override { events.push_back("ended"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        events.push_back("changed " + text);
    }
    void editBoxReturn(EditBox*) override { events.push_back("return"); }
};

class TextInputTest : public ::testing::Test {
  protected:
    void TearDown() override {
        FontCache::purge();
        AutoreleasePool::getInstance().clear();
    }
};

TEST_F(TextInputTest, TextFieldAsksItsDelegateAtEveryStep) {
    TextFieldTTF* field = TextFieldTTF::textFieldWithPlaceHolder("name", G2D_DEFAULT_FONT, 14);
    RecordingFieldDelegate delegate;
    field->setDelegate(&delegate);
    EXPECT_TRUE(field->isShowingPlaceHolder());
    // The qualified call reads the text the label shows, which is the placeholder. The field's own
    // getString gives only what was typed.
    EXPECT_EQ(field->LabelTTF::getString(), "name");

    EXPECT_TRUE(field->attachWithIME());
    field->insertText("ab\xE2\x82\xAC");
    EXPECT_EQ(field->getString(), "ab\xE2\x82\xAC");
    // Counts code points, not bytes: the text is five bytes long. Deleting takes away the whole
    // three-byte euro sign in one go.
    EXPECT_EQ(field->getCharCount(), 3u);
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "ab");
    // The delegate still hears of a vetoed insertion, so the event is recorded while the text
    // stays "ab".
    delegate.refuseInsert = true;
    field->insertText("zz");
    EXPECT_EQ(field->getString(), "ab");
    delegate.refuseInsert = false;
    // The text before the line break goes in first, then the break is offered to the delegate by
    // itself. As it isn't vetoed, the field detaches and the rest of the string is dropped.
    field->insertText("c\nignored");
    EXPECT_EQ(field->getString(), "abc");
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"attach", "insert ab\xE2\x82\xAC", "delete \xE2\x82\xAC", "insert zz",
                                        "insert c", "insert \n", "detach"}));
}

TEST_F(TextInputTest, EditBoxReportsHostEditingAndKeepsTheLimit) {
    EditBox* box = EditBox::create(Size(200, 30), nullptr);
    RecordingBoxDelegate delegate;
    box->setDelegate(&delegate);
    box->setMaxLength(3);
    box->hostBeganEditing();
    // The literal is split so that the digits don't become part of the hex escape. The limit of 3
    // counts characters, so the two-byte yen sign and two digits remain, four bytes in all. The
    // delegate gets the text already cut.
    box->hostChangedText(
        "\xC2\xA5"
        "1234");
    box->hostPressedReturn();
    box->hostEndedEditing();
    EXPECT_EQ(box->getText(),
              "\xC2\xA5"
              "12");
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"began",
                                                         "changed \xC2\xA5"
                                                         "12",
                                                         "return", "ended"}));
}

}  // namespace
}  // namespace g2d
