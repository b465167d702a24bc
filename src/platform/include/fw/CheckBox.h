/*
 * A three-state check box. Its state and caption are kept here, and once createWidget has made the
 * widget, applyToWidget pushes them to it, so they may be set before or after Constructor.
 */
#pragma once

#include <fw/TextControl.h>

namespace fw {

// A check box. A user's click raises Action; setting its value from code does not.
class CheckBox : public TextControl {
public:
    static const ClassInfo& StaticClass();
    const ClassInfo& classInfo() const override { return StaticClass(); }

    enum CheckedStates : std::int32_t {
        Unchecked = 0,
        Checked = 1,
        Indeterminate = 2
    };

    // Indeterminate reads as false here just as Unchecked does, and setValue can only set Checked
    // or Unchecked.
    bool Value() const { return m_state == Checked; }
    void setValue(bool value) { setState(value ? Checked : Unchecked); }
    std::int32_t State() const { return m_state; }
    void setState(std::int32_t state);
    void setCaption(const std::string& caption);
    const std::string& caption() const { return m_caption; }

protected:
    void createWidget() override;
    void applyToWidget() override;

private:
    void applyToCheckBox();
    void userToggled(bool checked);

    std::string m_caption;
    std::int32_t m_state { Unchecked };
};

}
