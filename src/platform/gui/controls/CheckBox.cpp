/*
 * A check box control over a QCheckBox. Setters store m_state or m_caption and push them through
 * applyToCheckBox, which waits for the widget if there is none yet. A user's click comes back
 * through userToggled, which updates m_state and raises Action.
 */
#include <fw/CheckBox.h>

#include "gui/controls/RectControlPrivate.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace fw {

namespace {

QCheckBox* QtCheckBoxOf(const CheckBox& control)
{
    return control.d().widgetAs<QCheckBox>();
}

}

const ClassInfo& CheckBox::StaticClass()
{
    static const ClassInfo info("CheckBox", &TextControl::StaticClass(), FactoryOf<CheckBox>(),
        {
            DeclareProperty("Caption", &CheckBox::setCaption),
            DeclareProperty("State", &CheckBox::setState),
            DeclareProperty("Value", &CheckBox::setValue),
            DeclareKeptProperty("DataSource", PropertyType::String),
            DeclareKeptProperty("DataField", PropertyType::String),
        });
    return info;
}

void CheckBox::createWidget()
{
    auto* box = d().make<QCheckBox>();
    // Only clicked is heard, which Qt emits for a user's click or click(), not for setCheckState,
    // so values set from code never reach userToggled.
    QObject::connect(box, &QCheckBox::clicked, [this](bool checked) { userToggled(checked); });
}

void CheckBox::applyToWidget()
{
    applyToCheckBox();
    TextControl::applyToWidget();
}

void CheckBox::applyToCheckBox()
{
    QCheckBox* box = QtCheckBoxOf(*this);
    // Before createWidget there is no box; the fields keep the values until applyToWidget pushes
    // them.
    if (!box)
        return;
    box->setText(QString::fromStdString(m_caption));
    // A value set from code raises no Action.
    QSignalBlocker quiet(box);
    // Tristate only while Indeterminate; otherwise a click toggles between checked and unchecked.
    box->setTristate(m_state == Indeterminate);
    box->setCheckState(m_state == Checked ? Qt::Checked : (m_state == Indeterminate ? Qt::PartiallyChecked : Qt::Unchecked));
}

void CheckBox::userToggled(bool checked)
{
    m_state = checked ? Checked : Unchecked;
    raiseEvent("Action");
}

void CheckBox::setState(std::int32_t state)
{
    // Any other value is stored as Unchecked: 7 becomes Unchecked.
    m_state = state == Checked || state == Indeterminate ? state : Unchecked;
    applyToCheckBox();
}

void CheckBox::setCaption(const std::string& caption)
{
    m_caption = caption;
    applyToCheckBox();
}

}
